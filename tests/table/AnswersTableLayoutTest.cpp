// Where the answers table puts its rows, columns and rules on the screen.
#include "AnswersTableFixture.h"

#include "data/Settings.h"
#include "support/Rect.h"

#include <cstdlib>

namespace table_test {
namespace {

// Opens the answers table on small made-up series and compares the rectangles of its rows, cells
// and rules with one another and with fixed pixel distances. The first three rows are the header
// and variant 1 is row 3, which the row indices below rely on. toggle() both opens and closes the
// table, so a loop over several series closes it at the end of each round before the next one is
// opened.
TEST_F(TableTest, SeparatorRulesFollowEveryIntervalButNotTheLastRow)
{
    struct Case {
        int variants;
        std::int16_t interval;
        std::vector<int> after;
    };
    // A rule follows each multiple of the interval except below the last variant: 10 variants at
    // interval 5 get one rule, after 5, and interval 0 gives none.
    const Case cases[] = {
        {12, 5, {5, 10}}, {10, 5, {5}}, {12, 0, {}}, {5, 5, {}}, {4, 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variants) + " variants, interval " + std::to_string(c.interval));
        // Set before the table is opened, since the rules are read right after that.
        tableRuleInterval = c.interval;
        openTableOn(givenAndQuestion(c.variants));
        EXPECT_EQ(rulesAfterVariants(), c.after);
        toggle();
    }
}

TEST_F(TableTest, RowsStackDownwardsAndRulesSpanTheTable)
{
    openTableOn(givenAndQuestion(12));
    const std::vector<TableRow*> all = rows();
    // Three header rows and twelve variants.
    ASSERT_EQ(all.size(), 15u);
    EXPECT_EQ(table()->rowTop(0), 4);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->rect().top, table()->rowTop(static_cast<int>(i)));
        if (i > 0) {
            EXPECT_GE(table()->rowTop(static_cast<int>(i)), all[i - 1]->rect().bottom + 4);
        }
    }
    const int tableRight = table()->columnRight(table()->gridColumns() - 1);
    int rules = 0;
    // Starts behind the header rule, which is a rule element too and would be counted among the
    // separators.
    for (Element* child = table()->headerRule()->nextSibling(); child; child = child->nextSibling()) {
        if (child->kind() != KIND_RULE)
            continue;
        const RECT& r = static_cast<RuleElement*>(child)->rect();
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.right, tableRight);
        ++rules;
    }
    EXPECT_EQ(rules, 2);
    RECT client;
    GetClientRect(handle(), &client);
    // Unlike the separators, which end with the last column, the header rule runs to the window's
    // right edge.
    EXPECT_EQ(table()->headerRule()->rect().right, client.right);
    EXPECT_EQ(table()->headerRule()->rect().top, all[2]->rect().bottom + 4 - 2);
}

// Header cells are compared by their centres and variant cells by their right edges, each against
// its column's bounds.
TEST_F(TableTest, HeaderCellsAreCentredAndAnswersRightAligned)
{
    openTableOn(givenAndQuestion(3));
    const std::vector<TableRow*> all = rows();
    for (int column = 0; column < table()->gridColumns(); ++column) {
        SCOPED_TRACE(column);
        const int left = table()->columnLeft(column);
        const int right = table()->columnRight(column);
        EXPECT_GT(right, left);
        if (column > 0) {
            EXPECT_GE(left, table()->columnRight(column - 1) + 8);
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            const RECT& cell = all[i]->cell(column)->rect();
            if (cell.right == cell.left)
                continue;  // an empty header cell
            // The centre and the shift are both truncated: up to a pixel each.
            if (i < 3) {
                // Left plus right is twice the centre, so a difference of 2 is one pixel off
                // centre.
                EXPECT_LE(std::abs((cell.left + cell.right) - (left + right)), 2) << "row " << i;
            } else {
                EXPECT_EQ(cell.right, right) << "row " << i;
            }
            // cellDrop is how far a cell is moved down within its row; it is not zero where
            // smaller text shares a row with larger.
            EXPECT_EQ(cell.top, table()->rowTop(static_cast<int>(i)) + all[i]->cellDrop(column))
                << "row " << i;
        }
    }
    EXPECT_EQ(table()->columnLeft(0), 10);
    // The gap after the variant number's column is 16 pixels, twice the least gap between columns.
    EXPECT_EQ(table()->columnLeft(1), table()->columnRight(0) + 16);
}

TEST_F(TableTest, SmallerCellsShareTheirRowsBaseline)
{
    // A given quantity's cells are 10 points beside 12-point cells.
    openTableOn(seriesWith(2, {"x=0,Arv,Hh,Hh,0,0,#1", "y=1,Kahekordne,Hh,Hh,0,3,2*x"}));
    // Measuring a baseline needs a device context; it is given back after the loop.
    HDC dc = GetDC(handle());
    for (int row : {1, 2, 3, 4}) {
        SCOPED_TRACE(row);
        TableRow* r = rows().at(row);
        // Cell top plus the baseline's distance from it gives the baseline in window coordinates,
        // which makes cells of different heights comparable.
        const int given = r->cell(1)->rect().top + r->cell(1)->baseline(dc);
        const int numbered = r->cell(2)->rect().top + r->cell(2)->baseline(dc);
        EXPECT_EQ(given, numbered);
        EXPECT_GT(r->cell(1)->rect().top, r->cell(2)->rect().top);
        // At 96 pixels per inch 12 points are 16 pixels and 10 points 13: the ascents differ by 2 or 3.
        EXPECT_GE(r->cellDrop(1), 2);
        EXPECT_LE(r->cellDrop(1), 3);
        EXPECT_EQ(r->cellDrop(2), 0);
        if (row >= 3) {
            EXPECT_EQ(r->cellDrop(0), 0);
        }
    }
    ReleaseDC(handle(), dc);
}

// The rule's place depends on how many given quantities come first: two put the first numbered
// question in column 3, none puts it in column 1.
TEST_F(TableTest, ColumnRuleStandsBeforeTheFirstNumberedQuestion)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int firstNumbered;  // 0: no rule
    };
    const Case cases[] = {
        {"given quantities first", {"a=0,A,a,m,0,0,#1", "b=0,B,b,m,0,0,#1", "c=1,C,c,m,0,3,a+b"}, 3},
        {"numbered question first", {"c=1,C,c,m,0,3,#1", "a=0,A,a,m,0,0,#1"}, 1},
        {"no numbered question", {"a=0,A,a,m,0,0,#1", "b=0,B,b,m,0,0,#1"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTableOn(seriesWith(4, c.lines));
        EXPECT_EQ(table()->firstNumberedColumn(), c.firstNumbered);
        const RECT& rule = table()->columnRule()->rect();
        // Without a numbered question the rule has no width and the columns keep their plain gap
        // of 8.
        if (c.firstNumbered == 0) {
            EXPECT_EQ(rule.right, rule.left);
            EXPECT_EQ(table()->columnLeft(2), table()->columnRight(1) + 8);
        } else {
            const int before = c.firstNumbered - 1;
            // Directly after the variant number's column the wider gap of 16 applies. The
            // question's column then starts 8 to the right of the rule.
            const int gapAfter = before == 0 ? 16 : 8;
            EXPECT_EQ(rule.left, table()->columnRight(before) + gapAfter);
            EXPECT_EQ(table()->columnLeft(c.firstNumbered), rule.left + 8);
            EXPECT_EQ(rule.top, table()->headerRule()->rect().bottom);
            EXPECT_EQ(rule.bottom, rows().back()->rect().bottom);
        }
        toggle();
    }
}

TEST_F(TableTest, ResizingOnlyStretchesTheHeaderRule)
{
    openTableOn(givenAndQuestion(12));
    std::vector<RECT> before;
    for (TableRow* row : rows()) {
        for (VisualElement* cell : visualChildren(*row))
            before.push_back(cell->rect());
    }
    // A copy, not a reference: a reference would follow the rule if it moved, and the comparison
    // at the end could not fail.
    const RECT columnRule = table()->columnRule()->rect();
    resizeClient(800, 560);
    RECT client;
    GetClientRect(handle(), &client);
    EXPECT_EQ(table()->headerRule()->rect().right, client.right);
    std::size_t i = 0;
    for (TableRow* row : rows()) {
        // Walks the cells in the same order as before the resize, so the running index pairs each
        // with its old rectangle.
        for (VisualElement* cell : visualChildren(*row))
            EXPECT_EQ(cell->rect(), before.at(i++)) << "cell " << i - 1;
    }
    EXPECT_EQ(table()->columnRule()->rect(), columnRule);
}

TEST_F(TableTest, HeaderStandsOnGreyAndVariantRowsOnWhite)
{
    openTableOn(givenAndQuestion(3));
    test::ProcessPendingMessages();
    // Row 0 is in the header and row 3 is the first variant.
    const RECT& numberCell = rows().at(0)->cell(0)->rect();
    const RECT& variantCell = rows().at(3)->cell(0)->rect();
    RECT client;
    GetClientRect(handle(), &client);
    // Beside the cells' text, and far right of the table, where only the background is.
    EXPECT_EQ(test::GetClientPixel(handle(), client.right - 5, numberCell.top + 1), RGB(192, 192, 192));
    EXPECT_EQ(test::GetClientPixel(handle(), client.right - 5, variantCell.top + 1), RGB(255, 255, 255));
    // The right edge lies just outside a cell, so right - 1 is its last column of pixels; the
    // cell's own background must match its row's.
    EXPECT_EQ(test::GetClientPixel(handle(), numberCell.right - 1, numberCell.top), RGB(192, 192, 192));
    EXPECT_EQ(test::GetClientPixel(handle(), variantCell.right - 1, variantCell.top), RGB(255, 255, 255));
    // Near the bottom left corner of the window the background is white too.
    EXPECT_EQ(test::GetClientPixel(handle(), 5, client.bottom - 5), RGB(255, 255, 255));
}

}  // namespace
}  // namespace table_test
