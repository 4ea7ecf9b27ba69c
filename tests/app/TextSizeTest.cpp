// The font size setting reaches the texts the window system draws for the
// program too: menus, dialogs and boxes grow with it, from start-up on.
#include "platform/TextScale.h"
#include "questions/QuestionViewFixture.h"

namespace questions_test {
namespace {

class TextSizeTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        SetTextScale(100);
    }
};

TEST_F(TextSizeTest, ValikudSetsTheScale)
{
    for (auto [size, percent] : {std::pair{"24", 200}, {"8", 67}, {"12", 100}}) {
        chooseOptions("3", size);
        EXPECT_EQ(GetTextScale(), percent) << size;
    }
}

TEST_F(TextSizeTest, StartUpTakesTheSavedSize)
{
    finish();
    writeFile("tarmelik.INI", "[RUVASK]\nKirjaSuurus=24\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(GetTextScale(), 200);
}

}  // namespace
}  // namespace questions_test
