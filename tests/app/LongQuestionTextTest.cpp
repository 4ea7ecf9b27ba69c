// A numbered question longer than the old 255 bytes shows whole in the
// question view, its end included.
#include "questions/QuestionViewFixture.h"

#include <string>

namespace questions_test {
namespace {

class LongQuestionTextTest : public SeriesTest {};

TEST_F(LongQuestionTextTest, ALongQuestionShowsWhole)
{
    std::string text;
    for (int i = 0; text.size() < 400; ++i)
        text += "Kivi kukub " + std::to_string(i) + ". korruselt ja ";
    text += "kui kaua see kestab?";
    openSeriesText("[Ruvask]\nRuvaskNimi=Pikk\n[Kysimused]\nt=1," + text + ",t,s,0,3,#1\n[Andmed]\n2\n");
    ASSERT_EQ(questionItems().size(), 1u) << (messages.empty() ? "" : messages[0].text);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text);
    EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. " + text) << "the end of the question is there";
}

}  // namespace
}  // namespace questions_test
