// The question view in a window too short for its given quantities: the view
// scrolls as a whole, so every field can be reached and stands in sight
// when it has the focus; a series that fits is laid out as before.
#include "questions/QuestionViewFixture.h"

#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "elements/ScrollBarElement.h"

#include <set>
#include <string>

namespace questions_test {
namespace {

// 24 given quantities and 12 questions, one of them with a power of ten.
std::string manyGivenSeries()
{
    std::string text = "[Ruvask]\nRuvaskNimi = Palju antud suurusi\n[Kysimused]\n";
    for (int i = 1; i <= 24; ++i) {
        // For i = 3 this gives the line g3 = 0, "\ig\a3\n =", g, m, 0, 0, #1. The sums below name
        // g1 to g24, so the loop must run at least that far.
        text += "g" + std::to_string(i) + " = 0, \"\\ig\\a" + std::to_string(i) + "\\n =\", g, m, 0, 0, #1\n";
    }
    // Only s3 has a 1 in its fifth place, where the other questions have 0; it is the question
    // with the power of ten. It multiplies a single quantity, g5, by 1000, so g6 stands in no
    // formula.
    text += "s1 = 1, \"Kui suur on esimene summa?\", s, m, 0, 3, g1+g2\n"
            "s2 = 2, \"Kui suur on teine summa?\", s, m, 0, 3, g3+g4\n"
            "s3 = 3, \"Kui suur on kolmas summa?\", s, m, 1, 3, g5*1000\n"
            "s4 = 4, \"Kui suur on neljas summa?\", s, m, 0, 3, g7+g8\n"
            "s5 = 5, \"Kui suur on viies summa?\", s, m, 0, 3, g9+g10\n"
            "s6 = 6, \"Kui suur on kuues summa?\", s, m, 0, 3, g11+g12\n"
            "s7 = 7, \"Kui suur on seitsmes summa?\", s, m, 0, 3, g13+g14\n"
            "s8 = 8, \"Kui suur on kaheksas summa?\", s, m, 0, 3, g15+g16\n"
            "s9 = 9, \"Kui suur on üheksas summa?\", s, m, 0, 3, g17+g18\n"
            "s10 = 10, \"Kui suur on kümnes summa?\", s, m, 0, 3, g19+g20\n"
            "s11 = 11, \"Kui suur on üheteistkümnes summa?\", s, m, 0, 3, g21+g22\n"
            "s12 = 12, \"Kui suur on kaheteistkümnes summa?\", s, m, 0, 3, g23+g24\n"
            "[Andmed]\n2\n";
    return text;
}

// Every test starts with the same series already open and picks its own font size and window
// height. The helpers look elements up afresh on each call, so they follow whatever the last
// scroll or resize did to the view.
class ScrollingViewTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        openSeriesText(manyGivenSeries());
        // A fatal failure in SetUp keeps the test body from running. The tests can therefore take
        // questionItems()[0], back() and the like without checking for an empty list.
        ASSERT_EQ(givenItems().size(), 24u);
        ASSERT_EQ(questionItems().size(), 12u);
    }

    // Every field of the series, the given ones first.
    std::vector<EditElement*> fields()
    {
        // The order is part of the result: the given fields, then each question's value field
        // followed at once by its exponent field. The Return test expects the focus to travel in
        // just this order. Here that makes 24 + 12 + 1 = 37 fields.
        std::vector<EditElement*> all;
        for (QuestionItem* item : givenItems()) {
            all.push_back(item->valueEdit());
        }
        for (QuestionItem* item : questionItems()) {
            all.push_back(item->valueEdit());
            // A question without a power of ten has no exponent field. A null entry in the list
            // would be dereferenced by the callers, which ask each field for its window.
            if (item->exponentEdit() != nullptr) {
                all.push_back(item->exponentEdit());
            }
        }
        return all;
    }

    // The registered control with the focus, found among the series' elements.
    VisualElement* focusedElement()
    {
        const HWND focus = GetFocus();
        if (header()->variantCombo()->window() == focus) {
            return header()->variantCombo();
        }
        if (header()->computeButton()->window() == focus) {
            return header()->computeButton();
        }
        for (EditElement* field : fields()) {
            if (field->window() == focus) {
                return field;
            }
        }
        for (QuestionItem* item : questionItems()) {
            if (item->markButton()->window() == focus) {
                return item->markButton();
            }
        }
        // A stop of its own while it is shown.
        if (questions()->scrollBar()->window() == focus) {
            return questions()->scrollBar();
        }
        // Null means that the focus is on no control of the series, or on no window of this thread
        // at all. goRound turns that into a failure.
        return nullptr;
    }

    ::testing::AssertionResult inSight(const VisualElement* element)
    {
        RECT client;
        GetClientRect(handle(), &client);
        const RECT& r = element->rect();
        // The element's own flag and the real window are both asked, as one could be changed
        // without the other; IsWindowVisible also takes the parent windows into account. The cast
        // is unchecked, so only pass elements that are ControlElements, never a plain label.
        if (element->isHidden() || !IsWindowVisible(static_cast<const ControlElement*>(element)->window())) {
            return ::testing::AssertionFailure() << "hidden";
        }
        // A rectangle's right and bottom lie just past its last pixel, so touching the edge still
        // counts as in sight: a bottom of 260 is accepted in a client area 260 high, 261 is not.
        if (r.top < client.top || r.bottom > client.bottom || r.left < client.left ||
            r.right > client.right) {
            return ::testing::AssertionFailure()
                   << "at " << r.left << "," << r.top << "–" << r.right << "," << r.bottom
                   << " outside the client area " << client.right << " × " << client.bottom;
        }
        return ::testing::AssertionSuccess();
    }

    // Goes from the chooser with Tab to it again, or backwards with
    // Shift+Tab from the last mark, and returns the controls met; each stop
    // must stand in sight.
    std::set<HWND> goRound(bool shift)
    {
        std::set<HWND> met;
        if (shift) {
            // The backward round starts at the far end of the view, so it is scrolled there before
            // the last mark takes the focus. The starting control is not put in the set unless the
            // round meets it again.
            scroll(SB_BOTTOM);
            SetFocus(questionItems().back()->markButton()->window());
        } else {
            SetFocus(header()->variantCombo()->window());
        }
        test::ProcessPendingMessages();
        // The bound ends the loop if Tab never comes back to the chooser. A full round has about
        // fifty stops: 37 fields, 12 marks, the button and perhaps the scroll bar.
        for (int i = 0; i < 120; ++i) {
            press(VK_TAB, shift);
            VisualElement* focused = focusedElement();
            // ADD_FAILURE does not leave the function, so the break is what keeps a null element
            // from being used below. An ASSERT cannot stand here, because fatal assertions need a
            // function that returns void.
            if (focused == nullptr) {
                ADD_FAILURE() << "the focus left the series' controls after " << i << " Tabs";
                break;
            }
            EXPECT_TRUE(inSight(focused)) << "stop " << i;
            // The chooser closes the round only after its own sight check. It is left out of the
            // set, so callers cannot look for it there.
            if (focused == header()->variantCombo()) {
                break;
            }
            met.insert(static_cast<ControlElement*>(focused)->window());
        }
        return met;
    }
};

TEST_F(ScrollingViewTest, ASeriesThatFitsIsLaidOutAsBefore)
{
    // 640 × 720 at 12 points: twelve rows of given quantities and every question fit.
    resizeClient(640, 720);
    EXPECT_EQ(questions()->viewShift(), 0);
    EXPECT_TRUE(questions()->scrollBar()->isHidden());
    const RECT& title = header()->titleLabel()->rect();
    EXPECT_EQ(title.top, 10) << "the header stands where it always has";
    EXPECT_GT(questions()->rect().top, given()->rect().bottom);
    EXPECT_TRUE(inSight(questionItems().back()->markButton()));
}

TEST_F(ScrollingViewTest, AShortWindowScrollsTheWholeViewWithOneBar)
{
    // The size is set before the window changes, so that the layout made for the new window
    // already uses the larger font.
    fontSize = 16;
    resizeClient(600, 260);
    // This is the condition the rest of the test rests on. If the given quantities fitted in 260
    // pixels, the checks on scrolling the part above the questions would prove little, so the test
    // stops here.
    ASSERT_GT(given()->rect().bottom, 260) << "the given quantities alone do not fit";
    EXPECT_EQ(questions()->viewShift(), 0) << "the view starts at its top";
    const RECT& bar = questions()->scrollBar()->rect();
    EXPECT_FALSE(questions()->scrollBar()->isHidden());
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.bottom, 260) << "the bar is the whole view's";

    scroll(SB_BOTTOM);
    EXPECT_GT(questions()->viewShift(), 0);
    // Rectangles are in client coordinates and move with the view, so a negative bottom means that
    // the whole header is above the window's upper edge.
    EXPECT_LT(header()->rect().bottom, 0) << "the header has scrolled away";
    EXPECT_TRUE(inSight(questionItems().back()->valueEdit())) << "the last question is in sight";
    EXPECT_EQ(questions()->rect().top, 0) << "the questions have the whole window";

    scroll(SB_TOP);
    EXPECT_EQ(questions()->viewShift(), 0);
    EXPECT_EQ(header()->titleLabel()->rect().top, 10);
    EXPECT_TRUE(inSight(header()->variantCombo()));

    // Line by line through the view, then question by question.
    int lines = 0;
    // Scrolling has two stages. While position() is 0, a line down moves the whole view by a step;
    // once the part above is used up, position() leaves 0 and counts questions instead. The limit
    // of 200 keeps a view that does not move from looping for ever.
    while (questions()->position() == 0 && lines < 200) {
        scroll(SB_LINEDOWN);
        ++lines;
    }
    EXPECT_GT(lines, 5) << "the view above goes in steps";
    EXPECT_LT(lines, 200) << "line down reaches the questions";
    // The loop ended with the first step that changed position(), so question 0 is the one that
    // has just gone. A single line up must bring it back.
    EXPECT_TRUE(questionItems()[0]->isHidden()) << "then one question a line";
    scroll(SB_LINEUP);
    EXPECT_EQ(questions()->position(), 0);
    EXPECT_TRUE(inSight(questionItems()[0]->valueEdit()));

    // A window tall enough again: the view stands as it would have.
    fontSize = 12;
    // The view is left at its very end on purpose: the resize alone must then bring the shift back
    // to 0 and hide the bar, with no scroll to the top to help it.
    scroll(SB_BOTTOM);
    resizeClient(640, 720);
    EXPECT_EQ(questions()->viewShift(), 0);
    EXPECT_EQ(header()->titleLabel()->rect().top, 10);
    EXPECT_TRUE(questions()->scrollBar()->isHidden());
}

TEST_F(ScrollingViewTest, TabReachesEveryFieldAndShowsIt)
{
    for (int size : {16, 12}) {
        SCOPED_TRACE(size);
        fontSize = size;
        resizeClient(600, 200);
        scroll(SB_TOP);
        for (bool shift : {false, true}) {
            SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
            // The backward round leaves out its starting point, the last mark, but that does not
            // matter here: only the fields and the compute button are looked up in the set.
            const std::set<HWND> met = goRound(shift);
            for (EditElement* field : fields()) {
                EXPECT_EQ(met.count(field->window()), 1u) << "a field is never reached";
            }
            EXPECT_EQ(met.count(header()->computeButton()->window()), 1u);
        }
    }
}

TEST_F(ScrollingViewTest, ReturnGoesDownThroughTheFieldsInSightAndEndsOnArvuta)
{
    fontSize = 16;
    resizeClient(600, 200);
    SetFocus(givenItems()[0]->valueEdit()->window());
    test::ProcessPendingMessages();
    // The list is taken once, before any key is pressed, so scrolling must keep the same elements
    // and windows. Index 0 already has the focus, which is why the loop starts at 1.
    const std::vector<EditElement*> all = fields();
    for (std::size_t i = 1; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        press(VK_RETURN);
        // Each Return starts from where the one before it ended, so after one wrong step all later
        // ones would fail too. The sight check below does not affect the path and may fail without
        // stopping the test.
        ASSERT_EQ(GetFocus(), all[i]->window());
        EXPECT_TRUE(inSight(all[i]));
    }
    press(VK_RETURN);
    EXPECT_EQ(GetFocus(), header()->computeButton()->window());
    EXPECT_TRUE(inSight(header()->computeButton())) << "the header comes back for the button";
}

TEST_F(ScrollingViewTest, PageDownAndTheWheelGoThroughTheViewThenTheQuestions)
{
    fontSize = 16;
    resizeClient(600, 200);
    SetFocus(givenItems()[0]->valueEdit()->window());
    test::ProcessPendingMessages();
    int pages = 0;
    // VK_NEXT is the Page Down key. The loop ends at the first page that moves on from question 0;
    // more than one page must be needed, since the part above is taller than the window.
    while (questions()->position() == 0 && pages < 40) {
        press(VK_NEXT);
        ++pages;
    }
    EXPECT_GT(pages, 1) << "the view above takes pages of its own";
    EXPECT_LT(pages, 40);
    EXPECT_TRUE(header()->rect().bottom < 0);
    for (int notch = 0; notch < 40; ++notch) {
        // The high word of wParam holds the wheel's turn. A positive 120 is one notch away from
        // the user, which scrolls up. Notches that come after the top is reached must leave the
        // shift at 0.
        SendMessage(handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
    }
    test::ProcessPendingMessages();
    EXPECT_EQ(questions()->viewShift(), 0) << "the wheel brings the header back";
    EXPECT_EQ(header()->titleLabel()->rect().top, 10);
}

}  // namespace
}  // namespace questions_test
