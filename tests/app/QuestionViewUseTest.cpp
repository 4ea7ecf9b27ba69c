// The question view as a student uses it, in the real main window: the
// decimal comma, Return, the wheel and Page keys, the focus following into
// view, the options taking effect at once, and long series.
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/ControlFixture.h"
#include "elements/MarkButton.h"
#include "elements/ScrollBarElement.h"
#include "formula/NumberText.h"

#include <string>

namespace questions_test {
namespace {

// Variant 1: m = 2, a = 3.6; F = m · 9.81 = 19.62; W = 2 F = 39.24.
constexpr const char* USE_SERIES = "[Ruvask]\nRuvaskNimi=Kasutus\n"
                                   "[Kysimused]\n"
                                   "m=0,Mass,m,kg,0,0,#1\n"
                                   "a=1,Kiirendus,a,m/s,0,3,#2\n"
                                   "F=2,Jõud,F,N,0,3,m*9.81\n"
                                   "W=3,Töö,W,J,1,3,F*2\n"
                                   "w=4,Lai,w,kg,0,-1,F\n"
                                   "[Andmed]\n2, 3.6\n3, 1.5\n";

std::string shown(float value, int digits = 3)
{
    char text[NUMBER_TEXT_SIZE];
    formatNumber(value, 0, static_cast<std::int16_t>(digits), text, sizeof text);
    return text;
}

// count numbered questions, each one row without a power of ten (and
// without constants, of which a series holds 64).
std::string longSeries(int count)
{
    // m carries the number 0, which makes it a given quantity, so it is not among questionItems().
    // With a count of 0 the series therefore holds no numbered question at all.
    std::string text = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n";
    // Numbering starts at 1 because 0 would make the row another given quantity. With the single
    // variant 2, m is 2 and each answer m+#1 is 4.
    for (int i = 1; i <= count; ++i) {
        text += "q" + std::to_string(i) + "=" + std::to_string(i) + ",Küsimus,q,kg,0,0,m+#1\n";
    }
    return text + "[Andmed]\n2\n";
}

// The helpers that act on the window let pending messages run before they return, so a check on
// the next line sees the settled state and not one halfway through a scroll or a change of focus.
class QuestionViewUseTest : public SeriesTest {
protected:
    void focus(HWND window)
    {
        // Moving the focus is also how an answer is handed in: leaving a changed field has it
        // judged. Tests that use typeInto therefore call focus(computeButton()) or press Return
        // before they look at the mark.
        SetFocus(window);
        test::ProcessPendingMessages();
    }

    void typeInto(EditElement* edit, const char* text)
    {
        // The focus stays in the field, so nothing is judged yet; typeAnswer is for tests that
        // expect the verdict right away. The tests count on the new text replacing the old one:
        // "0,392" typed after "3,92" has to read as 0,392.
        focus(edit->window());
        test::TypeText(edit->window(), text);
    }

    void wheel(int distance)
    {
        // The distance travels in the high word of WPARAM as a signed 16-bit number. The cast to
        // WORD keeps its bits, so -120 goes out as 0xFF88 and is read back as -120. The low word 0
        // means that no key or mouse button is held. The point in LPARAM is in screen coordinates.
        SendMessage(handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(0, static_cast<WORD>(distance))),
                    MAKELPARAM(300, 300));
        test::ProcessPendingMessages();
    }

    // The position counts questions, not pixels: at position 3, questionItems()[3] is the row at
    // the top of the list.
    int position() { return questions()->scrollBar()->position(); }
    std::string note() { return textOf(header()->noteLabel()); }
    HWND computeButton() { return header()->computeButton()->window(); }
    // IsWindowVisible looks at the parent windows too. It is the state of the real control, which
    // some tests compare with the isHidden() flag of its row.
    static bool isVisible(HWND window) { return IsWindowVisible(window) != 0; }
};

class DecimalCommaTest : public QuestionViewUseTest {
protected:
    void SetUp() override
    {
        QuestionViewUseTest::SetUp();
        openSeriesText(USE_SERIES);
        // The accessors below and the tests index the list without a check. A fatal failure in
        // SetUp keeps the test body from running, so a series that did not load cannot lead to an
        // index out of range.
        ASSERT_EQ(questionItems().size(), 4u);
    }
    QuestionItem* acceleration() { return questionItems()[0]; }
    // The given m is not counted, so the order is a, F, W, w and W has index 2. It is the row with
    // a power of ten, and so with an exponentEdit() to type in.
    QuestionItem* work() { return questionItems()[2]; }
};

TEST_F(DecimalCommaTest, ACommaReadsAsTheDecimalPoint)
{
    const struct {
        const char* typed;
        bool readable;
        // For a text that cannot be read this is false as well: such an answer is not judged, and
        // the row keeps the unmarked state that the fresh start gave it.
        bool wrong;
    } cases[] = {
        {"3,6", true, false},  // 3.6 as expected
        {"3.6", true, false},
        {"3,6e2", true, true},  // 360
        {"36e-1", true, false},
        {",5", true, true},    // 0.5
        {"3,9", true, false},  // 8 % off
        {"1,2,3", false, false},
        {"3,,6", false, false},
        // Pasted text: blanks around the number go, within it or a line break it brought along do not.
        {" 3,6\t", true, false},
        {"3 6", false, false},
        {"3,6\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The combo box counts from 0 and UM_SELECTVARIANT from 1, so index 0 and the 1 sent below
        // are the same variant. Choosing it again is enough to undo the case before.
        ASSERT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCURSEL, 0, 0), 0);
        SendMessage(handle(), UM_SELECTVARIANT, 1, 0);  // a fresh start: no mark, the computed answer
        test::ProcessPendingMessages();
        typeAnswer(acceleration()->valueEdit(), c.typed);
        EXPECT_EQ(acceleration()->markButton()->isMarked(), c.wrong);
        if (c.readable) {
            // The field is not rewritten after reading: "3,6e2" does not turn into 360, and the
            // blanks around " 3,6\t" stay in the field.
            EXPECT_EQ(textOf(acceleration()->valueEdit()), c.typed) << "the typed text stays as typed";
            EXPECT_EQ(note(), "");
        } else {
            // The text from before is the computed 3.6 in every case, because selecting the
            // variant has just replaced whatever the previous case typed.
            EXPECT_EQ(textOf(acceleration()->valueEdit()), shown(3.6f)) << "the text from before comes back";
            EXPECT_EQ(note(), unreadableNote(c.typed));
        }
    }
}

TEST_F(DecimalCommaTest, TheValueOfARowWithAPowerOfTenTakesTheCommaToo)
{
    // W = 39.24 = 3.924 · 10^1.
    EditElement* value = work()->valueEdit();
    EditElement* power = work()->exponentEdit();
    typeInto(value, "3,92");
    test::TypeText(power->window(), "1");
    focus(computeButton());
    // Value and power are judged together as one answer: 3,92 and 1 make 3.92 · 10^1 = 39.2, close
    // enough to 39.24 to stay unmarked.
    EXPECT_FALSE(work()->markButton()->isMarked());

    typeInto(value, "0,392");
    // The power field still holds the 1 from the step above, so the answer judged here is 3.92
    // against 39.24.
    focus(computeButton());
    EXPECT_TRUE(work()->markButton()->isMarked()) << "0.392 · 10^1 is ten times too small";

    // A power of ten is whole: neither "1.0" nor "1,0" reads.
    typeInto(power, "1,0");
    focus(computeButton());
    // Only the power is at fault, but the note quotes the whole answer, both fields as typed. The
    // power goes back to the last text that could be read.
    EXPECT_EQ(textOf(power), "1");
    EXPECT_EQ(note(), unreadableNote("0,392 · 10^1,0"));
    // An unreadable answer leaves the mark alone, whichever way it stood. Here it stays set from
    // "0,392"; in the test above it stays clear.
    EXPECT_TRUE(work()->markButton()->isMarked()) << "unchanged";

    // The next answer that reads takes the note away.
    typeAnswer(acceleration()->valueEdit(), "3,6");
    // The answer was given in another row: the note is one label in the header, shared by all
    // questions, and not a state of the row that caused it.
    EXPECT_EQ(note(), "");
}

TEST_F(DecimalCommaTest, AnEmptyAnswerIsNamedInTheNote)
{
    typeAnswer(acceleration()->valueEdit(), "");
    // With no typed text to quote, the note puts "(tühi)" in its place. An empty field counts as
    // unreadable and not as a wrong answer, so the computed text comes back.
    EXPECT_EQ(note(), unreadableNote("(tühi)"));
    EXPECT_EQ(textOf(acceleration()->valueEdit()), shown(3.6f));
    // A new variant starts without it.
    test::ChooseComboItem(header()->variantCombo()->window(), 1);
    test::ProcessPendingMessages();
    EXPECT_EQ(note(), "");
}

class ReturnKeyTest : public DecimalCommaTest {};

TEST_F(ReturnKeyTest, ReturnInAFieldJudgesItAndGoesOnToTheNextField)
{
    const auto given = givenItems();
    const auto numbered = questionItems();
    typeInto(numbered[0]->valueEdit(), "9");
    press(VK_RETURN);
    EXPECT_TRUE(numbered[0]->markButton()->isMarked());
    // One of the four questions is marked, which leaves 3 / 4 = 75%. The score has changed by the
    // time Return has moved the focus on.
    EXPECT_EQ(scoreText(), "75% õige");
    EXPECT_EQ(GetFocus(), numbered[1]->valueEdit()->window()) << "past the mark button to the next field";

    // Return in a field that was not changed judges nothing and goes on.
    press(VK_RETURN);
    EXPECT_FALSE(numbered[1]->markButton()->isMarked());
    EXPECT_EQ(GetFocus(), numbered[2]->valueEdit()->window());
    press(VK_RETURN);
    // The row of W has two stops for Return, its value and then its power. The mark buttons are
    // passed over, unlike with Tab, which stops at them.
    EXPECT_EQ(GetFocus(), numbered[2]->exponentEdit()->window()) << "the power of ten is a field of its own";
    press(VK_RETURN);
    EXPECT_EQ(GetFocus(), numbered[3]->valueEdit()->window());
    press(VK_RETURN);
    EXPECT_EQ(GetFocus(), computeButton()) << "after the last field Arvuta, not a given quantity";
    EXPECT_NE(GetFocus(), given[0]->valueEdit()->window());
}

TEST_F(ReturnKeyTest, ReturnAfterAWrongAnswerLowersTheScoreAgain)
{
    QuestionItem* force = questionItems()[1];
    typeInto(force->valueEdit(), "99,5");
    press(VK_RETURN);
    // W is computed from F, yet a wrong F marks its own row and no other. If W were marked along
    // with it, the score here would already be 50%.
    EXPECT_EQ(scoreText(), "75% õige");
    typeInto(questionItems()[0]->valueEdit(), "1");
    press(VK_RETURN);
    EXPECT_EQ(scoreText(), "50% õige");
}

TEST_F(ReturnKeyTest, AnUnreadableTextKeepsTheFocusForMending)
{
    EditElement* field = questionItems()[0]->valueEdit();
    typeInto(field, "kolm");
    press(VK_RETURN);
    EXPECT_EQ(GetFocus(), field->window());
    // "kolm" does not stay in the field: the student goes on from the computed text, and the note
    // is where the rejected text can still be read.
    EXPECT_EQ(textOf(field), shown(3.6f));
    EXPECT_EQ(note(), unreadableNote("kolm"));
}

TEST_F(ReturnKeyTest, ReturnElsewhereDoesWhatArvutaDoes)
{
    const struct {
        const char* name;
        HWND from;
    } cases[] = {
        {"mark button", questionItems()[0]->markButton()->window()},
        {"variant chooser", header()->variantCombo()->window()},
        {"Arvuta", computeButton()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus is set anew for each case, since the case before has left it on Arvuta. The
        // last case starts there and has to stay there.
        focus(c.from);
        press(VK_RETURN);
        EXPECT_EQ(GetFocus(), computeButton());
        EXPECT_EQ(window().variantTable()->currentVariant(), 1) << "IDOK reaches no element";
    }
    // No answer was typed, so pressing Return three times must not have marked anything: all four
    // questions still count as right.
    EXPECT_EQ(scoreText(), "100% õige");
}

class LongListTest : public QuestionViewUseTest {
protected:
    void SetUp() override
    {
        QuestionViewUseTest::SetUp();
        openSeriesText(longSeries(40));
        ASSERT_EQ(questionItems().size(), 40u);
    }

    // How many rows are wholly in sight at the top of the list.
    int wholeRowsAtTop() { return lastWholeRow() - position() + 1; }

    // The last row whose whole rectangle is inside the list.
    int lastWholeRow()
    {
        const auto items = questionItems();
        // If no row fits whole, the result is -1 and wholeRowsAtTop() comes to 0 or less. Tests
        // that need a real page check for that first.
        int last = -1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A row cut by the lower edge is not hidden, so the flag alone would count one row too
            // many. The rows scrolled out above and below are left out by the flag.
            if (!items[i]->isHidden() && items[i]->rect().bottom <= questions()->rect().bottom) {
                last = static_cast<int>(i);
            }
        }
        return last;
    }
};

TEST_F(LongListTest, TheWheelScrollsThreeQuestionsANotch)
{
    ASSERT_EQ(position(), 0);
    const struct {
        // Each step goes on from where the last one ended. A notch of 120 is three rows, so -60 is
        // one and a half: from 6 the list moves to 7 and keeps the half, and the next -60 brings
        // it to 9. Were the half dropped, it would stop at 8.
        int distance;
        int position;
    } steps[] = {
        {-120, 3}, {-240, 9},
        {120, 6},  {-60, 7},
        {-60, 9},                                       // half notches add up
        {1200, 0}, {-120 * 20, 40 - wholeRowsAtTop()},  // kept within the last full page
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.distance);
        wheel(s.distance);
        EXPECT_EQ(position(), s.position);
        // The number kept by the scroll bar and the place of the rows are checked separately, for
        // the position could change without the rows being moved.
        EXPECT_EQ(questionItems()[static_cast<std::size_t>(s.position)]->rect().top, questions()->rect().top);
    }
}

TEST_F(LongListTest, PageKeysInAFieldScrollByPagesAndTheKeyboardStaysInTheList)
{
    const auto items = questionItems();
    // A page is what is in sight: the first row not wholly shown comes to the top.
    const int page = wholeRowsAtTop();
    ASSERT_GT(page, 3);
    focus(items[2]->valueEdit()->window());
    press(VK_NEXT);
    EXPECT_EQ(position(), page);
    EXPECT_EQ(GetFocus(), items[static_cast<std::size_t>(page)]->valueEdit()->window())
        << "the row typed in went out of sight";
    // The second page goes no further than the last full page.
    const int last = 40 - page;
    // The second Page Down has to be cut short for the next check to mean anything. 40 - page is
    // below 2 * page once at least 14 rows fit; with 14 the list stops at 26 instead of 28.
    ASSERT_LT(last, 2 * page);
    focus(items[static_cast<std::size_t>(page + 2)]->valueEdit()->window());
    press(VK_NEXT);
    EXPECT_EQ(position(), last);
    EXPECT_EQ(GetFocus(), items[static_cast<std::size_t>(last)]->valueEdit()->window());
    press(VK_PRIOR);
    // If 14 rows fit, the list goes from 26 back to 12 and rows 12 to 25 are whole. Row 26 is then
    // the one cut by the lower edge, and being partly in sight is enough for it to keep the focus.
    EXPECT_EQ(position(), last - page);
    EXPECT_EQ(GetFocus(), items[static_cast<std::size_t>(last)]->valueEdit()->window())
        << "still shown: the focus stays";
}

TEST_F(LongListTest, TabIntoARowBelowTheViewBringsItIntoView)
{
    const auto items = questionItems();
    const int last = lastWholeRow();
    ASSERT_GT(last, 5);
    ASSERT_LT(last, 39);
    // The mark button is the last tab stop of a row, so the next Tab leaves the row. The row is
    // wholly in sight, and giving it the focus must not scroll yet.
    focus(items[static_cast<std::size_t>(last)]->markButton()->window());
    ASSERT_EQ(position(), 0);
    press(VK_TAB);
    const QuestionItem* next = items[static_cast<std::size_t>(last + 1)];
    EXPECT_EQ(GetFocus(), next->valueEdit()->window());
    EXPECT_GT(position(), 0);
    EXPECT_LE(next->rect().bottom, questions()->rect().bottom) << "the whole row is in sight";
    EXPECT_EQ(lastWholeRow(), last + 1) << "scrolled no more than needed";

    // Shift+Tab from the top wraps round to the scroll bar, then into the row
    // below the view, which comes into sight as well.
    focus(header()->variantCombo()->window());
    press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), questions()->scrollBar()->window());
    const int before = position();
    press(VK_TAB, true);
    // Read after the scrolling, so this is the row that has just come into sight. It is entered
    // from below, which is why the focus lands on its mark button and not on its value field.
    const int row = lastWholeRow();
    EXPECT_GT(position(), before);
    EXPECT_EQ(GetFocus(), items[static_cast<std::size_t>(row)]->markButton()->window());
}

// The rows above the view are hidden, so no tab stops: Shift+Tab from the top
// row still goes into the row above, which comes into sight.
TEST_F(LongListTest, ShiftTabFromTheTopRowGoesIntoTheRowAbove)
{
    const auto items = questionItems();
    const struct {
        int top;
        bool fromMark;  // else from the value field, the row's first stop
        int position;
        // The handles are taken before any scrolling. They stay good because a row out of sight is
        // hidden, not destroyed.
        HWND focused;
    } cases[] = {
        {10, false, 9, items[9]->markButton()->window()},
        {1, false, 0, items[0]->markButton()->window()},
        {10, true, 10, items[10]->valueEdit()->window()},           // within the row: no scrolling
        {0, false, 0, givenItems().back()->valueEdit()->window()},  // the list's top: out to the given values
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        scroll(SB_THUMBPOSITION, c.top);
        ASSERT_EQ(position(), c.top);
        focus(c.fromMark ? items[static_cast<std::size_t>(c.top)]->markButton()->window()
                         : items[static_cast<std::size_t>(c.top)]->valueEdit()->window());
        press(VK_TAB, true);
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(GetFocus(), c.focused);
        EXPECT_EQ(items[static_cast<std::size_t>(c.position)]->rect().top, questions()->rect().top);
    }
    // Forward from the top row stays as it was.
    scroll(SB_THUMBPOSITION, 10);
    focus(items[10]->markButton()->window());
    press(VK_TAB);
    EXPECT_EQ(position(), 10);
    EXPECT_EQ(GetFocus(), items[11]->valueEdit()->window());
}

TEST_F(LongListTest, ReturnIntoARowBelowTheViewBringsItIntoView)
{
    const auto items = questionItems();
    const int last = lastWholeRow();
    focus(items[static_cast<std::size_t>(last)]->valueEdit()->window());
    press(VK_RETURN);
    EXPECT_EQ(GetFocus(), items[static_cast<std::size_t>(last + 1)]->valueEdit()->window());
    // Return follows the same rule as Tab: the list moves just until the new row is whole, here by
    // one row.
    EXPECT_EQ(lastWholeRow(), last + 1);
}

TEST_F(LongListTest, AfterTheAnswersTableOnlyTheRowsInSightAreShown)
{
    // From the middle of the list there are hidden rows both above and below the view, so showing
    // too much would be noticed at either end.
    scroll(SB_THUMBPOSITION, 20);
    std::vector<bool> before;
    for (const QuestionItem* item : questionItems()) {
        before.push_back(item->isHidden());
    }
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    ASSERT_TRUE(window().answersTableShown());
    // The same command opens the table and closes it again.
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    ASSERT_FALSE(window().answersTableShown());
    EXPECT_EQ(position(), 20);
    const auto items = questionItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->isHidden(), before[i]) << i;
        // The flag of the row and the state of its window are compared separately. Showing every
        // control again on closing the table would leave the flags right and still put the hidden
        // rows on the screen.
        EXPECT_EQ(isVisible(items[i]->valueEdit()->window()), !before[i]) << i;
    }
    EXPECT_TRUE(before.back()) << "the last rows are out of sight";
}

TEST_F(QuestionViewUseTest, TheScrollBarIsShownOnlyWhenThereIsSomethingToScrollTo)
{
    const struct {
        std::string series;
        bool shown;
    } cases[] = {
        {longSeries(0), false},
        {longSeries(3), false},
        {longSeries(40), true},
    };
    // The cases run in one window, so the bar has to appear with the last series after being
    // absent for the two before it.
    for (const auto& c : cases) {
        openSeriesText(c.series);
        EXPECT_EQ(isVisible(questions()->scrollBar()->window()), c.shown) << questionItems().size();
    }
    // Made tall enough for all forty, the bar goes, and there is nothing to scroll to.
    resizeClient(640, 1400);
    EXPECT_FALSE(isVisible(questions()->scrollBar()->window()));
    // A scroll message can arrive even though the bar is hidden. It must neither move the list nor
    // bring the bar back.
    scroll(SB_LINEDOWN);
    EXPECT_EQ(position(), 0);
    EXPECT_FALSE(isVisible(questions()->scrollBar()->window()));
}

TEST_F(QuestionViewUseTest, ALongSeriesScrollsToItsLastQuestionAndDrawsNothingOverTheHeader)
{
    // 1,500 rows of 26 pixels would reach past the 16-bit coordinates.
    openSeriesText(longSeries(1500));
    for (const Request& m : messages) {
        ADD_FAILURE() << m.text;
    }
    ASSERT_EQ(questionItems().size(), 1500u);
    const int listTop = questions()->rect().top;
    // The highest position is the one that shows the last full page, so the rows whole in sight
    // are counted now, with the list still at the top. If 14 fit, last is 1486.
    const int last = 1500 - [this] {
        int whole = 0;
        for (const QuestionItem* item : questionItems()) {
            whole += !item->isHidden() && item->rect().bottom <= questions()->rect().bottom;
        }
        return whole;
    }();
    // Row 1260 of 26 pixels lies 32,760 pixels below the first, just short of the 16-bit limit of
    // 32,767, so the view at 1250 spans that limit. After the far end, 700 checks the way back up.
    for (int target : {1250, last, 700}) {
        SCOPED_TRACE(target);
        scroll(SB_THUMBPOSITION, target);
        ASSERT_EQ(position(), target);
        const auto items = questionItems();
        EXPECT_EQ(items[static_cast<std::size_t>(target)]->rect().top, listTop);
        int shownRows = 0;
        for (const QuestionItem* item : items) {
            if (item->isHidden()) {
                EXPECT_FALSE(isVisible(item->valueEdit()->window()));
                continue;
            }
            ++shownRows;
            EXPECT_GE(item->rect().top, listTop);
            EXPECT_LE(item->rect().top, 480) << "at most the one row below the view";
        }
        EXPECT_GT(shownRows, 0);
        // Of the 1,500 rows, those outside the view must stay hidden; without an upper bound the
        // loop would also pass with far too many shown.
        EXPECT_LT(shownRows, 20);
    }
    scroll(SB_BOTTOM);
    EXPECT_EQ(position(), last);
    EXPECT_TRUE(isVisible(questionItems().back()->valueEdit()->window()));
    EXPECT_LE(questionItems().back()->rect().bottom, questions()->rect().bottom)
        << "the last row wholly in sight";
}

TEST_F(QuestionViewUseTest, ASeriesTooLargeForTheControlIdentifiersIsRefusedWithAMessage)
{
    // Each question takes a field and a mark: 16,300 of them need more identifiers than there are.
    openSeriesText(longSeries(16300));
    // 16,300 questions with a field and a mark each need 32,600 identifiers, 90 more than the
    // 32,510 the message allows. The refusal comes as one message, not one for each question.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(isMessageBox(messages[0],
                             "Ruvaskis on nii palju küsimusi, et programm ei suuda neid kõiki näidata: "
                             "vastuseväljade ja märkenuppude kokku võib olla kuni 32510.\n\n"
                             "Seeriat ei avatud. Jagage küsimused mitme seeria vahel.",
                             "Liiga suur ruvask", MB_ICONEXCLAMATION | MB_OK, handle()));
    EXPECT_EQ(window().firstChild(), nullptr) << "nothing of it stays";
    EXPECT_EQ(window().registry().count(), 0);

    // A series that fits loads afterwards as ever.
    messages.clear();
    openSeriesText(longSeries(3));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(questionItems().size(), 3u);
}

TEST_F(QuestionViewUseTest, TheScoreIsAsWideAsTheWidestScoreAtTheFontInForce)
{
    openSeriesText(USE_SERIES);
    const auto widestScore = [this]() {
        auto* probe = new TextLabel();
        window().appendChild(probe);
        probe->setText("100% õige");
        HDC dc = GetDC(handle());
        // The rectangle is far wider than the text, so the width read back is what the text itself
        // needs at the font now in force.
        probe->layout(dc, RECT{0, 0, 2000, 400});
        ReleaseDC(handle(), dc);
        return probe->rect().right - probe->rect().left;
    };
    // The sizes go up and then down, so a width that could only grow would fail at 8.
    for (int points : {12, 16, 8}) {
        SCOPED_TRACE(points);
        fontSize = static_cast<std::int16_t>(points);
        // The heights come to 493, 497 and 489. They have to differ, because a window that keeps
        // its size gets no WM_SIZE and the new font size would not be laid out.
        resizeClient(640, 481 + points);  // any new layout
        const RECT score = header()->scoreLabel()->rect();
        EXPECT_EQ(score.right - score.left, widestScore());
        EXPECT_GE(header()->computeButton()->rect().left, score.right + 12);
    }
}

TEST_F(QuestionViewUseTest, OptionsTakeEffectAtOnce)
{
    openSeriesText(USE_SERIES);
    QuestionItem* force = questionItems()[1];
    typeAnswer(questionItems()[0]->valueEdit(), "3,60");
    const int titleHeight = header()->titleLabel()->rect().bottom - header()->titleLabel()->rect().top;
    chooseOptions("5", "16");
    // The line of m has 0 where that of F has 3, so m follows the number of digits chosen in the
    // options and F keeps its own.
    EXPECT_EQ(textOf(givenItems()[0]->valueEdit()), shown(2.0f, 5)) << "the new digits without a new variant";
    EXPECT_EQ(textOf(force->valueEdit()), shown(19.62f, 3)) << "its line asks for 3";
    EXPECT_EQ(textOf(questionItems()[0]->valueEdit()), "3,60") << "a typed answer keeps its text";
    EXPECT_GT(header()->titleLabel()->rect().bottom - header()->titleLabel()->rect().top, titleHeight)
        << "laid out with the new font without a resize";
}

TEST_F(QuestionViewUseTest, TheWideFieldEndsBeforeItsUnits)
{
    openSeriesText("[Kysimused]\n"
                   "x=0,\\ix\\n =,x,kg,0,-1,#1\n"
                   "w=1,Lai,w,kg,0,-1,x\n"
                   "[Andmed]\n2\n");
    for (QuestionItem* item : {givenItems()[0], questionItems()[0]}) {
        SCOPED_TRACE(item->number());
        const RECT field = item->valueEdit()->rect();
        const RECT units = item->unitsLabel()->rect();
        EXPECT_LT(field.right, units.left);
        // The real edit control is measured too, since its window could reach past the rectangle
        // that the layout gave the field.
        EXPECT_LE(clientRectOf(item->valueEdit()->window()).right, field.right);
        EXPECT_GT(field.right - field.left, 56) << "still wider than a plain field";
    }
}

TEST_F(QuestionViewUseTest, NoControlIsShownBeforeItIsLaidOut)
{
    // The faulty formula's message comes while the new controls exist.
    int checked = 0;
    int visible = 0;
    // Called for each modal window: first for the open dialog, which gets the path of the series,
    // then for the message about the formula. While that message is up, the registry is searched
    // for controls already visible.
    answer = [&](const Request& request) {
        Reply reply;
        if (request.kind == test::ModalKind::OpenFile) {
            reply.path = (directory / "series.rvk").string();
            return reply;
        }
        test::ProcessPendingMessages();  // paints and all
        const ElementRegistry& registry = window().registry();
        for (int i = 0; i < registry.count(); ++i) {
            Element* e = registry.inOrder(i);
            // The cast below relies on each kind in this range being a ControlElement. A new kind
            // of control placed outside the range would not be looked at.
            if (e != nullptr && e->kind() >= KIND_EDIT && e->kind() <= KIND_SCROLL_BAR) {
                ++checked;
                visible += isVisible(static_cast<ControlElement*>(e)->window());
            }
        }
        return reply;
    };
    // The formula "m*+" lacks an operand, which brings up the message. The m before it is sound,
    // so there are controls to look at by then.
    writeSeries("series.rvk", "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\nF=1,Jõud,F,N,0,3,m*+\n[Andmed]\n2\n");
    SendMessage(handle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
    test::ProcessPendingMessages();
    EXPECT_GT(checked, 0) << "the message came while the controls existed";
    EXPECT_EQ(visible, 0);
}

}  // namespace
}  // namespace questions_test
