/*
 * Checks the header above the questions: the title, the choice of variant, the score and the
 * button that computes. The score's arithmetic and the colour contrast are tested as plain
 * functions without a window. The other tests load a series first, since the header is built from
 * it, then send messages to the main window and read the labels, or compare rectangles after a
 * layout. The count of marks reported by those messages drives the score text.
 */
#include "questions/HeaderPanel.h"

#include "elements/Colours.h"
#include "elements/ComboBoxElement.h"
#include "elements/ControlFixture.h"

#include <algorithm>
#include <cmath>

namespace questions_test {
namespace {

TEST(HeaderPanelScore, IsTheShareOfQuestionsNotMarkedWrong)
{
    // The share is cut, not rounded: 2 of 3 right is 66.67 and gives 66, and 399 of 400 gives 99,
    // so one wrong answer cannot show as a full score. With nothing to mark, or more marks than
    // questions, the result is 100 instead of a division by zero or a negative share.
    const struct {
        int markable;
        int marked;
        int percent;
    } cases[] = {
        {0, 0, 100}, {0, 2, 100}, {3, 0, 100}, {3, 1, 66},   {3, 2, 33},
        {3, 3, 0},   {3, 4, 100}, {7, 1, 85},  {400, 1, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marked << " of " << c.markable);
        EXPECT_EQ(HeaderPanel::scorePercent(c.markable, c.marked), c.percent);
    }
}

// The contrast ratio of two colours as the Web Content Accessibility
// Guidelines compute it from their relative luminance.
double contrast(COLORREF a, COLORREF b)
{
    const auto luminance = [](COLORREF c) {
        const auto channel = [](int value) {
            const double v = value / 255.0;
            // Turns the stored channel value into linear light, which the weights below require;
            // they add up to 1, so white has luminance 1 and black 0.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) +
               0.0722 * channel(GetBValue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero: white and black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, IsComputedAsTheGuidelinesDo)
{
    EXPECT_NEAR(contrast(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 0.01);
    EXPECT_NEAR(contrast(RGB(255, 0, 0), BACKGROUND_COLOUR), 2.2, 0.05);
    // The darker red stands out more because the background is lighter than both reds, but it too
    // stays below the 4.5 asked of the note.
    EXPECT_NEAR(contrast(RGB(192, 0, 0), BACKGROUND_COLOUR), 3.6, 0.05);
}

// The given m has number 0 and gets no mark, so three questions can be marked. The three data rows
// make variant 2 a valid choice.
constexpr const char* THREE_QUESTIONS = "[Kysimused]\n"
                                        "m=0,Mass,m,kg,0,0,#1\n"
                                        "a=1,Esimene,a,,0,0,m*2\n"
                                        "b=2,Teine,b,,0,0,m*3\n"
                                        "c=3,Kolmas,c,,0,0,m*4\n"
                                        "[Andmed]\n1\n2\n3\n";

using HeaderPanelTest = SeriesTest;

TEST_F(HeaderPanelTest, TheNoteIsReadableOnTheGreyBackground)
{
    openSeriesText(THREE_QUESTIONS);
    // 4.5 is the guidelines' minimum for text of normal size at level AA.
    EXPECT_GE(contrast(header()->noteLabel()->colour(), BACKGROUND_COLOUR), 4.5);
}

TEST_F(HeaderPanelTest, BuildsTitleChooserScoreAndButton)
{
    // The semicolon and what follows it belong to the name, while the spaces around the equals
    // sign do not.
    openSeriesText(std::string("[Ruvask]\nRuvaskNimi = Proov ; märkus\n") + THREE_QUESTIONS);
    HeaderPanel* panel = header();
    ASSERT_EQ(panel->kind(), KIND_HEADER_PANEL);
    EXPECT_EQ(panel->firstChild(), panel->scoreLabel()) << "the score comes first";
    EXPECT_EQ(textOf(panel->titleLabel()), "Proov ; märkus");
    EXPECT_EQ(textOf(panel->variantLabel()), "Variant:");
    EXPECT_EQ(windowText(panel->computeButton()->window()), "Arvuta");
    EXPECT_EQ(panel->markableCount(), 3);
    EXPECT_EQ(scoreText(), "100% õige");
}

TEST_F(HeaderPanelTest, KeepsTheCountOfMarksWithinItsBounds)
{
    openSeriesText(THREE_QUESTIONS);
    // SendMessage returns after the message is handled, so count and label can be read at once. A
    // mark of 1 adds one and 0 takes one away.
    const auto report = [this](WPARAM mark) { SendMessage(handle(), UM_MARKCHANGED, mark, 0); };
    report(0);
    EXPECT_EQ(header()->markedCount(), 0);
    report(1);
    EXPECT_EQ(scoreText(), "66% õige");
    // Six reports in all reach the limit of 3 and the surplus is forgotten: the single removal
    // below gives 2 marks, hence 33%, not 5 marks.
    for (int i = 0; i < 5; ++i) {
        report(1);
    }
    EXPECT_EQ(header()->markedCount(), 3);
    EXPECT_EQ(scoreText(), "0% õige");
    report(0);
    EXPECT_EQ(scoreText(), "33% õige");

    // A new variant starts with no marks, but the questions are the same, so the markable count
    // must neither grow nor return to zero.
    SendMessage(handle(), UM_SELECTVARIANT, 2, 0);
    EXPECT_EQ(header()->markedCount(), 0);
    EXPECT_EQ(scoreText(), "100% õige");
    EXPECT_EQ(windowText(header()->variantCombo()->window()), "2");
    EXPECT_EQ(header()->markableCount(), 3) << "only the mark buttons' creation counts";
}

TEST_F(HeaderPanelTest, WithoutQuestionsTheScoreStaysFull)
{
    openSeriesText("[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n[Andmed]\n1\n");
    SendMessage(handle(), UM_MARKCHANGED, 1, 0);
    EXPECT_EQ(scoreText(), "100% õige");
}

TEST_F(HeaderPanelTest, RowStandsUnderTheCentredTitle)
{
    openSeriesText(std::string("[Ruvask]\nRuvaskNimi=Pealkiri\n") + THREE_QUESTIONS);
    HeaderPanel* panel = header();
    const RECT title = panel->titleLabel()->rect();
    EXPECT_EQ(title.top, 10);
    // The title is centred between the margins at 6 and 634. One pixel of difference is allowed
    // because an odd remainder cannot be halved evenly.
    EXPECT_LE(std::abs((title.left - 6) - (634 - title.right)), 1) << testing::PrintToString(title);
    EXPECT_GT(title.bottom - title.top,
              panel->variantLabel()->rect().bottom - panel->variantLabel()->rect().top)
        << "the title is a larger face";

    const RECT label = panel->variantLabel()->rect();
    const RECT combo = panel->variantCombo()->rect();
    const RECT score = panel->scoreLabel()->rect();
    const RECT button = panel->computeButton()->rect();
    EXPECT_EQ(label.left, 6);
    EXPECT_EQ(label.top, title.bottom + 10);
    EXPECT_EQ(combo, rectOf(label.right + 6, label.top, label.right + 54, label.top + 20));
    EXPECT_EQ(score.left, combo.right + 12);
    EXPECT_EQ(button, rectOf(634 - 96, label.top, 634, label.top + 24));

    RECT all = title;
    for (const RECT& r : {label, combo, score, button}) {
        UnionRect(&all, &all, &r);
    }
    EXPECT_EQ(panel->rect(), all);
}

TEST_F(HeaderPanelTest, WithoutANameTheRowStartsTwentyPixelsDown)
{
    openSeriesText(THREE_QUESTIONS);
    EXPECT_EQ(header()->variantLabel()->rect().top, 20);
    EXPECT_EQ(header()->rect().top, 20);
}

TEST_F(HeaderPanelTest, ScoreKeepsItsFirstWidthAndTheButtonFollowsItWhenNarrow)
{
    openSeriesText(THREE_QUESTIONS);
    // Taken while the label reads 100%, the longest text it shows, so that the shorter 0% can
    // reveal a shrinking label.
    const RECT first = header()->scoreLabel()->rect();
    for (int i = 0; i < 3; ++i) {
        SendMessage(handle(), UM_MARKCHANGED, 1, 0);
    }
    ASSERT_EQ(scoreText(), "0% õige");
    resizeClient(200, 300);
    const RECT score = header()->scoreLabel()->rect();
    EXPECT_EQ(score.right - score.left, first.right - first.left);
    const RECT button = header()->computeButton()->rect();
    EXPECT_EQ(button.left, score.right + 12) << "no room: the button is not moved to the edge";
    // The button's usual right edge would be 200 - 6 = 194; it passes that rather than cover the
    // score.
    EXPECT_GT(button.right, 194);
}

}  // namespace
}  // namespace questions_test
