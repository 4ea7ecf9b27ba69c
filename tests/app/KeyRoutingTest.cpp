// Keys and scroll messages that reach the main window go on to the question
// list, and to the answers table instead while it is shown: a probe among the
// list's children sees what the list was given.
#include "questions/QuestionViewFixture.h"

#include <vector>

namespace questions_test {
namespace {

// Notes the key and scroll messages in the order they arrive and answers each as not handled, so
// it claims nothing for itself. Other messages passing through the tree are left out, which lets a
// test compare the whole vector.
class ProbeChild : public Element {
public:
    explicit ProbeChild(std::vector<UINT>& received) : Element(KIND_FORMULA), received_(received) {}
    std::uint16_t handleMessage(UINT message, WPARAM, LPARAM) override
    {
        if (message == WM_KEYDOWN || message == WM_HSCROLL || message == WM_VSCROLL)
            received_.push_back(message);
        return MESSAGE_NOT_HANDLED;
    }

private:
    // Refers to a vector of the fixture, which must live as long as the probe can still receive
    // messages.
    std::vector<UINT>& received_;
};

constexpr const char* MASS_SERIES = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n"
                                    "a=1,Esimene,a,,0,0,m*2\nb=2,Teine,b,,0,0,m*3\n"
                                    "[Andmed]\n1\n2\n";

class KeyRoutingTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        openSeriesText(MASS_SERIES);
        ASSERT_NE(questions(), nullptr);
        // Without a series there is no question list, so the probes can go in only after the
        // series is open.
        questions()->appendChild(new ProbeChild(inList));
        given()->appendChild(new ProbeChild(inGiven));
    }

    void send(UINT message, WPARAM wParam)
    {
        SendMessage(handle(), message, wParam, 0);
        test::ProcessPendingMessages();
    }

    std::vector<UINT> inList;
    std::vector<UINT> inGiven;
};

TEST_F(KeyRoutingTest, KeysAndScrollingGoToTheQuestionList)
{
    send(WM_KEYDOWN, VK_DOWN);
    send(WM_KEYDOWN, VK_NEXT);
    send(WM_HSCROLL, SB_LINEDOWN);
    send(WM_VSCROLL, SB_ENDSCROLL);
    // Of the four messages sent, VK_DOWN and WM_HSCROLL come through; VK_NEXT and WM_VSCROLL stay
    // with the list.
    EXPECT_EQ(inList, (std::vector<UINT>{WM_KEYDOWN, WM_HSCROLL}))
        << "the list broadcasts all but its own scrolling and paging to its children";
    EXPECT_TRUE(inGiven.empty()) << "only the question list is given them";
}

TEST_F(KeyRoutingTest, WhileTheAnswersTableIsShownTheListGetsNothing)
{
    // The command is a toggle: sent again below, it closes the table.
    send(WM_COMMAND, CMD_ANSWERS_TABLE);
    ASSERT_TRUE(window().answersTableShown());
    send(WM_KEYDOWN, VK_NEXT);
    send(WM_HSCROLL, SB_LINEDOWN);
    EXPECT_TRUE(inList.empty());

    send(WM_COMMAND, CMD_ANSWERS_TABLE);
    ASSERT_FALSE(window().answersTableShown());
    send(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(inList, std::vector<UINT>{WM_KEYDOWN}) << "closed again: back to the list";
}

}  // namespace
}  // namespace questions_test
