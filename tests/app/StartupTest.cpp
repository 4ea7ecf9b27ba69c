// Start-up, the message loop and the end of the program.
#include "ProgramFixture.h"

#include "app/SettingsFile.h"
#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"

using platform::test::ModalKind;

namespace {

const char* const OPEN_DIALOG_FILTER = "Ülesanded (*.rvk)|*.rvk|Kõik failid (*.*)|*.*";

}  // namespace

TEST_F(ProgramTest, InformationTextComesBeforeTheOpenDialog)
{
    // The line ends are mixed on purpose: the box must get CR LF between all three lines and none
    // after the last.
    writeFile((currentDirectory / "ruvaskpr.inf").string(), "Esimene rida\nTeine rida\r\nKolmas rida\n");
    // Calls startProgram without running the messages, so that the box can be told apart from the
    // open dialog that follows it.
    ASSERT_TRUE(startProgram(instance(), instance(), SW_SHOWNORMAL));
    // Shown while the window opens; the open dialog waits for the loop.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(isMessageBox(requests[0], "Esimene rida\r\nTeine rida\r\nKolmas rida",
                             "Programmi katsetajale", MB_ICONINFORMATION | MB_OK, window()));

    platform::test::ProcessPendingMessages();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].kind, ModalKind::OpenFile);
    EXPECT_EQ(requests[1].flags, 0x1844u);
}

TEST_F(ProgramTest, WithoutInformationTextTheOpenDialogComesAtOnce)
{
    struct Case {
        const char* name;
        const char* content;  // null: no file
    };
    // Three ways to have nothing to show. The single empty line counts too, because no text is
    // left once its line end is dropped.
    const Case cases[] = {{"missing", nullptr}, {"empty", ""}, {"one empty line", "\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        // Clears away the file of an earlier case; removing one that is not there is no error.
        std::filesystem::remove(currentDirectory / "ruvaskpr.inf");
        if (c.content != nullptr)
            writeFile((currentDirectory / "ruvaskpr.inf").string(), c.content);
        ASSERT_TRUE(start());
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].kind, ModalKind::OpenFile);
        finish();
    }
}

TEST_F(ProgramTest, OpenDialogStartsInTheProgramsDirectoryWithTheSeriesFilter)
{
    ASSERT_TRUE(start());
    ASSERT_EQ(requests.size(), 1u);
    const Request& open = requests[0];
    // The dialog starts in the program's own directory, whereas ruvaskpr.inf is written to the
    // current directory.
    EXPECT_EQ(open.initialDir, directory.string());
    EXPECT_EQ(open.filter, OPEN_DIALOG_FILTER);
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_EQ(open.caption, "Avame ruvask");
    EXPECT_EQ(open.owner, window());
}

// The file holds one value out of range (100), one that is accepted (7) and no font size at all,
// so the default must replace the first and fill in the last.
TEST_F(ProgramTest, SettingsAreInForceWhenTheFirstOpenDialogRuns)
{
    writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=100\nTolerants=7\n");
    std::int16_t digitsAtOpen = 0;
    answer = [&](const Request&) {
        // Taken while the dialog is open: a check after start() alone would also pass if the
        // settings were read too late for the dialog.
        digitsAtOpen = significantDigits;
        Reply reply;
        reply.cancel = true;
        return reply;
    };
    ASSERT_TRUE(start());
    // An out-of-range value gives way to the default.
    EXPECT_EQ(digitsAtOpen, DEFAULT_SIGNIFICANT_DIGITS);
    EXPECT_EQ(tolerancePercent, 7);
    EXPECT_EQ(fontSize, DEFAULT_FONT_SIZE);
}

TEST_F(ProgramTest, CancellingTheFirstOpenDialogLeavesAnEmptyGreyWindow)
{
    ASSERT_TRUE(start());
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(mainWindow->firstChild(), nullptr);
    EXPECT_EQ(mainWindow->seriesPath(), nullptr);
    EXPECT_FALSE(keyboardNavigation);
    char caption[32] = {};
    GetWindowText(window(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Tarmelik");

    RECT client;
    GetClientRect(window(), &client);
    ASSERT_GT(client.right, 10);
    ASSERT_GT(client.bottom, 10);
    // Both corners and the middle are sampled. The client rectangle's right and bottom lie just
    // outside it, hence the minus 1, and the size checks above keep the three points apart.
    const POINT points[] = {
        {0, 0},
        {static_cast<std::int16_t>(client.right / 2), static_cast<std::int16_t>(client.bottom / 2)},
        {static_cast<std::int16_t>(client.right - 1), static_cast<std::int16_t>(client.bottom - 1)}};
    for (POINT p : points)
        EXPECT_EQ(platform::test::GetClientPixel(window(), p.x, p.y), RGB(192, 192, 192))
            << p.x << "," << p.y;

    // Without a series there is nothing to tabulate or print, but opening, options and exit must
    // stay within reach.
    EXPECT_NE(menuState(CMD_ANSWERS_TABLE) & MF_GRAYED, 0u);
    EXPECT_NE(menuState(CMD_PRINT) & MF_GRAYED, 0u);
    for (UINT command : {CMD_OPEN_SERIES, CMD_OPTIONS, CMD_EXIT})
        EXPECT_EQ(menuState(command) & MF_GRAYED, 0u) << command;
}

TEST_F(ProgramTest, ProgramEndsWithExitCodeZero)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> end;  // what the user does in the first open dialog
    };
    // The third case leaves the loop without closing the window, and its code 3 must not become
    // the program's exit code.
    const Case cases[] = {
        {"close box", [](HWND w) { PostMessage(w, WM_CLOSE, 0, 0); }},
        {"menu exit", [](HWND w) { PostMessage(w, WM_COMMAND, CMD_EXIT, 0); }},
        {"quit message with code 3", [](HWND) { PostQuitMessage(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = [&](const Request& request) {
            Reply reply;
            reply.cancel = true;
            // What this posts stays queued while the dialog is open and takes effect in the loop
            // after the dialog is cancelled.
            c.end(request.owner);
            return reply;
        };
        // As a first instance: the class is registered again, no window of it being left.
        EXPECT_EQ(programEntry(instance(), nullptr, "", SW_SHOWNORMAL), 0);
        // Whatever ended the loop, the settings were written after it.
        EXPECT_NE(readFile(settingsFile()).find("TyveNumbreid=3"), std::string::npos);
        // Without this the next case could pass on the file written by this one.
        std::filesystem::remove(settingsFile());
        // Only an ending that left the window standing, such as the bare quit message, still needs
        // this.
        if (mainWindow != nullptr)
            finish();
    }
}

TEST_F(ProgramTest, ClosingTheWindowDeletesTheMainWindow)
{
    ASSERT_TRUE(start());
    // Kept in a local because the main window object is gone after the loop, while the handle is
    // still needed to check that the window went with it.
    HWND handle = window();
    PostMessage(handle, WM_CLOSE, 0, 0);
    runMessageLoop();
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_FALSE(IsWindow(handle));
    // Messages for the gone window reach no object.
    EXPECT_EQ(mainWindowProcedure(handle, WM_USER, 0, 0), DefWindowProc(handle, WM_USER, 0, 0));
}

TEST_F(ProgramTest, SettingsChosenInTheOptionsDialogAreInTheFileAfterTheEnd)
{
    // The remark, the foreign section and the font size are there to be kept: saving must change
    // or add only the program's own keys.
    writeFile("tarmelik.INI", "; oma märkus\n[Muu]\nVoti=1\n[RUVASK]\nKirjaSuurus=9\n");
    answer = [&](const Request& request) {
        Reply reply;
        // The dialogs are chained through posted commands: cancelling the open dialog leads to the
        // options, and pressing OK there leads to the exit. Each command waits until the dialog
        // that posted it has closed.
        if (request.kind == ModalKind::OpenFile) {
            reply.cancel = true;
            PostMessage(request.owner, WM_COMMAND, CMD_OPTIONS, 0);
        }
        if (request.kind == ModalKind::DialogBox) {
            // Field 101 ends up as TyveNumbreid=4 and field 103 as JoonteTihedus=7. KirjaSuurus
            // keeps its 9 and its place, and the keys the file lacked follow it.
            SetDlgItemText(request.dialog, 101, "4");
            SetDlgItemText(request.dialog, 103, "7");
            platform::test::PressDialogButton(request.dialog, IDOK);
            PostMessage(request.owner, WM_COMMAND, CMD_EXIT, 0);
        }
        return reply;
    };
    EXPECT_EQ(programEntry(instance(), instance(), "", SW_SHOWNORMAL), 0);
    EXPECT_EQ(
        settingsBeforeWindowPlace(),
        "; oma "
        "märkus\n[Muu]\nVoti=1\n[RUVASK]\nKirjaSuurus=9\nTyveNumbreid=4\nJoonteTihedus=7\nTolerants=10\n\n");
}

TEST_F(ProgramTest, TheLoopOffersKeysToTheDialogManagerOnlyWithKeyboardNavigation)
{
    ASSERT_TRUE(start());
    // WS_TABSTOP is needed on both fields: the dialog manager moves the focus by Tab only to
    // controls that have it.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    HWND first =
        CreateWindow("EDIT", "", style, 10, 10, 60, 14, window(), ControlIdAsMenu(1), instance(), nullptr);
    HWND second =
        CreateWindow("EDIT", "", style, 10, 30, 60, 14, window(), ControlIdAsMenu(2), instance(), nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (bool navigation : {false, true}) {
        SCOPED_TRACE(navigation ? "on" : "off");
        keyboardNavigation = navigation;
        SetFocus(first);
        // The key as the keyboard queues it, then the end of the loop.
        PostMessage(first, WM_KEYDOWN, VK_TAB, 0);
        // The quit message is handed out only once the posted messages are done, so the Tab is
        // handled before the loop ends. With navigation off the focus stays on the first field;
        // with it on, it moves to the second.
        PostQuitMessage(0);
        runMessageLoop();
        EXPECT_EQ(GetFocus(), navigation ? second : first);
    }
    DestroyWindow(first);
    DestroyWindow(second);
}
