// Printing the student's record: a title, the header block and one line per
// numbered question, on as many pages as the questions need, through the
// print dialog (a printer or a PDF file).
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/StudentRecord.h"
#include "elements/Colours.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "sheets/MarkupLines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr DWORD PRINTDLG_SIZE = 52;
constexpr const char* PRINT_TEMPLATE = "#1438";
constexpr int MARGIN_TENTHS_MM = 150;
constexpr int TITLE_POINTS = 14;
constexpr int TEXT_POINTS = 10;
constexpr const char* FACE = "Arial";

// Each column's left edge in thousandths of the printable width.
struct Column {
    const char* heading;
    int left;
};
constexpr Column COLUMNS[] = {
    {"Nr", 0}, {"Küsimus", 60}, {"Vastus", 560}, {"Ühik", 760}, {"Hinnang", 880},
};
constexpr int COLUMN_COUNT = static_cast<int>(sizeof COLUMNS / sizeof COLUMNS[0]);

HFONT makeFont(HDC dc, int points, int weight)
{
    return CreateFont(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, weight, 0, 0, 0,
                      ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, FACE);
}

class RecordPage {
public:
    explicit RecordPage(HDC dc) : dc_(dc)
    {
        const int marginX = MulDiv(GetDeviceCaps(dc, LOGPIXELSX), MARGIN_TENTHS_MM, 254);
        const int marginY = MulDiv(GetDeviceCaps(dc, LOGPIXELSY), MARGIN_TENTHS_MM, 254);
        SetRect(&area_, marginX, marginY, GetDeviceCaps(dc, HORZRES) - marginX,
                GetDeviceCaps(dc, VERTRES) - marginY);
        titleFont_ = makeFont(dc, TITLE_POINTS, FW_BOLD);
        textFont_ = makeFont(dc, TEXT_POINTS, FW_NORMAL);
        boldFont_ = makeFont(dc, TEXT_POINTS, FW_BOLD);
        SetBkColor(dc, WHITE_COLOUR);
        SetTextColor(dc, RGB(0, 0, 0));
    }
    ~RecordPage()
    {
        DeleteObject(titleFont_);
        DeleteObject(textFont_);
        DeleteObject(boldFont_);
    }
    RecordPage(const RecordPage&) = delete;
    RecordPage& operator=(const RecordPage&) = delete;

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
    int lineHeight(HFONT font) const
    {
        HGDIOBJ previous = SelectObject(dc_, font);
        TEXTMETRIC metrics;
        GetTextMetrics(dc_, &metrics);
        SelectObject(dc_, previous);
        return metrics.tmHeight + metrics.tmHeight / 4;
    }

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
            cell.lines = breakMarkupLines(texts[i].c_str(), std::max(1, cell.box.right - cell.box.left),
                                          [this](const std::string& text) {
                                              return static_cast<int>(LOWORD(GetTextExtent(
                                                  dc_, text.c_str(), static_cast<int>(text.size()))));
                                          });
            row.height = std::max(row.height, static_cast<int>(cell.lines.size()) * height);
            row.cells.push_back(std::move(cell));
        }
        row.height = std::max(row.height, height);
        SelectObject(dc_, previous);
        return row;
    }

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
                DrawText(dc_, text.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
                OffsetRect(&box, 0, height);
            }
        }
        SelectObject(dc_, previous);
        y_ += row.height;
    }

    void line(HFONT font, const std::vector<std::string>& texts) { draw(font, layout(font, texts)); }

    HDC dc_;
    RECT area_{};
    HFONT titleFont_ = nullptr;
    HFONT textFont_ = nullptr;
    HFONT boldFont_ = nullptr;
    int y_ = 0;
};

void freeBlock(HGLOBAL block)
{
    if (block != nullptr)
        GlobalFree(block);
}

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

    PRINTDLG request;
    request.lStructSize = PRINTDLG_SIZE;
    request.hwndOwner = windowHandle_;
    request.hInstance = instanceHandle;
    request.Flags = PD_RETURNDC | PD_ENABLEPRINTTEMPLATE;
    request.nFromPage = 1;
    request.nToPage = 1;
    request.nMinPage = 1;
    request.nMaxPage = 1;
    request.lpPrintTemplateName = PRINT_TEMPLATE;
    if (!PrintDlg(&request))
        return;
    if (request.hDC != nullptr) {
        const std::string name = "Tulemused – " + record.seriesName + " – " + record.student;
        DOCINFO info;
        info.lpszDocName = name.c_str();
        StartDoc(request.hDC, &info);
        {
            RecordPage page(request.hDC);
            page.print(record);
        }
        EndDoc(request.hDC);
        DeleteDC(request.hDC);
    }
    freeBlock(request.hDevMode);
    freeBlock(request.hDevNames);
}
