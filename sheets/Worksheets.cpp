#include "sheets/Worksheets.h"

#include "data/Settings.h"
#include "data/VariantTable.h"
#include "elements/Colours.h"
#include "formula/AnswerText.h"
#include "formula/VariantSweep.h"
#include "platform/Gdi.h"
#include "questions/QuestionItem.h"
#include "questions/TextLabel.h"
#include "sheets/MarkupLines.h"
#include "table/PrintRequest.h"
#include "table/TableOwner.h"
#include "tree/ElementOwner.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int MEASURE_LIMIT = 32000;
// Lengths on paper in tenths of a millimetre.
constexpr int MARGIN = 100;
constexpr int HEADER_GAP = 40;
constexpr int SECTION_GAP = 60;
constexpr int BLOCK_GAP = 40;
constexpr int LINE_GAP = 10;
constexpr int ANSWER_GAP = 30;
constexpr int INDENT = 50;
constexpr int BOX_WIDTH = 400;
constexpr int WIDE_BOX_WIDTH = 600;
constexpr int EXPONENT_BOX_WIDTH = 120;
constexpr int BOX_PADDING = 20;
constexpr int PEN_WIDTH = 3;
constexpr int NAME_LINE_SHARE = 60;  // per cent of the width: the name's line ends there
// Questions never take more than this share of the width for their answers.
constexpr int ANSWER_SHARE = 50;
// What stands before a raised power of ten, as on screen.
constexpr const char* TIMES_TEN = "·10";
constexpr std::int16_t DIGITS_WIDE = -1;
constexpr std::int16_t DIGITS_NO_EDITS = -2;

struct Extent {
    int cx = 0;
    int cy = 0;
};

int scaled(int points, int numerator, int denominator)
{
    return std::max(1, MulDiv(points, numerator, denominator));
}

// A label for paper only. It is made while no window takes new elements, as it would
// otherwise keep a control identifier in the window's registry after it is gone.
std::unique_ptr<TextLabel> paperLabel(const std::string& text, int pointSize)
{
    ElementOwner* const owner = currentOwner;
    currentOwner = nullptr;
    auto label = std::make_unique<TextLabel>();
    currentOwner = owner;
    label->setText(text.c_str());
    label->setFont(nullptr, pointSize);
    return label;
}

// The label texts of the item: its own text, or its heading when it has none.
const char* itemText(const QuestionItem& item)
{
    if (item.textLabel() != nullptr && item.textLabel()->text() != nullptr)
        return item.textLabel()->text();
    return item.heading();
}

const char* unitsOf(const QuestionItem& item)
{
    return item.unitsLabel() != nullptr ? item.unitsLabel()->text() : nullptr;
}

// Everything the layout reads from the printer: sizes in its pixels.
class Paper {
public:
    explicit Paper(HDC dc)
        : dc_(dc), dpiX_(GetDeviceCaps(dc, LOGPIXELSX)), dpiY_(GetDeviceCaps(dc, LOGPIXELSY))
    {
        const int left = across(MARGIN);
        const int top = down(MARGIN);
        SetRect(&page_, left, top, GetDeviceCaps(dc, HORZRES) - left, GetDeviceCaps(dc, VERTRES) - top);
    }
    int across(int tenths) const { return MulDiv(dpiX_, tenths, 254); }
    int down(int tenths) const { return MulDiv(dpiY_, tenths, 254); }
    const RECT& page() const { return page_; }
    int width() const { return page_.right - page_.left; }

    // The size of one line of markup in the sheet's font.
    Extent measure(const std::string& text, int pointSize) const
    {
        const std::unique_ptr<TextLabel> label = paperLabel(text, pointSize);
        RECT area;
        SetRect(&area, 0, 0, MEASURE_LIMIT, MEASURE_LIMIT);
        label->layout(dc_, area);
        const RECT& r = label->rect();
        return Extent{r.right - r.left, r.bottom - r.top};
    }
    int lineHeight(int pointSize) const { return measure("Ág", pointSize).cy; }
    std::vector<std::string> lines(const char* text, int width, int pointSize) const
    {
        return breakMarkupLines(
            text, width, [this, pointSize](const std::string& line) { return measure(line, pointSize).cx; });
    }

private:
    HDC dc_;
    int dpiX_;
    int dpiY_;
    RECT page_{};
};

// Fills pages from the top down; a piece that does not fit below the last one goes on a new
// page, which starts with the continuation header.
class SheetWriter {
public:
    SheetWriter(const Paper& paper, std::string continuation, int pointSize)
        : paper_(paper), continuation_(std::move(continuation)), pointSize_(pointSize)
    {
        // The foot keeps one line for the page number.
        bodyBottom_ = paper.page().bottom - paper.lineHeight(pointSize) - paper.down(HEADER_GAP);
        pages_.emplace_back();
        y_ = paper.page().top;
        bodyTop_ = y_;
    }

    int y() const { return y_; }
    void skip(int height) { y_ += height; }
    // A new page unless height fits below, or the page holds nothing yet.
    void makeRoom(int height)
    {
        if (y_ + height > bodyBottom_ && y_ > bodyTop_)
            newPage();
    }
    void add(SheetPiece piece) { pages_.back().push_back(std::move(piece)); }
    void addText(const std::string& text, int x, int y, int right, int pointSize)
    {
        SheetPiece piece;
        piece.kind = SheetPiece::TEXT;
        SetRect(&piece.place, x, y, right, y);
        piece.text = text;
        piece.pointSize = pointSize;
        add(std::move(piece));
    }
    // Lines of text from x to right, each on the page where it fits; the top of the first.
    int addLines(const std::vector<std::string>& lines, int x, int right, int pointSize, int gap)
    {
        const int height = paper_.lineHeight(pointSize);
        int first = y_;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            makeRoom(height);
            if (i == 0)
                first = y_;
            addText(lines[i], x, y_, right, pointSize);
            y_ += height + (i + 1 < lines.size() ? gap : 0);
        }
        return first;
    }
    std::vector<SheetPage> pages() const { return pages_; }

private:
    void newPage()
    {
        pages_.emplace_back();
        y_ = paper_.page().top;
        y_ = addLines(paper_.lines(continuation_.c_str(), paper_.width(), pointSize_), paper_.page().left,
                      paper_.page().right, pointSize_, 0);
        y_ += paper_.lineHeight(pointSize_) + paper_.down(HEADER_GAP);
        bodyTop_ = y_;
    }

    const Paper& paper_;
    std::string continuation_;
    int pointSize_;
    std::vector<SheetPage> pages_;
    int y_ = 0;
    int bodyTop_ = 0;
    int bodyBottom_ = 0;
};

SheetPiece makeBox(int left, int top, int right, int bottom)
{
    SheetPiece box;
    box.kind = SheetPiece::BOX;
    SetRect(&box.place, left, top, right, bottom);
    return box;
}

SheetPiece makeLine(int left, int y, int right)
{
    SheetPiece line;
    line.kind = SheetPiece::LINE;
    SetRect(&line.place, left, y, right, y);
    return line;
}

// The value a given quantity shows, with "·10" and the raised exponent when the line writes one.
std::string givenValue(const QuestionItem& item)
{
    const AnswerText answer = answerText(item.formula(), item.number(), item.exponentForm(), item.digits());
    std::string value = answer.mantissa;
    if (answer.hasExponent && answer.exponent[0] != '\0')
        value += std::string(TIMES_TEN) + "\\y" + answer.exponent;
    return value;
}

std::vector<const QuestionItem*> itemsNumbered(const TableOwner& owner, bool numbered)
{
    std::vector<const QuestionItem*> items;
    for (Element* e = owner.nextAnswerQuestion(nullptr); e != nullptr; e = owner.nextAnswerQuestion(e)) {
        const auto* item = static_cast<const QuestionItem*>(e);
        if ((item->number() > 0) == numbered)
            items.push_back(item);
    }
    return items;
}

bool hasAnswerBox(const QuestionItem& item)
{
    return item.digits() != DIGITS_NO_EDITS;
}

bool hasExponentBox(const QuestionItem& item)
{
    return hasAnswerBox(item) && item.exponentForm() > 0;
}

std::string documentName(const char* seriesName)
{
    if (seriesName == nullptr || seriesName[0] == '\0')
        return "Ülesannete lehed";
    return std::string(seriesName) + " – ülesannete lehed";
}

}  // namespace

std::vector<SheetPage> Worksheets::layoutSheet(HDC dc, int variant) const
{
    const Paper paper(dc);
    const RECT& page = paper.page();
    const int size = fontSize;
    const char* name = owner_.seriesName() != nullptr ? owner_.seriesName() : "";
    const std::string variantText = "Variant " + std::to_string(variant);
    std::string continuation = variantText;
    if (name[0] != '\0')
        continuation = std::string(name) + " – " + variantText;
    SheetWriter sheet(paper, continuation, size);

    // The head: the series name on the left, the variant large on the right.
    const int variantSize = scaled(size, 3, 1);
    const int titleSize = scaled(size, 16, 12);
    const Extent variantExtent = paper.measure(variantText, variantSize);
    const int variantLeft = std::max<int>(page.left, page.right - variantExtent.cx);
    sheet.addText(variantText, variantLeft, page.top, page.right, variantSize);
    const int titleRight = variantLeft - paper.across(ANSWER_GAP);
    sheet.addLines(paper.lines(name, titleRight - page.left, titleSize), page.left, titleRight, titleSize, 0);
    sheet.skip(std::max(0, page.top + variantExtent.cy - sheet.y()) + paper.down(HEADER_GAP));

    // The student's name and class, written on lines.
    const int lineHeight = paper.lineHeight(size);
    sheet.makeRoom(2 * lineHeight);
    const int nameTop = sheet.y() + lineHeight;
    const int nameLabel = paper.measure("Nimi:", size).cx + paper.across(BOX_PADDING);
    const int classLeft = page.left + MulDiv(paper.width(), NAME_LINE_SHARE, 100);
    const int classLabel = paper.measure("Klass:", size).cx + paper.across(BOX_PADDING);
    sheet.addText("Nimi:", page.left, nameTop, classLeft, size);
    sheet.add(makeLine(page.left + nameLabel, nameTop + lineHeight, classLeft - paper.across(ANSWER_GAP)));
    sheet.addText("Klass:", classLeft, nameTop, page.right, size);
    sheet.add(makeLine(classLeft + classLabel, nameTop + lineHeight, page.right));
    sheet.skip(2 * lineHeight + paper.down(SECTION_GAP));

    // The given quantities with this variant's values.
    const std::vector<const QuestionItem*> given = itemsNumbered(owner_, false);
    if (!given.empty()) {
        sheet.makeRoom(2 * lineHeight);
        sheet.addLines({"Antud:"}, page.left, page.right, size, 0);
        sheet.skip(paper.down(LINE_GAP));
        const int left = page.left + paper.across(INDENT);
        for (const QuestionItem* item : given) {
            std::string text = itemText(*item) != nullptr ? itemText(*item) : "";
            const std::string value = givenValue(*item);
            const char* units = unitsOf(*item);
            // "\n" ends every style the text left on, so the value and the units start plain.
            if (!value.empty())
                text += "\\n " + value;
            if (!value.empty() && units != nullptr)
                text += "\\n " + std::string(units);
            const std::vector<std::string> lines = paper.lines(text.c_str(), page.right - left, size);
            sheet.makeRoom(static_cast<int>(lines.size()) * lineHeight);
            sheet.addLines(lines, left, page.right, size, 0);
            sheet.skip(paper.down(LINE_GAP));
        }
        sheet.skip(paper.down(SECTION_GAP));
    }

    // The questions, each with an empty box, "·10" and a small box for a power of ten, and the units.
    const std::vector<const QuestionItem*> questions = itemsNumbered(owner_, true);
    const int gap = paper.across(ANSWER_GAP);
    const int tenWidth = paper.measure(TIMES_TEN, size).cx;
    int unitsWidth = 0;
    bool anyExponent = false;
    bool anyWide = false;
    for (const QuestionItem* item : questions) {
        if (!hasAnswerBox(*item))
            continue;
        anyExponent = anyExponent || hasExponentBox(*item);
        anyWide = anyWide || item->digits() == DIGITS_WIDE;
        if (const char* units = unitsOf(*item))
            unitsWidth = std::max<int>(unitsWidth, paper.measure(units, size).cx);
    }
    const int boxWidth = paper.across(anyWide ? WIDE_BOX_WIDTH : BOX_WIDTH);
    const int tenGap = gap / 3;
    const int exponentWidth = anyExponent ? tenWidth + tenGap + paper.across(EXPONENT_BOX_WIDTH) + gap : 0;
    const int answerLimit = MulDiv(paper.width(), ANSWER_SHARE, 100);
    unitsWidth = std::min(unitsWidth, std::max(0, answerLimit - boxWidth - exponentWidth - 2 * gap));
    const int answerWidth = boxWidth + exponentWidth + gap + unitsWidth;
    const int answerLeft = page.right - answerWidth;
    const int textRight = answerLeft - 2 * gap;
    const int boxHeight = lineHeight + paper.down(BOX_PADDING);
    const int padding = paper.down(BOX_PADDING) / 2;
    for (const QuestionItem* item : questions) {
        const std::vector<std::string> lines = paper.lines(itemText(*item), textRight - page.left, size);
        const char* units = hasAnswerBox(*item) ? unitsOf(*item) : nullptr;
        const std::vector<std::string> unitLines =
            units != nullptr ? paper.lines(units, std::max(1, unitsWidth), size) : std::vector<std::string>{};
        const int textHeight = static_cast<int>(std::max(lines.size(), unitLines.size())) * lineHeight;
        const int height = std::max(textHeight, hasAnswerBox(*item) ? boxHeight : 0);
        sheet.makeRoom(height + padding);
        // The box stands from a little above the first line to a little below it.
        const int top = sheet.y() + padding;
        if (hasAnswerBox(*item)) {
            int x = answerLeft;
            sheet.add(makeBox(x, top - padding, x + boxWidth, top - padding + boxHeight));
            x += boxWidth + gap;
            if (hasExponentBox(*item)) {
                sheet.addText(TIMES_TEN, x, top, x + tenWidth, size);
                x += tenWidth + tenGap;
                const int raise = lineHeight / 3;
                sheet.add(makeBox(x, top - padding - raise, x + paper.across(EXPONENT_BOX_WIDTH),
                                  top - raise + lineHeight * 3 / 4));
            }
            int unitsTop = top;
            for (const std::string& line : unitLines) {
                sheet.addText(line, answerLeft + boxWidth + exponentWidth + gap, unitsTop, page.right, size);
                unitsTop += lineHeight;
            }
        }
        sheet.skip(padding);
        sheet.addLines(lines, page.left, textRight, size, 0);
        sheet.skip(std::max(0, top + height - padding - sheet.y()) + paper.down(BLOCK_GAP));
    }
    return sheet.pages();
}

void Worksheets::printPage(HDC dc, const SheetPage& page, int number, int pageCount) const
{
    const Paper paper(dc);
    StartPage(dc);
    SetBkColor(dc, WHITE_COLOUR);
    // Strokes as filled bands, so that the corners of a box close squarely.
    const int pen = std::max(1, paper.across(PEN_WIDTH));
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (const SheetPiece& piece : page) {
        const RECT& r = piece.place;
        switch (piece.kind) {
        case SheetPiece::TEXT: {
            const std::unique_ptr<TextLabel> label = paperLabel(piece.text, piece.pointSize);
            RECT area;
            SetRect(&area, r.left, r.top, std::max<int>(r.right, r.left + 1), MEASURE_LIMIT);
            label->layout(dc, area);
            label->paint(dc, area);
            break;
        }
        case SheetPiece::BOX:
            PatBlt(dc, r.left, r.top, r.right - r.left + pen, pen, PATCOPY);
            PatBlt(dc, r.left, r.bottom, r.right - r.left + pen, pen, PATCOPY);
            PatBlt(dc, r.left, r.top, pen, r.bottom - r.top, PATCOPY);
            PatBlt(dc, r.right, r.top, pen, r.bottom - r.top, PATCOPY);
            break;
        case SheetPiece::LINE:
            PatBlt(dc, r.left, r.top, r.right - r.left, pen, PATCOPY);
            break;
        }
    }
    SelectObject(dc, previousBrush);

    const std::string foot = std::to_string(number) + "/" + std::to_string(pageCount);
    const int footSize = scaled(fontSize, 10, 12);
    const Extent extent = paper.measure(foot, footSize);
    const RECT& area = paper.page();
    const std::unique_ptr<TextLabel> label = paperLabel(foot, footSize);
    RECT place;
    const int left = (area.left + area.right - extent.cx) / 2;
    SetRect(&place, left, area.bottom - extent.cy, left + extent.cx + 1, area.bottom);
    label->layout(dc, place);
    label->paint(dc, place);
    EndPage(dc);
}

void Worksheets::print()
{
    VariantTable* variants = series_.variantTable();
    const int count = variants != nullptr ? variants->count() : 0;
    if (count == 0)
        return;
    PrintRequest request(owner_.windowHandle(), owner_.programInstance(), static_cast<UINT>(count),
                         static_cast<UINT>(count), WORKSHEETS_PRINT_TEMPLATE);
    if (!request.ask())
        return;
    HDC dc = request.dc();
    const int from = request.firstPage();
    const int to = request.lastPage(count);
    if (from > to)
        return;
    const std::string name = documentName(owner_.seriesName());
    DOCINFO info;
    info.lpszDocName = name.c_str();
    // The PDF goes beside the series, not into the program's folder.
    info.lpszOutputBeside = owner_.seriesPath();
    if (StartDoc(dc, &info) <= 0)
        return;
    // The values come from the loaded variants, as the answers table's; what the student
    // typed on screen neither reaches the paper nor is lost.
    VariantSweep sweep(series_.formulaPool(), variants);
    sweep.start();
    for (int variant = from; variant <= to; ++variant) {
        sweep.select(variant);
        const std::vector<SheetPage> pages = layoutSheet(dc, variant);
        for (std::size_t p = 0; p < pages.size(); ++p)
            printPage(dc, pages[p], static_cast<int>(p) + 1, static_cast<int>(pages.size()));
    }
    EndDoc(dc);
}
