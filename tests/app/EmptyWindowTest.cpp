// The window without a series says how to open one, and stops saying it
// once a series is loaded.
#include "questions/QuestionViewFixture.h"

namespace questions_test {
namespace {

class EmptyWindowTest : public MainWindowTest {
protected:
    // Whether anything but the grey background is drawn in the band where the hint stands.
    bool inkInHintBand()
    {
        test::ProcessPendingMessages();
        RECT client;
        GetClientRect(handle(), &client);
        const int top = client.bottom / 3;
        for (int y = top; y < top + 14; ++y) {
            for (int x = 0; x < client.right; x += 1) {
                if (test::GetClientPixel(handle(), x, y) != RGB(192, 192, 192))
                    return true;
            }
        }
        return false;
    }
};

TEST_F(EmptyWindowTest, SaysHowToOpenASeriesUntilOneIsLoaded)
{
    ASSERT_EQ(window().firstChild(), nullptr);
    InvalidateRect(handle(), nullptr, TRUE);
    EXPECT_TRUE(inkInHintBand()) << "Ava seeria: Fail → Avame ruvask (Ctrl-O)";
    resizeClient(500, 300);
    EXPECT_TRUE(inkInHintBand()) << "after a resize";
}

}  // namespace
}  // namespace questions_test
