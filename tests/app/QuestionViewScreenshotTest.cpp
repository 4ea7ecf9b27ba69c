// The question view as the user sees it, checked by what the pictures must
// show: the grey background, ink in the title, the sunken fields' yellow
// edge, the red tick of a wrong answer and its going when scrolled away.
// Set TARMELIK_SCREENSHOT_DIR to write the pictures too, for looking at them
// (under a real display with xvfb-run and QT_QPA_PLATFORM=xcb, or offscreen).
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "questions/QuestionViewFixture.h"

#include <cstdlib>

namespace questions_test {
namespace {

constexpr COLORREF GREY = RGB(192, 192, 192);
constexpr COLORREF YELLOW = RGB(255, 255, 0);
constexpr COLORREF TICK_RED = RGB(150, 0, 0);

class QuestionViewScreenshot : public SeriesTest, public testing::WithParamInterface<const char*> {
protected:
    void save(const std::string& name)
    {
        test::ProcessPendingMessages();
        const char* directory = std::getenv("TARMELIK_SCREENSHOT_DIR");
        if (directory == nullptr)
            return;
        const std::string path = std::string(directory) + "/" + name + ".png";
        EXPECT_TRUE(test::SaveWindowImage(handle(), path)) << path;
    }

    COLORREF pixel(int x, int y) { return test::GetClientPixel(handle(), x, y); }

    // Whether any pixel of the rectangle, looked at every step pixels, has the colour
    // (or, with other, any colour but it).
    bool anyPixel(const RECT& r, COLORREF colour, bool other = false, int step = 2)
    {
        for (int y = r.top; y < r.bottom; y += step) {
            for (int x = r.left; x < r.right; x += step) {
                if ((pixel(x, y) == colour) != other)
                    return true;
            }
        }
        return false;
    }

    // The cell of the mark button's image: the button's window stands at its rectangle.
    static RECT markCell(QuestionItem* item)
    {
        const RECT r = item->markButton()->rect();
        return RECT{r.left, r.top, static_cast<std::int16_t>(r.left + 20),
                    static_cast<std::int16_t>(r.top + 20)};
    }
};

TEST_P(QuestionViewScreenshot, AfterLoadingAChoiceAndAWrongAnswer)
{
    resizeClient(800, 560);
    openSeries(examplePath(GetParam()));
    ASSERT_TRUE(messages.empty());
    const std::string stem = std::string(GetParam()).substr(0, std::string(GetParam()).find('.'));
    save(stem + "-1-loaded");
    EXPECT_EQ(pixel(1, 558), GREY) << "the background";
    EXPECT_EQ(pixel(798, 1), GREY);
    RECT title = header()->titleLabel()->rect();
    title.top = static_cast<std::int16_t>((title.top + title.bottom) / 2);  // a row through the middle
    title.bottom = static_cast<std::int16_t>(title.top + 1);
    EXPECT_TRUE(anyPixel(title, GREY, true, 1)) << "the title has ink";
    QuestionItem* first = questionItems().front();
    const RECT edit = first->valueEdit()->rect();
    EXPECT_EQ(pixel(edit.right - 1, edit.top + 3), YELLOW) << "the field's lit right edge";
    EXPECT_EQ(pixel(edit.left + 3, edit.bottom - 1), YELLOW) << "and its lit bottom edge";
    const RECT mark = markCell(first);
    EXPECT_FALSE(anyPixel(mark, TICK_RED)) << "no answer yet, no tick";

    test::ChooseComboItem(header()->variantCombo()->window(), 1);
    save(stem + "-2-variant2");
    EXPECT_EQ(windowText(header()->variantCombo()->window()), "2");
    EXPECT_FALSE(anyPixel(mark, TICK_RED));

    typeAnswer(first->valueEdit(), "1234");
    save(stem + "-3-wrong");
    ASSERT_TRUE(first->markButton()->isMarked());
    EXPECT_TRUE(anyPixel(mark, TICK_RED)) << "the wrong answer's tick";

    // A short window, so that there is something to scroll to.
    resizeClient(800, 320);
    scroll(SB_LINEDOWN);
    scroll(SB_LINEDOWN);
    scroll(SB_LINEDOWN);
    save(stem + "-4-scrolled");
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(anyPixel(mark, TICK_RED)) << "the tick went with its question";
}

INSTANTIATE_TEST_SUITE_P(Examples, QuestionViewScreenshot,
                         testing::Values("mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"));

}  // namespace
}  // namespace questions_test
