// Printing the student's record: a title, the header block and one line per
// numbered question, on as many pages as the questions need, through the
// print dialog (a printer or a PDF file).
#include "app/MainWindow.h"
#include "app/PrintedPage.h"
#include "app/Program.h"
#include "app/StudentRecord.h"
#include "platform/Gdi.h"
#include "table/PrintRequest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int TEXT_POINTS = 10;

// Each column's left edge in thousandths of the printable width.
struct Column {
    const char* heading;
    int left;
};
// Keep the left edges rising: layout ends each column where the next one begins. The question
// column, from 60 to 560, gets half the width.
constexpr Column COLUMNS[] = {
    {"Nr", 0}, {"Küsimus", 60}, {"Vastus", 560}, {"Ühik", 760}, {"Hinnang", 880},
};
constexpr int COLUMN_COUNT = static_cast<int>(sizeof COLUMNS / sizeof COLUMNS[0]);

class RecordPage : private PrintedPage {
public:
    explicit RecordPage(HDC dc) : PrintedPage(dc, TEXT_POINTS) {}

    void print(const StudentRecord& record)
    {
        StartPage(dc_);
        y_ = area_.top;
        line(titleFont_, {"Tulemused: " + record.seriesName});
        gap();
        for (const std::string& text : recordHeaderLines(record))
            line(textFont_, {text});
        gap();
        headings();
        for (const RecordRow& row : record.rows) {
            const Row cells = layout(textFont_, {std::to_string(row.number), row.question, row.answer,
                                                 row.units, verdictText(record, row)});
            // A row is never split: a whole field of text takes a dozen lines, a page holds fifty.
            if (y_ + cells.height > area_.bottom)
                nextPage();
            draw(textFont_, cells);
        }
        EndPage(dc_);
    }

private:
    void gap() { y_ += lineHeight(textFont_) / 2; }

    void headings()
    {
        std::vector<std::string> texts;
        for (const Column& column : COLUMNS)
            texts.emplace_back(column.heading);
        line(boldFont_, texts);
    }

    // One text per column, broken into lines at the next column so that a long question or
    // answer is printed whole; a single text takes the whole line.
    struct Cell {
        RECT box;
        std::vector<std::string> lines;
    };
    struct Row {
        std::vector<Cell> cells;
        int height = 0;
    };

    Row layout(HFONT font, const std::vector<std::string>& texts) const
    {
        HGDIOBJ previous = SelectObject(dc_, font);
        const int width = area_.right - area_.left;
        const int height = lineHeight(font);
        Row row;
        for (int i = 0; i < static_cast<int>(texts.size()) && i < COLUMN_COUNT; ++i) {
            const bool last = i + 1 == static_cast<int>(texts.size()) || i + 1 == COLUMN_COUNT;
            Cell cell;
            SetRect(&cell.box, area_.left + MulDiv(width, COLUMNS[i].left, 1000), 0,
                    last ? area_.right : area_.left + MulDiv(width, COLUMNS[i + 1].left, 1000) - height / 4,
                    height);
            cell.lines = brokenLines(texts[i], cell.box.right - cell.box.left);
            row.height = std::max(row.height, static_cast<int>(cell.lines.size()) * height);
            row.cells.push_back(std::move(cell));
        }
        row.height = std::max(row.height, height);
        SelectObject(dc_, previous);
        return row;
    }

    // Repeats the column headings, so each further page can be read alone; the title and header
    // lines stay on the first.
    void nextPage()
    {
        EndPage(dc_);
        StartPage(dc_);
        y_ = area_.top;
        headings();
    }

    void draw(HFONT font, const Row& row)
    {
        HGDIOBJ previous = SelectObject(dc_, font);
        const int height = lineHeight(font);
        for (const Cell& cell : row.cells) {
            RECT box = cell.box;
            OffsetRect(&box, 0, y_);
            for (const std::string& text : cell.lines) {
                drawLine(text, box);
                OffsetRect(&box, 0, height);
            }
        }
        SelectObject(dc_, previous);
        y_ += row.height;
    }

    void line(HFONT font, const std::vector<std::string>& texts) { draw(font, layout(font, texts)); }
};

}  // namespace

void MainWindow::printRecord()
{
    if (headerPanel_ == nullptr)
        return;
    judgeFocusedField();
    // The page names the student, as the saved record does.
    if (!askStudentName())
        return;
    const StudentRecord record = makeRecord();

    PrintRequest request(windowHandle_, instanceHandle, 1, 1);
    if (!request.ask())
        return;
    const std::string name = "Tulemused – " + record.seriesName + " – " + record.student;
    DOCINFO info;
    info.lpszDocName = name.c_str();
    StartDoc(request.dc(), &info);
    {
        RecordPage page(request.dc());
        page.print(record);
    }
    EndDoc(request.dc());
}
