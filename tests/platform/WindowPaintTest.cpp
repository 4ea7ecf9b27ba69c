// Painting: update regions, WM_ERASEBKGND from BeginPaint, device contexts
// on the backing image, ScrollWindow, and WM_SIZE when the window's own
// scroll bars come and go.
#include "WindowTestFixture.h"

#include "platform/Gdi.h"
#include "platform/qt/WindowObjects.h"
#include "platform/qt/WindowPainting.h"

using namespace windowtest;
using platform::test::GetClientPixel;
using platform::test::ProcessPendingMessages;

namespace {

// Checks what the window layer repaints by comparing client pixels and logged messages with
// worked-out values. The shared set-up shows a 200 by 100 window painted in coloured stripes, so
// the colour of a pixel tells which row of the content it holds. Tests that invalidate or scroll
// then run the pending messages and look at the pixels, the rectangles in painted and the
// fixture's message log. Set-up clears both records after its own first paint, so the counts in a
// test start from zero.
constexpr COLORREF BACKGROUND_GREY = RGB(192, 192, 192);

void fill(HDC dc, int x, int y, int width, int height, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, x, y, width, height, PATCOPY);
    // The old brush goes back first: a GDI object must not be deleted while a context still holds
    // it.
    SelectObject(dc, old);
    DeleteObject(brush);
}

// The colour of band n of the striped picture below: 10 rows each.
COLORREF band(int n)
{
    // Band 3 is RGB(60, 195, 100). The casts wrap from n = 13 on (260 becomes 4), but the 100
    // visible rows reach only bands 0 to 9, or 1 to 10 once scrolled, and these all differ.
    return RGB(static_cast<BYTE>(n * 20), static_cast<BYTE>(255 - n * 20), 100);
}

class WindowPaintTest : public WindowTest {
protected:
    void SetUp() override
    {
        // Runs first because it resets the procedure's state, which would wipe an answer installed
        // earlier.
        WindowTest::SetUp();
        answer([this](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_ERASEBKGND) {
                RECT all;
                GetClientRect(h, &all);
                fill(reinterpret_cast<HDC>(wp), 0, 0, all.right, all.bottom, BACKGROUND_GREY);
                return 1;
            }
            if (m == WM_PAINT) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(h, &ps);
                // rcPaint is a single rectangle around the whole update region, however many parts
                // that has.
                painted.push_back(ps.rcPaint);
                // Stripes in the rows [offset, offset + 200): they move with the content.
                for (int n = 0; n < 20; ++n)
                    fill(dc, 0, offset + n * 10, 200, 10, band(n));
                EndPaint(h, &ps);
                return 0;
            }
            return DefWindowProc(h, m, wp, lp);
        });
        main = makeWindow(200, 100, WS_OVERLAPPED);
        ShowWindow(main, SW_SHOW);
        ProcessPendingMessages();
        painted.clear();
        log().clear();
    }

    HWND main = nullptr;
    // Read at every paint, so a test sets it before the paint it should affect. With -10, band 3
    // stands in rows 20 to 29.
    int offset = 0;
    std::vector<RECT> painted;
};

TEST_F(WindowPaintTest, BeginPaintErasesOnlyWhenAskedAndCoversTheUpdateRegion)
{
    EXPECT_EQ(GetClientPixel(main, 5, 5), band(0));
    RECT a{10, 10, 20, 20};
    RECT b{30, 5, 40, 15};
    InvalidateRect(main, &a, FALSE);
    InvalidateRect(main, &b, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(main, &update, FALSE));
    // The box around both rectangles: left and bottom come from a, top and right from b.
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 5);
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 20);
    ProcessPendingMessages();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].right, 40);
    // Both invalidations passed FALSE, so no erase is due; the TRUE further down asks for one.
    EXPECT_TRUE(received(WM_ERASEBKGND).empty());
    EXPECT_FALSE(GetUpdateRect(main, &update, FALSE));

    InvalidateRect(main, nullptr, TRUE);
    ProcessPendingMessages();
    EXPECT_EQ(received(WM_ERASEBKGND).size(), 1u);
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1].right, 200);
    EXPECT_EQ(painted[1].bottom, 100);
}

TEST_F(WindowPaintTest, DrawingOutsideTheUpdateRegionIsClipped)
{
    answer([](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m != WM_PAINT)
            return DefWindowProc(h, m, wp, lp);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // Asks for the whole client area although only rows and columns 50 to 59 are invalid.
        fill(dc, 0, 0, 200, 100, RGB(0, 0, 255));
        EndPaint(h, &ps);
        return 0;
    });
    RECT r{50, 50, 60, 60};
    InvalidateRect(main, &r, FALSE);
    ProcessPendingMessages();
    EXPECT_EQ(GetClientPixel(main, 55, 55), RGB(0, 0, 255));
    // Five pixels left of the update region, row 55 still shows its stripe from set-up: 55 / 10 =
    // 5.
    EXPECT_EQ(GetClientPixel(main, 45, 55), band(5));
}

TEST_F(WindowPaintTest, ClassContextKeepsItsAttributesBetweenUses)
{
    WNDCLASS c;
    c.style = CS_CLASSDC;
    c.lpfnWndProc = DefWindowProc;
    c.lpszClassName = "SharedContext";
    RegisterClass(&c);
    HWND w =
        CreateWindow("SharedContext", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, instance, nullptr);
    // Not made through makeWindow, so it has to be listed here for the fixture to destroy it.
    windows.push_back(w);
    HDC dc = GetDC(w);
    SetBkColor(dc, BACKGROUND_GREY);
    ReleaseDC(w, dc);
    HDC again = GetDC(w);
    EXPECT_EQ(again, dc);
    EXPECT_EQ(GetBkColor(again), BACKGROUND_GREY);
    ReleaseDC(w, again);
    // Without the class style every GetDC starts afresh.
    HDC plain = GetDC(main);
    SetBkColor(plain, BACKGROUND_GREY);
    ReleaseDC(main, plain);
    HDC other = GetDC(main);
    EXPECT_EQ(GetBkColor(other), RGB(255, 255, 255));
    ReleaseDC(main, other);
}

TEST_F(WindowPaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip)
{
    // Scroll the rows 20 … 80 up by 10 pixels, as a list scrolls one line.
    RECT area{0, 20, 200, 80};
    offset = -10;
    ScrollWindow(main, 0, -10, &area, &area);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(main, &update, FALSE));
    // Pixels move when the distance is whole in device pixels (QT_SCALE_FACTOR=1.25
    // makes it 12.5); otherwise the area is painted anew.
    const qreal ratio = platform::internal::FindWindowObject(main)->pixelRatio;
    // The moved content fills rows 20 to 69 and leaves 70 to 79 to paint, hence 70; 20 is the top
    // of the whole area.
    const int strip = qFuzzyCompare(ratio * 10, qRound(ratio * 10)) ? 70 : 20;
    EXPECT_EQ(update.top, strip);
    EXPECT_EQ(update.bottom, 80);
    if (strip == 70) {
        // Row 25 holds what was in row 35, and 35 / 10 = 3. No paint has run yet, so this checks
        // the copied pixels alone.
        EXPECT_EQ(GetClientPixel(main, 5, 25), band(3));  // moved up
        EXPECT_EQ(GetClientPixel(main, 5, 65), band(7));
    }
    EXPECT_EQ(GetClientPixel(main, 5, 15), band(1));  // outside the area: kept
    EXPECT_EQ(GetClientPixel(main, 5, 85), band(8));
    ProcessPendingMessages();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].top, strip);
    // After the strip is painted, the area looks as a fresh paint of the new content.
    for (int y = 23; y < 80; y += 5) {
        SCOPED_TRACE(y);
        // Content row y + 10 now stands at y: for 23 that is 33 / 10 = 3.
        EXPECT_EQ(GetClientPixel(main, 5, y), band((y + 10) / 10));
    }
}

TEST_F(WindowPaintTest, ScrollPlanTable)
{
    struct Case {
        QRect scroll;
        QRect clip;
        int dx;
        int dy;
        QRect destination;
        QRect uncovered;
    };
    // In the third case the rows 0 to 50 shift to -10 to 40; cut to the clip, 20 to 50, they leave
    // 20 to 40 as destination and 40 to 50 uncovered. In the fourth the shift of 80 exceeds the
    // height of 50, so nothing is copied and the whole area is uncovered.
    const Case cases[] = {
        {{0, 0, 100, 50}, {0, 0, 100, 50}, 0, 10, {0, 10, 100, 40}, {0, 0, 100, 10}},
        {{0, 0, 100, 50}, {0, 0, 100, 50}, -30, 0, {0, 0, 70, 50}, {70, 0, 30, 50}},
        {{0, 0, 100, 50}, {0, 20, 100, 30}, 0, -10, {0, 20, 100, 20}, {0, 40, 100, 10}},
        {{0, 0, 100, 50}, {0, 0, 100, 50}, 0, 80, {}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        const platform::internal::ScrollPlan plan =
            platform::internal::PlanScroll(c.scroll, c.clip, c.dx, c.dy);
        EXPECT_EQ(plan.destination, c.destination);
        EXPECT_EQ(plan.uncovered, QRegion(c.uncovered));
    }
}

TEST_F(WindowPaintTest, OwnScrollBarsChangeTheClientAreaAndSendSize)
{
    HWND w = makeWindow(200, 100, WS_OVERLAPPED | WS_VSCROLL | WS_HSCROLL);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200 - 17);
    EXPECT_EQ(client.bottom, 100 - 17);
    log().clear();
    ShowScrollBar(w, SB_BOTH, FALSE);
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200);
    const std::vector<Received> sizes = received(WM_SIZE);
    // Two bars go in one call, yet a single WM_SIZE with the final size is expected.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 200);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 100);

    // A range shows a bar again; an empty range hides it, as the classic one.
    SetScrollRange(w, SB_VERT, 3, 14, FALSE);
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200 - 17);
    // The range had lifted the position to its minimum, 3, which comes back as the former
    // position; the new 20 is cut to the maximum, 14.
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 20, TRUE), 3);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 14);
    SetScrollRange(w, SB_VERT, 3, 3, FALSE);
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200);
    // One from ShowScrollBar, one when the range 3 to 14 shows the bar and one when 3 to 3 hides
    // it; SetScrollPos adds none.
    EXPECT_EQ(received(WM_SIZE).size(), 3u);
}

TEST_F(WindowPaintTest, HiddenWindowsAreNotPaintedUntilShown)
{
    ShowWindow(main, SW_HIDE);
    InvalidateRect(main, nullptr, TRUE);
    ProcessPendingMessages();
    EXPECT_TRUE(painted.empty());
    ShowWindow(main, SW_SHOW);
    ProcessPendingMessages();
    // The area invalidated while hidden and the showing itself end in one paint, not two.
    EXPECT_EQ(painted.size(), 1u);
    // UpdateWindow paints at once, without the queue.
    InvalidateRect(main, nullptr, FALSE);
    UpdateWindow(main);
    EXPECT_EQ(painted.size(), 2u);
}

// Paints go by the windows made stale, not by a walk over every window: each
// stale window once, in the order the windows were made, and one that went
// meanwhile neither painted nor in the way.
TEST_F(WindowPaintTest, EachStaleWindowIsPaintedOnceInTheOrderTheWindowsWereMade)
{
    const HWND second = makeShownWindow(100, 50);
    const HWND gone = makeShownWindow(100, 50);
    const HWND third = makeShownWindow(100, 50);
    makeShownWindow(100, 50);  // never stale
    ProcessPendingMessages();
    log().clear();
    for (HWND h : {third, gone, second, main, second})
        InvalidateRect(h, nullptr, FALSE);
    DestroyWindow(gone);
    // Asked for one window, the queue gives that window's paint.
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, third, 0, 0));
    EXPECT_EQ(msg.hwnd, third);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    DispatchMessage(&msg);
    ProcessPendingMessages();
    std::vector<HWND> paints;
    for (const Received& r : log()) {
        if (r.message == WM_PAINT)
            paints.push_back(r.window);
    }
    EXPECT_EQ(paints, (std::vector<HWND>{third, main, second}));
}

}  // namespace
