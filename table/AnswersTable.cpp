/*
 * Builds a grid of child rows and rules, computes where each belongs, then scrolls it by moving
 * the children and paints it. Creation has to come first, because layout measures the cells made
 * there and fills the tables of row tops and column edges. Those tables hold unscrolled positions
 * as plain ints. Scrolling changes only the first row and column in view, from which the 16-bit
 * rectangles are computed afresh, so no error builds up. Keys and the wheel end in the same two
 * scroll methods as the bars. While the printing flag is set the rectangles are not screen
 * positions, and painting, scrolling and cursor keys do nothing.
 */
#include "table/AnswersTable.h"

#include "data/Settings.h"
#include "data/VariantTable.h"
#include "elements/Colours.h"
#include "elements/RuleElement.h"
#include "elements/ScrollPages.h"
#include "formula/AnswerText.h"
#include "formula/VariantSweep.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "questions/QuestionItem.h"
#include "questions/TextLabel.h"
#include "table/TableGeometry.h"
#include "table/TableOwner.h"
#include "table/TableRow.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr int ROW_GAP = 4;
constexpr int RULE_RAISE = 2;
constexpr int TABLE_LEFT = 10;
constexpr int COLUMN_GAP = 8;
// The farthest coordinate given to an element either way, short of 32767, the largest signed
// 16-bit value. It also serves as an open right or bottom edge when elements are measured.
constexpr int LAYOUT_BOTTOM = 32000;
constexpr int FIRST_COLUMN = 1;
// The cursor's frame stands this far outside its cell.
constexpr int CURSOR_MARGIN = 2;
// Heading and units are at most one field long; an answer is two number texts and "·10".
constexpr int CELL_TEXT_SIZE = 512;
// What stands before a raised power of ten in a cell, as in the question rows.
constexpr const char* TIMES_TEN = "·10";

// The scroll code applied to current, kept within first … last (the upper limit first);
// a page up or down goes to the given page positions.
int scrolledPosition(WORD code, int position, int current, int first, int last, int pageUp, int pageDown)
{
    // Codes not listed below keep the current position, which is still brought within the limits.
    int p = current;
    switch (code) {
    case SB_LINEUP:
        p -= 1;
        break;
    case SB_LINEDOWN:
        p += 1;
        break;
    case SB_PAGEUP:
        p = pageUp;
        break;
    case SB_PAGEDOWN:
        p = pageDown;
        break;
    case SB_THUMBTRACK:
        p = position;
        break;
    case SB_TOP:
        p = first;
        break;
    case SB_BOTTOM:
        p = last;
        break;
    default:
        break;
    }
    // With first 3 and last 10, position 14 gives 10. If last were below first, first would win,
    // because it is applied second.
    return std::max(std::min(p, last), first);
}

void setHidden(VisualElement& element, bool hidden)
{
    if (hidden)
        element.setFlags(FLAG_HIDDEN);
    else
        element.clearFlags(FLAG_HIDDEN);
}

// Puts r at (x, y) with its size; a place that a 16-bit rectangle cannot hold is
// brought within reach and reported, so that the element can be hidden there.
bool moveRectTo(RECT& r, int x, int y)
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Clamping needs its lower bound no higher than its upper one, so width and height may be at
    // most 64000. A rectangle 100 wide asked to stand at x 40000 ends at 31900, and the result is
    // false.
    const int fitX = std::clamp(x, -LAYOUT_BOTTOM, LAYOUT_BOTTOM - width);
    const int fitY = std::clamp(y, -LAYOUT_BOTTOM, LAYOUT_BOTTOM - height);
    SetRect(&r, fitX, fitY, fitX + width, fitY + height);
    return fitX == x && fitY == y;
}

int clampToRect(int value)
{
    return std::clamp(value, -LAYOUT_BOTTOM, LAYOUT_BOTTOM);
}

bool isRule(const Element* element)
{
    return element->kind() == KIND_RULE;
}

bool isRow(const Element* element)
{
    return element->kind() == KIND_TABLE_ROW;
}

// Given quantities have their column in a smaller font.
int cellPointSize(const QuestionItem& question)
{
    // With a fontSize of 12 a given quantity gets 10. The 0 for numbered questions is the same
    // value that the number cells pass.
    return question.number() == 0 ? MulDiv(fontSize, 5, 6) : 0;
}

// The answer in force for the current variant: the mantissa, then "·10" and the raised
// exponent when the line writes one.
void writeAnswer(const QuestionItem& question, char* text, std::size_t size)
{
    // Reads whatever the formulas hold at this moment, so the wanted variant has to be selected
    // before the call.
    const AnswerText answer =
        answerText(question.formula(), question.number(), question.exponentForm(), question.digits());
    // Joined by hand: formatting thousands of cells through printf was a third of building them.
    std::size_t used = 0;
    // Stops one short of size, which leaves room for the terminator; text that is too long is cut
    // off there.
    const auto append = [&](const char* part) {
        for (; *part != '\0' && used + 1 < size; ++part)
            text[used++] = *part;
    };
    // Mantissa 3.2 with exponent 5 becomes 3.2·10\y5, where \y is the label markup that raises
    // what follows. An empty exponent leaves the mantissa alone.
    append(answer.mantissa);
    if (answer.hasExponent && answer.exponent[0] != '\0') {
        append(TIMES_TEN);
        append("\\y");
        append(answer.exponent);
    }
    if (size > 0)
        text[used] = '\0';
}

}  // namespace

std::int16_t AnswersTable::create()
{
    titleLabel_ = new TextLabel;
    titleLabel_->setText(owner_.seriesName());
    titleLabel_->setFont(nullptr, MulDiv(fontSize, 16, 12));
    prependChild(titleLabel_);
    columnRule_ = new RuleElement(RULE_SOLID | RULE_VERTICAL);
    appendChild(columnRule_);

    // The order found here is the column order: question n of this list, counted from 0, stands in
    // column n + 1, since column 0 holds the row numbers.
    std::vector<QuestionItem*> questions;
    for (Element* e = owner_.nextAnswerQuestion(nullptr); e != nullptr; e = owner_.nextAnswerQuestion(e))
        questions.push_back(static_cast<QuestionItem*>(e));
    // The order of the children matters from here on. Layout gives rows their grid index in
    // sibling order, and painting changes the background colour at the header rule, so that rule
    // has to stand between the header rows and the variant rows.
    appendHeaderRows(questions);
    headerRule_ = new RuleElement(RULE_3D);
    appendChild(headerRule_);

    const VariantTable* variants = owner() != nullptr ? owner()->variantTable() : nullptr;
    const int count = variants != nullptr ? variants->count() : 0;
    appendVariantRows(questions, count);
    // Null when there are no variants, as the header rule is then the last child.
    firstDataRow_ = static_cast<VisualElement*>(headerRule_->nextSibling());
    // Variant i is grid row i + 2: with 20 variants there are 23 rows, and variant 1 is row 3.
    gridRows_ = count + HEADER_ROWS;
    return 0;
}

void AnswersTable::appendHeaderRows(const std::vector<QuestionItem*>& questions)
{
    char text[CELL_TEXT_SIZE];
    firstRow_ = new TableRow;
    appendChild(firstRow_);
    firstRow_->appendCell("Nr.", 0);
    // Column 0 is counted first, so inside the loop gridColumns_ is the index of the column being
    // added.
    gridColumns_ = 1;
    for (const QuestionItem* question : questions) {
        text[0] = '\0';
        if (question->number() > 0) {
            std::snprintf(text, sizeof text, "%d.", question->number());
            // Zero means that no numbered question has been met yet. Questions numbered 0, 0, 1, 2
            // fill columns 1 to 4 and give 3 here; if no question has a number above 0 it stays 0,
            // and no column rule is drawn.
            if (firstNumberedColumn_ == 0)
                firstNumberedColumn_ = gridColumns_;
        }
        firstRow_->appendCell(text, 0);
        ++gridColumns_;
    }
    auto* headings = new TableRow;
    auto* units = new TableRow;
    appendChild(headings);
    appendChild(units);
    // Empty cells in column 0 keep the cell index equal to the column index in these two rows,
    // which the width and placement loops rely on.
    headings->appendCell(nullptr, 0);
    units->appendCell(nullptr, 0);
    for (const QuestionItem* question : questions) {
        question->getHeading(text, sizeof text);
        headings->appendCell(text, cellPointSize(*question));
        question->getUnitsText(text, sizeof text);
        units->appendCell(text, cellPointSize(*question));
    }
}

void AnswersTable::appendVariantRows(const std::vector<QuestionItem*>& questions, int count)
{
    char text[CELL_TEXT_SIZE];
    // The formulas step through the variants on their own; the question view neither
    // follows nor loses anything, and everything is put back when the sweep ends.
    VariantSweep sweep(owner() != nullptr ? owner()->formulaPool() : nullptr,
                       owner() != nullptr ? owner()->variantTable() : nullptr);
    if (count > 0)
        sweep.start();
    for (int i = 1; i <= count; ++i) {
        auto* row = new TableRow;
        appendChild(row);
        // Has to come before the cells are written, since their text is taken from the formulas as
        // they stand for the selected variant.
        sweep.select(i);
        // Cells are put in at the front, so the questions are taken from last to first and the row
        // number comes at the very end; the row then reads from column 0 rightwards.
        for (auto q = questions.rbegin(); q != questions.rend(); ++q) {
            writeAnswer(**q, text, sizeof text);
            row->prependCell(text, cellPointSize(**q));
        }
        std::snprintf(text, sizeof text, "%d.", i);
        row->prependCell(text, 0);
        // An interval of 5 with 10 variants gives one rule, after row 5. None follows row 10,
        // because nothing comes after it to separate. An interval of 0 turns the rules off and
        // also keeps the remainder from dividing by zero.
        if (tableRuleInterval != 0 && i % tableRuleInterval == 0 && i < count)
            appendChild(new RuleElement(RULE_SOLID));
    }
}

void AnswersTable::layout(HDC dc, const RECT& area)
{
    if (headerRule_ != nullptr)
        headerRule_->rect().right = area.right;
    // Positions do not depend on the window's size, so a later call needs only the stretched
    // header rule and new scroll ranges.
    if (laidOut_) {
        updateScrollBars();
        return;
    }
    rowTop_.assign(static_cast<std::size_t>(gridRows_), 0);
    rules_.clear();
    std::vector<int> widths(static_cast<std::size_t>(gridColumns_), 0);
    int top = area.top + ROW_GAP;
    tableBottom_ = top;
    int i = 0;
    for (Element* child = firstChild(); child != nullptr; child = child->nextSibling()) {
        if (isRow(child) && i < gridRows_) {
            auto* row = static_cast<TableRow*>(child);
            rowTop_[static_cast<std::size_t>(i)] = top;
            // Only the sizes count here. The row is laid out at a provisional top, and its final
            // place and that of its cells are set once all the column widths are known.
            row->layout(dc, makeRect(area.left, ROW_GAP, LAYOUT_BOTTOM, LAYOUT_BOTTOM));
            widenColumns(*row, widths);
            top += heightOf(*row) + ROW_GAP;
            ++i;
            if (i == gridRows_)
                tableBottom_ = top - ROW_GAP;
        } else if (child == titleLabel_) {
            // The title is for paper only.
            titleLabel_->setFlags(FLAG_HIDDEN);
        } else if (isRule(child) && child != columnRule_) {
            auto* rule = static_cast<RuleElement*>(child);
            // Lifts the rule into the gap left under the row above. If that row ends at 100, top
            // is 104 and the rule goes to 102; with a rule 1 high the next row starts at 107.
            top -= RULE_RAISE;
            rule->layout(dc, makeRect(area.left, 0, area.right, LAYOUT_BOTTOM));
            // Separator rules scroll, so their unscrolled tops are kept for each later placement.
            // The header rule stands still and is put in place once, here.
            if (rule != headerRule_)
                rules_.emplace_back(rule, top);
            else
                moveRectTo(rule->rect(), rule->rect().left, top);
            top += heightOf(*rule) + ROW_GAP;
        }
    }
    // The returned x already includes the gap after the last column, which is taken off again to
    // get the table's right edge.
    tableRight_ = placeColumns(widths, area.left + TABLE_LEFT, COLUMN_GAP, 0) - COLUMN_GAP;
    // Set before the scroll bars are touched: changing them can resize the window and lead back
    // into this method, which must then take the short way out. The scroll methods also refuse to
    // work until this is set.
    laidOut_ = true;
    placeOnScreen();
    updateScrollBars();
}

void AnswersTable::widenColumns(const TableRow& row, std::vector<int>& widths) const
{
    // Takes the smaller count, so that neither the row's cells nor the widths are read past their
    // end.
    const int cells = std::min(row.cellCount(), gridColumns_);
    for (int k = 0; k < cells; ++k) {
        const RECT& r = row.cell(k)->rect();
        int& width = widths[static_cast<std::size_t>(k)];
        width = std::max(width, r.right - r.left);
    }
}

int AnswersTable::placeColumns(const std::vector<int>& widths, int left, int gap, int partRight)
{
    int x = placeColumnRuns(widths, left, gap, partRight);
    // Without a part limit, or when everything fits in one part, the first filling is final.
    if (partRight <= 0 || pagesAcross_ <= 1)
        return x;
    // Balanced runs: the narrowest part width that still needs no more parts, so
    // that the last part is not left with a column or two of its own.
    const int parts = pagesAcross_;
    // A binary search for the smallest right edge that keeps the number of parts. high is known to
    // be enough throughout, and low starts where column 1 does, as no useful edge lies further
    // left. Take left 0, gap 10, no column rule, column 0 of width 20 and four columns of 50: a
    // limit of 220 first gives three columns and one, and the search ends at 150 with two and two.
    int low = columnLeft_.size() > 1 ? columnLeft_[1] : left;
    int high = partRight;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        placeColumnRuns(widths, left, gap, middle);
        if (pagesAcross_ <= parts)
            high = middle;
        else
            low = middle + 1;
    }
    // Each trial overwrote the column edges and pagesAcross_, and the last one may have been too
    // narrow, so the chosen width is laid out once more.
    x = placeColumnRuns(widths, left, gap, high);
    return x;
}

// Columns of different parts share the same x range, because each part starts again at column 1's
// left edge. A part's first column is thus recognised by its left edge falling back, not by a
// growing x.
int AnswersTable::placeColumnRuns(const std::vector<int>& widths, int left, int gap, int partRight)
{
    columnLeft_.assign(static_cast<std::size_t>(gridColumns_), 0);
    columnRight_.assign(static_cast<std::size_t>(gridColumns_), 0);
    columnRuleLeft_ = 0;
    int parts = 1;
    int x = left;
    for (int j = 0; j < gridColumns_; ++j) {
        const int width = widths[static_cast<std::size_t>(j)];
        // A new part starts where column 1 started; column 0 and column 1 never start one, as
        // there would be nowhere else to put them.
        if (partRight > 0 && j >= 2 && x + width > partRight) {
            x = columnLeft_[1];
            ++parts;
        }
        columnLeft_[static_cast<std::size_t>(j)] = x;
        columnRight_[static_cast<std::size_t>(j)] = x + width;
        x += width + gap;
        if (j == 0)
            x += gap;
        // The rule goes just before the first numbered column. If the column before it is not
        // column 0 and ends at 100, a gap of 8 puts the rule at 108 and the next column at 116.
        if (j == firstNumberedColumn_ - 1 && columnRule_ != nullptr) {
            columnRuleLeft_ = x;
            x += gap;
        }
    }
    // A placement without a limit leaves the count of parts from the last limited one untouched.
    if (partRight > 0)
        pagesAcross_ = parts;
    return x;
}

void AnswersTable::placeOnScreen()
{
    // The distance by which the first row in view must rise to stand where the first variant row
    // stands unscrolled. With row 3 at 80 and row 5 at 136, showing row 5 first gives 56. The test
    // avoids reading past the end when there are no variant rows; columns work the same way.
    const int offsetY = topRow_ < gridRows_ ? rowTop(topRow_) - rowTop(HEADER_ROWS) : 0;
    const int offsetX = leftColumn_ < gridColumns_ ? columnLeft(leftColumn_) - columnLeft(FIRST_COLUMN) : 0;
    placeElements(offsetX, offsetY, TABLE_LEFT, columnRight(0) + COLUMN_GAP, headerBottom(), true);
}

void AnswersTable::placeElements(int offsetX, int offsetY, int ruleLeft, int clipLeft, int clipTop,
                                 bool hideClipped)
{
    int i = 0;
    for (Element* child = firstRow_; child != nullptr && i < gridRows_; child = child->nextSibling()) {
        if (!isRow(child))
            continue;
        auto* row = static_cast<TableRow*>(child);
        const bool header = i < HEADER_ROWS;
        const int y = rowTop(i) - (header ? 0 : offsetY);
        const bool rowFits = moveRectTo(row->rect(), row->rect().left, y);
        // The rectangle is moved even if the row is then hidden, so that rectangles always match
        // the current offsets. With hideClipped false, the hidden flag is cleared from each row,
        // cell and separator rule.
        setHidden(*row, hideClipped && ((!header && y < clipTop) || !rowFits));
        const int cells = std::min(row->cellCount(), gridColumns_);
        for (int k = 0; k < cells; ++k) {
            RECT& r = row->cell(k)->rect();
            const int width = r.right - r.left;
            // In a column from 100 to 160, a number 20 wide starts at 140, while a header cell of
            // that width is centred and starts at 120.
            int x = columnRight(k) - width;  // numbers are right-aligned
            if (header) {
                const int centre = columnLeft(k) + (columnRight(k) - columnLeft(k)) / 2;
                // A header text too wide to be centred without going left of 0 starts at 0
                // instead.
                x = width > 2 * centre ? 0 : centre - width / 2;
            }
            // Column 0 stays put when the columns scroll.
            if (k > 0)
                x -= offsetX;
            const bool fits = moveRectTo(r, x, y + row->cellDrop(k));
            // A cell that would stand even partly over column 0's area is hidden whole rather than
            // cut.
            setHidden(*row->cell(k), hideClipped && ((k > 0 && x < clipLeft) || !fits));
        }
        ++i;
    }
    const int right = clampToRect(tableRight_ - offsetX);
    for (auto& [rule, top] : rules_) {
        RECT& r = rule->rect();
        const int y = top - offsetY;
        const bool fits = moveRectTo(r, ruleLeft, y);
        // Once the table's right edge has scrolled past the rule's left end, the rule gets zero
        // width instead of an inverted rectangle.
        r.right = static_cast<std::int16_t>(std::max(right, static_cast<int>(r.left)));
        setHidden(*rule, hideClipped && (y < clipTop || !fits));
    }
    if (columnRule_ != nullptr && firstNumberedColumn_ > 0) {
        const int x = columnRuleLeft_ - offsetX;
        // Never above clipTop, so the column rule cannot run upwards when the table's end has
        // scrolled out of sight.
        const int bottom = std::max(clipTop, clampToRect(tableBottom_ - offsetY));
        SetRect(&columnRule_->rect(), clampToRect(x), headerBottom(), clampToRect(x) + 1, bottom);
        setHidden(*columnRule_, hideClipped && (x < clipLeft || x != clampToRect(x)));
    } else if (columnRule_ != nullptr) {
        SetRectEmpty(&columnRule_->rect());
    }
}

int AnswersTable::headerBottom() const
{
    return headerRule_ != nullptr ? headerRule_->rect().bottom : 0;
}

void AnswersTable::updateScrollBars()
{
    // Showing or hiding a bar resizes the client area, and the WM_SIZE that follows comes
    // back here; the outer call then goes round again with the new size.
    if (updatingBars_) {
        barsChanged_ = true;
        return;
    }
    updatingBars_ = true;
    // A bar that appears takes room from the other direction and may bring up the second bar, so
    // both ranges are computed again after a change. The limit ends the loop even if the bars keep
    // changing each other.
    for (int round = 0; round < 4; ++round) {
        barsChanged_ = false;
        lastTopRow_ = lastPageRow(HEADER_ROWS, gridRows_, rowRoom(), rowSpan());
        setScrollBar(SB_VERT, HEADER_ROWS, lastTopRow_, topRow_);
        lastLeftColumn_ = lastPageRow(FIRST_COLUMN, gridColumns_, columnRoom(), columnSpan());
        setScrollBar(SB_HORZ, FIRST_COLUMN, lastLeftColumn_, leftColumn_);
        if (!barsChanged_)
            break;
    }
    updatingBars_ = false;
    // After the window has grown, the old first row may lie beyond the new last page; scrolling
    // back fills the window again.
    if (topRow_ > lastTopRow_)
        scrollRows(SB_THUMBTRACK, lastTopRow_);
    if (leftColumn_ > lastLeftColumn_)
        scrollColumns(SB_THUMBTRACK, lastLeftColumn_);
}

// The variant rows are in sight from where the first one stands unscrolled
// down to the window's bottom; the columns from column 1 to its right edge.
int AnswersTable::rowRoom() const
{
    // Each span counts the gap below its row, but the last row in view needs none, so one gap is
    // added. With a bottom edge of 300, a first row at 80 and rows of 24 plus 4, the room is 224,
    // exactly eight spans.
    return clientRect().bottom - (gridRows_ > HEADER_ROWS ? rowTop(HEADER_ROWS) : 0) + ROW_GAP;
}

int AnswersTable::columnRoom() const
{
    return clientRect().right - (gridColumns_ > FIRST_COLUMN ? columnLeft(FIRST_COLUMN) : 0) + COLUMN_GAP;
}

RowSpan AnswersTable::rowSpan() const
{
    // Measured from top to top, so a separator rule between two rows counts with the upper one.
    // The function holds a pointer to this table and must not outlive it.
    return [this](int i) { return (i + 1 < gridRows_ ? rowTop(i + 1) : tableBottom_ + ROW_GAP) - rowTop(i); };
}

RowSpan AnswersTable::columnSpan() const
{
    return [this](int j) {
        return (j + 1 < gridColumns_ ? columnLeft(j + 1) : tableRight_ + COLUMN_GAP) - columnLeft(j);
    };
}

void AnswersTable::setScrollBar(int bar, int first, int last, int position)
{
    const HWND window = owner_.windowHandle();
    // Not redrawn here, because the position set next redraws the bar. Windows hides a standard
    // bar whose two limits are equal, which is the case when the whole table fits.
    SetScrollRange(window, bar, first, last, FALSE);
    // The position may lie past the new limit for a moment, until the caller scrolls the table
    // back.
    SetScrollPos(window, bar, std::min(position, last), TRUE);
}

void AnswersTable::paint(HDC dc, const RECT& update)
{
    if (printing_)
        return;
    SetBkColor(dc, colours().background);
    // The frame below is drawn after the children, so that no cell paints over it.
    for (VisualElement* child : visualChildren(*this)) {
        if (child == headerRule_)
            SetBkColor(dc, colours().face);
        child->paint(dc, update);
    }
    // The keyboard's cell in a thin frame of the lines' colour.
    const RECT frame = cursorFrame();
    RECT meets;
    if (IsRectEmpty(&frame) || !IntersectRect(&meets, &frame, &update))
        return;
    HPEN pen = CreatePen(PS_SOLID, 1, colours().line);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveTo(dc, frame.left, frame.top);
    LineTo(dc, frame.right - 1, frame.top);
    // The right and bottom edges of a RECT lie outside it, hence the 1 taken off.
    LineTo(dc, frame.right - 1, frame.bottom - 1);
    LineTo(dc, frame.left, frame.bottom - 1);
    LineTo(dc, frame.left, frame.top);
    // A pen must not be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

std::uint16_t AnswersTable::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        eraseBackground(reinterpret_cast<HDC>(wParam));
        // The 1 is the message's result; a nonzero answer tells Windows that the background has
        // been erased.
        return MESSAGE_HANDLED | 1;
    case WM_KEYDOWN:
        return handleKey(static_cast<WORD>(wParam));  // Escape: this table is gone now
    case WM_COMMAND:
        if (wParam != CMD_PRINT_TABLE)
            return MESSAGE_NOT_HANDLED;
        printTable();
        return MESSAGE_HANDLED;
    case WM_HSCROLL:
        scrollColumns(static_cast<WORD>(wParam), LOWORD(lParam));
        return MESSAGE_HANDLED;
    case WM_VSCROLL:
        scrollRows(static_cast<WORD>(wParam), LOWORD(lParam));
        return MESSAGE_HANDLED;
    case WM_MOUSEWHEEL:
        handleWheel(wParam);
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

std::uint16_t AnswersTable::handleKey(WORD key)
{
    if (key == VK_ESCAPE) {
        // The object no longer exists after this call, so only a constant may be returned.
        owner_.toggleAnswersTable();
        return MESSAGE_HANDLED;
    }
    // Without a variant row or a question column there is no cell for the cursor. Moving it relies
    // on this test, since its clamps need an upper bound no lower than the first row and column.
    if (!laidOut_ || printing_ || gridRows_ <= HEADER_ROWS || gridColumns_ <= FIRST_COLUMN)
        return MESSAGE_HANDLED;
    // Scrolled away with the bars or the wheel: the cursor starts again where the view is.
    if (!cursorInSight()) {
        cursorRow_ = topRow_;
        cursorColumn_ = leftColumn_;
    }
    switch (key) {
    case VK_UP:
        moveCursor(cursorRow_ - 1, cursorColumn_);
        break;
    case VK_DOWN:
        moveCursor(cursorRow_ + 1, cursorColumn_);
        break;
    case VK_LEFT:
        moveCursor(cursorRow_, cursorColumn_ - 1);
        break;
    case VK_RIGHT:
        moveCursor(cursorRow_, cursorColumn_ + 1);
        break;
    case VK_HOME:
        moveCursor(HEADER_ROWS, cursorColumn_);
        break;
    case VK_END:
        moveCursor(gridRows_ - 1, cursorColumn_);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // A page of the view; where the view can go no further, the cursor goes to the end.
        const int before = topRow_;
        scrollRows(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
        const int end = key == VK_PRIOR ? HEADER_ROWS : gridRows_ - 1;
        moveCursor(topRow_ != before ? topRow_ : end, cursorColumn_);
        break;
    }
    default:
        break;
    }
    return MESSAGE_HANDLED;
}

// A cursor move makes its row and column the first in view as far as the scroll limits allow. So
// the cursor is either first in view or further on in the last page: with the last top row at 10,
// a cursor in row 15 is in sight only while row 10 is on top.
bool AnswersTable::cursorInSight() const
{
    const bool row = cursorRow_ == topRow_ || (topRow_ == lastTopRow_ && cursorRow_ > topRow_);
    const bool column =
        cursorColumn_ == leftColumn_ || (leftColumn_ == lastLeftColumn_ && cursorColumn_ > leftColumn_);
    return row && column && cursorRow_ < gridRows_ && cursorColumn_ < gridColumns_;
}

TextLabel* AnswersTable::cursorCell() const
{
    int index = 0;
    for (VisualElement* child : visualChildren(*this)) {
        if (child->kind() != KIND_TABLE_ROW)
            continue;
        // Only rows are counted, not the title or the rules, so the index agrees with that of the
        // row tops.
        if (index++ == cursorRow_)
            return static_cast<TableRow*>(child)->cell(cursorColumn_);
    }
    return nullptr;
}

RECT AnswersTable::cursorFrame() const
{
    RECT frame{};
    const TextLabel* cell = cursorCell();
    if (cell == nullptr || cell->isHidden())
        return frame;
    // Around the column's whole width, as tall as the row.
    const int dx = cell->rect().right - columnRight(cursorColumn_);
    // The cell's right edge less the column's unscrolled one is the current scroll shift. For a
    // column from 200 to 260 whose cell ends at 160 on screen, the shift is -100 and the frame
    // runs from 98 to 163.
    SetRect(&frame, columnLeft(cursorColumn_) + dx - CURSOR_MARGIN, cell->rect().top - CURSOR_MARGIN,
            cell->rect().right + CURSOR_MARGIN + 1, cell->rect().bottom + CURSOR_MARGIN);
    return frame;
}

void AnswersTable::moveCursor(int row, int column)
{
    const HWND window = owner_.windowHandle();
    // Taken before the cursor or the view changes, as the frame is worked out from both and the
    // old place could not be found afterwards.
    RECT old = cursorFrame();
    if (window != nullptr && !IsRectEmpty(&old))
        InvalidateRect(window, &old, TRUE);
    cursorRow_ = std::clamp(row, HEADER_ROWS, gridRows_ - 1);
    cursorColumn_ = std::clamp(column, FIRST_COLUMN, gridColumns_ - 1);
    // The view follows: the cursor's row and column first in sight, as far as they go.
    scrollRows(SB_THUMBTRACK, cursorRow_);
    scrollColumns(SB_THUMBTRACK, cursorColumn_);
    RECT next = cursorFrame();
    if (window != nullptr && !IsRectEmpty(&next))
        InvalidateRect(window, &next, TRUE);
}

void AnswersTable::handleWheel(WPARAM wParam)
{
    // Fine-grained wheels send less than a notch at a time: notches are counted whole.
    wheelRemainder_ += static_cast<std::int16_t>(HIWORD(wParam));
    // Division rounds towards zero, so the remainder keeps its sign. Three turns of -50 add up to
    // -150: one notch down, with -30 left for the next message.
    const int notches = wheelRemainder_ / WHEEL_DELTA;
    wheelRemainder_ -= notches * WHEEL_DELTA;
    if (notches == 0)
        return;
    // Turning the wheel away from oneself goes back towards the first rows.
    if ((LOWORD(wParam) & MK_SHIFT) != 0)
        scrollColumns(SB_THUMBTRACK, leftColumn_ - notches);
    else
        scrollRows(SB_THUMBTRACK, topRow_ - notches * WHEEL_ROWS);
}

void AnswersTable::eraseBackground(HDC dc) const
{
    if (dc == nullptr)
        return;
    // The header rule's top divides the two brushes. While printing, the division is at 0 and the
    // whole window is filled white.
    const RECT client = clientRect();
    // While on paper the header rule is no guide to the screen.
    const int y = headerRule_ != nullptr && !printing_ ? headerRule_->rect().top : 0;
    HGDIOBJ previous = SelectObject(dc, owner_.backgroundBrush());
    PatBlt(dc, 0, 0, client.right, y, PATCOPY);
    SelectObject(dc, owner_.whiteBrush());
    PatBlt(dc, 0, y, client.right, client.bottom - y, PATCOPY);
    SelectObject(dc, previous);
}

void AnswersTable::scrollRows(WORD code, int position)
{
    if (!laidOut_ || printing_)
        return;
    // Both page targets are worked out for every scroll code, though only the page codes use them.
    const int p = scrolledPosition(code, position, topRow_, HEADER_ROWS, lastTopRow_,
                                   pageUpRow(topRow_, HEADER_ROWS, rowRoom(), rowSpan()),
                                   pageDownRow(topRow_, gridRows_, rowRoom(), rowSpan()));
    if (p == topRow_)
        return;
    const int dy = rowTop(topRow_) - rowTop(p);
    topRow_ = p;
    // The children get their new places before the window's pixels move, so the strip uncovered by
    // the scroll is painted from the new positions.
    placeOnScreen();
    RECT scroll = clientRect();
    // The same rectangle limits what moves and where it may be drawn, which keeps the header rows
    // still. Going from a row at 80 to one at 136 moves the pixels 56 up.
    scroll.top = static_cast<std::int16_t>(headerBottom());
    ScrollWindow(owner_.windowHandle(), 0, clampToRect(dy), &scroll, &scroll);
    SetScrollPos(owner_.windowHandle(), SB_VERT, p, TRUE);
}

void AnswersTable::scrollColumns(WORD code, int position)
{
    if (!laidOut_ || printing_)
        return;
    const int p = scrolledPosition(code, position, leftColumn_, FIRST_COLUMN, lastLeftColumn_,
                                   pageUpRow(leftColumn_, FIRST_COLUMN, columnRoom(), columnSpan()),
                                   pageDownRow(leftColumn_, gridColumns_, columnRoom(), columnSpan()));
    if (p == leftColumn_)
        return;
    const int dx = columnLeft(leftColumn_) - columnLeft(p);
    leftColumn_ = p;
    placeOnScreen();
    RECT scroll = clientRect();
    // Has to be the same edge that placement uses to hide cells beside column 0; otherwise moved
    // pixels and repainted cells would not meet.
    scroll.left = static_cast<std::int16_t>(clampToRect(columnRight(0) + COLUMN_GAP));
    ScrollWindow(owner_.windowHandle(), clampToRect(dx), 0, &scroll, &scroll);
    SetScrollPos(owner_.windowHandle(), SB_HORZ, p, TRUE);
}

RECT AnswersTable::clientRect() const
{
    // Stays empty when there is no window yet.
    RECT client{};
    if (owner_.windowHandle() != nullptr)
        GetClientRect(owner_.windowHandle(), &client);
    return client;
}
