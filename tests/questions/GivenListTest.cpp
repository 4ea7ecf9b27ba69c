/*
 * Checks where the given quantities of a series end up on screen. Each test writes a series as
 * text, loads it through openSeriesText and compares the rectangles of the laid-out elements with
 * pixel values. Where the width matters, the window is resized before the series is loaded. The
 * last two tests cover widening for long texts and the empty list.
 */
#include "questions/GivenList.h"

#include "data/Settings.h"
#include "elements/ControlFixture.h"
#include "questions/QuestionItem.h"
#include "questions/TextLabel.h"

namespace questions_test {
namespace {

using GivenListTest = SeriesTest;

// Question a multiplies g1, so count must be at least 1 for that name to be defined. The number 0
// before each first comma is what makes a line a given quantity.
std::string givenSeries(int count)
{
    std::string text = "[Kysimused]\n";
    for (int i = 1; i <= count; ++i) {
        text += "g" + std::to_string(i) + "=0,Suurus,g,kg,0,0,#1\n";
    }
    return text + "a=1,Küsimus,a,,0,0,g1*2\n[Andmed]\n3\n";
}

TEST_F(GivenListTest, FillsTwoColumnsFromTheTop)
{
    resizeClient(450, 480);
    openSeriesText(givenSeries(5));
    const auto items = givenItems();
    ASSERT_EQ(items.size(), 5u);
    const int top = given()->rect().top;
    // Five items in two columns split three and two, so the first column takes the odd one. The
    // second column starts 204 pixels after the first, at 6 + 204 = 210.
    const struct {
        int left;
        bool firstInColumn;
    } cells[] = {{6, true}, {6, false}, {6, false}, {210, true}, {210, false}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->rect().left, cells[i].left);
        if (cells[i].firstInColumn) {
            EXPECT_EQ(items[i]->rect().top, top);
        } else {
            EXPECT_EQ(items[i]->rect().top, items[i - 1]->rect().bottom + 6);
        }
        // Right-aligned in its 192-pixel slot.
        EXPECT_EQ(items[i]->valueEdit()->rect().left, cells[i].left + 192 - 128);
    }
    RECT all;
    // UnionRect ignores an empty rectangle, so the first union yields just the first item's
    // rectangle and the origin does not creep into the result.
    SetRectEmpty(&all);
    for (QuestionItem* item : items) {
        UnionRect(&all, &all, &item->rect());
    }
    EXPECT_EQ(given()->rect(), all);
}

TEST_F(GivenListTest, WindowWidthGivesTheColumnsButAtLeastTwo)
{
    // At 300 pixels the second column runs to 210 + 192 = 402, past the window's edge, yet two are
    // kept. At 640 three columns fit, and seven items fill them 3, 3 and 1. At 820 a fourth fits,
    // ending at 618 + 192 = 810.
    const struct {
        int width;
        int count;
        std::vector<int> lefts;
    } cases[] = {
        {300, 3, {6, 6, 210}},
        {640, 7, {6, 6, 6, 210, 210, 210, 414}},
        {820, 4, {6, 210, 414, 618}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " in " << c.width);
        resizeClient(c.width, 480);
        openSeriesText(givenSeries(c.count));
        std::vector<int> lefts;
        for (QuestionItem* item : givenItems()) {
            lefts.push_back(item->rect().left);
        }
        EXPECT_EQ(lefts, c.lefts);
    }
}

TEST_F(GivenListTest, AColumnWidensSoThatNoHeadingOrUnitIsCut)
{
    const char* series = "[Kysimused]\n"
                         "NA=0,\"\\iN\\n\\aA\\n =\",N,1/mol,1,4,6.022e23\n"
                         "k=0,\"\\ik\\n =\",k,J/K,1,4,1.381e-23\n"
                         "x=0,,Kiirenduskaugus,m,0,0,#1\n"
                         "a=1,Küsimus,a,,0,0,x*2\n[Andmed]\n3\n";
    resizeClient(640, 480);
    openSeriesText(series);
    const auto items = givenItems();
    ASSERT_EQ(items.size(), 3u);
    for (int size : {12, 13, 16, 24}) {
        SCOPED_TRACE(size);
        fontSize = static_cast<std::int16_t>(size);
        // Changing the size moves nothing by itself, so the layout is run again before the labels
        // are measured.
        window().layout(nullptr, window().rect());
        for (QuestionItem* item : items) {
            for (const TextLabel* label : {item->textLabel(), item->unitsLabel()}) {
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->cutWidth(), 0) << textOf(label);
            }
        }
    }
    fontSize = DEFAULT_FONT_SIZE;
}

TEST_F(GivenListTest, WithoutGivenQuantitiesTakesNoHeight)
{
    openSeriesText("[Kysimused]\na=1,Küsimus,a,,0,0,2\n[Andmed]\n1\n");
    const VisualElement* ruleAbove = static_cast<VisualElement*>(child(2));
    const VisualElement* ruleBelow = static_cast<VisualElement*>(child(4));
    const RECT list = given()->rect();
    // The empty list still has a place of zero size with the usual 6 pixels on both sides, so the
    // two rules stand 12 pixels apart.
    EXPECT_EQ(list, rectOf(0, ruleAbove->rect().bottom + 6, 0, ruleAbove->rect().bottom + 6));
    EXPECT_EQ(ruleBelow->rect().top, list.bottom + 6);
    EXPECT_EQ(questions()->rect().top, ruleBelow->rect().bottom + 6);
}

}  // namespace
}  // namespace questions_test
