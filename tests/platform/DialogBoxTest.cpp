// Modal dialogs from templates: controls in dialog units, the dialog
// procedure and EndDialog, scripted answers, and the keys and close box of a
// dialog that really runs.
#include "WindowTestFixture.h"

#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/qt/WindowObjects.h"

#include <QTimer>
#include <QWidget>

using namespace windowtest;
using platform::test::ModalKind;
using platform::test::ModalReply;
using platform::test::ModalRequest;

namespace {

constexpr int ID_VALUE = 101;
constexpr int ID_LABEL = 102;
// Lies in the range from WM_USER up that a program may use for itself, so it meets no system
// message.
constexpr UINT UM_END_DIALOG = WM_USER + 5;

// What the dialog procedure saw, for the tests to read afterwards. The procedure is a plain
// function with no place for a test's own data, so the log is a single static object.
struct DialogLog {
    std::vector<UINT> messages;
    std::string valueOnOk;
    HWND dialog = nullptr;
};

DialogLog& dialogLog()
{
    static DialogLog log;
    return log;
}

// Starts the value at "3" and ends the dialog on OK or Cancel. FALSE for the other messages leaves
// them to the default handling, which is how WM_CLOSE becomes IDCANCEL.
BOOL testDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    DialogLog& log = dialogLog();
    log.messages.push_back(message);
    switch (message) {
    case WM_INITDIALOG:
        log.dialog = dialog;
        SetDlgItemText(dialog, ID_VALUE, "3");
        // TRUE leaves the first focus to the system, which gives it to the first control with
        // WS_TABSTOP, here the edit ID_VALUE.
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            char text[32];
            // Read before EndDialog, while the edit still exists; DialogBox returns only after the
            // dialog is gone.
            GetDlgItemText(dialog, ID_VALUE, text, sizeof text);
            log.valueOnOk = text;
            EndDialog(dialog, IDOK);
        } else if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

class DialogBoxTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The log outlives each test, so without this a test would see the messages and the text
        // of the one before.
        dialogLog() = {};
        DialogTemplate dialog{"Valikud",       10, 10, 145, 96, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                              "MS Sans Serif", 8,  {}};
        dialog.items = {
            {"EDIT", "", ID_VALUE, 103, 13, 16, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
            {"STATIC", "&Kirja suurus:", ID_LABEL, 4, 8, 78, 8, SS_LEFT},
            {"BUTTON", "OK", IDOK, 22, 76, 44, 11, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {"BUTTON", "Katkestame", IDCANCEL, 78, 76, 44, 11, BS_PUSHBUTTON | WS_TABSTOP},
        };
        RegisterDialogResource("TEST_DIALOG", dialog);
        main = makeShownWindow();
        edit = makeChild(main, "EDIT", 7, WS_TABSTOP, 10, 10, 56, 14);
        // The focus starts in an edit of the main window, so that a test can see it go to the
        // dialog and come back.
        SetFocus(edit);
        log().clear();
    }

    int run() { return DialogBox(instance, "TEST_DIALOG", main, testDialogProcedure); }

    // Runs the dialog for real; step acts on it once its loop runs.
    int runFor(std::function<void(HWND)> step)
    {
        // The timer fires only once the dialog's loop runs. By then WM_INITDIALOG has stored the
        // window that step is given.
        QTimer::singleShot(0, [step] { step(dialogLog().dialog); });
        QTimer rescue;
        // If step fails to end the dialog, it is closed after five seconds. The −2 differs from
        // each result the tests expect, so the test fails instead of hanging.
        QObject::connect(&rescue, &QTimer::timeout, [] { EndDialog(dialogLog().dialog, -2); });
        rescue.start(5000);
        return run();
    }

    HWND main = nullptr;
    HWND edit = nullptr;
};

TEST_F(DialogBoxTest, ScriptedAnswerDrivesTheDialogProcedure)
{
    ModalRequest seen;
    std::string shown;
    // Called once the dialog is made and WM_INITDIALOG is done: the edit already shows "3" and has
    // the focus.
    platform::test::SetModalHandler([&](const ModalRequest& request) {
        seen = request;
        char text[32];
        GetDlgItemText(request.dialog, ID_VALUE, text, sizeof text);
        shown = text;
        EXPECT_EQ(GetFocus(), GetDlgItem(request.dialog, ID_VALUE));
        SetDlgItemText(request.dialog, ID_VALUE, "7");
        // The OK button ends the dialog through its own procedure, so the result comes from
        // EndDialog and the reply can stay empty.
        platform::test::PressDialogButton(request.dialog, IDOK);
        return ModalReply{};
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(seen.kind, ModalKind::DialogBox);
    EXPECT_EQ(seen.caption, "Valikud");
    EXPECT_EQ(seen.templateName, "TEST_DIALOG");
    EXPECT_EQ(seen.owner, main);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(dialogLog().valueOnOk, "7");
    ASSERT_FALSE(dialogLog().messages.empty());
    EXPECT_EQ(dialogLog().messages.front(), WM_INITDIALOG);
    // The dialog is gone and the focus is back where it was.
    EXPECT_FALSE(IsWindow(seen.dialog));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(notifications(), (std::vector<std::pair<WPARAM, WORD>>{{7, EN_KILLFOCUS}, {7, EN_SETFOCUS}}));
}

// A handler that ends nothing must not leave the dialog standing: it is destroyed, with WM_DESTROY
// as the last message, and the result is −1. An unknown or null template name gives −1 as well.
TEST_F(DialogBoxTest, UnendedOrMissingDialogGivesMinusOne)
{
    HWND made = nullptr;
    platform::test::SetModalHandler([&made](const ModalRequest& request) {
        made = request.dialog;
        return ModalReply{};
    });
    EXPECT_EQ(run(), -1);
    EXPECT_NE(made, nullptr);
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(dialogLog().messages.back(), WM_DESTROY);
    EXPECT_EQ(DialogBox(instance, "NO_SUCH_DIALOG", main, testDialogProcedure), -1);
    EXPECT_EQ(DialogBox(instance, nullptr, main, testDialogProcedure), -1);
    EXPECT_FALSE(EndDialog(main, 1));  // not a dialog
}

TEST_F(DialogBoxTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont)
{
    RECT label;
    RECT value;
    std::string labelText;
    platform::test::SetModalHandler([&](const ModalRequest& request) {
        HWND l = GetDlgItem(request.dialog, ID_LABEL);
        GetWindowRect(l, &label);
        GetWindowRect(GetDlgItem(request.dialog, ID_VALUE), &value);
        char text[32];
        GetWindowText(l, text, sizeof text);
        labelText = text;
        return ModalReply{};
    });
    // Nothing ends this dialog and its result does not matter; the rectangles were taken while it
    // stood.
    run();
    // 4 × 8 dialog units are one average character width and one line.
    const int baseX = (value.left - label.left) * 4 / (103 - 4);
    // 12 units are one and a half lines of 8 units, so the bounds 18 and 21 stand for a line of 12
    // to 14 pixels. The label is 8 units high: for 20 pixels here, MulDiv gives 13.
    const int lineHeight = value.bottom - value.top;  // 12 units
    EXPECT_GE(baseX, 5);
    EXPECT_LE(baseX, 7);
    EXPECT_GE(lineHeight, 18);
    EXPECT_LE(lineHeight, 21);
    EXPECT_EQ(label.bottom - label.top, MulDiv(lineHeight, 8, 12));
    EXPECT_EQ(labelText, "&Kirja suurus:");  // the text stays the program's
}

TEST_F(DialogBoxTest, EscapeReturnAndCloseBoxInARunningDialog)
{
    EXPECT_EQ(runFor([](HWND) { platform::test::PressKey(VK_ESCAPE); }), IDCANCEL);
    // Return presses the default button although the focus is in the edit, and the procedure then
    // reads the text just set.
    EXPECT_EQ(runFor([](HWND dialog) {
                  SetDlgItemText(dialog, ID_VALUE, "12");
                  platform::test::PressKey(VK_RETURN);
              }),
              IDOK);
    EXPECT_EQ(dialogLog().valueOnOk, "12");
    // The close box asks with WM_CLOSE, which the procedure leaves to IDCANCEL.
    EXPECT_EQ(runFor([](HWND dialog) { platform::internal::FindWindowObject(dialog)->widget->close(); }),
              IDCANCEL);
    // The log is cleared only in SetUp, so it holds the messages of all three runs; only the last
    // of them used the close box.
    EXPECT_NE(std::find(dialogLog().messages.begin(), dialogLog().messages.end(), WM_CLOSE),
              dialogLog().messages.end());
    EXPECT_EQ(GetFocus(), edit);
}

// The first Tab goes from the edit to OK, past the label, which has no WS_TABSTOP. The second goes
// on to the Cancel button. Return then presses the button with the focus, not the default one,
// hence IDCANCEL.
TEST_F(DialogBoxTest, TabMovesWithinTheRunningDialog)
{
    std::vector<int> focused;
    EXPECT_EQ(runFor([&focused](HWND dialog) {
                  focused.push_back(GetDlgCtrlID(GetFocus()));
                  platform::test::PressKey(VK_TAB);
                  // Once the Tab is handled, the focused button takes Return.
                  QTimer::singleShot(0, [dialog, &focused] {
                      // Read in a second timer, because PressKey only queues the Tab; read at
                      // once, the focus would still be in the edit.
                      focused.push_back(GetDlgCtrlID(GetFocus()));
                      platform::test::PressKey(VK_TAB);
                      platform::test::PressKey(VK_RETURN);
                  });
              }),
              IDCANCEL);
    EXPECT_EQ(focused, (std::vector<int>{ID_VALUE, IDOK}));
}

TEST_F(DialogBoxTest, PostedMessagesAreHandledWhileTheDialogRuns)
{
    // The message goes to the main window, not to the dialog, so the result 9 shows that the
    // dialog's loop also serves the other windows.
    answer([](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == UM_END_DIALOG)
            EndDialog(dialogLog().dialog, 9);
        return DefWindowProc(h, m, wp, lp);
    });
    EXPECT_EQ(runFor([this](HWND) { PostMessage(main, UM_END_DIALOG, 0, 0); }), 9);
}

}  // namespace
