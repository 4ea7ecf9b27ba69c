// The message queue: order of posted, sent and painted messages, the quit
// message, and posted messages handled inside modal loops.
#include "WindowTestFixture.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace windowtest;

namespace {

constexpr UINT UM_FIRST = WM_USER + 1;
constexpr UINT UM_SECOND = WM_USER + 2;

class WindowQueueTest : public WindowTest {};

// Takes messages as a program's loop does until fewer than count are left.
std::vector<MSG> take(int count)
{
    std::vector<MSG> taken;
    MSG msg;
    while (count-- > 0 && GetMessage(&msg, nullptr, 0, 0)) {
        taken.push_back(msg);
        DispatchMessage(&msg);
    }
    return taken;
}

TEST_F(WindowQueueTest, PostedMessagesArriveInOrderAndSentOnesAtOnce)
{
    HWND w = makeWindow();
    platform::test::ProcessPendingMessages();
    log().clear();
    PostMessage(w, UM_FIRST, 1, 10);
    PostMessage(w, UM_SECOND, 2, 20);
    answer([](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == UM_SECOND ? 77 : DefWindowProc(h, m, wp, lp);
    });
    EXPECT_EQ(SendMessage(w, UM_SECOND, 3, 30), 77);
    ASSERT_EQ(log().size(), 1u);  // the sent one, before anything posted
    const std::vector<MSG> taken = take(2);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, UM_FIRST);
    EXPECT_EQ(taken[0].wParam, 1u);
    EXPECT_EQ(taken[0].lParam, 10);
    EXPECT_EQ(taken[1].message, UM_SECOND);
    ASSERT_EQ(received(UM_SECOND).size(), 2u);
    EXPECT_EQ(received(UM_SECOND)[1].wParam, 2u);
}

TEST_F(WindowQueueTest, PaintComesWhenTheQueueIsEmptyAndQuitLast)
{
    HWND w = makeWindow();
    ShowWindow(w, SW_SHOW);
    platform::test::ProcessPendingMessages();
    RECT r{0, 0, 10, 10};
    InvalidateRect(w, &r, TRUE);
    PostMessage(w, UM_FIRST, 0, 0);
    PostQuitMessage(3);
    PostMessage(w, UM_SECOND, 0, 0);
    std::vector<UINT> order;
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        order.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(order, (std::vector<UINT>{UM_FIRST, UM_SECOND}));
    // The paint still waits: quit came first once nothing was posted.
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
}

}  // namespace

namespace {

// Closes the modal widget on top, whatever it is; false when there is none.
bool closeTopModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false;
    modal->close();
    return true;
}

TEST_F(WindowQueueTest, PostedMessageIsHandledInsideAMessageBox)
{
    HWND w = makeWindow();
    ShowWindow(w, SW_SHOW);
    platform::test::ProcessPendingMessages();
    bool closedByMessage = false;
    answer([&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == UM_FIRST)
            closedByMessage = closeTopModal();
        return DefWindowProc(h, m, wp, lp);
    });
    PostMessage(w, UM_FIRST, 0, 0);
    // Should the posted message never come, the box must still go.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [] { closeTopModal(); });
    rescue.start(5000);
    EXPECT_EQ(MessageBox(w, "Tekst", "Pealkiri", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_TRUE(closedByMessage);
    EXPECT_EQ(received(UM_FIRST).size(), 1u);
}

TEST_F(WindowQueueTest, NestedModalLoopsKeepTheOrderOfPostedMessages)
{
    HWND w = makeWindow();
    ShowWindow(w, SW_SHOW);
    platform::test::ProcessPendingMessages();
    std::vector<WPARAM> order;
    answer([&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m != UM_FIRST)
            return DefWindowProc(h, m, wp, lp);
        order.push_back(wp);
        if (wp == 1) {
            // A second box inside the first; the later messages come inside it.
            PostMessage(h, UM_FIRST, 3, 0);
            MessageBox(h, "Sees", "Teine", MB_OK);
        } else if (wp == 3) {
            closeTopModal();
        } else if (wp == 2) {
            PostMessage(h, UM_SECOND, 0, 0);
        }
        return 0;
    });
    answer([&, previous = procedureState().answer](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == UM_SECOND)
            closeTopModal();
        return previous(h, m, wp, lp);
    });
    PostMessage(w, UM_FIRST, 1, 0);
    PostMessage(w, UM_FIRST, 2, 0);
    QTimer rescue;
    QObject::connect(&rescue, &QTimer::timeout, [] { closeTopModal(); });
    rescue.start(5000);
    MessageBox(w, "Väljas", "Esimene", MB_OK);
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(received(UM_SECOND).size(), 1u);
}

TEST_F(WindowQueueTest, MessagesOfADestroyedWindowAreDropped)
{
    HWND gone = makeWindow();
    HWND stays = makeWindow();
    PostMessage(gone, UM_FIRST, 0, 0);
    PostMessage(stays, UM_SECOND, 0, 0);
    DestroyWindow(gone);
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(PostMessage(gone, UM_FIRST, 0, 0));
    platform::test::ProcessPendingMessages();
    EXPECT_TRUE(received(UM_FIRST).empty());
    ASSERT_EQ(received(UM_SECOND).size(), 1u);
    EXPECT_EQ(received(UM_SECOND)[0].window, stays);
    // A destroyed window's handle reaches nothing, and the call says so.
    EXPECT_EQ(SendMessage(gone, UM_FIRST, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(gone));
}

}  // namespace
