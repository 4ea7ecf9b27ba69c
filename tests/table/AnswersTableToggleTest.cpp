// Opening and closing the answers table through the menu command and the
// Escape key, and what the table is built from.
#include "AnswersTableFixture.h"

#include "data/LabelMarkup.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "formula/Formula.h"

namespace table_test {
namespace {

// Drives the main window with toggle(), keys and scroll messages, then compares menu state, client
// size, scroll ranges and cell texts with worked values. The table is read through table(), rows()
// and cellText(row, column). Rows 0 to 2 hold the headings and variant n stands in row n + 2;
// column 0 holds the row numbers, followed by the given quantities and then the questions.
// toggle() both opens and closes, so the loops that open a table close it again before their next
// pass.
RECT clientOf(HWND window)
{
    RECT client;
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. A visible
    // scroll bar is taken out of it, which lets the tests below detect one by a smaller client
    // area.
    GetClientRect(window, &client);
    return client;
}

// A refused toggle must leave one message box and no other trace. A client width still at 640
// shows that no vertical scroll bar was added.
TEST_F(TableTest, WithoutVariantsSaysPoleAndmeidAndChangesNothing)
{
    struct Case {
        const char* name;
        const char* series;  // null: no series loaded
    };
    // The second series has a question but nothing under [Andmed], so it loads with zero variants:
    // a loaded series alone is not enough for a table.
    const Case cases[] = {
        {"no series", nullptr},
        {"no data lines", "[Ruvask]\nRuvaskNimi=Tühi\n[Kysimused]\nx=1,Küsimus,x,m,0,3,2\n[Andmed]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.series)
            openSeriesText(c.series);
        // Cleared after the load, so that the count of one below covers the toggle alone.
        messages.clear();
        // Sampled between the load and the toggle, so the later comparison can fail only on a
        // change made by the toggle.
        const UINT printState = ::menuState(CMD_PRINT);
        toggle();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(
            ::isMessageBox(messages[0], "Pole andmeid!", "Tabel", MB_ICONINFORMATION | MB_OK, handle()));
        EXPECT_EQ(table(), nullptr);
        EXPECT_FALSE(window().answersTableShown());
        EXPECT_EQ(::menuState(CMD_PRINT), printState);
        EXPECT_EQ(::menuState(CMD_ANSWERS_TABLE) & MF_CHECKED, 0u);
        EXPECT_EQ(clientOf(handle()).right, 640);
    }
}

TEST_F(TableTest, OpeningReplacesTheQuestionViewAndShowsTheScrollBars)
{
    // 17 rows do not fit 300 pixels, nor 14 quantities 640.
    resizeClient(640, 300);
    openSeries(examplePath("mehaanika.rvk"));
    // Set to true beforehand, so that finding it false after the toggle proves that opening the
    // table cleared it.
    keyboardNavigation = true;
    toggle();
    ASSERT_NE(table(), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window().answersTableShown());
    EXPECT_FALSE(keyboardNavigation);
    EXPECT_TRUE(header()->isHidden());
    EXPECT_FALSE(IsWindowVisible(header()->variantCombo()->window()));
    EXPECT_EQ(::menuState(CMD_PRINT) & MF_GRAYED, 0u);
    EXPECT_NE(::menuState(CMD_ANSWERS_TABLE) & MF_CHECKED, 0u);

    const RECT client = clientOf(handle());
    // Both sizes fall below the 640 by 300 that was asked for, because the vertical bar takes
    // width and the horizontal one takes height.
    EXPECT_LT(client.right, 640);
    EXPECT_LT(client.bottom, 300);
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(handle(), SB_VERT, &minimum, &maximum);
    // Scroll positions are grid row numbers. Rows 0 to 2 are headings that stay in place, so the
    // range starts at row 3, the first variant.
    EXPECT_EQ(minimum, 3);
    // 14 variants under 3 header rows, the bar ending on the last full page.
    EXPECT_EQ(maximum, table()->lastTopRow());
    EXPECT_GT(maximum, 3);
    // The last of the 17 rows has index 16. A maximum below that means the final page holds more
    // than one row, rather than row 16 alone under the headings.
    EXPECT_LT(maximum, 16);
    EXPECT_EQ(GetScrollPos(handle(), SB_VERT), 3);
    GetScrollRange(handle(), SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(minimum, 1);
    // 14 quantities after the row numbers.
    EXPECT_EQ(maximum, table()->lastLeftColumn());
    EXPECT_GT(maximum, 1);
    EXPECT_LT(maximum, 14);
    EXPECT_EQ(GetScrollPos(handle(), SB_HORZ), 1);
    // The table's elements were built with registration refused.
    EXPECT_EQ(table()->registryIndex(), 0);
    EXPECT_EQ(table()->firstRow()->registryIndex(), 0);
}

TEST_F(TableTest, ScrollBarsStayAwayWhereTheWholeTableFits)
{
    struct Case {
        const char* name;
        int width;
        int height;
        bool vertical;
        bool horizontal;
    };
    // 4 variants and 2 quantities: about 160 by 150 pixels.
    const Case cases[] = {
        {"fits both ways", 640, 480, false, false},
        {"too low", 640, 90, true, false},
        {"too narrow", 100, 480, false, true},
        {"too small", 100, 90, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resizeClient(c.width, c.height);
        openTableOn(givenAndQuestion(4));
        const RECT client = clientOf(handle());
        // A vertical bar shows as lost width. Height would not tell, since that is what a
        // horizontal bar takes.
        EXPECT_EQ(client.right < c.width, c.vertical);
        // A question view this narrow had a sideways bar of its own: the table's is asked for.
        int minimum = 0, maximum = 0;
        GetScrollRange(handle(), SB_HORZ, &minimum, &maximum);
        EXPECT_EQ(maximum > minimum, c.horizontal);
        // Four variants fill rows 3 to 6. At a height of 90 just one of them fits under the
        // headings, so the last top row is 6 itself; where the whole table fits, it stays at the
        // starting row 3.
        EXPECT_EQ(table()->lastTopRow(), c.vertical ? 6 : 3);
        EXPECT_EQ(table()->lastLeftColumn(), c.horizontal ? 2 : 1);
        // Keys cannot move what fits.
        key(VK_END);
        key(VK_RIGHT);
        // End goes down to the last top row and Right goes one column on. With two quantities that
        // one step already reaches column 2, the last, so one key is enough for either direction.
        EXPECT_EQ(table()->topRow(), c.vertical ? 6 : 3);
        EXPECT_EQ(table()->leftColumn(), c.horizontal ? 2 : 1);
        toggle();
    }
}

TEST_F(TableTest, ClosingBringsBackTheQuestionViewExactlyAsItWas)
{
    struct Case {
        const char* name;
        bool byEscape;
    };
    for (const Case c : {Case{"menu command", false}, Case{"Escape key", true}}) {
        SCOPED_TRACE(c.name);
        // x = 1.5 · the variant's number, y = 2x, z = y · 1000 in the engineering form.
        openSeriesText(seriesWith(
            4, {"x=0,Arv,x,m,0,0,#1*1.5", "y=1,Kahekordne,y,m,0,3,2*x", "z=2,Tuhat,z,m,3,3,y*1000"}));
        // Combo items count from 0 and variants from 1, so item 2 is variant 3.
        test::ChooseComboItem(header()->variantCombo()->window(), 2);
        test::ProcessPendingMessages();
        ASSERT_EQ(window().variantTable()->currentVariant(), 3);
        // questionItems() leaves out the given x, so index 0 is y and index 1 is z.
        QuestionItem* y = questionItems().at(0);
        QuestionItem* z = questionItems().at(1);
        // Variant 3: x = 4.5, y = 9; 99 is wrong, and z follows it: 99 000.
        typeAnswer(y->valueEdit(), "99");
        ASSERT_TRUE(y->markButton()->isMarked());
        ASSERT_EQ(textOf(z->valueEdit()), "99.0");
        ASSERT_EQ(textOf(z->exponentEdit()), "3");
        // z is judged against the typed y: 99 · 1000 = 99 000, shown as 99.0 and exponent 3.
        // Exponent 4 turns it into 990 000, so z is now wrong as well and the score is 0 of 2.
        typeAnswer(z->exponentEdit(), "4");
        ASSERT_TRUE(z->markButton()->isMarked());
        ASSERT_EQ(scoreText(), "0% õige");
        keyboardNavigation = true;

        toggle();
        ASSERT_NE(table(), nullptr);
        // The table shows the computed answers, not the typed ones: variant 3 is 4.50, 9.00, 9.00·10³.
        EXPECT_EQ(cellText(5, 1), "4.50");
        EXPECT_EQ(cellText(5, 2), "9.00");
        EXPECT_EQ(cellText(5, 3), "9.00·10\\y3");
        EXPECT_EQ(window().variantTable()->currentVariant(), 3);
        if (c.byEscape) {
            // The focus goes to the main window first, so that Escape arrives there and not at an
            // edit field that was typed in.
            SetFocus(handle());
            test::PressKey(VK_ESCAPE);
            test::ProcessPendingMessages();
        } else {
            toggle();
        }

        EXPECT_EQ(table(), nullptr);
        EXPECT_FALSE(window().answersTableShown());
        EXPECT_TRUE(keyboardNavigation);
        EXPECT_EQ(window().variantTable()->currentVariant(), 3);
        EXPECT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(textOf(y->valueEdit()), "99");
        EXPECT_TRUE(y->markButton()->isMarked());
        EXPECT_EQ(textOf(z->valueEdit()), "99.0");
        EXPECT_EQ(textOf(z->exponentEdit()), "4");
        EXPECT_TRUE(z->markButton()->isMarked());
        EXPECT_EQ(scoreText(), "0% õige");
        // The typed values still stand: the formulas were put back as they were.
        EXPECT_EQ(y->formula()->valueInForce(), 99.0f);
        // The typed 99.0 with the typed exponent 4 gives 990 000. Had the computed answers been
        // left in place by the table, y would be 9 and z 9000. These whole numbers are exact in a
        // float, so plain equality holds.
        EXPECT_EQ(z->formula()->valueInForce(), 990000.0f);
        EXPECT_FALSE(header()->isHidden());
        EXPECT_TRUE(IsWindowVisible(y->valueEdit()->window()));
        EXPECT_EQ(::menuState(CMD_PRINT) & MF_GRAYED, 0u)
            << "in the question view it prints the student's record";
        EXPECT_EQ(::menuState(CMD_ANSWERS_TABLE) & MF_CHECKED, 0u);
        const RECT client = clientOf(handle());
        EXPECT_EQ(client.right, 640);
        EXPECT_EQ(client.bottom, 480);
    }
}

TEST_F(TableTest, QuestionsScrolledOffTheListStayHiddenAfterTheTable)
{
    std::vector<std::string> lines;
    for (int q = 1; q <= 30; ++q)
        lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",Küsimus,h,m,0,3,#1+" +
                        std::to_string(q));
    openSeriesText(seriesWith(3, lines));
    // The thumb position travels in the low word of lParam, with the scroll code by itself in
    // wParam. Position 5 moves question index 0 off the top and keeps index 5 in view.
    SendMessage(handle(), WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(5, 0));
    test::ProcessPendingMessages();
    std::vector<bool> before;
    for (QuestionItem* item : questionItems())
        before.push_back(item->isHidden());
    // Without a hidden and a shown question to begin with, two equal lists would prove nothing
    // about restoring them.
    ASSERT_TRUE(before.at(0));
    ASSERT_FALSE(before.at(5));
    toggle();
    toggle();
    std::vector<bool> after;
    for (QuestionItem* item : questionItems())
        after.push_back(item->isHidden());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(IsWindowVisible(questionItems().at(0)->valueEdit()->window()));
    EXPECT_TRUE(IsWindowVisible(questionItems().at(5)->valueEdit()->window()));
}

TEST_F(TableTest, LoadingAnotherSeriesClosesTheTableFirst)
{
    openTableOn(givenAndQuestion(3));
    openSeries(examplePath("elekter.rvk"));
    EXPECT_EQ(table(), nullptr);
    EXPECT_FALSE(window().answersTableShown());
    EXPECT_TRUE(keyboardNavigation);
    EXPECT_EQ(::menuState(CMD_ANSWERS_TABLE) & MF_CHECKED, 0u);
    EXPECT_FALSE(header()->isHidden());
    toggle();
    ASSERT_NE(table(), nullptr);
    // Three heading rows and the 12 variants of the new series; a table kept from the old one
    // would have 3 + 3.
    EXPECT_EQ(table()->gridRows(), 3 + 12);
}

TEST_F(TableTest, ASeriesWithoutQuestionsHasOnlyTheRowNumbers)
{
    openTableOn(seriesWith(3, {}));
    EXPECT_EQ(table()->gridColumns(), 1);
    // Column 0 holds the row numbers, so 0 here stands for no numbered column at all.
    EXPECT_EQ(table()->firstNumberedColumn(), 0);
    for (WORD key : {VK_RIGHT, VK_LEFT, VK_END, VK_DOWN}) {
        SendMessage(handle(), WM_KEYDOWN, key, 0);
    }
    SendMessage(handle(), WM_HSCROLL, SB_BOTTOM, 0);
    test::ProcessPendingMessages();
    // Column 1 does not exist in this grid, yet it is where leftColumn() rests. The keys and the
    // scroll to the end must neither move it back to 0 nor push it further.
    EXPECT_EQ(table()->leftColumn(), 1);
    // The three rows fit the window: there is nothing to scroll.
    EXPECT_EQ(table()->topRow(), 3);
    EXPECT_EQ(cellText(5, 0), "3.");
}

TEST_F(TableTest, CellsHoldNumbersHeadingsUnitsAndEveryVariantsAnswers)
{
    openTableOn(seriesWith(3, {"x=0,Arv,\"x\\a0\",m,0,0,#1", "y=1,Kahekordne,y,\"m\\y2\",0,3,2*x",
                               "e=2,Suur,E,J,3,3,x*1000", "z=3,Ilma vastuseta,z,s,0,-2,x"}));
    ASSERT_EQ(table()->gridColumns(), 5);
    ASSERT_EQ(table()->gridRows(), 6);
    // The row numbers take column 0 and the one given quantity column 1, so the questions start at
    // 2. That is why the heading over x is empty and "1." stands above y.
    EXPECT_EQ(table()->firstNumberedColumn(), 2);
    EXPECT_EQ(textOf(table()->titleLabel()), "Tabel");
    const std::vector<std::vector<std::string>> expected = {
        {"Nr.", "", "1.", "2.", "3."},
        {"", "x\\a0", "y", "E", "z"},
        {"", "m", "m\\y2", "J", "s"},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE("header row " + std::to_string(row) + ", column " + std::to_string(column));
            EXPECT_EQ(cellText(row, column), expected[row][column]);
        }
    }
    // x is the variant's number; given quantities take 3 digits from the setting.
    const std::vector<std::vector<std::string>> answers = {
        {"1.", "1.00", "2.00", "1.00·10\\y3", ""},
        {"2.", "2.00", "4.00", "2.00·10\\y3", ""},
        {"3.", "3.00", "6.00", "3.00·10\\y3", ""},
    };
    for (int variant = 1; variant <= 3; ++variant) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE("variant " + std::to_string(variant) + ", column " + std::to_string(column));
            EXPECT_EQ(cellText(variant + 2, column), answers[variant - 1][column]);
        }
    }
}

TEST_F(TableTest, APowerOfTenReadsAsTimesTenRaised)
{
    struct Case {
        const char* line;
        const char* cell;   // variant 1, whose column is 1
        const char* plain;  // the run before the raised one
        const char* raised;
    };
    // Form 1 keeps one digit before the point, form 3 keeps the exponent a multiple of three:
    // 0.0005 becomes 500·10⁻⁶. An exponent of 0 is still written, but a value of 0 has none. In
    // variant 1 the formula 1/(#1-1) divides by zero and gives the error text.
    const Case cases[] = {
        {"a=1,A,a,m,1,3,815000*#1", "8.15·10\\y5", "8.15·10", "5"},
        {"a=1,A,a,m,3,3,0.0005*#1", "500·10\\y-6", "500·10", "-6"},
        {"a=1,A,a,m,1,2,5*#1", "5.0·10\\y0", "5.0·10", "0"},
        // Nothing to raise: no "·10".
        {"a=1,A,a,m,1,3,0*#1", "0", "0", nullptr},
        {"a=1,A,a,m,1,3,1/(#1-1)", "VIGA!", "VIGA!", nullptr},
        {"a=1,A,a,m,0,3,815000*#1", "815000", "815000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        openTableOn(seriesWith(1, {c.line}));
        const std::string text = cellText(3, 1);
        EXPECT_EQ(text, c.cell);
        LabelRuns runs(text.c_str());
        LabelRun run;
        ASSERT_TRUE(runs.next(run));
        // A run is a pointer with a length, so the text is built from both; the plain run is
        // followed by the markup of the raised one, not by a terminator.
        EXPECT_EQ(std::string(run.text, static_cast<std::size_t>(run.length)), c.plain);
        EXPECT_EQ(run.style, 0);
        if (c.raised == nullptr) {
            EXPECT_FALSE(runs.next(run));
        } else {
            ASSERT_TRUE(runs.next(run));
            EXPECT_EQ(std::string(run.text, static_cast<std::size_t>(run.length)), c.raised);
            EXPECT_EQ(run.style, STYLE_SUPERSCRIPT);
        }
        toggle();
    }
}

// The table measures its columns and writes its numbers once, when it is
// made: new options while it is shown must not draw the new font in the old
// columns, nor leave the old digits.
TEST_F(TableTest, NewOptionsWhileTheTableIsShownTakeEffectAtOnce)
{
    // Both quantities have 0 in the digits field and so take their digits from the setting. With a
    // count of their own, the new option would not change these cells.
    openTableOn(seriesWith(2, {"x=0,Arv,x,m,0,0,#1", "y=1,Kahekordne,y,m,0,0,2*x"}));
    ASSERT_EQ(cellText(3, 2), "2.00");
    // The rectangle is copied, and rows() is asked again after the options are chosen, so the
    // comparison does not depend on the same cell object surviving the change.
    const RECT before = rows().at(3)->cell(2)->rect();
    chooseOptions("5", "16");
    ASSERT_TRUE(window().answersTableShown());
    EXPECT_EQ(cellText(3, 1), "1.0000");
    EXPECT_EQ(cellText(3, 2), "2.0000");
    EXPECT_EQ(cellText(4, 2), "4.0000");
    const RECT after = rows().at(3)->cell(2)->rect();
    EXPECT_GT(after.right - after.left, before.right - before.left) << "measured in the new font";
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    toggle();
    EXPECT_FALSE(window().answersTableShown());
    EXPECT_EQ(textOf(questionItems()[0]->valueEdit()), "2.0000") << "the question view has them too";
}

TEST_F(TableTest, GivenQuantitiesStandInTheSmallerFont)
{
    // Both columns have the same symbol and unit, and row 3 compares 1.00 with 2.00, texts of
    // equal length. A difference in size therefore comes from the font and not from the content.
    openTableOn(seriesWith(2, {"x=0,Arv,Hh,Hh,0,0,#1", "y=1,Kahekordne,Hh,Hh,0,3,2*x"}));
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        const RECT given = rows().at(row)->cell(1)->rect();
        const RECT numbered = rows().at(row)->cell(2)->rect();
        EXPECT_LT(given.bottom - given.top, numbered.bottom - numbered.top);
        EXPECT_LT(given.right - given.left, numbered.right - numbered.left);
    }
}

TEST_F(TableTest, EveryVariantAndEveryQuestionHasItsRowAndColumn)
{
    struct Case {
        int variants;
        int questions;
        const char* lastAnswer;  // the last variant's number plus the last question's, 3 digits
    };
    // Three significant digits decide the last text: 64 + 45 = 109 needs no decimals, while 53 +
    // 39 = 92 is written 92.0.
    const Case cases[] = {{64, 45, "109"}, {53, 39, "92.0"}, {60, 5, "65.0"}, {5, 45, "50.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variants) + " variants, " + std::to_string(c.questions) + " questions");
        std::vector<std::string> lines;
        for (int q = 1; q <= c.questions; ++q)
            lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",K,h,u,0,3,#1+" +
                            std::to_string(q));
        openSeriesText(seriesWith(c.variants, lines));
        messages.clear();
        toggle();
        ASSERT_NE(table(), nullptr);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(table()->gridRows(), c.variants + 3);
        EXPECT_EQ(table()->gridColumns(), c.questions + 1);
        ASSERT_EQ(static_cast<int>(rows().size()), c.variants + 3);
        // The last row and the last column: variant n's last answer is n + the question's number.
        const int last = c.variants + 2;
        EXPECT_EQ(cellText(last, 0), std::to_string(c.variants) + ".");
        EXPECT_EQ(cellText(0, c.questions), std::to_string(c.questions) + ".");
        EXPECT_EQ(cellText(last, c.questions), c.lastAnswer);
        for (int i = 1; i < table()->gridRows(); ++i)
            EXPECT_GT(table()->rowTop(i), table()->rowTop(i - 1)) << "row " << i;
        // Strictly greater, so neighbouring columns may neither overlap nor touch: at least one
        // pixel lies between them.
        for (int j = 1; j < table()->gridColumns(); ++j)
            EXPECT_GT(table()->columnLeft(j), table()->columnRight(j - 1)) << "column " << j;
        toggle();
    }
}

}  // namespace
}  // namespace table_test
