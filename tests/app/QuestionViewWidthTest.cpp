// Large texts in a narrow window: the question view is never cut at the
// window's edge. Where it is wider than the window, the window's horizontal
// bar scrolls it, and every text is drawn as wide as it measures and comes
// whole into sight at one end or the other.
#include "elements/ScrollBarElement.h"
#include "questions/QuestionViewFixture.h"

namespace questions_test {
namespace {

class QuestionViewWidthTest : public SeriesTest {
protected:
    // Valikud with this font size, the window this wide, and the series open.
    void show(const char* series, const char* size, int width)
    {
        const auto saved = answer;
        chooseOptions("3", size);
        answer = saved;
        resizeClient(width, 480);
        openSeries(examplePath(series));
    }

    int sidewaysRoom()
    {
        int minimum = 0, maximum = 0;
        GetScrollRange(handle(), SB_HORZ, &minimum, &maximum);
        return maximum - minimum;
    }

    void scrollSideways(WORD code)
    {
        SendMessage(handle(), WM_HSCROLL, code, 0);
        test::ProcessPendingMessages();
    }

    std::vector<const TextLabel*> labels()
    {
        std::vector<const TextLabel*> all;
        for (QuestionItem* item : givenItems())
            all.insert(all.end(), {item->textLabel(), item->unitsLabel(), item->tenLabel()});
        for (QuestionItem* item : questionItems())
            all.insert(all.end(), {item->textLabel(), item->unitsLabel(), item->tenLabel()});
        std::erase_if(all, [](const TextLabel* l) { return l == nullptr || l->isHidden(); });
        return all;
    }
};

TEST_F(QuestionViewWidthTest, NothingIsCutAtAnySizeAndWidth)
{
    const struct {
        const char* series;
        const char* size;
        int width;
        bool scrolls;
    } cases[] = {
        {"gaasid.rvk", "24", 640, true},    {"gaasid.rvk", "24", 768, true},
        {"mehaanika.rvk", "24", 640, true}, {"gaasid.rvk", "12", 640, false},
        {"optika.rvk", "12", 800, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + c.size + " pt " + std::to_string(c.width));
        show(c.series, c.size, c.width);
        ASSERT_FALSE(labels().empty());
        EXPECT_EQ(sidewaysRoom() > 0, c.scrolls);
        RECT client;
        GetClientRect(handle(), &client);
        for (const TextLabel* label : labels())
            EXPECT_EQ(label->cutWidth(), 0) << "drawn narrower than it measures";
        const int barWidth =
            questions()->scrollBar() && !questions()->scrollBar()->isHidden()
                ? questions()->scrollBar()->rect().right - questions()->scrollBar()->rect().left
                : 0;
        // At the left end every text begins in sight; at the right end every one ends in it.
        scrollSideways(SB_TOP);
        for (const TextLabel* label : labels())
            EXPECT_GE(label->rect().left, 0);
        scrollSideways(SB_BOTTOM);
        for (const TextLabel* label : labels()) {
            EXPECT_LE(label->rect().right, client.right);
            EXPECT_EQ(label->cutWidth(), 0);
        }
        if (c.scrolls) {
            const RECT& bar = questions()->scrollBar()->rect();
            EXPECT_EQ(bar.right, client.right) << "the list's bar stays at the window's edge";
            EXPECT_GT(barWidth, 0);
        }
        scrollSideways(SB_TOP);
    }
}

// The table's bars are its own: closing it gives the view its sideways bar back.
TEST_F(QuestionViewWidthTest, TheAnswersTableLeavesTheSidewaysBar)
{
    show("gaasid.rvk", "24", 640);
    ASSERT_GT(sidewaysRoom(), 0);
    scrollSideways(SB_BOTTOM);
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    test::ProcessPendingMessages();
    EXPECT_GT(sidewaysRoom(), 0);
    EXPECT_EQ(GetScrollPos(handle(), SB_HORZ), 0);
    for (QuestionItem* item : givenItems())
        EXPECT_GE(item->textLabel()->rect().left, 0);
}

}  // namespace
}  // namespace questions_test
