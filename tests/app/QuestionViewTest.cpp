// The typical event end to end in the real main window: an answer typed
// and left is judged, marked and counted, and the later lines follow it.
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "elements/ScrollBarElement.h"
#include "questions/QuestionViewFixture.h"

namespace questions_test {
namespace {

constexpr const char* WORK_SERIES = "[Ruvask]\nRuvaskNimi=Töö ja võimsus\n"
                                    "[Kysimused]\n"
                                    "m=0,Mass,m,kg,0,0,#1\n"
                                    "F=1,Raskusjõud,F,N,0,3,m*9.81\n"
                                    "E=2,Töö,E,J,0,3,F*2\n"
                                    "P=3,Võimsus,P,W,0,3,E/4\n"
                                    "[Andmed]\n2\n3\n";

class QuestionViewTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        openSeriesText(WORK_SERIES);
        ASSERT_EQ(questionItems().size(), 3u);
    }

    EditElement* mass() { return givenItems()[0]->valueEdit(); }
    QuestionItem* force() { return questionItems()[0]; }
    QuestionItem* work() { return questionItems()[1]; }
    QuestionItem* power() { return questionItems()[2]; }

    void click(QuestionItem* item)
    {
        test::ClickButton(item->markButton()->window());
        test::ProcessPendingMessages();
    }

    static constexpr float G = 9.81f;
};

TEST_F(QuestionViewTest, Variant1ShowsTheComputedAnswers)
{
    EXPECT_EQ(textOf(mass()), "2.00");
    EXPECT_EQ(textOf(force()->valueEdit()), "19.6");
    EXPECT_EQ(textOf(work()->valueEdit()), "39.2");
    EXPECT_EQ(textOf(power()->valueEdit()), "9.81");
}

TEST_F(QuestionViewTest, AnswersAreJudgedWhenTheFieldIsLeft)
{
    const struct {
        const char* typed;
        bool wrong;
        const char* score;
    } cases[] = {
        {"19.6", false, "100% õige"}, {"21.5", false, "100% õige"},  // within 10 %
        {"22", true, "66% õige"},     {"1.96e1", false, "100% õige"}, {"-19.62", true, "66% õige"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeAnswer(force()->valueEdit(), c.typed);
        EXPECT_EQ(force()->markButton()->isMarked(), c.wrong);
        EXPECT_EQ(scoreText(), c.score);
    }
}

TEST_F(QuestionViewTest, LaterLinesFollowTheTypedValue)
{
    typeAnswer(force()->valueEdit(), "25");
    EXPECT_TRUE(force()->markButton()->isMarked());
    EXPECT_EQ(textOf(force()->valueEdit()), "25") << "the typed text stays as typed";
    EXPECT_EQ(textOf(work()->valueEdit()), "50.0");
    EXPECT_EQ(textOf(power()->valueEdit()), "12.5");
    EXPECT_FALSE(work()->markButton()->isMarked()) << "unanswered questions are not judged";

    // A given quantity is an input too.
    typeAnswer(mass(), "3");
    EXPECT_EQ(textOf(force()->valueEdit()), "25") << "a typed answer that stands is kept";
    EXPECT_TRUE(force()->markButton()->isMarked()) << "and judged against the new computed value";
}

TEST_F(QuestionViewTest, UnreadableAnswerPutsBackTheTextAndChangesNothing)
{
    typeAnswer(force()->valueEdit(), "abc");
    EXPECT_EQ(textOf(force()->valueEdit()), "19.6");
    EXPECT_FALSE(force()->markButton()->isMarked());
    EXPECT_EQ(scoreText(), "100% õige");

    typeAnswer(force()->valueEdit(), "30");
    typeAnswer(force()->valueEdit(), "");
    EXPECT_EQ(textOf(force()->valueEdit()), "30") << "an answer cannot be cleared";
    EXPECT_TRUE(force()->markButton()->isMarked());
    EXPECT_EQ(textOf(work()->valueEdit()), "60.0");
    EXPECT_EQ(scoreText(), "66% õige");
}

TEST_F(QuestionViewTest, ClickingTheMarkChoosesWhichValueStands)
{
    typeAnswer(force()->valueEdit(), "25");
    ASSERT_TRUE(force()->markButton()->isMarked());

    click(force());  // the user says the answer is right after all: the computed value stands
    EXPECT_FALSE(force()->markButton()->isMarked());
    EXPECT_EQ(scoreText(), "100% õige");
    EXPECT_EQ(textOf(force()->valueEdit()), "19.6");
    EXPECT_EQ(textOf(work()->valueEdit()), "39.2");

    click(force());  // and back: the typed value stands again
    EXPECT_TRUE(force()->markButton()->isMarked());
    EXPECT_EQ(scoreText(), "66% õige");
    EXPECT_EQ(textOf(force()->valueEdit()), "25.0");
    EXPECT_EQ(textOf(work()->valueEdit()), "50.0");

    click(power());  // an unanswered question marked by hand
    EXPECT_TRUE(power()->markButton()->isMarked());
    EXPECT_EQ(scoreText(), "33% õige");
    EXPECT_EQ(textOf(power()->valueEdit()), "12.5");
}

TEST_F(QuestionViewTest, ArvutaJudgesTheFieldThatHadTheFocus)
{
    SetFocus(work()->valueEdit()->window());
    test::ProcessPendingMessages();
    test::TypeText(work()->valueEdit()->window(), "100");
    test::ClickButton(header()->computeButton()->window());
    test::ProcessPendingMessages();
    EXPECT_TRUE(work()->markButton()->isMarked());
    EXPECT_EQ(scoreText(), "66% õige");
}

TEST_F(QuestionViewTest, AnotherVariantChangesTheAnswersAndClearsTheMarks)
{
    typeAnswer(force()->valueEdit(), "25");
    click(power());
    ASSERT_EQ(scoreText(), "33% õige");

    test::ChooseComboItem(header()->variantCombo()->window(), 1);
    test::ProcessPendingMessages();
    EXPECT_EQ(windowText(header()->variantCombo()->window()), "2");
    EXPECT_EQ(textOf(mass()), "3.00");
    EXPECT_EQ(textOf(force()->valueEdit()), "29.4");
    EXPECT_EQ(textOf(power()->valueEdit()), "14.7");
    EXPECT_FALSE(force()->markButton()->isMarked());
    EXPECT_FALSE(power()->markButton()->isMarked());
    EXPECT_EQ(scoreText(), "100% õige");
}

TEST_F(QuestionViewTest, ToleranceIsTheSettingAlsoWhenLaterLinesAreJudgedAgain)
{
    tolerancePercent = 5;
    typeAnswer(force()->valueEdit(), "20.7");  // 5.5 % off
    EXPECT_TRUE(force()->markButton()->isMarked());
    typeAnswer(force()->valueEdit(), "20.5");  // 4.5 % off
    EXPECT_FALSE(force()->markButton()->isMarked());

    // The power follows the typed force: 20.5 · 2 / 4 = 10.25.
    typeAnswer(power()->valueEdit(), "10.5");  // 2.4 % off
    ASSERT_FALSE(power()->markButton()->isMarked());
    typeAnswer(power()->valueEdit(), "10.99");  // 7.2 % off
    ASSERT_TRUE(power()->markButton()->isMarked());
    // An earlier line checked again with the same value: the later answer is
    // judged anew, with the setting and not with a fixed 10 %.
    typeAnswer(mass(), "2");
    EXPECT_TRUE(power()->markButton()->isMarked());
}

// Keys pressed as the program's message loop takes them (press).
class QuestionViewKeyboardTest : public QuestionViewTest {
protected:
    static constexpr WORD KEY_SPACE = 32;

    // The tab stops of the question view, in the order their windows were
    // made; every question fits, so the scroll bar is hidden and no stop.
    std::vector<HWND> tabStops()
    {
        return {header()->variantCombo()->window(),
                header()->computeButton()->window(),
                mass()->window(),
                force()->valueEdit()->window(),
                force()->markButton()->window(),
                work()->valueEdit()->window(),
                work()->markButton()->window(),
                power()->valueEdit()->window(),
                power()->markButton()->window()};
    }
};

TEST_F(QuestionViewKeyboardTest, TabAndShiftTabFollowTheTreeAndWrapAround)
{
    ASSERT_TRUE(keyboardNavigation) << "switched on by the load";
    const std::vector<HWND> stops = tabStops();
    SetFocus(stops.front());
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        SCOPED_TRACE(i);
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), stops[i % stops.size()]);
    }
    for (std::size_t i = stops.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        press(VK_TAB, true);
        EXPECT_EQ(GetFocus(), stops[i]);
    }
}

TEST_F(QuestionViewKeyboardTest, TabOutOfATypedFieldJudgesItAndMovesOnToItsMark)
{
    SetFocus(force()->valueEdit()->window());
    test::ProcessPendingMessages();
    test::TypeText(force()->valueEdit()->window(), "25");
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), force()->markButton()->window());
    EXPECT_TRUE(force()->markButton()->isMarked());
    EXPECT_EQ(scoreText(), "66% õige");
    // The work now follows the typed force: 25 · 2.
    EXPECT_EQ(textOf(work()->valueEdit()), "50.0");

    // Space on the focused mark is a click: the computed force stands again.
    press(KEY_SPACE);
    EXPECT_FALSE(force()->markButton()->isMarked());
    EXPECT_EQ(textOf(force()->valueEdit()), "19.6");
    EXPECT_EQ(scoreText(), "100% õige");
}

// Tab passes over the rows scrolled off the top; Shift+Tab from the top row
// goes back into the row above and brings it into view.
TEST_F(QuestionViewKeyboardTest, QuestionsScrolledOffTheTopAreReachedOnlyBackwards)
{
    // Too short for the last question, so that there is a row to scroll.
    resizeClient(640, power()->rect().bottom - 2);
    scroll(SB_LINEDOWN);
    ASSERT_TRUE(force()->isHidden());
    SetFocus(mass()->window());
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), work()->valueEdit()->window());
    press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), force()->markButton()->window());
    EXPECT_FALSE(force()->isHidden());
}

}  // namespace
}  // namespace questions_test
