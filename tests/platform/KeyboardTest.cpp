// Keys through the queue and the dialog manager: virtual-key codes, Tab
// order, Return, Escape and the arrows, Alt+F4, and keys of the window itself.
#include "WindowTestFixture.h"

#include "platform/Dialogs.h"
#include "platform/qt/WindowKeyboard.h"
#include "platform/qt/WindowObjects.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace windowtest;
using platform::test::PressKey;

namespace {

TEST(KeyboardMapping, QtKeysHaveTheClassicVirtualKeys)
{
    struct Case {
        int qt;
        WORD vk;
    };
    // The loop checks each row in both directions, so a row has to be a one-to-one pair. Backtab
    // and the keypad's Enter share a virtual key with Tab and Return and would not map back to
    // themselves, so they are checked separately.
    const Case cases[] = {
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_F4, VK_F4},
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_0, '0'},
        {Qt::Key_Space, ' '},
        {Qt::Key_Delete, 46},
    };
    for (const Case& c : cases) {
        // Letters and digits have their capital ASCII code as virtual key, so the number in a
        // failure's trace can be read as a character: 65 is A.
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(platform::internal::VirtualKeyOfQtKey(c.qt), c.vk);
        EXPECT_EQ(platform::internal::QtKeyOfVirtualKey(c.vk), c.qt);
    }
    // Shift+Tab arrives as Backtab, the keypad's Enter as Enter: the same keys here.
    EXPECT_EQ(platform::internal::VirtualKeyOfQtKey(Qt::Key_Backtab), VK_TAB);
    EXPECT_EQ(platform::internal::VirtualKeyOfQtKey(Qt::Key_Enter), VK_RETURN);
    // A letter outside A to Z has no virtual key here and gives 0.
    EXPECT_EQ(platform::internal::VirtualKeyOfQtKey(Qt::Key_Adiaeresis), 0);
}

constexpr WORD FIRST = 21;
constexpr WORD LABEL = 22;
constexpr WORD HIDDEN = 23;
constexpr WORD DISABLED = 24;
constexpr WORD SECOND = 25;
constexpr WORD LAST = 26;

// The window holds six children, three of which the Tab key has to pass over, each for another
// reason: no tab stop, hidden, disabled.
class KeyboardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        main = makeShownWindow();
        // Creation order is what the tests rely on: it is the Tab order, and it gives the index in
        // the window's list of children.
        first = makeChild(main, "EDIT", FIRST, WS_TABSTOP, 10, 10, 56, 14);
        makeChild(main, "EDIT", LABEL, 0, 10, 30, 56, 14);  // no tab stop
        hidden = makeChild(main, "EDIT", HIDDEN, WS_TABSTOP, 10, 50, 56, 14);
        disabled = makeChild(main, "BUTTON", DISABLED, WS_TABSTOP, 10, 70, 56, 20);
        second = makeChild(main, "BUTTON", SECOND, BS_OWNERDRAW | WS_TABSTOP, 10, 100, 20, 20);
        last = makeChild(main, "COMBOBOX", LAST, CBS_DROPDOWNLIST | WS_TABSTOP, 10, 130, 48, 100);
        // Both keep WS_TABSTOP, so if Tab skips them it is because of their state and not their
        // style.
        ShowWindow(hidden, SW_HIDE);
        EnableWindow(disabled, FALSE);
    }

    // Runs the queue as the program's loop does with keyboard navigation on.
    void runWithDialogManager()
    {
        // IsDialogMessage is offered the messages first, and its answer tells the queue whether
        // the message has been dealt with.
        platform::test::ProcessPendingMessages(
            [this](MSG& msg) { return IsDialogMessage(main, &msg) != FALSE; });
    }

    HWND main = nullptr;
    HWND first = nullptr;
    HWND hidden = nullptr;
    HWND disabled = nullptr;
    HWND second = nullptr;
    HWND last = nullptr;
};

TEST_F(KeyboardTest, TabVisitsVisibleEnabledTabStopsInCreationOrder)
{
    // The focus starts on the window itself, so the first Tab goes to the first control and not to
    // the second.
    EXPECT_EQ(GetFocus(), main);
    struct Step {
        bool shift;
        HWND expected;
    };
    // Forward goes first, second, last and round to first again; with Shift it goes from first
    // round to last, then second, first and last. Each step starts from the focus that the step
    // before has left.
    const Step steps[] = {{false, first}, {false, second}, {false, last}, {false, first},
                          {true, last},   {true, second},  {true, first}, {true, last}};
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        PressKey(VK_TAB, step.shift);
        runWithDialogManager();
        EXPECT_EQ(GetFocus(), step.expected);
    }
    // Tab into an edit selects its text, as the dialog manager does.
    SetWindowText(first, "12,5");
    // The last control is focused so that one Tab wraps round to the edit and enters it by the
    // keyboard; focusing the edit directly would not test the selection.
    SetFocus(last);
    PressKey(VK_TAB);
    runWithDialogManager();
    // The cast holds because the control was created with the class EDIT.
    auto* edit = static_cast<QLineEdit*>(platform::internal::FindWindowObject(first)->widget);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12,5"));
}

TEST_F(KeyboardTest, WithoutTheDialogManagerTabStaysWithTheControl)
{
    SetFocus(first);
    PressKey(VK_TAB);
    // The queue runs without a filter here, so no IsDialogMessage stands between the Tab and the
    // edit.
    platform::test::ProcessPendingMessages();
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(KeyboardTest, ReturnAsksForTheDefaultButtonAndEscapeCancels)
{
    WPARAM defaultId = 0;
    // The variable is captured by reference, so the test can change the window's answer between
    // two runs of the queue.
    answer([&defaultId](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Zero says that there is no default button. Otherwise the low word carries the button's
        // id and the high word 0x534B.
        if (m == WM_USER)  // DM_GETDEFID
            return defaultId != 0 ? MAKELPARAM(static_cast<WORD>(defaultId), 0x534B) : 0;
        return DefWindowProc(h, m, wp, lp);
    });
    SetFocus(first);
    log().clear();
    // The window's answer is read when the queue runs and not when the key is pressed, so this
    // Return has to be worked off before defaultId changes.
    PressKey(VK_RETURN);
    runWithDialogManager();
    defaultId = SECOND;
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    runWithDialogManager();
    // One question for each Return; Escape does not ask.
    EXPECT_EQ(received(WM_USER).size(), 2u);
    // Without a default button Return falls back to IDOK, with one it sends that button's id, and
    // Escape sends IDCANCEL.
    const std::vector<std::pair<WPARAM, WORD>> expected = {
        {IDOK, BN_CLICKED}, {SECOND, BN_CLICKED}, {IDCANCEL, BN_CLICKED}};
    EXPECT_EQ(notifications(), expected);
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(KeyboardTest, ArrowsMoveAmongButtonsButStayInEdits)
{
    SetWindowText(first, "123");
    SetFocus(first);
    // End puts the cursor at 3 and Left moves it to 2. The position shows that the edit received
    // the arrow, which an unchanged focus alone would not prove.
    PressKey(VK_END);
    PressKey(VK_LEFT);
    runWithDialogManager();
    EXPECT_EQ(GetFocus(), first);
    auto* edit = static_cast<QLineEdit*>(platform::internal::FindWindowObject(first)->widget);
    EXPECT_EQ(edit->cursorPosition(), 2);

    // From a button the arrows go to the next focusable child, tab stop or not.
    SetFocus(second);
    PressKey(VK_DOWN);
    runWithDialogManager();
    EXPECT_EQ(GetFocus(), last);
    SetFocus(second);
    // The children are first, the edit without a tab stop, hidden, disabled, second, last. Going
    // up from second passes over the disabled and the hidden one and stops at index 1; if tab
    // stops counted, it would reach index 0.
    PressKey(VK_UP);
    runWithDialogManager();
    EXPECT_EQ(GetFocus(),
              platform::internal::FindWindowObject(main)->children[1]);  // the edit without a tab stop
}

TEST_F(KeyboardTest, KeysReachTheWindowItselfWhenNoControlHasTheFocus)
{
    SetFocus(main);
    // Clearing after SetFocus leaves just what the key press causes in the log.
    log().clear();
    PressKey(VK_NEXT);
    runWithDialogManager();
    const std::vector<Received> keys = received(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, VK_NEXT);
    EXPECT_EQ(keys[0].window, main);
}

TEST_F(KeyboardTest, RealKeyEventsAtAControlGoThroughTheQueue)
{
    SetFocus(first);
    QWidget* widget = platform::internal::FindWindowObject(first)->widget;
    // This key has no virtual key, so the letter can reach the edit only if the event's text
    // travels through the queue with it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"));
    // sendEvent delivers at once, so an edit that is still empty afterwards shows that the key was
    // held back for the queue.
    QCoreApplication::sendEvent(widget, &press);
    auto* edit = static_cast<QLineEdit*>(widget);
    EXPECT_TRUE(edit->text().isEmpty());  // waits in the queue
    platform::test::ProcessPendingMessages();
    EXPECT_EQ(edit->text(), QStringLiteral("ä"));
    // Text typed by the user sets the edit's modified flag, as the classic control does.
    EXPECT_NE(SendMessage(first, EM_GETMODIFY, 0, 0), FALSE);
}

TEST_F(KeyboardTest, AltF4ClosesTheWindowWhereverTheFocusIs)
{
    SetFocus(first);
    log().clear();
    bool closed = false;
    answer([&closed](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Answering without DefWindowProc leaves the window standing, as the default handling of
        // WM_CLOSE would destroy it.
        if (m == WM_CLOSE) {
            closed = true;
            return 0;  // the program keeps its window
        }
        return DefWindowProc(h, m, wp, lp);
    });
    QWidget* widget = platform::internal::FindWindowObject(first)->widget;
    // The event goes to the edit and not to the window, so the close has to find its way from the
    // control to the window that holds it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::sendEvent(widget, &press);
    runWithDialogManager();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(IsWindow(main));
}

}  // namespace
