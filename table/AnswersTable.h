// The overview of a whole series: one row per variant with the computed
// answer of every question, under three header rows (numbers, headings,
// units). Built once from the formulas and the variant table, without
// touching the question view; scrolls by rows and columns with the header
// rows and the row-number column standing still, and prints itself in bands
// of rows and parts of columns.
#pragma once

#include "elements/ScrollPages.h"
#include "tree/Element.h"

#include <cstdint>
#include <vector>

class QuestionItem;
class RuleElement;
class TableOwner;
class TableRow;
class TextLabel;

inline constexpr UINT CMD_PRINT_TABLE = 16387;

class AnswersTable : public VisualElement {
public:
    static constexpr int HEADER_ROWS = 3;
    // Rows a wheel notch scrolls; with Shift a notch scrolls one column.
    static constexpr int WHEEL_ROWS = 3;

    // The variants and formulas are those of the element owner it is made under.
    explicit AnswersTable(TableOwner& owner) : VisualElement(KIND_ANSWERS_TABLE), owner_(owner) {}

    // Every variant and every question with a number of 0 or more; 0. The formulas and the
    // current variant are as they were afterwards.
    std::int16_t create() override;
    // Computes every position once; later calls stretch the header rule to the area and
    // set the scroll bars for the area's size.
    void layout(HDC dc, const RECT& area) override;
    // Header on grey, variant rows on white. Nothing while the table is on paper.
    void paint(HDC dc, const RECT& update) override;
    // WM_ERASEBKGND, WM_KEYDOWN, WM_COMMAND (print), WM_HSCROLL, WM_VSCROLL, WM_MOUSEWHEEL.
    // Escape deletes this table.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Windows scroll codes; position counts for SB_THUMBTRACK only. In a direction where
    // the whole table fits the window there is nothing to scroll.
    void scrollRows(WORD code, int position = 0);
    void scrollColumns(WORD code, int position = 0);

    // The print command: the print dialog, then the chosen pages; the screen layout comes back.
    void printTable();
    // Printer coordinates for every element, the bands and parts, and the page count.
    void layoutForPrinter(HDC dc);
    // Page from 1, band by band, each band's parts left to right.
    void printPage(HDC dc, int page);
    // The printer layout on the sheet asked for; with orientation 0 landscape when that
    // halves the pages. With fitToWidth the print is shrunk until its columns fit one page.
    void layOutPages(HDC dc, int orientation, bool fitToWidth);
    // Whether the last layOutPages without an orientation chose landscape.
    bool choseLandscape() const { return landscape_; }

    int gridRows() const { return gridRows_; }
    int gridColumns() const { return gridColumns_; }
    int firstNumberedColumn() const { return firstNumberedColumn_; }
    int topRow() const { return topRow_; }
    int leftColumn() const { return leftColumn_; }
    // The last positions the scroll bars reach now: the last full page's first row and
    // column, or the first ones when the table fits.
    int lastTopRow() const { return lastTopRow_; }
    int lastLeftColumn() const { return lastLeftColumn_; }
    int pageCount() const { return pageCount_; }
    int pagesAcross() const { return pagesAcross_; }
    int pagesDown() const { return pagesDown_; }
    bool laidOut() const { return laidOut_; }
    // Unscrolled positions, for i < gridRows and j < gridColumns; they may pass 16 bits.
    int rowTop(int i) const { return rowTop_[static_cast<std::size_t>(i)]; }
    int columnLeft(int j) const { return columnLeft_[static_cast<std::size_t>(j)]; }
    int columnRight(int j) const { return columnRight_[static_cast<std::size_t>(j)]; }
    // The bottom of the last row and the right end of the last column, unscrolled.
    int tableBottom() const { return tableBottom_; }
    int tableRight() const { return tableRight_; }
    TextLabel* titleLabel() const { return titleLabel_; }
    RuleElement* headerRule() const { return headerRule_; }
    RuleElement* columnRule() const { return columnRule_; }
    TableRow* firstRow() const { return firstRow_; }
    VisualElement* firstDataRow() const { return firstDataRow_; }
    // The keyboard's cell: a variant row (HEADER_ROWS …) and a question's column (1 …).
    // It stands in the first row and column in sight, or further on in the last page.
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    // The cursor's cell, null without one.
    TextLabel* cursorCell() const;

private:
    // Header rows 0 to 2: numbers, headings, units; column 0 first.
    void appendHeaderRows(const std::vector<QuestionItem*>& questions);
    // Variants 1 … count, each computed in turn, with the separator rules.
    void appendVariantRows(const std::vector<QuestionItem*>& questions, int count);
    // Widens the column widths to the row's cells.
    void widenColumns(const TableRow& row, std::vector<int>& widths) const;
    // Columns from left, gap apart (twice after column 0, and on both sides of the column rule).
    // With partRight above 0, a column crossing it starts a new part of the columns, counted in
    // pagesAcross, and the parts are balanced: as many as needed, as even as they can be.
    // Returns x after the last column and its gap.
    int placeColumns(const std::vector<int>& widths, int left, int gap, int partRight);
    // The same with each part filled as far as partRight allows.
    int placeColumnRuns(const std::vector<int>& widths, int left, int gap, int partRight);
    // Every cell, rule and row at its unscrolled position less the scroll offsets, the separator
    // rules from ruleLeft; with hideClipped, whatever then lies left of clipLeft or above clipTop,
    // or past what a rectangle can hold, is hidden.
    void placeElements(int offsetX, int offsetY, int ruleLeft, int clipLeft, int clipTop, bool hideClipped);
    void placeOnScreen();
    void eraseBackground(HDC dc) const;
    std::uint16_t handleKey(WORD key);
    // Moves the cursor within the table and the view after it; its frame is drawn anew.
    void moveCursor(int row, int column);
    bool cursorInSight() const;
    RECT cursorFrame() const;
    void handleWheel(WPARAM wParam);
    // The scroll bars' ranges for the window's size as it is now; scrolls back within them.
    void updateScrollBars();
    void setScrollBar(int bar, int first, int last, int position);
    // What the rows (the columns) beyond the fixed header (column 0) have in
    // sight, and each one's span, for paging and the last full page.
    int rowRoom() const;
    int columnRoom() const;
    RowSpan rowSpan() const;
    RowSpan columnSpan() const;
    void restoreScreenLayout();
    void shrinkToPageWidth(HDC dc);
    // Paints the cells of columns 0 and first … end − 1.
    void paintCells(HDC dc, const TableRow& row, int first, int end) const;
    RECT clientRect() const;
    int headerBottom() const;

    TableOwner& owner_;
    int pageCount_ = 0;
    int pagesAcross_ = 0;
    int pagesDown_ = 0;
    int gridColumns_ = 0;
    int firstNumberedColumn_ = 0;
    int gridRows_ = 0;
    std::vector<int> rowTop_;
    std::vector<int> columnLeft_;
    std::vector<int> columnRight_;
    // Separator rules and their unscrolled tops, in order.
    std::vector<std::pair<RuleElement*, int>> rules_;
    int columnRuleLeft_ = 0;
    int tableBottom_ = 0;
    int tableRight_ = 0;
    TextLabel* titleLabel_ = nullptr;
    RuleElement* headerRule_ = nullptr;
    RuleElement* columnRule_ = nullptr;
    TableRow* firstRow_ = nullptr;
    VisualElement* firstDataRow_ = nullptr;
    int topRow_ = HEADER_ROWS;
    int leftColumn_ = 1;
    int lastTopRow_ = HEADER_ROWS;
    int lastLeftColumn_ = 1;
    int cursorRow_ = HEADER_ROWS;
    int cursorColumn_ = 1;
    int wheelRemainder_ = 0;
    bool laidOut_ = false;
    // The elements carry printer coordinates meanwhile.
    bool printing_ = false;
    bool updatingBars_ = false;
    bool barsChanged_ = false;
    // The printable area of the printer laid out for last.
    RECT pageRect_;
    // The printed columns' width side by side, from column 0's left edge.
    int printWidth_ = 0;
    bool landscape_ = false;
};
