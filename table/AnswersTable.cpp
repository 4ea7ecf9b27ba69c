#include "table/AnswersTable.h"
#include "elements/Colours.h"

#include "app/MainWindow.h"
#include "data/Settings.h"
#include "data/VariantTable.h"
#include "elements/RuleElement.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "questions/QuestionItem.h"
#include "questions/TextLabel.h"
#include "table/TableGeometry.h"
#include "table/TableRow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int ROW_GAP = 4;
constexpr int RULE_RAISE = 2;
constexpr int TABLE_LEFT = 10;
constexpr int COLUMN_GAP = 8;
constexpr int LAYOUT_BOTTOM = 32000;
constexpr int PAGE_STEP = 10;
constexpr int FIRST_COLUMN = 1;
// Heading and units are at most one field long; an answer is two number texts and an escape.
constexpr int CELL_TEXT_SIZE = 512;

// How the keys scroll; other keys do nothing.
struct KeyScroll {
    WORD key;
    bool rows;
    WORD code;
};
constexpr KeyScroll KEY_SCROLLS[] = {
    {VK_PRIOR, true, SB_PAGEUP},     {VK_NEXT, true, SB_PAGEDOWN}, {VK_END, true, SB_BOTTOM},
    {VK_HOME, true, SB_TOP},         {VK_LEFT, false, SB_LINELEFT}, {VK_UP, true, SB_LINEUP},
    {VK_RIGHT, false, SB_LINERIGHT}, {VK_DOWN, true, SB_LINEDOWN},
};

// The scroll code applied to current, kept within first … last (the upper limit first).
int scrolledPosition(WORD code, int position, int current, int first, int last)
{
    int p = current;
    switch (code) {
    case SB_LINEUP: p -= 1; break;
    case SB_LINEDOWN: p += 1; break;
    case SB_PAGEUP: p -= PAGE_STEP; break;
    case SB_PAGEDOWN: p += PAGE_STEP; break;
    case SB_THUMBTRACK: p = position; break;
    case SB_TOP: p = first; break;
    case SB_BOTTOM: p = last; break;
    default: break;
    }
    return std::max(std::min(p, last), first);
}

void setHidden(VisualElement& element, bool hidden)
{
    if (hidden)
        element.setFlags(FLAG_HIDDEN);
    else
        element.clearFlags(FLAG_HIDDEN);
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
    return question.number() == 0 ? MulDiv(fontSize, 5, 6) : 0;
}

}  // namespace

std::int16_t AnswersTable::create()
{
    titleLabel_ = new TextLabel;
    titleLabel_->setText(window_.seriesName());
    titleLabel_->setFont(nullptr, MulDiv(fontSize, 16, 12));
    prependChild(titleLabel_);
    columnRule_ = new RuleElement(RULE_SOLID | RULE_VERTICAL);
    appendChild(columnRule_);

    std::vector<QuestionItem*> questions;
    bool cut = false;
    for (Element* e = window_.nextAnswerQuestion(nullptr); e != nullptr; e = window_.nextAnswerQuestion(e)) {
        if (static_cast<int>(questions.size()) == MAX_COLUMNS - 1) {
            cut = true;
            break;
        }
        questions.push_back(static_cast<QuestionItem*>(e));
    }
    appendHeaderRows(questions);
    headerRule_ = new RuleElement(RULE_3D);
    appendChild(headerRule_);

    const VariantTable* variants = window_.variantTable();
    const int count = variants != nullptr ? variants->count() : 0;
    const int rows = std::min(count, MAX_ROWS - HEADER_ROWS);
    appendVariantRows(questions, rows);
    firstDataRow_ = static_cast<VisualElement*>(headerRule_->nextSibling());
    gridRows_ = static_cast<std::int16_t>(rows + HEADER_ROWS);
    if (cut || rows < count) {
        char text[CELL_TEXT_SIZE];
        std::snprintf(text, sizeof text,
                      "Tabelisse mahub kuni %d varianti ja %d küsimust.\n\n"
                      "Näidatakse esimesed, ülejäänud jäid välja.",
                      MAX_ROWS - HEADER_ROWS, MAX_COLUMNS - 1);
        MessageBox(window_.windowHandle(), text, "Tabel", MB_ICONINFORMATION | MB_OK);
    }
    return 0;
}

void AnswersTable::appendHeaderRows(const std::vector<QuestionItem*>& questions)
{
    char text[CELL_TEXT_SIZE];
    firstRow_ = new TableRow;
    appendChild(firstRow_);
    firstRow_->appendCell("Nr.", 0);
    gridColumns_ = 1;
    for (const QuestionItem* question : questions) {
        text[0] = '\0';
        if (question->number() > 0) {
            std::snprintf(text, sizeof text, "%d.", question->number());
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
    headings->appendCell(nullptr, 0);
    units->appendCell(nullptr, 0);
    for (const QuestionItem* question : questions) {
        question->getHeading(text, sizeof text);
        headings->appendCell(text, cellPointSize(*question));
        question->getUnitsText(text, sizeof text);
        units->appendCell(text, cellPointSize(*question));
    }
}

void AnswersTable::appendVariantRows(const std::vector<QuestionItem*>& questions, int rows)
{
    char text[CELL_TEXT_SIZE];
    for (int i = 1; i <= rows; ++i) {
        auto* row = new TableRow;
        appendChild(row);
        // Every formula computes variant i; the hidden question view does not follow.
        window_.handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(i), 0);
        std::snprintf(text, sizeof text, "%d.", i);
        row->appendCell(text, 0);
        for (const QuestionItem* question : questions) {
            question->getAnswerText(text, sizeof text);
            row->appendCell(text, cellPointSize(*question));
        }
        if (tableRuleInterval != 0 && i % tableRuleInterval == 0 && i < rows)
            appendChild(new RuleElement(RULE_SOLID));
    }
}

void AnswersTable::layout(HDC dc, const RECT& area)
{
    if (headerRule_ != nullptr)
        headerRule_->rect().right = area.right;
    if (laidOut_)
        return;
    clearPositions();
    std::int16_t widths[MAX_COLUMNS] = {};
    int top = area.top + ROW_GAP;
    int tableBottom = top;
    int i = 0;
    for (Element* child = firstChild(); child != nullptr; child = child->nextSibling()) {
        if (isRow(child) && i < MAX_ROWS) {
            auto* row = static_cast<TableRow*>(child);
            rowTop_[i] = static_cast<std::int16_t>(top);
            row->layout(dc, makeRect(area.left, top, LAYOUT_BOTTOM, LAYOUT_BOTTOM));
            widenColumns(*row, widths);
            top += heightOf(*row) + ROW_GAP;
            ++i;
            if (i == gridRows_)
                tableBottom = row->rect().bottom;
        } else if (child == titleLabel_) {
            // The title is for paper only.
            titleLabel_->setFlags(FLAG_HIDDEN);
        } else if (isRule(child) && child != columnRule_) {
            auto* rule = static_cast<RuleElement*>(child);
            top -= RULE_RAISE;
            rule->layout(dc, makeRect(area.left, top, area.right, LAYOUT_BOTTOM));
            top += heightOf(*rule) + ROW_GAP;
        }
    }

    const int tableRight = placeColumns(dc, widths, area.left + TABLE_LEFT, COLUMN_GAP, tableBottom, 0) - COLUMN_GAP;
    placeCells();
    for (Element* child = headerRule_ != nullptr ? headerRule_->nextSibling() : nullptr; child != nullptr;
         child = child->nextSibling()) {
        if (!isRule(child))
            continue;
        RECT& r = static_cast<RuleElement*>(child)->rect();
        r.left = TABLE_LEFT;
        r.right = static_cast<std::int16_t>(tableRight);
    }
    laidOut_ = true;
    restoreScrollBar(SB_VERT, topRow_, HEADER_ROWS, gridRows_ - 1, &AnswersTable::scrollRows);
    restoreScrollBar(SB_HORZ, leftColumn_, FIRST_COLUMN, gridColumns_ - 1, &AnswersTable::scrollColumns);
}

void AnswersTable::clearPositions()
{
    std::fill(std::begin(rowTop_), std::end(rowTop_), 0);
    std::fill(std::begin(columnLeft_), std::end(columnLeft_), 0);
    std::fill(std::begin(columnRight_), std::end(columnRight_), 0);
}

void AnswersTable::widenColumns(const TableRow& row, std::int16_t* widths) const
{
    int k = 0;
    for (VisualElement* cell : visualChildren(row)) {
        if (k >= MAX_COLUMNS)
            return;
        const int width = cell->rect().right - cell->rect().left;
        widths[k] = static_cast<std::int16_t>(std::max<int>(widths[k], width));
        ++k;
    }
}

int AnswersTable::placeColumns(HDC dc, const std::int16_t* widths, int left, int gap, int ruleBottom, int partRight)
{
    int parts = 1;
    int x = left;
    for (int j = 0; j < gridColumns_; ++j) {
        // A new part starts where column 1 started; column 0 and column 1 never start one, as
        // there would be nowhere else to put them.
        if (partRight > 0 && j >= 2 && x + widths[j] > partRight) {
            x = columnLeft_[1];
            ++parts;
        }
        columnLeft_[j] = static_cast<std::int16_t>(x);
        columnRight_[j] = static_cast<std::int16_t>(x + widths[j]);
        x += widths[j] + gap;
        if (j == 0)
            x += gap;
        if (j == firstNumberedColumn_ - 1) {
            placeColumnRule(dc, x, ruleBottom);
            x += gap;
        }
    }
    if (partRight > 0)
        pagesAcross_ = static_cast<std::int16_t>(parts);
    return x;
}

void AnswersTable::placeCells()
{
    int i = 0;
    for (Element* child = firstRow_; child != nullptr && i < MAX_ROWS; child = child->nextSibling()) {
        if (!isRow(child))
            continue;
        int k = 0;
        for (VisualElement* cell : visualChildren(*child)) {
            if (k >= gridColumns_)
                break;
            RECT& r = cell->rect();
            int dx = columnRight_[k] - r.right;
            if (i < HEADER_ROWS) {
                const int centre = columnLeft_[k] + (columnRight_[k] - columnLeft_[k]) / 2;
                dx = r.right - r.left > 2 * centre ? -r.left : ((2 * centre - r.right) - r.left) / 2;
            }
            OffsetRect(&r, dx, rowTop_[i] - r.top);
            ++k;
        }
        ++i;
    }
}

void AnswersTable::placeColumnRule(HDC dc, int left, int bottom)
{
    if (columnRule_ == nullptr)
        return;
    const int top = headerRule_ != nullptr ? headerRule_->rect().bottom : 0;
    columnRule_->layout(dc, makeRect(left, top, left + 1, bottom));
}

void AnswersTable::restoreScrollBar(int bar, std::int16_t& position, int first, int last,
                                    void (AnswersTable::*scroll)(WORD, int))
{
    const HWND window = window_.windowHandle();
    const int remembered = position;
    position = static_cast<std::int16_t>(first);
    // A table without questions has a single column: the bar then has nowhere to go.
    SetScrollRange(window, bar, first, std::max(first, last), FALSE);
    if (remembered > first) {
        (this->*scroll)(SB_THUMBTRACK, remembered);
        return;
    }
    SetScrollPos(window, bar, first, TRUE);
}

void AnswersTable::paint(HDC dc, const RECT& update)
{
    if (printing_)
        return;
    SetBkColor(dc, BACKGROUND_COLOUR);
    for (VisualElement* child : visualChildren(*this)) {
        if (child == headerRule_)
            SetBkColor(dc, WHITE_COLOUR);
        child->paint(dc, update);
    }
}

std::uint16_t AnswersTable::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        eraseBackground(reinterpret_cast<HDC>(wParam));
        return MESSAGE_HANDLED | 1;
    case WM_KEYDOWN:
        return handleKey(static_cast<WORD>(wParam));  // Escape: this table is gone now
    case WM_COMMAND:
        if (wParam != CMD_PRINT)
            return MESSAGE_NOT_HANDLED;
        printTable();
        return MESSAGE_HANDLED;
    case WM_HSCROLL:
        scrollColumns(static_cast<WORD>(wParam), LOWORD(lParam));
        return MESSAGE_HANDLED;
    case WM_VSCROLL:
        scrollRows(static_cast<WORD>(wParam), LOWORD(lParam));
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

std::uint16_t AnswersTable::handleKey(WORD key)
{
    if (key == VK_ESCAPE) {
        window_.toggleAnswersTable();
        return MESSAGE_HANDLED;
    }
    for (const KeyScroll& entry : KEY_SCROLLS) {
        if (entry.key != key)
            continue;
        if (entry.rows)
            scrollRows(entry.code);
        else
            scrollColumns(entry.code);
        break;
    }
    return MESSAGE_HANDLED;
}

void AnswersTable::eraseBackground(HDC dc) const
{
    if (dc == nullptr)
        return;
    const RECT client = clientRect();
    // While on paper the header rule is no guide to the screen.
    const int y = headerRule_ != nullptr && !printing_ ? headerRule_->rect().top : 0;
    HGDIOBJ previous = SelectObject(dc, window_.backgroundBrush());
    PatBlt(dc, 0, 0, client.right, y, PATCOPY);
    SelectObject(dc, window_.whiteBrush());
    PatBlt(dc, 0, y, client.right, client.bottom - y, PATCOPY);
    SelectObject(dc, previous);
}

void AnswersTable::scrollRows(WORD code, int position)
{
    const int p = scrolledPosition(code, position, topRow_, HEADER_ROWS, gridRows_ - 1);
    if (p == topRow_)
        return;
    const int dy = rowTop_[topRow_] - rowTop_[p];
    const int clip = headerRule_ != nullptr ? headerRule_->rect().bottom : 0;
    if (columnRule_ != nullptr)
        columnRule_->rect().bottom = static_cast<std::int16_t>(columnRule_->rect().bottom + dy);
    for (Element* child = firstDataRow_; child != nullptr; child = child->nextSibling()) {
        if (!child->isVisual())
            continue;
        auto* element = static_cast<VisualElement*>(child);
        element->moveY(dy);
        setHidden(*element, element->rect().top < clip);
    }
    topRow_ = static_cast<std::int16_t>(p);
    RECT scroll = clientRect();
    scroll.top = static_cast<std::int16_t>(clip);
    ScrollWindow(window_.windowHandle(), 0, dy, &scroll, &scroll);
    SetScrollPos(window_.windowHandle(), SB_VERT, p, TRUE);
}

void AnswersTable::scrollColumns(WORD code, int position)
{
    const int p = scrolledPosition(code, position, leftColumn_, FIRST_COLUMN, gridColumns_ - 1);
    if (p == leftColumn_)
        return;
    const int dx = columnLeft_[leftColumn_] - columnLeft_[p];
    const int clip = columnRight_[0] + COLUMN_GAP;
    if (columnRule_ != nullptr) {
        columnRule_->moveX(dx);
        setHidden(*columnRule_, columnRule_->rect().left < clip);
    }
    for (Element* child = firstChild(); child != nullptr; child = child->nextSibling()) {
        if (isRow(child)) {
            Element* first = child->firstChild();
            for (VisualElement* cell : visualChildren(*child)) {
                if (cell == first)
                    continue;
                cell->moveX(dx);
                setHidden(*cell, cell->rect().left < clip);
            }
        } else if (isRule(child) && child != headerRule_ && child != columnRule_) {
            RECT& r = static_cast<RuleElement*>(child)->rect();
            r.right = static_cast<std::int16_t>(r.right + dx);
        }
    }
    leftColumn_ = static_cast<std::int16_t>(p);
    RECT scroll = clientRect();
    scroll.left = static_cast<std::int16_t>(clip);
    ScrollWindow(window_.windowHandle(), dx, 0, &scroll, &scroll);
    SetScrollPos(window_.windowHandle(), SB_HORZ, p, TRUE);
}

RECT AnswersTable::clientRect() const
{
    RECT client{};
    if (window_.windowHandle() != nullptr)
        GetClientRect(window_.windowHandle(), &client);
    return client;
}
