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
            if (!fits(textFont_)) {
                EndPage(dc_);
                StartPage(dc_);
                y_ = area_.top;
                headings();
            }
            line(textFont_, {std::to_string(row.number), row.question, row.answer, row.units,
                             answerStateText(row.state)});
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

    bool fits(HFONT font) const { return y_ + lineHeight(font) <= area_.bottom; }

    void gap() { y_ += lineHeight(textFont_) / 2; }

    void headings()
    {
        std::vector<std::string> texts;
        for (const Column& column : COLUMNS)
            texts.emplace_back(column.heading);
        line(boldFont_, texts);
    }

    // One text per column, each cut at the next column; a single text takes the whole line.
    void line(HFONT font, const std::vector<std::string>& texts)
    {
        HGDIOBJ previous = SelectObject(dc_, font);
        const int width = area_.right - area_.left;
        const int height = lineHeight(font);
        for (int i = 0; i < static_cast<int>(texts.size()) && i < COLUMN_COUNT; ++i) {
            const bool last = i + 1 == static_cast<int>(texts.size()) || i + 1 == COLUMN_COUNT;
            RECT cell;
            SetRect(&cell, area_.left + MulDiv(width, COLUMNS[i].left, 1000), y_,
                    last ? area_.right : area_.left + MulDiv(width, COLUMNS[i + 1].left, 1000) - height / 4,
                    y_ + height);
            DrawText(dc_, texts[i].c_str(), -1, &cell, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc_, previous);
        y_ += height;
    }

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
