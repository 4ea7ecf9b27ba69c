// An answer longer than a field shows is judged, kept, told and read again
// whole: a cut would read another number, or take text the student never
// meant as a number.
#include "app/Program.h"
#include "elements/MarkButton.h"
#include "questions/QuestionViewFixture.h"

#include <fstream>
#include <string>

namespace questions_test {
namespace {

// a = 5, x = 2a = 10.
constexpr const char* LONG_ANSWER_SERIES = "[Ruvask]\nRuvaskNimi=Proov\n"
                                           "[Kysimused]\n"
                                           "a=0,Antud,a,m,0,3,#1\n"
                                           "x=1,Esimene,x,m,0,3,2*a\n"
                                           "[Andmed]\n5\n";

// 1.000…0e1 is 10; cut after 63 characters it would be 1.
const std::string TEN_AT_LENGTH = "1." + std::string(66, '0') + "e1";
// A number, then blanks and a letter beyond the 63rd character: no number whole.
const std::string TEN_THEN_LETTER = "10" + std::string(66, ' ') + "x";

class LongAnswerTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        path = writeSeries("sari.rvk", LONG_ANSWER_SERIES);
        openSeries(path);
        test::ProcessPendingMessages();
        ASSERT_EQ(questionItems().size(), 1u);
        messages.clear();
    }

    QuestionItem* x() { return questionItems()[0]; }

    // All the field holds, beyond what the program's own reads take.
    static std::string wholeText(const EditElement* edit)
    {
        char text[512] = "";
        SendMessage(edit->window(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }

    std::string path;
};

TEST_F(LongAnswerTest, ALongAnswerIsJudgedWhole)
{
    ASSERT_GT(TEN_AT_LENGTH.size(), 63u);
    typeAnswer(x()->valueEdit(), TEN_AT_LENGTH.c_str());
    EXPECT_EQ(wholeText(x()->valueEdit()), TEN_AT_LENGTH) << "the field holds it all";
    EXPECT_FALSE(x()->markButton()->isMarked()) << "10 is right; 1 would not be";
    EXPECT_EQ(scoreText(), "100% õige");
    EXPECT_EQ(x()->typedAnswer(), TEN_AT_LENGTH) << "the record keeps what was typed";
}

TEST_F(LongAnswerTest, TextBeyondTheFieldsLengthIsNotDropped)
{
    typeAnswer(x()->valueEdit(), "10");
    ASSERT_FALSE(x()->markButton()->isMarked());
    typeAnswer(x()->valueEdit(), TEN_THEN_LETTER.c_str());
    // Refused as no number, and told with the text as typed; the answer before stands.
    EXPECT_EQ(wholeText(x()->valueEdit()), "10");
    ASSERT_NE(header()->noteLabel(), nullptr);
    EXPECT_EQ(textOf(header()->noteLabel()), unreadableNote(TEN_THEN_LETTER));
    EXPECT_EQ(x()->typedAnswer(), "10");
}

// Entering the field and leaving it again keeps the long answer as it was,
// and a reload types it in again whole.
TEST_F(LongAnswerTest, ALongAnswerStandsAfterAReloadAndARefusal)
{
    typeAnswer(x()->valueEdit(), TEN_AT_LENGTH.c_str());
    ASSERT_FALSE(x()->markButton()->isMarked());
    SendMessage(handle(), WM_COMMAND, CMD_RELOAD, 0);
    test::ProcessPendingMessages();
    ASSERT_EQ(questionItems().size(), 1u);
    EXPECT_FALSE(x()->markButton()->isMarked()) << "typed in again whole: still 10";
    EXPECT_EQ(x()->typedAnswer(), TEN_AT_LENGTH);

    // A refused text brings back the saved one, whole.
    typeAnswer(x()->valueEdit(), "kümme");
    EXPECT_EQ(wholeText(x()->valueEdit()), TEN_AT_LENGTH);
    EXPECT_FALSE(x()->markButton()->isMarked());
    EXPECT_EQ(x()->typedAnswer(), TEN_AT_LENGTH);
}

}  // namespace
}  // namespace questions_test
