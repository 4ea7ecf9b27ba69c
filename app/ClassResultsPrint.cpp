/*
 * Lays out a class's results on a printer context and, for the command line, wraps those pages in
 * a PDF document. The layout hangs on one vertical position, y_, which moves down as lines and
 * rows are drawn, so blocks have to be drawn in reading order. A row's height is worked out before
 * the row is drawn, and room turns the page and repeats the headings when that height would cross
 * the bottom edge. printClassResultsPdf settles each failure it reports before the document
 * starts.
 */
#include "app/ClassResultsPrint.h"

#include "app/PrintedPage.h"
#include "data/MessageSink.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "tools/check/ClassResults.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int TEXT_POINTS = 9;
constexpr COLORREF BAR_COLOUR = RGB(70, 110, 170);
constexpr COLORREF TRACK_COLOUR = RGB(225, 225, 225);
constexpr int VERDICT_GROUP = 10;  // marks in a group, so that a question is found by counting

// Each column's left edge in thousandths of the printable width.
struct Column {
    const char* heading;
    int left;
};
// Must stay ordered from left to right, since drawRow takes a column's right edge from the next
// entry; the texts in printTable follow the same order.
constexpr Column TABLE_COLUMNS[] = {
    {"Õpilane", 0}, {"Klass", 230}, {"Var.", 290}, {"Õigesti", 335}, {"Vastused", 405}, {"Märkus", 740},
};
// The chart: the question's text, its bar, the share as a number.
constexpr int CHART_TEXT_RIGHT = 450;
constexpr int CHART_BAR_LEFT = 470;
constexpr int CHART_BAR_RIGHT = 900;

char verdictMark(Verdict verdict)
{
    switch (verdict) {
    case Verdict::RIGHT:
        return '+';
    case Verdict::WRONG:
        return '-';
    case Verdict::UNANSWERED:
        break;
    }
    return '.';
}

std::string verdictMarks(const ClassRow& row)
{
    std::string marks;
    for (std::size_t i = 0; i < row.verdicts.size(); ++i) {
        // The blank goes in before the 11th, 21st and so on, never at the start or the end: twelve
        // right answers give "++++++++++ ++".
        if (i > 0 && i % VERDICT_GROUP == 0)
            marks += ' ';
        marks += verdictMark(row.verdicts[i]);
    }
    return marks;
}

// A text that the label markup would read as its own is printed as typed.
std::string literal(const std::string& text)
{
    // Each backslash comes out twice, a\b as a\\b; other bytes are copied unchanged, so UTF-8
    // characters stay whole.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\\')
            out += '\\';
    }
    return out;
}

class OverviewPages : private PrintedPage {
public:
    explicit OverviewPages(HDC dc) : PrintedPage(dc, TEXT_POINTS) {}

    void print(const ClassResults& results)
    {
        // This StartPage pairs with the EndPage below; room ends one page and starts another in
        // between, which keeps the calls balanced however many pages are used.
        StartPage(dc_);
        y_ = area_.top;
        lineAcross(titleFont_, "Klassi tulemused: " + literal(results.seriesName()));
        gap();
        printTable(results);
        gap();
        printChart(results);
        EndPage(dc_);
    }

private:
    int width() const { return area_.right - area_.left; }
    // Thousandths to device units, counted from the printable area's left edge: with area_.left
    // 100 and a width of 4000, at(230) is 100 + 920 = 1020.
    int at(int thousandths) const { return area_.left + MulDiv(width(), thousandths, 1000); }

    void gap() { y_ += lineHeight(textFont_); }

    // Before a block of height: on to a new page when it does not fit, with its headings.
    void room(int height, void (OverviewPages::*headings)())
    {
        // A block that ends exactly on the bottom edge still fits. Otherwise y_ changes, by the
        // jump to the top and by the headings, so callers read y_ only after this call.
        if (y_ + height <= area_.bottom)
            return;
        EndPage(dc_);
        StartPage(dc_);
        y_ = area_.top;
        if (headings != nullptr)
            (this->*headings)();
    }

    std::vector<std::string> lines(const std::string& text, int boxWidth) const
    {
        return brokenLines(text, boxWidth);
    }

    // Texts in the table's columns, each broken to its column's width; the height they took.
    int drawRow(HFONT font, const std::vector<std::string>& texts, bool measureOnly = false)
    {
        // The font is selected before the texts are broken, so that measuring and drawing use the
        // same one.
        HGDIOBJ previous = SelectObject(dc_, font);
        const int height = lineHeight(font);
        const int count = static_cast<int>(std::size(TABLE_COLUMNS));
        int tallest = height;
        for (int i = 0; i < count && i < static_cast<int>(texts.size()); ++i) {
            // A third of a line height is left free before the next column; the last column runs
            // to the edge of the page.
            const int right = i + 1 < count ? at(TABLE_COLUMNS[i + 1].left) - height / 3 : area_.right;
            RECT box;
            SetRect(&box, at(TABLE_COLUMNS[i].left), y_, right, y_ + height);
            const std::vector<std::string> broken = lines(texts[i], right - box.left);
            tallest = std::max(tallest, static_cast<int>(broken.size()) * height);
            for (const std::string& text : broken) {
                if (!measureOnly)
                    drawLine(text, box);
                OffsetRect(&box, 0, height);
            }
        }
        SelectObject(dc_, previous);
        // Moved only after the loop, because all cells of the row start at the same y_. A
        // measuring call leaves it alone, so the same row can be drawn afterwards.
        if (!measureOnly)
            y_ += tallest;
        return tallest;
    }

    void lineAcross(HFONT font, const std::string& text)
    {
        HGDIOBJ previous = SelectObject(dc_, font);
        const int height = lineHeight(font);
        for (const std::string& piece : lines(text, width())) {
            RECT box;
            SetRect(&box, area_.left, y_, area_.right, y_ + height);
            drawLine(piece, box);
            y_ += height;
        }
        SelectObject(dc_, previous);
    }

    void tableHeadings()
    {
        std::vector<std::string> texts;
        for (const Column& column : TABLE_COLUMNS)
            texts.emplace_back(column.heading);
        drawRow(boldFont_, texts);
    }

    void printTable(const ClassResults& results)
    {
        // Three lines' room keeps the headings from standing alone at the foot of a page. No
        // headings are passed, as they are drawn right after.
        room(3 * lineHeight(textFont_), nullptr);
        tableHeadings();
        for (const ClassRow& row : results.rows()) {
            const std::vector<std::string> texts = {
                literal(row.student),        literal(row.className),
                std::to_string(row.variant), std::to_string(row.right) + "/" + std::to_string(row.total),
                verdictMarks(row),           rowRemark(row)};
            // Measured first and drawn second: the page has to turn before any cell of the row is
            // on paper, or the row would be split.
            room(drawRow(textFont_, texts, true), &OverviewPages::tableHeadings);
            drawRow(textFont_, texts);
        }
        lineAcross(textFont_, "Vastused küsimuste järjekorras: + õige, - vale, . vastamata; " +
                                  std::to_string(VERDICT_GROUP) + " küsimust rühmas.");
    }

    void chartHeading() { lineAcross(boldFont_, "Õigete vastuste osa küsimuste kaupa"); }

    void fill(int left, int top, int right, int bottom, COLORREF colour)
    {
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ previous = SelectObject(dc_, brush);
        PatBlt(dc_, left, top, right - left, bottom - top, PATCOPY);
        // The brush must be out of the context before it is deleted, as GDI does not delete a
        // selected object.
        SelectObject(dc_, previous);
        DeleteObject(brush);
    }

    void printChart(const ClassResults& results)
    {
        const int height = lineHeight(textFont_);
        room(3 * height, nullptr);
        chartHeading();
        // The whole class is the base of each share, so a student who left the question unanswered
        // counts against it.
        const int count = static_cast<int>(results.rows().size());
        for (const ClassQuestion& q : results.questions()) {
            // Selected before the label is broken into lines, and put back at the end of each
            // round.
            HGDIOBJ previous = SelectObject(dc_, textFont_);
            const std::vector<std::string> label =
                lines(std::to_string(q.asked.number) + ". " + literal(q.asked.text),
                      at(CHART_TEXT_RIGHT) - area_.left);
            const int rowHeight = std::max(1, static_cast<int>(label.size())) * height;
            room(rowHeight, &OverviewPages::chartHeading);
            // Selected again because room may have started a page and drawn the bold heading since
            // the label was measured.
            SelectObject(dc_, textFont_);
            RECT box;
            SetRect(&box, area_.left, y_, at(CHART_TEXT_RIGHT), y_ + height);
            for (const std::string& text : label) {
                drawLine(text, box);
                OffsetRect(&box, 0, height);
            }
            // The track the whole class would fill, and the share that did.
            const int top = y_ + height / 6;
            // The bar lies beside the label's first line, however many lines follow. A line height
            // of 60 leaves 10 free above and below, so the bar is 40 high.
            const int bottom = y_ + height - height / 6;
            const int left = at(CHART_BAR_LEFT);
            const int full = at(CHART_BAR_RIGHT);
            fill(left, top, full, bottom, TRACK_COLOUR);
            // Without rows there is nothing to divide by: the track stays empty and the number
            // reads "0 %".
            if (count > 0 && q.right > 0)
                fill(left, top, left + MulDiv(full - left, q.right, count), bottom, BAR_COLOUR);
            // Whole percent, rounded down, while MulDiv rounds the bar to the nearest unit: 2 of 3
            // gives "66 %" and, on a track 430 wide, a bar of 287.
            const int percent = count > 0 ? q.right * 100 / count : 0;
            SetRect(&box, full + height / 3, y_, area_.right, y_ + height);
            const std::string share = std::to_string(percent) + " %";
            drawLine(share, box);
            SelectObject(dc_, previous);
            y_ += rowHeight;
        }
    }
};

}  // namespace

void printClassResults(HDC dc, const ClassResults& results)
{
    OverviewPages pages(dc);
    pages.print(results);
}

int printClassResultsPdf(const std::string& pdf, const std::string& series,
                         const std::vector<std::string>& records)
{
    // The checker has told every fault already.
    std::string bytes;
    if (!readSeriesBytes(series.c_str(), bytes))
        return 2;
    // Messages are dropped while the series loads. The earlier sink is put back before the result
    // is looked at, so that the early return cannot leave the program silent.
    const MessageSink before = setMessageSink([](const Message&) {});
    SeriesCheck check;
    const bool loads = check.load(series.c_str()) && check.readable() && check.shown();
    setMessageSink(before);
    if (!loads)
        return 2;
    ClassResults results(check, bytes);
    for (const std::string& record : records)
        results.addRecord(record);
    // The printer tells an unwritable file in a box; here it is found first.
    const int probe = ::open(pdf.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // Opened without O_TRUNC, so the probe leaves an existing file's contents alone; a missing
    // file is created empty.
    if (probe < 0)
        return 1;
    ::close(probe);
    HDC dc = CreatePdfContext(pdf.c_str());
    if (dc == nullptr)
        return 1;
    DOCINFO info;
    // A variable of its own, because info holds only a pointer into it and the text must outlive
    // StartDoc.
    const std::string name = "Klassi tulemused – " + results.seriesName();
    info.lpszDocName = name.c_str();
    StartDoc(dc, &info);
    printClassResults(dc, results);
    EndDoc(dc);
    DeleteDC(dc);
    return 0;
}
