// Scrolling the answers table by keys and scroll bars: the header rows and
// column 0 stand still, and the rows and cells that pass under them are hidden.
#include "AnswersTableFixture.h"

namespace table_test {
namespace {

class TableScrollTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // 14 variants (rows 3 … 16) and 14 quantities (columns 1 … 14), the first 4 given,
        // in a window too small for them either way.
        resizeClient(640, 300);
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

    std::vector<int> startTops;
    int firstUnderHeader = 0;
};

TEST_F(TableScrollTest, KeysMoveRowsAndColumnsWithinTheirLimits)
{
    struct Step {
        WORD key;
        int topRow;
        int leftColumn;
    };
    const Step steps[] = {
        {VK_UP, 3, 1},        // already at the first row
        {VK_DOWN, 4, 1},      {VK_PRIOR, 3, 1}, {VK_NEXT, 13, 1}, // variant 11 first under the header
        {VK_NEXT, 16, 1},     {VK_END, 16, 1},  {VK_PRIOR, 6, 1}, {VK_HOME, 3, 1},
        {VK_END, 16, 1},      // the last variant directly under the header
        {VK_RIGHT, 16, 2},    {VK_RIGHT, 16, 3}, {VK_LEFT, 16, 2}, {VK_LEFT, 16, 1},
        {VK_LEFT, 16, 1},     // already at the first column
        {'A', 16, 1},         {VK_RETURN, 16, 1}, {VK_TAB, 16, 1},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++) + ", key " + std::to_string(step.key));
        key(step.key);
        ASSERT_NE(table(), nullptr);
        EXPECT_EQ(table()->topRow(), step.topRow);
        EXPECT_EQ(table()->leftColumn(), step.leftColumn);
        expectTopRowUnderHeader();
    }
}

TEST_F(TableScrollTest, ScrollBarMessagesFollowTheScrollCodes)
{
    struct Step {
        UINT message;
        WORD code;
        int position;
        int topRow;
        int leftColumn;
    };
    const Step steps[] = {
        {WM_VSCROLL, SB_THUMBTRACK, 10, 10, 1}, {WM_VSCROLL, SB_THUMBPOSITION, 4, 10, 1},
        {WM_VSCROLL, SB_ENDSCROLL, 0, 10, 1},   {WM_VSCROLL, SB_THUMBTRACK, 200, 16, 1},
        {WM_VSCROLL, SB_LINEUP, 0, 15, 1},      {WM_VSCROLL, SB_TOP, 0, 3, 1},
        {WM_HSCROLL, SB_PAGERIGHT, 0, 3, 11},   {WM_HSCROLL, SB_PAGERIGHT, 0, 3, 14},
        {WM_HSCROLL, SB_LINELEFT, 0, 3, 13},    {WM_HSCROLL, SB_THUMBTRACK, 0, 3, 1},
        {WM_HSCROLL, SB_BOTTOM, 0, 3, 14},      {WM_HSCROLL, SB_PAGELEFT, 0, 3, 4},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        scrollTable(step.message, step.code, step.position);
        EXPECT_EQ(table()->topRow(), step.topRow);
        EXPECT_EQ(table()->leftColumn(), step.leftColumn);
        EXPECT_EQ(GetScrollPos(handle(), SB_HORZ), step.leftColumn);
        expectTopRowUnderHeader();
    }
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
    ASSERT_EQ(table()->leftColumn(), 14);
    const std::vector<RECT> before = cellRects();
    key(VK_RIGHT);
    EXPECT_EQ(table()->leftColumn(), 14);
    const std::vector<RECT> after = cellRects();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].left, before[i].left) << "cell " << i;
        EXPECT_EQ(after[i].top, before[i].top) << "cell " << i;
    }
}

TEST_F(TableScrollTest, SeparatorRulesMoveWithTheRows)
{
    // mehaanika.rvk has 14 variants: rules after variants 5 and 10.
    std::vector<RuleElement*> separators;
    for (Element* child = table()->firstDataRow(); child; child = child->nextSibling()) {
        if (child->kind() == KIND_RULE)
            separators.push_back(static_cast<RuleElement*>(child));
    }
    ASSERT_EQ(separators.size(), 2u);
    const RECT first = separators[0]->rect();
    key(VK_NEXT);
    const int dy = firstUnderHeader - table()->rowTop(13);
    EXPECT_EQ(separators[0]->rect().top, first.top + dy);
    EXPECT_TRUE(separators[0]->isHidden());
    // The rule after variant 10 lies just above variant 11, the first row shown.
    EXPECT_TRUE(separators[1]->isHidden());
    key(VK_UP);
    EXPECT_FALSE(separators[1]->isHidden());
    scrollTable(WM_HSCROLL, SB_LINERIGHT);
    // Their left end stays at 10 while their right end follows the columns.
    EXPECT_EQ(separators[1]->rect().left, 10);
    EXPECT_EQ(separators[1]->rect().right, first.right + table()->columnLeft(1) - table()->columnLeft(2));
}

TEST_F(TableScrollTest, TheWheelScrollsThreeRowsANotchAndWithShiftOneColumn)
{
    struct Step {
        int delta;
        WORD keys;
        int topRow;
        int leftColumn;
    };
    const Step steps[] = {
        {-120, 0, 6, 1},         // towards the user: down three rows
        {-240, 0, 12, 1},        // two notches at once
        {-60, 0, 12, 1},         // half a notch waits for the other half
        {-60, 0, 15, 1},
        {-120, 0, 16, 1},        // no further than the last row
        {360, 0, 7, 1},
        {-120, MK_SHIFT, 7, 2},  // Shift: columns
        {-240, MK_SHIFT, 7, 4},
        {120, MK_SHIFT, 7, 3},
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
    EXPECT_EQ(table()->leftColumn(), 1500);
    expectHonestCells();
    EXPECT_EQ(cellText(1, 1500), "h1500");
    EXPECT_FALSE(rows().at(1)->cell(1500)->isHidden());
    EXPECT_TRUE(rows().at(1)->cell(1499)->isHidden());
    EXPECT_EQ(rows().at(1)->cell(1500)->rect().left >= clip, true);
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
    EXPECT_EQ(table()->topRow(), 66);
    expectHonestRows();
    EXPECT_FALSE(rows().at(66)->isHidden());
    EXPECT_EQ(rows().at(66)->rect().top, table()->rowTop(3));
    EXPECT_TRUE(rows().at(20)->isHidden());
}

}  // namespace
}  // namespace table_test
