// The predefined controls: the edit's modify flag and texts, focus and
// notification order, combo boxes, scroll bars and owner-drawn buttons.
#include "WindowTestFixture.h"

#include "platform/Gdi.h"
#include "platform/qt/Controls.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowObjects.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWheelEvent>

using namespace windowtest;
using platform::test::ProcessPendingMessages;

namespace {

constexpr WORD EDIT_A = 11;
constexpr WORD EDIT_B = 12;
constexpr WORD BUTTON = 13;
constexpr WORD COMBO = 14;
constexpr WORD BAR = 15;
constexpr WORD OWNER = 16;

// Gives each test a shown window in main, the parent of the controls it makes. What the controls
// tell that window is read back through log(), received() and notifications(); answer() puts a
// test's own window procedure in its place.
class ControlsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        main = makeShownWindow();
    }

    // size is the whole buffer, terminator included, so at most size - 1 bytes of text come back.
    // The buffer is filled with 'x' first, so the text and its terminator must both have been
    // written by the call. The returned length must match the bytes before that terminator.
    std::string textOf(HWND control, int size = 64)
    {
        std::vector<char> buffer(static_cast<std::size_t>(size), 'x');
        const int n = GetWindowText(control, buffer.data(), size);
        EXPECT_EQ(n, static_cast<int>(std::strlen(buffer.data())));
        return buffer.data();
    }

    HWND main = nullptr;
};

// Text set by WM_SETTEXT leaves the flag clear and even clears it when it was set, while keys and
// typed text set it. A program can thus fill its fields and later ask which ones the user touched.
TEST_F(ControlsTest, EditModifyFlagIsSetByTypingOnly)
{
    HWND edit = makeChild(main, "EDIT", EDIT_A, ES_LEFT | WS_TABSTOP, 10, 10, 56, 14);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1,25"));
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(textOf(edit), "1,25");

    // Keys typed into the focused edit travel through the queue.
    SetFocus(edit);
    // End puts the caret after the last character, so the 7 is added to "1,25" and gives "1,257".
    platform::test::PressKey(VK_END);
    platform::test::PressKey('7');
    // The pressed keys only wait in the queue until this call; the text and the flag would still
    // be the old ones before it.
    ProcessPendingMessages();
    EXPECT_EQ(textOf(edit), "1,257");
    EXPECT_NE(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);

    // Cleared by hand, so that the check after the typing proves that the typing set the flag
    // again.
    SendMessage(edit, EM_SETMODIFY, FALSE, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);
    // The typed text takes the place of the old one: the result is "3e8", not "1,2573e8".
    platform::test::TypeText(edit, "3e8");
    EXPECT_NE(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ(textOf(edit), "3e8");
    // The program's own text is no change by the user.
    SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"));
    EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), FALSE);
}

TEST_F(ControlsTest, TextsAreCutToTheBufferWithoutSplittingALetter)
{
    HWND edit = makeChild(main, "EDIT", EDIT_A, ES_LEFT, 10, 10, 56, 14);
    SetWindowText(edit, "käsi");  // 'ä' takes two bytes
    struct Case {
        int size;
        const char* expected;
    };
    // "käsi" is 5 bytes and needs a buffer of 6. Size 5 leaves room for 4 bytes: k, the two of ä,
    // and s. Size 3 leaves 2 bytes, which would end in the middle of ä, so only k is given. Size 1
    // holds nothing but the terminator.
    const Case cases[] = {{64, "käsi"}, {6, "käsi"}, {5, "käs"}, {3, "k"}, {2, "k"}, {1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(textOf(edit, c.size), c.expected);
    }
    // Bytes that are no UTF-8 are taken as Windows-1252 and come back as UTF-8.
    SetWindowText(edit, "k\xe4si");
    EXPECT_EQ(textOf(edit), "käsi");
}

TEST_F(ControlsTest, FocusChangesNotifyTheLoserBeforeTheWinner)
{
    HWND a = makeChild(main, "EDIT", EDIT_A, WS_TABSTOP, 10, 10, 56, 14);
    HWND b = makeChild(main, "EDIT", EDIT_B, WS_TABSTOP, 10, 30, 56, 14);
    HWND button = makeChild(main, "BUTTON", BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 50, 96, 24, "Arvuta");
    // Making the controls may already have sent messages to the parent; the lists below must hold
    // only what the focus changes cause.
    log().clear();
    // SetFocus returns the window that had the focus before, so each call here also checks where
    // the last one left it.
    EXPECT_EQ(SetFocus(a), main);  // a shown window takes the focus first
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(SetFocus(b), a);
    platform::test::ClickButton(button);
    EXPECT_EQ(GetFocus(), button);
    // In each pair EN_KILLFOCUS of the old edit comes before EN_SETFOCUS of the new one, so a
    // program can check the field being left before the next one reports. The click moves the
    // focus first: the second edit loses it before BN_CLICKED arrives. The button was made without
    // BS_NOTIFY and says nothing of its own focus.
    const std::vector<std::pair<WPARAM, WORD>> expected = {{EDIT_A, EN_SETFOCUS},
                                                           {EDIT_A, EN_KILLFOCUS},
                                                           {EDIT_B, EN_SETFOCUS},
                                                           {EDIT_B, EN_KILLFOCUS},
                                                           {BUTTON, BN_CLICKED}};
    EXPECT_EQ(notifications(), expected);
    // The window itself heard it lose the focus to the first edit.
    ASSERT_EQ(received(WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(received(WM_KILLFOCUS)[0].wParam, reinterpret_cast<WPARAM>(a));
}

// Hiding and destroying both hand the focus to the parent, but only the hidden edit, which still
// exists, sends EN_KILLFOCUS.
TEST_F(ControlsTest, HidingOrDestroyingTheFocusedControlGivesTheFocusBack)
{
    HWND a = makeChild(main, "EDIT", EDIT_A, WS_TABSTOP, 10, 10, 56, 14);
    HWND b = makeChild(main, "EDIT", EDIT_B, WS_TABSTOP, 10, 30, 56, 14);
    SetFocus(a);
    log().clear();
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(notifications(), (std::vector<std::pair<WPARAM, WORD>>{{EDIT_A, EN_KILLFOCUS}}));
    SetFocus(b);
    log().clear();
    // A control that goes away says nothing more; its parent gets the focus.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_TRUE(notifications().empty());
    // The log was cleared after the edit took the focus, so this one message comes from the
    // destruction.
    EXPECT_EQ(received(WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(GetDlgItem(main, EDIT_B), nullptr);
}

TEST_F(ControlsTest, ComboBoxReportsOnlyTheUsersChoice)
{
    HWND combo = makeChild(main, "COMBOBOX", COMBO,
                           WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST | WS_TABSTOP, 10, 10, 48, 192);
    // Item i holds the text i + 1: index 0 shows "1", index 6 shows "7", and the last index is 11.
    for (int i = 1; i <= 12; ++i)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), -1);  // adding selects nothing
    EXPECT_EQ(textOf(combo), "");
    // CB_SETCURSEL answers with the new index, and the program's own choice sends no notification.
    // A program can therefore set a selection while it handles CBN_SELCHANGE without calling
    // itself again.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 0, 0), 0);
    EXPECT_EQ(textOf(combo), "1");
    EXPECT_TRUE(notifications().empty());

    // The user's choice brings the focus along, so CBN_SETFOCUS comes before CBN_SELCHANGE.
    platform::test::ChooseComboItem(combo, 6);
    EXPECT_EQ(notifications(),
              (std::vector<std::pair<WPARAM, WORD>>{{COMBO, CBN_SETFOCUS}, {COMBO, CBN_SELCHANGE}}));
    EXPECT_EQ(textOf(combo, 10), "7");

    // Keys change the selection as the user's choice too.
    log().clear();
    platform::test::PressKey(VK_DOWN);
    ProcessPendingMessages();
    EXPECT_EQ(notifications(), (std::vector<std::pair<WPARAM, WORD>>{{COMBO, CBN_SELCHANGE}}));
    EXPECT_EQ(textOf(combo), "8");

    // −1 (as the low word) clears the selection; an index past the end too.
    log().clear();
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 0xFFFF, 0), -1);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), -1);
    // A valid selection is set first; otherwise the call with 12, one past the last index, would
    // have nothing to clear and would prove nothing.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 12, 0), -1);
    EXPECT_EQ(textOf(combo), "");
    EXPECT_TRUE(notifications().empty());
}

// The height given to a drop-down box is that of the box with its list open. The window rectangle
// shows only the closed box, so 192 goes in and 20 comes out.
TEST_F(ControlsTest, ComboBoxIsAsHighAsItsClosedBoxWhereverItIsMoved)
{
    HWND combo = makeChild(main, "COMBOBOX", COMBO, CBS_DROPDOWNLIST, 0, 0, 48, 192);
    MoveWindow(combo, 30, 40, 48, 192, FALSE);
    RECT r;
    GetWindowRect(combo, &r);
    // GetWindowRect gives screen coordinates, while the position passed to MoveWindow is relative
    // to the parent.
    POINT corner{r.left, r.top};
    ScreenToClient(main, &corner);
    EXPECT_EQ(corner.x, 30);
    EXPECT_EQ(corner.y, 40);
    EXPECT_EQ(r.right - r.left, 48);
    EXPECT_EQ(r.bottom - r.top, 20);
    // Moved again by its own window rectangle, it keeps its list.
    MoveWindow(combo, 30, 10, r.right - r.left, r.bottom - r.top, FALSE);
    const auto* widget = static_cast<QComboBox*>(platform::internal::FindWindowObject(combo)->widget);
    // The last move passed a height of 20, with no room for a list. Taken literally, it would
    // leave the open list with next to nothing to show.
    EXPECT_GT(widget->maxVisibleItems(), 1);
}

TEST_F(ControlsTest, ScrollBarThumbMovesOnlyWhenTheProgramSetsIt)
{
    // The rectangle asked for is 8 wide, but the bar takes its standard width and keeps its right
    // edge at x = 8. Its left edge is therefore 8 less that width.
    HWND bar = makeChild(main, "SCROLLBAR", BAR, SBS_VERT | SBS_RIGHTALIGN | WS_TABSTOP, 0, 0, 8, 100);
    RECT r;
    GetWindowRect(bar, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(main, &corner);
    EXPECT_EQ(corner.x, 8 - platform::internal::SCROLL_BAR_SIZE);  // the standard width, right-aligned
    EXPECT_EQ(r.right - r.left, platform::internal::SCROLL_BAR_SIZE);

    SetScrollRange(bar, SB_CTL, 0, 11, TRUE);
    // SetScrollPos returns the position before the call: 0 for a new bar, then 3. The 40 is cut to
    // 11, the end of the range, and the position is put back to 3 for the steps below.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 3, TRUE), 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 3);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 11);  // kept in the range
    SetScrollPos(bar, SB_CTL, 3, TRUE);

    auto* widget = static_cast<QScrollBar*>(platform::internal::FindWindowObject(bar)->widget);
    log().clear();
    // Plays the user's page step on the Qt widget itself. The bar must only report it: the parent
    // gets SB_PAGEDOWN with the current position 3, and the value stays until SetScrollPos is
    // called.
    widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(received(WM_VSCROLL).size(), 1u);
    EXPECT_EQ(received(WM_VSCROLL)[0].wParam, SB_PAGEDOWN);
    EXPECT_EQ(LOWORD(received(WM_VSCROLL)[0].lParam), 3);
    EXPECT_EQ(widget->value(), 3);  // nobody moved it

    // A program that follows the bar moves the thumb from inside the message.
    answer([bar](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        // Moves the thumb for line steps only. The change is made while the bar is still sending
        // its message, and it must not be undone when the Qt action ends: the value goes from 3 to
        // 4 and stays there.
        if (m == WM_VSCROLL && wp == SB_LINEDOWN)
            SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 1, TRUE);
        return DefWindowProc(h, m, wp, lp);
    });
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(widget->value(), 4);

    // The wheel scrolls by lines, three a notch (the system's setting).
    log().clear();
    // One notch is 120, so −240 is two notches down: 2 × 3 = 6 line steps, with SB_ENDSCROLL once
    // after the last.
    QWheelEvent wheel(QPointF(4, 50), widget->mapToGlobal(QPointF(4, 50)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
    std::vector<WPARAM> codes;
    for (const Received& r : received(WM_VSCROLL))
        codes.push_back(r.wParam);
    std::vector<WPARAM> expected(6, SB_LINEDOWN);
    expected.push_back(SB_ENDSCROLL);
    EXPECT_EQ(codes, expected);
    // The answer set above still follows each line step, so 4 + 6 = 10. That is below the end of
    // the range at 11, so no step is lost to the limit.
    EXPECT_EQ(widget->value(), 10);

    // Keys on the focused bar: the code, then SB_ENDSCROLL when let go.
    SetFocus(bar);
    log().clear();
    platform::test::PressKey(VK_HOME);
    ProcessPendingMessages();
    const std::vector<Received> scrolls = received(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].wParam, SB_TOP);
    EXPECT_EQ(scrolls[1].wParam, SB_ENDSCROLL);
}

// Both tables run through every scroll code of a vertical bar except SB_ENDSCROLL and
// SB_THUMBPOSITION. An action or key that scrolls nothing gives −1, which cannot be mistaken for
// SB_LINEUP, whose value is 0.
TEST_F(ControlsTest, ScrollCodesOfSliderActionsAndKeys)
{
    struct Case {
        int action;
        int code;
    };
    const Case actions[] = {
        {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
        {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
        {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
        {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
        {QAbstractSlider::SliderToMinimum, SB_TOP},
        {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
        {QAbstractSlider::SliderMove, SB_THUMBTRACK},
        {QAbstractSlider::SliderNoAction, -1},
    };
    for (const Case& c : actions) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(platform::internal::ScrollCodeOfAction(c.action), c.code);
    }
    // The left and right arrows give the same codes as up and down. In this table the field action
    // holds a virtual key.
    const Case keys[] = {{VK_UP, SB_LINEUP},     {VK_LEFT, SB_LINEUP},
                         {VK_DOWN, SB_LINEDOWN}, {VK_RIGHT, SB_LINEDOWN},
                         {VK_PRIOR, SB_PAGEUP},  {VK_NEXT, SB_PAGEDOWN},
                         {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM},
                         {VK_RETURN, -1},        {'A', -1}};
    for (const Case& c : keys) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(platform::internal::ScrollCodeOfKey(static_cast<WORD>(c.action)), c.code);
    }
}

// What the parent was asked to draw.
struct DrawnItem {
    UINT action;
    UINT state;
    RECT rect;
};

// The parent fills the button red and inverts a small square in its centre while it has the focus.
// The pixels read back then tell which of the draw requests really painted.
TEST_F(ControlsTest, OwnerDrawnButtonIsDrawnByItsParent)
{
    std::vector<DrawnItem> drawn;
    answer([&drawn](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m != WM_DRAWITEM)
            return DefWindowProc(h, m, wp, lp);
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        EXPECT_EQ(wp, OWNER);
        EXPECT_EQ(item->CtlType, ODT_BUTTON);
        // The values are copied because the structure behind lParam is only good while the message
        // is handled.
        drawn.push_back({item->itemAction, item->itemState, item->rcItem});
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(item->hDC, red);
        // A change of focus alone paints no background; the picture from the last full drawing
        // stays under it.
        if (item->itemAction != ODA_FOCUS)
            PatBlt(item->hDC, 0, 0, item->rcItem.right, item->rcItem.bottom, PATCOPY);
        // The old brush goes back before the delete, since a brush still selected in a device
        // context must not be deleted.
        SelectObject(item->hDC, old);
        DeleteObject(red);
        if ((item->itemState & ODS_FOCUS) != 0) {
            RECT centre = item->rcItem;
            // 9 off each side of a 20 × 20 button leaves the 2 × 2 pixels from 9 to 10. With the
            // button at (40, 30), those are 49 to 50 across and 39 to 40 down in the window.
            InflateRect(&centre, -9, -9);
            InvertRect(item->hDC, &centre);
        }
        return TRUE;
    });
    // Made after the answer is set, so the very first drawing is recorded as well.
    HWND button = makeChild(main, "BUTTON", OWNER, BS_OWNERDRAW | WS_TABSTOP, 40, 30, 20, 20);
    HWND edit = makeChild(main, "EDIT", EDIT_A, WS_TABSTOP, 10, 60, 56, 14);
    ProcessPendingMessages();
    // One pixel inside the top left corner of the button: red from the fill, and outside the
    // square that shows the focus.
    EXPECT_EQ(platform::test::GetClientPixel(main, 41, 31), RGB(255, 0, 0));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].action, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[0].rect.right, 20);
    EXPECT_EQ(drawn[0].rect.bottom, 20);

    drawn.clear();
    platform::test::ClickButton(button);
    ProcessPendingMessages();
    // The order of a click: the focus comes, the button goes down, the button comes up. The first
    // request only inverts the centre. The two ODA_SELECT requests fill the button again and
    // invert the centre again, so it is the inverse of red after each.
    const std::vector<std::pair<UINT, UINT>> clicked = {
        {ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS | ODS_SELECTED}, {ODA_SELECT, ODS_FOCUS}};
    std::vector<std::pair<UINT, UINT>> seen;
    for (const DrawnItem& d : drawn)
        seen.emplace_back(d.action, d.state);
    EXPECT_EQ(seen, clicked);
    EXPECT_EQ(notifications().back(), (std::pair<WPARAM, WORD>{OWNER, BN_CLICKED}));
    EXPECT_EQ(platform::test::GetClientPixel(main, 50, 50 - 10),
              RGB(0, 255, 255));  // the red centre inverted

    // Losing the focus only tells the parent; the picture stays as it was.
    drawn.clear();
    SetFocus(edit);
    ProcessPendingMessages();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].action, ODA_FOCUS);
    // With no fill for ODA_FOCUS and no ODS_FOCUS in the state, the parent paints nothing here.
    // The centre therefore still looks focused.
    EXPECT_EQ(drawn[0].state, 0u);
    EXPECT_EQ(platform::test::GetClientPixel(main, 50, 40), RGB(0, 255, 255));
    // Until it is drawn whole again.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE);
    ProcessPendingMessages();
    // The full drawing fills the button red and, without the focus, leaves the centre alone.
    EXPECT_EQ(platform::test::GetClientPixel(main, 50, 40), RGB(255, 0, 0));
}

// Three attempts and two clicks: the mouse and the space key count, and the mouse on the disabled
// button does not.
TEST_F(ControlsTest, PushButtonClicksByMouseAndSpaceButNotWhenDisabled)
{
    HWND button = makeChild(main, "BUTTON", BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 96, 24, "Arvuta");
    EXPECT_EQ(textOf(button), "Arvuta");
    platform::test::ClickButton(button);
    SetFocus(button);
    platform::test::PressKey(' ');
    ProcessPendingMessages();
    EnableWindow(button, FALSE);
    EXPECT_FALSE(IsWindowEnabled(button));
    platform::test::ClickButton(button);
    int clicks = 0;
    // Only BN_CLICKED of this button is counted, so other notifications cannot change the result.
    for (const auto& n : notifications())
        clicks += n == std::pair<WPARAM, WORD>{BUTTON, BN_CLICKED} ? 1 : 0;
    EXPECT_EQ(clicks, 2);
}

// Both buttons get the focus, the plain one twice, but only the one with BS_NOTIFY reports that it
// came.
TEST_F(ControlsTest, ButtonsWithBsNotifyReportTheFocus)
{
    HWND plain = makeChild(main, "BUTTON", BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 96, 24, "Arvuta");
    HWND notifying = makeChild(main, "BUTTON", OWNER, BS_OWNERDRAW | BS_NOTIFY | WS_TABSTOP, 10, 40, 20, 20);
    log().clear();
    SetFocus(plain);
    SetFocus(notifying);
    SetFocus(plain);
    EXPECT_EQ(notifications(), (std::vector<std::pair<WPARAM, WORD>>{{OWNER, BN_SETFOCUS}}));
}

TEST_F(ControlsTest, TheWheelOverTheClientAreaAndPageKeysInAnEditReachTheWindow)
{
    HWND edit = makeChild(main, "EDIT", EDIT_A, ES_LEFT | WS_TABSTOP, 10, 10, 56, 14);
    SetWindowText(edit, "12345");
    // From 0 to −1 selects the whole text, so the next character typed replaces all of it.
    SendMessage(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(static_cast<QLineEdit*>(platform::internal::FindWindowObject(edit)->widget)->selectedText(),
              "12345");

    log().clear();
    // The event goes to the widget of the client area, where the pointer would be, not to the
    // frame around it.
    QWidget* client = platform::internal::FindWindowObject(main)->client;
    QWheelEvent wheel(QPointF(30, 40), client->mapToGlobal(QPointF(30, 40)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(client, &wheel);
    ASSERT_EQ(received(WM_MOUSEWHEEL).size(), 1u);
    // The turn sits in the high word and is signed; read without the cast, −240 would be 65296.
    EXPECT_EQ(static_cast<std::int16_t>(HIWORD(received(WM_MOUSEWHEEL)[0].wParam)), -240);
    EXPECT_EQ(received(WM_MOUSEWHEEL)[0].lParam, MAKELPARAM(30, 40));

    // An edit has no use for Page Up and Page Down: its parent hears them.
    SetFocus(edit);
    platform::test::PressKey(VK_NEXT);
    platform::test::PressKey(VK_PRIOR);
    platform::test::PressKey('7');
    ProcessPendingMessages();
    // Only the two page keys are in the list: the 7 was used by the edit, and its parent never
    // hears of it as a key.
    std::vector<WPARAM> keys;
    for (const Received& r : received(WM_KEYDOWN))
        keys.push_back(r.wParam);
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_NEXT, VK_PRIOR}));
    EXPECT_EQ(textOf(edit), "7") << "the rest is the edit's own (the selection was replaced)";
}

}  // namespace
