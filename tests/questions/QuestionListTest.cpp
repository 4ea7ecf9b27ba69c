#include "questions/QuestionList.h"

#include "elements/ControlFixture.h"
#include "elements/MarkButton.h"
#include "elements/ScrollBarElement.h"

namespace questions_test {
namespace {

// Each question has the same short text, so the rows come out equally high and paging can be
// counted in rows.
std::string questionSeries(int count)
{
    std::string text = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n";
    for (int i = 1; i <= count; ++i) {
        text += "q" + std::to_string(i) + "=" + std::to_string(i) + ",Küsimus,q,kg,0,0,m*" +
                std::to_string(i) + "\n";
    }
    return text + "[Andmed]\n2\n3\n";
}

class QuestionListTest : public SeriesTest {
protected:
    int position() { return questions()->scrollBar()->position(); }

    // The question at the top stands at the list's top, those above it are
    // hidden, and so are those after the one row that reaches below the view.
    void expectTopQuestion(int index)
    {
        SCOPED_TRACE(testing::Message() << "top question " << index);
        EXPECT_EQ(position(), index);
        // The element keeps its own position, and the control's thumb has to agree with it.
        EXPECT_EQ(GetScrollPos(questions()->scrollBar()->window(), SB_CTL), index);
        const auto items = questionItems();
        EXPECT_EQ(items[static_cast<std::size_t>(index)]->rect().top, questions()->rect().top);
        bool pastView = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Rows before the top one are hidden. From there on rows are shown up to and including
            // the first whose bottom passes the list's; pastView then hides the rest.
            const bool hidden = static_cast<int>(i) < index || pastView;
            EXPECT_EQ(items[i]->isHidden(), hidden) << i;
            // Hiding an item must reach its child windows as well: the edit may not be visible,
            // nor the mark button enabled.
            EXPECT_EQ(IsWindowVisible(items[i]->valueEdit()->window()) != 0, !hidden) << i;
            EXPECT_EQ(IsWindowEnabled(items[i]->markButton()->window()) != 0, !hidden) << i;
            if (!hidden) {
                pastView = items[i]->rect().bottom > questions()->rect().bottom;
            }
        }
    }
};

// 40 questions of one height each in a list that shows some of them: fit
// rows are wholly in sight, and the last full page starts at last.
class LongQuestionListTest : public QuestionListTest {
protected:
    void SetUp() override
    {
        QuestionListTest::SetUp();
        openSeriesText(questionSeries(40));
        ASSERT_EQ(questions()->itemCount(), 40);
        // Counted at position 0, before any scrolling. With 10 rows in sight, for example, the
        // last full page would start at question 30.
        fit = wholeRowsInSight();
        last = 40 - fit;
        // The limits keep the fixed numbers below meaningful: a page up from 2 has to be stopped
        // at 0, and thumb positions 7 and 9 have to lie before the last page, which starts at 11
        // or later.
        ASSERT_GT(fit, 3);
        ASSERT_LT(fit, 30);
    }

    int wholeRowsInSight()
    {
        int count = 0;
        for (const QuestionItem* item : questionItems()) {
            // Hidden rows are left out, because those scrolled off above must not count. A row
            // ending exactly at the list's bottom counts as whole.
            count += !item->isHidden() && item->rect().bottom <= questions()->rect().bottom;
        }
        return count;
    }

    // At the last full page the last row is in sight and less than a row is left below it.
    void expectLastRowAtTheBottom()
    {
        const auto items = questionItems();
        // The distance between two neighbouring rows, taken from the first two even when they are
        // scrolled out of sight. If this much room were left at the bottom, another row would fit
        // and the page would not be full.
        const int pitch = items[1]->rect().top - items[0]->rect().top;
        const int below = questions()->rect().bottom - items.back()->rect().bottom;
        EXPECT_GE(below, 0);
        EXPECT_LT(below, pitch);
    }

    int fit = 0;
    int last = 0;
};

TEST_F(LongQuestionListTest, PagesByWhatIsInSightAndEndsOnTheLastFullPage)
{
    int minimum = -1;
    int maximum = -1;
    GetScrollRange(questions()->scrollBar()->window(), SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    // The range ends at the last full page rather than at question 39, so the thumb reaches its
    // end when the last row is in sight.
    EXPECT_EQ(maximum, last) << "the bar's end is the last full page";
    expectTopQuestion(0);
    scroll(SB_PAGEDOWN);
    expectTopQuestion(fit);
    EXPECT_EQ(wholeRowsInSight(), fit);
    scroll(SB_BOTTOM);
    expectTopQuestion(last);
    expectLastRowAtTheBottom();
    EXPECT_EQ(wholeRowsInSight(), fit) << "a full page, not the last row alone";
    // Paging on from the end must not move the list.
    scroll(SB_PAGEDOWN);
    expectTopQuestion(last);
    scroll(SB_LINEUP);
    expectTopQuestion(last - 1);
    scroll(SB_TOP);
    expectTopQuestion(0);
}

TEST_F(LongQuestionListTest, EveryCodeMovesWithinTheQuestions)
{
    // Targets outside the range are brought back to 0 or last. The thumb position travels as a
    // 16-bit word, so -3 arrives as 65533 and has to be read as signed to end at 0 and not at
    // last. SB_ENDSCROLL and the unknown code 9 move nothing, whatever thumb position comes with
    // them.
    const struct {
        int from;
        WORD code;
        int thumb;
        int to;
    } cases[] = {
        {0, SB_LINEDOWN, 0, 1},
        {0, SB_LINEUP, 0, 0},
        {2, SB_PAGEUP, 0, 0},
        {fit + 2, SB_PAGEUP, 0, 2},
        {2, SB_PAGEDOWN, 0, fit + 2},
        {last - 1, SB_PAGEDOWN, 0, last},
        {last, SB_LINEDOWN, 0, last},
        {3, SB_THUMBPOSITION, 7, 7},
        {3, SB_THUMBTRACK, 9, 9},
        {3, SB_THUMBTRACK, 3, 3},
        {3, SB_THUMBPOSITION, 39, last},
        {3, SB_THUMBPOSITION, -3, 0},
        {4, SB_BOTTOM, 0, last},
        {4, SB_ENDSCROLL, 9, 4},
        {4, 9, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " code " << c.code);
        // Sets the starting point through the list's own scrolling; the assertion keeps a wrong
        // start from being taken for a wrong move.
        scroll(SB_THUMBPOSITION, c.from);
        ASSERT_EQ(position(), c.from);
        scroll(c.code, c.thumb);
        expectTopQuestion(c.to);
    }
}

TEST_F(LongQuestionListTest, KeepsTheTopQuestionOverAResize)
{
    scroll(SB_THUMBPOSITION, 3);
    resizeClient(500, 400);
    expectTopQuestion(3);
    // The value edit follows the new right edge, 500 - 18 - 184 = 298, which shows that the rows
    // were placed again and not merely kept.
    EXPECT_EQ(questionItems()[3]->valueEdit()->rect().left, 500 - 18 - 184) << "laid out anew";
}

// A window grown at the last page would leave blank space below the last row
// with rows above hidden: the list comes up to its new last full page.
TEST_F(LongQuestionListTest, AGrownWindowLeavesNoBlankBelowTheLastRow)
{
    for (int height : {600, 900}) {
        SCOPED_TRACE(height);
        scroll(SB_BOTTOM);
        resizeClient(640, height);
        const int top = position();
        // More rows fit into the taller window, so the last full page has to start earlier.
        EXPECT_LT(top, last);
        int minimum = -1;
        int maximum = -1;
        GetScrollRange(questions()->scrollBar()->window(), SB_CTL, &minimum, &maximum);
        EXPECT_EQ(maximum, top);
        expectTopQuestion(top);
        expectLastRowAtTheBottom();
        // The second height is compared with the first one's result, since the window grows from
        // there.
        last = top;
    }
}

TEST_F(QuestionListTest, WithoutQuestionsNothingScrolls)
{
    openSeriesText("[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n[Andmed]\n2\n");
    for (WORD code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_THUMBPOSITION}) {
        // Thumb position 5 would be a real move in a longer list; with no rows the only position
        // is 0.
        scroll(code, 5);
        EXPECT_EQ(position(), 0);
    }
}

TEST_F(QuestionListTest, ScrollBarIsAStripAtTheRightEdgeBelowTheGivenList)
{
    openSeriesText(questionSeries(3));
    ScrollBarElement* bar = questions()->scrollBar();
    EXPECT_EQ(childrenOf(*questions()).back(), bar) << "after the questions";
    const RECT strip = bar->rect();
    const RECT placed = clientRectOf(bar->window());
    EXPECT_EQ(strip, placed);
    EXPECT_EQ(strip.right, 640);
    EXPECT_EQ(strip.bottom, 480);
    EXPECT_EQ(strip.top, questions()->rect().top);
    EXPECT_EQ(questions()->rect(), rectOf(6, strip.top, 622, 480));
}

// Narrower than that, the window scrolls the view sideways, its list's bar
// standing at the window's edge.
TEST_F(QuestionListTest, NarrowAreaIsLaidOutAtLeast256PixelsWide)
{
    resizeClient(200, 480);
    openSeriesText(questionSeries(2));
    const RECT list = questions()->rect();
    EXPECT_GE(list.right - list.left + 18, 256);
    EXPECT_EQ(questionItems()[0]->valueEdit()->rect().left, list.right - 184);
    EXPECT_EQ(questions()->scrollBar()->rect().right, 200);
    int minimum = 0, maximum = 0;
    GetScrollRange(handle(), SB_HORZ, &minimum, &maximum);
    EXPECT_GT(maximum, minimum);
}

}  // namespace
}  // namespace questions_test
