// Scrolling the answers table by keys and scroll bars: the header rows and
// column 0 stand still, and the rows and cells that pass under them are hidden.
#include "AnswersTableFixture.h"

namespace table_test {
namespace {

class TableScrollTest : public TableTest {
protected:
    static constexpr int WIDTH = 360;
    static constexpr int HEIGHT = 300;

    void SetUp() override
    {
        TableTest::SetUp();
        // 14 variants (rows 3 … 16) and 14 quantities (columns 1 … 14), the first 4 given,
        // in a window too small for them either way.
        resizeClient(WIDTH, HEIGHT);
        openSeries(examplePath("mehaanika.rvk"));
        toggle();
        ASSERT_NE(table(), nullptr);
        for (TableRow* row : rows())
            startTops.push_back(row->rect().top);
        firstUnderHeader = table()->rowTop(3);
    }

    std::vector<RECT> cellRects()
    {
        std::vector<RECT> rects;
        for (TableRow* row : rows()) {
            for (VisualElement* cell : visualChildren(*row))
                rects.push_back(cell->rect());
        }
        return rects;
    }

    // The row at topRow stands where the first variant row stood, the rows above it are hidden.
    void expectTopRowUnderHeader()
    {
        const std::vector<TableRow*> all = rows();
        const int top = table()->topRow();
        EXPECT_EQ(all.at(top)->rect().top, firstUnderHeader);
        for (int i = 3; i < static_cast<int>(all.size()); ++i)
            EXPECT_EQ(all[i]->isHidden(), i < top) << "row " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(all[i]->rect().top, startTops[i]) << "header row " << i;
        EXPECT_EQ(GetScrollPos(handle(), SB_VERT), top);
    }

    RECT client()
    {
        RECT r;
        GetClientRect(handle(), &r);
        return r;
    }

    // The first row from the top one whose whole height is not in sight.
    int firstRowNotWhollyInSight()
    {
        const std::vector<TableRow*> all = rows();
        int i = table()->topRow();
        while (i < static_cast<int>(all.size()) && all[i]->rect().bottom <= client().bottom)
            ++i;
        return i;
    }

    int firstColumnNotWhollyInSight()
    {
        int j = table()->leftColumn();
        while (j < table()->gridColumns() && table()->columnRight(j) - offsetX() <= client().right)
            ++j;
        return j;
    }

    int offsetX() { return table()->columnLeft(table()->leftColumn()) - table()->columnLeft(1); }

    // The last row is in sight with less below it than the row above the top one would need.
    void expectLastFullPageOfRows()
    {
        const std::vector<TableRow*> all = rows();
        const int top = table()->topRow();
        ASSERT_GT(top, 3);
        const int below = client().bottom - all.back()->rect().bottom;
        EXPECT_GE(below, 0);
        EXPECT_LT(below, table()->rowTop(top) - table()->rowTop(top - 1));
    }

    void expectLastFullPageOfColumns()
    {
        const int left = table()->leftColumn();
        ASSERT_GT(left, 1);
        const int below = client().right - (table()->tableRight() - offsetX());
        EXPECT_GE(below, 0);
        EXPECT_LT(below, table()->columnLeft(left) - table()->columnLeft(left - 1));
    }

    std::vector<int> startTops;
    int firstUnderHeader = 0;
};

TEST_F(TableScrollTest, KeysMoveRowsAndColumnsWithinTheirLimits)
{
    key(VK_UP);
    EXPECT_EQ(table()->topRow(), 3) << "already at the first row";
    key(VK_DOWN);
    EXPECT_EQ(table()->topRow(), 4);
    key(VK_PRIOR);
    EXPECT_EQ(table()->topRow(), 3);
    expectTopRowUnderHeader();

    // Page Down brings up the first row that was not wholly in sight.
    const int next = firstRowNotWhollyInSight();
    ASSERT_GT(next, 5);
    key(VK_NEXT);
    EXPECT_EQ(table()->topRow(), std::min(next, table()->lastTopRow()));
    expectTopRowUnderHeader();
    key(VK_PRIOR);
    EXPECT_EQ(table()->topRow(), 3);

    // End stops with the last full page in view, not the last row alone.
    key(VK_END);
    const int last = table()->topRow();
    EXPECT_LT(last, 16);
    expectLastFullPageOfRows();
    expectTopRowUnderHeader();
    for (WORD more : {VK_NEXT, VK_DOWN, VK_END}) {
        key(more);
        EXPECT_EQ(table()->topRow(), last);
    }
    key(VK_HOME);
    EXPECT_EQ(table()->topRow(), 3);

    const struct {
        WORD key;
        int leftColumn;
    } sideways[] = {{VK_RIGHT, 2}, {VK_RIGHT, 3}, {VK_LEFT, 2}, {VK_LEFT, 1}, {VK_LEFT, 1}};
    for (const auto& step : sideways) {
        key(step.key);
        EXPECT_EQ(table()->leftColumn(), step.leftColumn);
    }
    for (WORD other : {WORD('A'), WORD(VK_RETURN), WORD(VK_TAB)}) {
        key(other);
        ASSERT_NE(table(), nullptr);
        EXPECT_EQ(table()->topRow(), 3);
        EXPECT_EQ(table()->leftColumn(), 1);
    }
}

TEST_F(TableScrollTest, ScrollBarMessagesFollowTheScrollCodes)
{
    const int last = table()->lastTopRow();
    ASSERT_GT(last, 5);
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(handle(), SB_VERT, &minimum, &maximum);
    EXPECT_EQ(maximum, last) << "the bar's end is the last full page";

    scrollTable(WM_VSCROLL, SB_THUMBTRACK, 5);
    EXPECT_EQ(table()->topRow(), 5);
    scrollTable(WM_VSCROLL, SB_THUMBPOSITION, 4);
    scrollTable(WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(table()->topRow(), 5);
    scrollTable(WM_VSCROLL, SB_THUMBTRACK, 200);
    EXPECT_EQ(table()->topRow(), last);
    expectLastFullPageOfRows();
    scrollTable(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(table()->topRow(), last - 1);
    expectTopRowUnderHeader();
    scrollTable(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(table()->topRow(), 3);

    const int nextColumn = firstColumnNotWhollyInSight();
    ASSERT_GT(nextColumn, 2);
    scrollTable(WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(table()->leftColumn(), std::min(nextColumn, table()->lastLeftColumn()));
    scrollTable(WM_HSCROLL, SB_BOTTOM, 0);
    const int lastColumn = table()->leftColumn();
    EXPECT_LT(lastColumn, 14);
    expectLastFullPageOfColumns();
    EXPECT_EQ(GetScrollPos(handle(), SB_HORZ), lastColumn);
    scrollTable(WM_HSCROLL, SB_LINELEFT, 0);
    EXPECT_EQ(table()->leftColumn(), lastColumn - 1);
    scrollTable(WM_HSCROLL, SB_PAGELEFT, 0);
    EXPECT_LT(table()->leftColumn(), lastColumn - 1);
    scrollTable(WM_HSCROLL, SB_THUMBTRACK, 0);
    EXPECT_EQ(table()->leftColumn(), 1);
    EXPECT_EQ(table()->topRow(), 3);
}

// A window grown while the last page is shown leaves no blank below the last row.
TEST_F(TableScrollTest, AGrownWindowComesUpToItsLastFullPage)
{
    key(VK_END);
    const int before = table()->topRow();
    // Two rows taller.
    resizeClient(WIDTH, HEIGHT + table()->rowTop(5) - table()->rowTop(3));
    EXPECT_LT(table()->topRow(), before);
    expectLastFullPageOfRows();
    expectTopRowUnderHeader();
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(handle(), SB_VERT, &minimum, &maximum);
    EXPECT_EQ(maximum, table()->topRow());
}

TEST_F(TableScrollTest, ColumnsScrollUnderColumnZeroWhichStaysInPlace)
{
    const std::vector<RECT> before = cellRects();
    const int clip = table()->columnRight(0) + 8;
    const int ruleLeft = table()->columnRule()->rect().left;
    scrollTable(WM_HSCROLL, SB_THUMBTRACK, 3);
    const int dx = table()->columnLeft(1) - table()->columnLeft(3);
    ASSERT_LT(dx, 0);
    const std::vector<RECT> after = cellRects();
    std::size_t i = 0;
    for (TableRow* row : rows()) {
        int column = 0;
        for (VisualElement* cell : visualChildren(*row)) {
            SCOPED_TRACE("cell " + std::to_string(i) + ", column " + std::to_string(column));
            EXPECT_EQ(after[i].top, before[i].top);
            EXPECT_EQ(after[i].left, before[i].left + (column == 0 ? 0 : dx));
            EXPECT_EQ(cell->isHidden(), column > 0 && after[i].left < clip);
            ++i;
            ++column;
        }
    }
    // Column 3 now starts where column 1 did; the rule before column 5 is still in view.
    EXPECT_EQ(rows().at(3)->cell(3)->rect().right,
              table()->columnLeft(1) + table()->columnRight(3) - table()->columnLeft(3));
    EXPECT_EQ(table()->columnRule()->rect().left, ruleLeft + dx);
    EXPECT_FALSE(table()->columnRule()->isHidden());
    scrollTable(WM_HSCROLL, SB_THUMBTRACK, 6);
    EXPECT_TRUE(table()->columnRule()->isHidden());
}

TEST_F(TableScrollTest, RightAtTheLastColumnDoesNothing)
{
    scrollTable(WM_HSCROLL, SB_BOTTOM);
    const int last = table()->leftColumn();
    ASSERT_GT(last, 1);
    const std::vector<RECT> before = cellRects();
    key(VK_RIGHT);
    EXPECT_EQ(table()->leftColumn(), last);
    const std::vector<RECT> after = cellRects();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].left, before[i].left) << "cell " << i;
        EXPECT_EQ(after[i].top, before[i].top) << "cell " << i;
    }
}

TEST_F(TableScrollTest, SeparatorRulesMoveWithTheRows)
{
    // mehaanika.rvk has 14 variants: rules after variants 5 and 10 (rows 7 and 12).
    resizeClient(640, 200);
    ASSERT_GE(table()->lastTopRow(), 8);
    std::vector<RuleElement*> separators;
    for (Element* child = table()->firstDataRow(); child; child = child->nextSibling()) {
        if (child->kind() == KIND_RULE)
            separators.push_back(static_cast<RuleElement*>(child));
    }
    ASSERT_EQ(separators.size(), 2u);
    const RECT first = separators[0]->rect();
    scrollTable(WM_VSCROLL, SB_THUMBTRACK, 8);
    const int dy = firstUnderHeader - table()->rowTop(8);
    EXPECT_EQ(separators[0]->rect().top, first.top + dy);
    // The rule after variant 5 lies just above variant 6, the first row shown.
    EXPECT_TRUE(separators[0]->isHidden());
    EXPECT_FALSE(separators[1]->isHidden());
    key(VK_UP);
    EXPECT_FALSE(separators[0]->isHidden());
    scrollTable(WM_HSCROLL, SB_LINERIGHT);
    // Their left end stays at 10 while their right end follows the columns.
    EXPECT_EQ(separators[0]->rect().left, 10);
    EXPECT_EQ(separators[0]->rect().right, first.right + table()->columnLeft(1) - table()->columnLeft(2));
}

TEST_F(TableScrollTest, TheWheelScrollsThreeRowsANotchAndWithShiftOneColumn)
{
    struct Step {
        int delta;
        WORD keys;
        int topRow;
        int leftColumn;
    };
    const int last = table()->lastTopRow();
    ASSERT_GE(last, 7);
    const Step steps[] = {
        {-120, 0, 6, 1},  // towards the user: down three rows
        {-60, 0, 6, 1},   // half a notch waits for the other half
        {-60, 0, std::min(9, last), 1},
        {-240, 0, last, 1},  // no further than the last full page
        {360, 0, last - 9 > 3 ? last - 9 : 3, 1},
        {-120, MK_SHIFT, last - 9 > 3 ? last - 9 : 3, 2},  // Shift: columns
        {-240, MK_SHIFT, last - 9 > 3 ? last - 9 : 3, 4},
        {120, MK_SHIFT, last - 9 > 3 ? last - 9 : 3, 3},
        {1200, 0, 3, 3},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        SendMessage(handle(), WM_MOUSEWHEEL, MAKELPARAM(step.keys, static_cast<WORD>(step.delta)), 0);
        test::ProcessPendingMessages();
        EXPECT_EQ(table()->topRow(), step.topRow);
        EXPECT_EQ(table()->leftColumn(), step.leftColumn);
        expectTopRowUnderHeader();
    }
}

// Columns far beyond what a 16-bit rectangle holds: 1,500 given quantities without answer
// fields, each column some 40 pixels wide.
TEST_F(TableTest, ColumnsPastSixteenBitsScrollToTheLastAndStayInTheirPlaces)
{
    std::vector<std::string> lines;
    for (int q = 1; q <= 1500; ++q)
        lines.push_back("q" + std::to_string(q) + "=0,K,h" + std::to_string(q) + ",u,0,-2,#1");
    resizeClient(640, 300);
    openTableOn(seriesWith(3, lines));
    ASSERT_EQ(table()->gridColumns(), 1501);
    ASSERT_GT(table()->tableRight(), 40000);
    const int clip = table()->columnRight(0) + 8;
    auto expectHonestCells = [&] {
        const int offset = table()->columnLeft(table()->leftColumn()) - table()->columnLeft(1);
        RECT client;
        GetClientRect(handle(), &client);
        int shown = 0;
        for (TableRow* row : rows()) {
            for (int k = 1; k < row->cellCount(); ++k) {
                const TextLabel* cell = row->cell(k);
                const RECT& r = cell->rect();
                if (cell->isHidden() || r.right == r.left)
                    continue;
                // Every cell shown stands where its column is, right of column 0.
                const int centre = (table()->columnLeft(k) + table()->columnRight(k)) / 2 - offset;
                EXPECT_LE(std::abs((r.left + r.right) / 2 - centre), 1) << "column " << k;
                EXPECT_GE(r.left, clip) << "column " << k;
                if (r.left < client.right)
                    ++shown;
            }
        }
        EXPECT_GT(shown, 0);
    };
    expectHonestCells();
    key(VK_RIGHT);
    expectHonestCells();
    scrollTable(WM_HSCROLL, SB_BOTTOM);
    const int last = table()->leftColumn();
    EXPECT_GT(last, 1400);
    EXPECT_LT(last, 1500) << "a full page of columns, not the last one alone";
    expectHonestCells();
    EXPECT_EQ(cellText(1, 1500), "h1500");
    EXPECT_FALSE(rows().at(1)->cell(1500)->isHidden());
    EXPECT_FALSE(rows().at(1)->cell(last)->isHidden());
    EXPECT_TRUE(rows().at(1)->cell(last - 1)->isHidden());
    RECT client;
    GetClientRect(handle(), &client);
    EXPECT_LE(rows().at(1)->cell(1500)->rect().right, client.right);
    scrollTable(WM_HSCROLL, SB_THUMBTRACK, 800);
    expectHonestCells();
    EXPECT_FALSE(rows().at(1)->cell(800)->isHidden());
    // Back at the start, the last column lies beyond what a rectangle can hold: hidden, not wrapped.
    scrollTable(WM_HSCROLL, SB_TOP);
    expectHonestCells();
    EXPECT_TRUE(rows().at(1)->cell(1500)->isHidden());
    EXPECT_FALSE(rows().at(1)->cell(1)->isHidden());
}

// Rows far beyond what a 16-bit rectangle holds: 64 variants in a 700-point font, each row
// some 900 pixels high.
TEST_F(TableTest, RowsPastSixteenBitsScrollToTheLastAndStayInTheirPlaces)
{
    fontSize = 700;
    openTableOn(givenAndQuestion(64));
    ASSERT_GT(table()->tableBottom(), 40000);
    const int clip = table()->headerRule()->rect().bottom;
    auto expectHonestRows = [&] {
        const int offset = table()->rowTop(table()->topRow()) - table()->rowTop(3);
        const std::vector<TableRow*> all = rows();
        int shown = 0;
        for (int i = 3; i < static_cast<int>(all.size()); ++i) {
            if (all[i]->isHidden())
                continue;
            EXPECT_EQ(all[i]->rect().top, table()->rowTop(i) - offset) << "row " << i;
            EXPECT_GE(all[i]->rect().top, clip) << "row " << i;
            ++shown;
        }
        EXPECT_GT(shown, 0);
    };
    expectHonestRows();
    EXPECT_TRUE(rows().at(66)->isHidden());
    key(VK_END);
    // Each row is taller than the window: the last one stands alone under the header.
    EXPECT_EQ(table()->topRow(), 66);
    expectHonestRows();
    EXPECT_FALSE(rows().at(66)->isHidden());
    EXPECT_EQ(rows().at(66)->rect().top, table()->rowTop(3));
    EXPECT_TRUE(rows().at(20)->isHidden());
}

}  // namespace
}  // namespace table_test
