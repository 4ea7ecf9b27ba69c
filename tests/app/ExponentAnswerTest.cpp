// Answers with a power of ten, typed into the real main window: the value
// field and the raised exponent field are judged together when either is left.
#include "elements/MarkButton.h"
#include "questions/QuestionViewFixture.h"

namespace questions_test {
namespace {

// m is given with an exponent field (scientific), F = m · 1500 is asked in the
// scientific form and E = F · 4 in the engineering form. Variant 1: m = 2,
// F = 3000 shown "3.00"·10^3, E = 12000 shown "12.0"·10^3.
constexpr const char* EXPONENT_SERIES = "[Ruvask]\nRuvaskNimi=Astmed\n"
                                        "[Kysimused]\n"
                                        "m=0,Mass,m,kg,1,3,#1\n"
                                        "F=1,Jõud,F,N,1,3,m*1500\n"
                                        "E=2,Energia,E,J,3,3,F*4\n"
                                        "[Andmed]\n2\n";

class ExponentAnswerTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        openSeriesText(EXPONENT_SERIES);
        ASSERT_EQ(givenItems().size(), 1u);
        ASSERT_EQ(questionItems().size(), 2u);
        ASSERT_NE(force()->exponentEdit(), nullptr);
        ASSERT_NE(energy()->exponentEdit(), nullptr);
        ASSERT_NE(mass()->exponentEdit(), nullptr);
    }

    QuestionItem* mass() { return givenItems()[0]; }
    QuestionItem* force() { return questionItems()[0]; }
    QuestionItem* energy() { return questionItems()[1]; }

    // As a user does it: into the value field, on into the exponent field, then out to "Arvuta".
    void typeBoth(QuestionItem* item, const char* value, const char* exponent)
    {
        SetFocus(item->valueEdit()->window());
        test::ProcessPendingMessages();
        test::TypeText(item->valueEdit()->window(), value);
        SetFocus(item->exponentEdit()->window());
        test::ProcessPendingMessages();
        test::TypeText(item->exponentEdit()->window(), exponent);
        SetFocus(header()->computeButton()->window());
        test::ProcessPendingMessages();
    }

    static std::string shownPair(QuestionItem* item)
    {
        return textOf(item->valueEdit()) + " e " + textOf(item->exponentEdit());
    }
};

TEST_F(ExponentAnswerTest, ComputedAnswersFillBothFields)
{
    EXPECT_EQ(shownPair(mass()), "2.00 e 0");
    EXPECT_EQ(shownPair(force()), "3.00 e 3");
    EXPECT_EQ(shownPair(energy()), "12.0 e 3");
}

TEST_F(ExponentAnswerTest, ValueAndExponentAreJudgedTogether)
{
    const struct {
        const char* value;
        const char* exponent;
        bool wrong;
        const char* why;
    } cases[] = {
        {"3.1", "3", false, "3100 is 3.3 % off"},
        {"3.1", "2", true, "310: the right digits at the wrong power"},
        {"31", "2", false, "3100 written another way"},
        {"0.29", "4", false, "2900"},
        {"3.1", "", true, "an empty exponent field is no power: 3.1"},
        {"3.1", "-3", true, "0.0031"},
        {"3100", "0", false, "the power 0"},
        {"31e-1", "3", false, "the value's own e and the field's power both apply: 3100"},
        {"3.1e1", "3", true, "31000"},
        {"3.1e2", "1", false, "3100 again"},
        {"-3.1", "3", true, "the sign"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " e " + c.exponent + ": " + c.why);
        typeBoth(force(), c.value, c.exponent);
        EXPECT_EQ(force()->markButton()->isMarked(), c.wrong);
        EXPECT_EQ(scoreText(), c.wrong ? "50% õige" : "100% õige");
        EXPECT_EQ(shownPair(force()), std::string(c.value) + " e " + c.exponent) << "the typed texts stay";
    }
}

TEST_F(ExponentAnswerTest, ChangingOnlyTheExponentJudgesAgain)
{
    typeBoth(force(), "3.1", "3");
    ASSERT_FALSE(force()->markButton()->isMarked());

    // Only the exponent field is entered and left.
    typeAnswer(force()->exponentEdit(), "4");
    EXPECT_TRUE(force()->markButton()->isMarked()) << "31000 against 3000";
    EXPECT_EQ(scoreText(), "50% õige");
    EXPECT_EQ(shownPair(energy()), "124 e 3") << "E follows the typed 31000";

    typeAnswer(force()->exponentEdit(), "3");
    EXPECT_FALSE(force()->markButton()->isMarked());
    EXPECT_EQ(shownPair(energy()), "12.4 e 3") << "E follows the typed 3100";

    // Only the value field: the exponent already in the field still counts.
    typeAnswer(force()->valueEdit(), "2.9");
    EXPECT_FALSE(force()->markButton()->isMarked()) << "2900, not 2.9";
    EXPECT_EQ(shownPair(energy()), "11.6 e 3");
}

// The power field starts with the power the program wrote; a student who
// writes the power into the value means that one alone.
TEST_F(ExponentAnswerTest, APowerInTheValueReplacesTheShownPower)
{
    const struct {
        const char* typed;
        bool wrong;
    } cases[] = {
        {"3,1e3", false},   {"3.1E3", false},    {"3,1 e 3", false}, {"3·10^3", false},
        {"3×10³", false},   {"3,1*10^3", false}, {"3x10^3", false},  {"10^3", true},
        {"3,1·10^2", true}, {"-3·10^3", true},   {"3e−3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SendMessage(handle(), UM_SELECTVARIANT, 1, 0);
        test::ProcessPendingMessages();
        ASSERT_EQ(shownPair(force()), "3.00 e 3");
        typeAnswer(force()->valueEdit(), c.typed);
        EXPECT_EQ(force()->markButton()->isMarked(), c.wrong);
        EXPECT_EQ(shownPair(force()), std::string(c.typed) + " e ") << "the shown power is taken away";
        EXPECT_EQ(textOf(header()->noteLabel()), "");
    }
}

TEST_F(ExponentAnswerTest, APowerTypedInBothFieldsCountsTwiceAndTheNoteSaysSo)
{
    typeBoth(force(), "31e-1", "3");
    EXPECT_FALSE(force()->markButton()->isMarked()) << "3.1 · 10^3";
    EXPECT_EQ(shownPair(force()), "31e-1 e 3");
    EXPECT_EQ(textOf(header()->noteLabel()), "Arvestatakse mõlemat kümne astet: 31e-1 · 10^3");

    // Once the student has typed a power, a new value keeps it.
    typeAnswer(force()->valueEdit(), "3e1");
    EXPECT_TRUE(force()->markButton()->isMarked()) << "30 · 10^3";
    EXPECT_EQ(shownPair(force()), "3e1 e 3");

    // A new variant writes the power anew, and it is the program's again.
    SendMessage(handle(), UM_SELECTVARIANT, 1, 0);
    test::ProcessPendingMessages();
    EXPECT_EQ(textOf(header()->noteLabel()), "");
    typeAnswer(force()->valueEdit(), "3e3");
    EXPECT_FALSE(force()->markButton()->isMarked());
    EXPECT_EQ(shownPair(force()), "3e3 e ");
}

TEST_F(ExponentAnswerTest, EngineeringFieldsAreJudgedTheSameWay)
{
    typeBoth(energy(), "12.5", "3");
    EXPECT_FALSE(energy()->markButton()->isMarked()) << "12500 is 4.2 % off 12000";
    typeBoth(energy(), "12.5", "6");
    EXPECT_TRUE(energy()->markButton()->isMarked());
    typeBoth(energy(), "0.0125", "6");
    EXPECT_FALSE(energy()->markButton()->isMarked()) << "12500 again";
}

TEST_F(ExponentAnswerTest, TheExponentOfAGivenQuantityFeedsTheLaterLines)
{
    // The mass's exponent field alone: m = 2.00 · 10^1 = 20.
    typeAnswer(mass()->exponentEdit(), "1");
    EXPECT_EQ(shownPair(force()), "3.00 e 4") << "F = 20 · 1500";
    EXPECT_EQ(shownPair(energy()), "120 e 3") << "E = 30000 · 4";
    EXPECT_FALSE(force()->markButton()->isMarked()) << "unanswered questions are not judged";

    typeAnswer(mass()->valueEdit(), "5");
    EXPECT_EQ(shownPair(force()), "7.50 e 4") << "m = 5 · 10^1 = 50";
    EXPECT_EQ(shownPair(energy()), "300 e 3");
}

}  // namespace
}  // namespace questions_test
