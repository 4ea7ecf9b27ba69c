// Opening and closing the answers table through the menu command and the
// Escape key, and what the table is built from.
#include "AnswersTableFixture.h"

#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "formula/NumberText.h"

namespace table_test {
namespace {

std::string shown(float value)
{
    char text[NUMBER_TEXT_SIZE];
    formatNumber(value, 0, 3, text, sizeof text);
    return text;
}

RECT clientOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return client;
}

TEST_F(TableTest, WithoutVariantsSaysPoleAndmeidAndChangesNothing)
{
    struct Case {
        const char* name;
        const char* series;  // null: no series loaded
    };
    const Case cases[] = {
        {"no series", nullptr},
        {"no data lines", "[Ruvask]\nRuvaskNimi=Tühi\n[Kysimused]\nx=1,Küsimus,x,m,0,3,2\n[Andmed]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.series)
            openSeriesText(c.series);
        messages.clear();
        const UINT printState = ::menuState(CMD_PRINT);
        toggle();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(::isMessageBox(messages[0], "Pole andmeid!", "Tabel", MB_ICONINFORMATION | MB_OK,
                                                 handle()));
        EXPECT_EQ(table(), nullptr);
        EXPECT_FALSE(window().answersTableShown());
        EXPECT_EQ(::menuState(CMD_PRINT), printState);
        EXPECT_EQ(::menuState(CMD_ANSWERS_TABLE) & MF_CHECKED, 0u);
        EXPECT_EQ(clientOf(handle()).right, 640);
    }
}

TEST_F(TableTest, OpeningReplacesTheQuestionViewAndShowsTheScrollBars)
{
    openSeries(examplePath("mehaanika.rvk"));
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
    EXPECT_LT(client.right, 640);
    EXPECT_LT(client.bottom, 480);
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(handle(), SB_VERT, &minimum, &maximum);
    EXPECT_EQ(minimum, 3);
    EXPECT_EQ(maximum, 16);  // 14 variants under 3 header rows
    EXPECT_EQ(GetScrollPos(handle(), SB_VERT), 3);
    GetScrollRange(handle(), SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 14);  // 14 quantities after the row numbers
    EXPECT_EQ(GetScrollPos(handle(), SB_HORZ), 1);
    // The table's elements were built with registration refused.
    EXPECT_EQ(table()->registryIndex(), 0);
    EXPECT_EQ(table()->firstRow()->registryIndex(), 0);
}

TEST_F(TableTest, ClosingSelectsVariantOneAgainAndDropsTypedAnswers)
{
    struct Case {
        const char* name;
        bool byEscape;
    };
    for (const Case c : {Case{"menu command", false}, Case{"Escape key", true}}) {
        SCOPED_TRACE(c.name);
        openSeriesText(givenAndQuestion(4));
        test::ChooseComboItem(header()->variantCombo()->window(), 2);
        QuestionItem* question = questionItems().at(0);
        typeAnswer(question->valueEdit(), "99");
        ASSERT_TRUE(question->markButton()->isMarked());
        keyboardNavigation = true;

        toggle();
        ASSERT_NE(table(), nullptr);
        EXPECT_EQ(window().variantTable()->currentVariant(), 4);
        if (c.byEscape) {
            SetFocus(handle());
            test::PressKey(VK_ESCAPE);
            test::ProcessPendingMessages();
        } else {
            toggle();
        }

        EXPECT_EQ(table(), nullptr);
        EXPECT_FALSE(window().answersTableShown());
        EXPECT_TRUE(keyboardNavigation);
        EXPECT_EQ(window().variantTable()->currentVariant(), 1);
        EXPECT_EQ(textOf(question->valueEdit()), shown(2.0f));
        EXPECT_FALSE(question->markButton()->isMarked());
        EXPECT_FALSE(header()->isHidden());
        EXPECT_TRUE(IsWindowVisible(question->valueEdit()->window()));
        EXPECT_NE(::menuState(CMD_PRINT) & MF_GRAYED, 0u);
        EXPECT_EQ(::menuState(CMD_ANSWERS_TABLE) & MF_CHECKED, 0u);
        const RECT client = clientOf(handle());
        EXPECT_EQ(client.right, 640);
        EXPECT_EQ(client.bottom, 480);
    }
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
    EXPECT_EQ(table()->gridRows(), 3 + 12);
}

TEST_F(TableTest, ASeriesWithoutQuestionsHasOnlyTheRowNumbers)
{
    openTableOn(seriesWith(3, {}));
    EXPECT_EQ(table()->gridColumns(), 1);
    EXPECT_EQ(table()->firstNumberedColumn(), 0);
    for (WORD key : {VK_RIGHT, VK_LEFT, VK_END, VK_DOWN}) {
        SendMessage(handle(), WM_KEYDOWN, key, 0);
    }
    SendMessage(handle(), WM_HSCROLL, SB_BOTTOM, 0);
    test::ProcessPendingMessages();
    EXPECT_EQ(table()->leftColumn(), 1);
    EXPECT_EQ(table()->topRow(), 5);
    EXPECT_EQ(cellText(5, 0), "3.");
}

TEST_F(TableTest, CellsHoldNumbersHeadingsUnitsAndEveryVariantsAnswers)
{
    openTableOn(seriesWith(3, {"x=0,Arv,\"x\\a0\",m,0,0,#1", "y=1,Kahekordne,y,\"m\\y2\",0,3,2*x",
                               "e=2,Suur,E,J,3,3,x*1000", "z=3,Ilma vastuseta,z,s,0,-2,x"}));
    ASSERT_EQ(table()->gridColumns(), 5);
    ASSERT_EQ(table()->gridRows(), 6);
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
    for (int variant = 1; variant <= 3; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        const int row = variant + 2;
        EXPECT_EQ(cellText(row, 0), std::to_string(variant) + ".");
        EXPECT_EQ(cellText(row, 1), shown(static_cast<float>(variant)));
        EXPECT_EQ(cellText(row, 2), shown(2.0f * static_cast<float>(variant)));
        // The power of ten stands raised after the mantissa, as in the question view.
        char mantissa[NUMBER_TEXT_SIZE];
        char exponent[NUMBER_TEXT_SIZE];
        formatNumber(1000.0f * static_cast<float>(variant), 3, 3, mantissa, sizeof mantissa, exponent,
                     sizeof exponent);
        EXPECT_EQ(cellText(row, 3), std::string(mantissa) + "\\y" + exponent);
        EXPECT_EQ(cellText(row, 4), "");
    }
}

TEST_F(TableTest, GivenQuantitiesStandInTheSmallerFont)
{
    openTableOn(seriesWith(2, {"x=0,Arv,Hh,Hh,0,0,#1", "y=1,Kahekordne,Hh,Hh,0,3,2*x"}));
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        const RECT given = rows().at(row)->cell(1)->rect();
        const RECT numbered = rows().at(row)->cell(2)->rect();
        EXPECT_LT(given.bottom - given.top, numbered.bottom - numbered.top);
        EXPECT_LT(given.right - given.left, numbered.right - numbered.left);
    }
}

TEST_F(TableTest, WhatDoesNotFitTheArraysIsLeftOutWithOneMessage)
{
    struct Case {
        int variants;
        int questions;
        int rows;
        int columns;
        bool message;
    };
    const Case cases[] = {
        {53, 39, 56, 40, false},
        {60, 5, 56, 6, true},
        {5, 45, 8, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variants) + " variants, " + std::to_string(c.questions) + " questions");
        std::vector<std::string> lines;
        for (int q = 1; q <= c.questions; ++q)
            lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",K,h,u,0,3,#1+" + std::to_string(q));
        openSeriesText(seriesWith(c.variants, lines));
        messages.clear();
        toggle();
        ASSERT_NE(table(), nullptr);
        EXPECT_EQ(table()->gridRows(), c.rows);
        EXPECT_EQ(table()->gridColumns(), c.columns);
        EXPECT_EQ(static_cast<int>(rows().size()), c.rows);
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0].caption, "Tabel");
            EXPECT_NE(messages[0].text.find("53 varianti ja 39 küsimust"), std::string::npos) << messages[0].text;
        }
        // The last row kept is complete and laid out.
        EXPECT_EQ(cellText(c.rows - 1, 0), std::to_string(c.rows - 3) + ".");
        EXPECT_GT(table()->rowTop(c.rows - 1), table()->rowTop(c.rows - 2));
        toggle();
    }
}

}  // namespace
}  // namespace table_test
