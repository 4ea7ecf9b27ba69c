// Pictures of the answers table and its printout for looking at them: set
// TARMELIK_SCREENSHOT_DIR and run under a real display (xvfb-run with
// QT_QPA_PLATFORM=xcb) or offscreen; the PDF goes beside the pictures.
#include "AnswersTableFixture.h"

#include <cstdlib>

namespace table_test {
namespace {

// Drives the real window through the table's states and saves a picture at each stop, checking
// only that every save succeeds. Each test wraps the fixture's answer callback so that a print
// dialog request is answered with a PDF path and other requests go on to the earlier callback. The
// wrapper has to be in place before CMD_PRINT is sent. The first test takes one large table and
// the second repeats the round for four example series.
TEST_F(TableTest, ScreenshotsAndAPrintedPageWhenAsked)
{
    const char* directory = std::getenv("TARMELIK_SCREENSHOT_DIR");
    if (!directory)
        GTEST_SKIP() << "set TARMELIK_SCREENSHOT_DIR to write the pictures";
    const std::string stem = std::string(directory) + "/table-";
    const auto shared = answer;
    answer = [stem, shared](const Request& request) {
        if (request.kind != test::ModalKind::PrintDialog)
            return shared(request);
        Reply reply;
        reply.path = stem + "printed.pdf";
        return reply;
    };
    resizeClient(800, 560);
    openTableOn(fullKey());
    test::ProcessPendingMessages();
    EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "1-opened.png"));
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_RIGHT);
    key(VK_RIGHT);
    EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "2-scrolled.png"));
    // Variant 64 and question 45.
    key(VK_END);
    scrollTable(WM_HSCROLL, SB_BOTTOM);
    EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "2-last.png"));
    SendMessage(handle(), WM_COMMAND, CMD_PRINT, 0);
    test::ProcessPendingMessages();
    EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "3-after-printing.png"));
}

// The examples' tables on screen and on paper, for comparing two builds picture by picture.
TEST_F(TableTest, TheExamplesTablesAndPrintoutsWhenAsked)
{
    const char* directory = std::getenv("TARMELIK_SCREENSHOT_DIR");
    if (!directory)
        GTEST_SKIP() << "set TARMELIK_SCREENSHOT_DIR to write the pictures";
    // Copied before answer is replaced, so that the wrapper hands other requests to the old
    // callback and not to itself.
    const auto shared = answer;
    std::string pdf;
    // pdf is captured by reference because its value changes with each series; the path is read
    // when the dialog is requested.
    answer = [&pdf, shared](const Request& request) {
        if (request.kind != test::ModalKind::PrintDialog)
            return shared(request);
        Reply reply;
        reply.path = pdf;
        return reply;
    };
    resizeClient(800, 560);
    for (const char* name : {"elekter", "gaasid", "mehaanika", "optika"}) {
        const std::string stem = std::string(directory) + "/" + name + "-";
        openSeries(examplePath((std::string(name) + ".rvk").c_str()));
        toggle();
        ASSERT_NE(table(), nullptr) << name;
        EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "1-opened.png"));
        key(VK_END);
        scrollTable(WM_HSCROLL, SB_BOTTOM);
        EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "2-last.png"));
        // Must precede CMD_PRINT, or the printout would go to the previous series' path, or to an
        // empty one in the first round.
        pdf = stem + "printed.pdf";
        SendMessage(handle(), WM_COMMAND, CMD_PRINT, 0);
        test::ProcessPendingMessages();
        EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "3-after-printing.png"));
        // Closes the table, so that the last picture shows the questions.
        toggle();
        EXPECT_TRUE(test::SaveWindowImage(handle(), stem + "4-questions.png"));
    }
}

}  // namespace
}  // namespace table_test
