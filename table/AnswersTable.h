// The overview of a whole series: one row per variant with the computed
// answer of every question, under three header rows (numbers, headings,
// units). Built once by stepping through the variants; scrolls by rows and
// columns with the header rows and the row-number column standing still,
// and prints itself in bands of rows and parts of columns.
#pragma once

#include "elements/Element.h"

#include <cstdint>
#include <vector>

class MainWindow;
class QuestionItem;
class RuleElement;
class TableRow;
class TextLabel;

class AnswersTable : public VisualElement {
public:
    // Fixed by the position arrays: 3 header rows and 53 variants, column 0 and 39 questions.
    static constexpr int MAX_ROWS = 56;
    static constexpr int MAX_COLUMNS = 40;
    static constexpr int HEADER_ROWS = 3;

    explicit AnswersTable(MainWindow& window) : VisualElement(KIND_ANSWERS_TABLE), window_(window) {}

    // Steps through every variant (variant n is current afterwards); 0. What does not fit
    // into the position arrays is left out, and a message box says so.
    std::int16_t create() override;
    // Computes every position once; later calls only stretch the header rule to the area.
    void layout(HDC dc, const RECT& area) override;
    // Header on grey, variant rows on white. Nothing while the table is on paper.
    void paint(HDC dc, const RECT& update) override;
    // WM_ERASEBKGND, WM_KEYDOWN, WM_COMMAND (print), WM_HSCROLL, WM_VSCROLL. Escape deletes this table.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Windows scroll codes; position counts for SB_THUMBTRACK only.
    void scrollRows(WORD code, int position = 0);
    void scrollColumns(WORD code, int position = 0);

    // The print command: the print dialog, then the chosen pages; the screen layout comes back.
    void printTable();
    // Printer coordinates for every element, the bands and parts, and the page count.
    void layoutForPrinter(HDC dc);
    // Page from 1, band by band, each band's parts left to right.
    void printPage(HDC dc, int page);

    std::int16_t gridRows() const { return gridRows_; }
    std::int16_t gridColumns() const { return gridColumns_; }
    std::int16_t firstNumberedColumn() const { return firstNumberedColumn_; }
    std::int16_t topRow() const { return topRow_; }
    std::int16_t leftColumn() const { return leftColumn_; }
    std::int16_t pageCount() const { return pageCount_; }
    std::int16_t pagesAcross() const { return pagesAcross_; }
    std::int16_t pagesDown() const { return pagesDown_; }
    bool laidOut() const { return laidOut_; }
    // Index within 0 … MAX_ROWS − 1 / MAX_COLUMNS − 1.
    std::int16_t rowTop(int i) const { return rowTop_[i]; }
    std::int16_t columnLeft(int j) const { return columnLeft_[j]; }
    std::int16_t columnRight(int j) const { return columnRight_[j]; }
    TextLabel* titleLabel() const { return titleLabel_; }
    RuleElement* headerRule() const { return headerRule_; }
    RuleElement* columnRule() const { return columnRule_; }
    TableRow* firstRow() const { return firstRow_; }
    VisualElement* firstDataRow() const { return firstDataRow_; }

private:
    // Header rows 0 to 2: numbers, headings, units; column 0 first.
    void appendHeaderRows(const std::vector<QuestionItem*>& questions);
    // Variants 1 … rows, each computed in turn, with the separator rules.
    void appendVariantRows(const std::vector<QuestionItem*>& questions, int rows);
    void clearPositions();
    // Widens the column widths to the row's cells.
    void widenColumns(const TableRow& row, std::int16_t* widths) const;
    // Columns from left, gap apart (twice after column 0, and on both sides of the column rule,
    // which reaches down to ruleBottom). With partRight above 0, a column crossing it starts a new
    // part of the columns, counted in pagesAcross. Returns x after the last column and its gap.
    int placeColumns(HDC dc, const std::int16_t* widths, int left, int gap, int ruleBottom, int partRight);
    // Header cells centred on their columns, variant cells right-aligned, all at their row's top.
    void placeCells();
    void placeColumnRule(HDC dc, int left, int bottom);
    void eraseBackground(HDC dc) const;
    std::uint16_t handleKey(WORD key);
    // Sets the bar's range first … last and scrolls back to where the table was.
    void restoreScrollBar(int bar, std::int16_t& position, int first, int last,
                          void (AnswersTable::*scroll)(WORD, int));
    void restoreScreenLayout();
    // Paints the cells of columns 0 and first … end − 1.
    void paintCells(HDC dc, const TableRow& row, int first, int end) const;
    RECT clientRect() const;

    MainWindow& window_;
    std::int16_t pageCount_ = 0;
    std::int16_t pagesAcross_ = 0;
    std::int16_t pagesDown_ = 0;
    std::int16_t gridColumns_ = 0;
    std::int16_t firstNumberedColumn_ = 0;
    std::int16_t gridRows_ = 0;
    std::int16_t rowTop_[MAX_ROWS] = {};
    std::int16_t columnLeft_[MAX_COLUMNS] = {};
    std::int16_t columnRight_[MAX_COLUMNS] = {};
    TextLabel* titleLabel_ = nullptr;
    RuleElement* headerRule_ = nullptr;
    RuleElement* columnRule_ = nullptr;
    TableRow* firstRow_ = nullptr;
    VisualElement* firstDataRow_ = nullptr;
    std::int16_t topRow_ = 0;
    std::int16_t leftColumn_ = 0;
    bool laidOut_ = false;
    // The elements carry printer coordinates meanwhile.
    bool printing_ = false;
    // The printable area of the printer laid out for last.
    RECT pageRect_;
};
