// Windows themselves: creation and its messages, classes, the close box,
// destruction with the children, and what a stale handle finds.
#include "WindowTestFixture.h"

#include "platform/qt/WindowObjects.h"

#include <QWidget>

using namespace windowtest;

namespace {

// Drives windows through the Windows-style calls and checks the outcome in the messages the
// fixture records, in return values and in the Qt widget behind a handle. Tests that need a
// special reply install a procedure with answer, which hands the remaining messages to
// DefWindowProc. The test window class is shared state: it can be registered anew only once no
// window uses it.
class WindowObjectsTest : public WindowTest {};

TEST_F(WindowObjectsTest, CreationSendsCreateThenSizeOfTheClientArea)
{
    HWND w = makeWindow(240, 160, WS_OVERLAPPED);
    ASSERT_NE(w, nullptr);
    ASSERT_GE(log().size(), 2u);
    EXPECT_EQ(log()[0].message, WM_CREATE);
    // WM_SIZE packs the width into the low word and the height into the high word, so 240 by 160
    // must come back as asked.
    const std::vector<Received> sizes = received(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 240);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 160);
    EXPECT_FALSE(IsWindowVisible(w));
    ShowWindow(w, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetFocus(), w);  // a shown window takes the focus when nobody has it

    // A procedure that refuses WM_CREATE gets no window.
    answer([](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == WM_CREATE ? -1 : DefWindowProc(h, m, wp, lp);
    });
    EXPECT_EQ(makeWindow(), nullptr);
}

TEST_F(WindowObjectsTest, ChildrenAreAddressedByIdentifierAndFollowTheirParent)
{
    HWND w = makeWindow();
    HWND edit = makeChild(w, "EDIT", 7, 0, 1, 2, 30, 14);
    HWND other = makeChild(w, "edit", 8, 0, 1, 20, 30, 14);  // class names ignore case
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GetDlgItem(w, 7), edit);
    EXPECT_EQ(GetDlgItem(w, 9), nullptr);
    EXPECT_EQ(GetDlgCtrlID(other), 8);
    EXPECT_EQ(GetParent(edit), w);
    // Visibility counts the parent too: showing w alone makes edit visible, while hiding edit
    // afterwards leaves w as it is.
    EXPECT_FALSE(IsWindowVisible(edit));  // its parent is not shown yet
    ShowWindow(w, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(edit));
    ShowWindow(edit, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_EQ(CreateWindow("NO_SUCH_CLASS", "", WS_CHILD, 0, 0, 1, 1, w, nullptr, instance, nullptr),
              nullptr);
    // The class exists this time; a WS_CHILD window is refused because it has no parent.
    EXPECT_EQ(CreateWindow("EDIT", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr), nullptr);
}

TEST_F(WindowObjectsTest, TheCloseBoxAsksAndTheDefaultDestroysWithTheChildren)
{
    HWND w = makeWindow();
    HWND edit = makeChild(w, "EDIT", 7, 0, 1, 2, 30, 14);
    ShowWindow(w, SW_SHOW);
    // Captured by reference, so changing it later changes the answer to WM_CLOSE without
    // installing another procedure.
    bool keep = true;
    answer([&keep](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == WM_CLOSE && keep ? 0 : DefWindowProc(h, m, wp, lp);
    });
    QWidget* frame = platform::internal::FindWindowObject(w)->widget;
    // Closing the Qt widget must arrive as WM_CLOSE; the 0 returned for it keeps the window, so
    // frame is still good for the second close.
    frame->close();
    EXPECT_EQ(received(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(IsWindow(w));
    keep = false;
    frame->close();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(received(WM_DESTROY).size(), 1u);
    EXPECT_EQ(GetFocus(), nullptr);
    platform::test::ProcessPendingMessages();  // the widgets go when the loop runs
}

TEST_F(WindowObjectsTest, AClassInUseIsNotRegisteredAgain)
{
    HWND w = makeWindow();
    WNDCLASS c;
    c.lpfnWndProc = DefWindowProc;
    c.lpszClassName = TEST_CLASS;
    EXPECT_EQ(RegisterClass(&c), 0);
    c.lpszClassName = "EDIT";
    EXPECT_EQ(RegisterClass(&c), 0);
    DestroyWindow(w);
    c.lpszClassName = TEST_CLASS;
    EXPECT_NE(RegisterClass(&c), 0);  // unused again: a program started anew may register it
    // No window uses the class now, so the missing procedure alone is what gets this refused.
    c.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClass(&c), 0);
}

TEST_F(WindowObjectsTest, WindowTextAndTitle)
{
    HWND w = makeWindow();
    EXPECT_TRUE(SetWindowText(w, "Tarmelik — ülesanded"));
    char text[64];
    // The length is in bytes without the terminator: 20 characters, but 23 in UTF-8, as the dash
    // takes three and ü two.
    EXPECT_EQ(GetWindowText(w, text, sizeof text), static_cast<int>(std::strlen("Tarmelik — ülesanded")));
    EXPECT_STREQ(text, "Tarmelik — ülesanded");
    EXPECT_EQ(platform::internal::FindWindowObject(w)->widget->windowTitle(),
              QStringLiteral("Tarmelik — ülesanded"));
    DestroyWindow(w);
    // The mark shows that a stale handle still gets the buffer emptied, not just left alone.
    text[0] = 'x';
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(SetWindowText(w, "x"));
}

}  // namespace
