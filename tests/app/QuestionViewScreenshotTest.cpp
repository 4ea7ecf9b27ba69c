// Pictures of the question view for looking at it: set TARMELIK_SCREENSHOT_DIR
// and run under a real display (xvfb-run with QT_QPA_PLATFORM=xcb) or offscreen.
#include "elements/ComboBoxElement.h"
#include "questions/QuestionViewFixture.h"

#include <cstdlib>

namespace questions_test {
namespace {

class QuestionViewScreenshot : public SeriesTest, public testing::WithParamInterface<const char*> {
protected:
    void save(const std::string& name)
    {
        test::ProcessPendingMessages();
        const std::string path = std::string(std::getenv("TARMELIK_SCREENSHOT_DIR")) + "/" + name + ".png";
        EXPECT_TRUE(test::SaveWindowImage(handle(), path)) << path;
    }
};

TEST_P(QuestionViewScreenshot, AfterLoadingAChoiceAndAWrongAnswer)
{
    if (!std::getenv("TARMELIK_SCREENSHOT_DIR")) {
        GTEST_SKIP() << "set TARMELIK_SCREENSHOT_DIR to write the pictures";
    }
    resizeClient(800, 560);
    openSeries(examplePath(GetParam()));
    ASSERT_TRUE(messages.empty());
    const std::string stem = std::string(GetParam()).substr(0, std::string(GetParam()).find('.'));
    save(stem + "-1-loaded");

    test::ChooseComboItem(header()->variantCombo()->window(), 1);
    save(stem + "-2-variant2");

    QuestionItem* first = questionItems().front();
    typeAnswer(first->valueEdit(), "1234");
    save(stem + "-3-wrong");

    scroll(SB_LINEDOWN);
    scroll(SB_LINEDOWN);
    scroll(SB_LINEDOWN);
    save(stem + "-4-scrolled");
}

INSTANTIATE_TEST_SUITE_P(Examples, QuestionViewScreenshot,
                         testing::Values("mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"));

}  // namespace
}  // namespace questions_test
