/*
 * Exercises GDI-style calls, chiefly by letting them paint on in-memory QImages and comparing
 * single pixels or pixel counts with exact expectations. An ImageDc owns both image and context,
 * so results can be read while still attached; some surface tests build a context by hand to give
 * it an origin, a clip or a pixel ratio. The bitmap tests go from a registered resource through
 * LoadBitmap and a memory context to BitBlt. Created objects must be selected out of a context
 * before DeleteObject accepts them.
 */
#include "GdiTestSupport.h"

#include "platform/Resources.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using gdi_test::ImageDc;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF GREY = RGB(192, 192, 192);
constexpr COLORREF HIGHLIGHT = RGB(255, 255, 0);
constexpr COLORREF SHADOW = RGB(128, 128, 128);

// Draws with whatever pen is selected and leaves the current position at (x1, y1), a pixel the
// line itself does not set.
void line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

TEST(GdiLineTest, DrawsFromFirstPointUpToButNotIncludingTheLast)
{
    struct Case {
        int x0, y0, x1, y1;
        int pixels;
    };
    const Case cases[] = {
        {10, 40, 310, 40, 300},  // a horizontal rule: x = 10 … 309
        {50, 0, 50, 100, 100},   // a vertical rule: y = 0 … 99
        {40, 20, 30, 20, 10},    // leftwards: x = 40 down to 31
        {30, 30, 30, 25, 5},     // upwards
        {0, 0, 7, 7, 7},         // diagonal
        {5, 5, 5, 5, 0},         // a line to its own start draws nothing
    };
    // A fresh image per case keeps the counts apart. No pen is selected, so the lines also show
    // that a new context draws in black.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.x0 << "," << c.y0 << ") → (" << c.x1 << "," << c.y1 << ")");
        ImageDc target(320, 110);
        line(target.dc, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(target.countOther(target.image.rect()), c.pixels);
        if (c.pixels > 0) {
            EXPECT_EQ(target.pixel(c.x0, c.y0), BLACK);
            EXPECT_EQ(target.pixel(c.x1, c.y1), WHITE);
        }
    }
}

TEST(GdiLineTest, LinesContinueFromTheCurrentPosition)
{
    // The edit's sunken frame around (10, 10, 54, 28): shadow on the left and
    // top, highlight on the right and bottom, white inside.
    ImageDc target(64, 40, GREY);
    const int l = 10, t = 10, r = 54, b = 28;
    HPEN shadow = CreatePen(PS_SOLID, 0, SHADOW);
    HPEN highlight = CreatePen(PS_SOLID, 0, HIGHLIGHT);
    HGDIOBJ old = SelectObject(target.dc, shadow);
    MoveTo(target.dc, l, b - 1);
    LineTo(target.dc, l, t);
    LineTo(target.dc, r, t);
    SelectObject(target.dc, highlight);
    // The shadow line has just set (53, 10), as its end x = 54 is excluded. Starting here at r - 1
    // repaints that corner, so the highlight has to be drawn second.
    MoveTo(target.dc, r - 1, t);
    LineTo(target.dc, r - 1, b - 1);
    LineTo(target.dc, l, b - 1);
    SelectObject(target.dc, GetStockObject(WHITE_PEN));
    MoveTo(target.dc, l + 1, t + 1);
    LineTo(target.dc, r - 2, t + 1);
    LineTo(target.dc, r - 2, b - 2);
    LineTo(target.dc, l + 1, b - 2);
    LineTo(target.dc, l + 1, t + 1);
    // The return value shows that the white pen was the last one selected, so neither created pen
    // is in use and both can be deleted.
    EXPECT_EQ(SelectObject(target.dc, old), GetStockObject(WHITE_PEN));
    EXPECT_TRUE(DeleteObject(shadow));
    EXPECT_TRUE(DeleteObject(highlight));

    EXPECT_EQ(target.pixel(l, t), SHADOW);
    EXPECT_EQ(target.pixel(r - 2, t), SHADOW);
    EXPECT_EQ(target.pixel(r - 1, t), HIGHLIGHT);  // the top line stops short of the right edge
    EXPECT_EQ(target.pixel(l, b - 1), SHADOW);     // the bottom line stops short of the shadow line
    EXPECT_EQ(target.pixel(r - 1, b - 1), HIGHLIGHT);
    EXPECT_EQ(target.pixel(l + 1, t + 1), WHITE);
    EXPECT_EQ(target.pixel(r - 2, b - 2), WHITE);
    EXPECT_EQ(target.pixel(l + 5, t + 5), GREY);
    EXPECT_EQ(target.pixel(r, t), GREY);
    // A ring one pixel thick has 2 * (w + h) - 4 pixels, the corners being shared: 120 for the 44
    // × 18 frame and 112 for the 42 × 16 white one, 232 in all.
    EXPECT_EQ(target.countOther(QRect(0, 0, 64, 40), GREY), 2 * (44 + 18) - 4 + 2 * (42 + 16) - 4);
}

TEST(GdiLineTest, DottedPenSetsEveryOtherPixel)
{
    ImageDc target(40, 10);
    HPEN dotted = CreatePen(PS_DOT, 0, BLACK);
    SelectObject(target.dc, dotted);
    // The end is excluded here too: x = 2 … 12 is eleven pixels, of which the six even ones are
    // set. Both lines begin with a set pixel, though this one lies in an odd row.
    line(target.dc, 2, 3, 13, 3);
    line(target.dc, 20, 0, 20, 7);
    SelectObject(target.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dotted);
    EXPECT_EQ(target.row(3, 0, 16), "..#.#.#.#.#.#...");
    std::string column;
    for (int y = 0; y < 9; ++y)
        column += target.pixel(20, y) == BLACK ? '#' : '.';
    EXPECT_EQ(column, "#.#.#.#..");
}

TEST(GdiLineTest, MoveToReportsThePreviousPosition)
{
    ImageDc target;
    MoveTo(target.dc, 7, 9);
    LineTo(target.dc, 30, 12);
    // The old position comes back packed, x in the low word and y in the high word. It is the end
    // given to LineTo, although that pixel was not drawn.
    const DWORD previous = MoveTo(target.dc, 0, 0);
    EXPECT_EQ(LOWORD(previous), 30);
    EXPECT_EQ(HIWORD(previous), 12);
}

TEST(GdiFillTest, PatBltFillsWithTheSelectedBrush)
{
    ImageDc target(40, 30);
    HBRUSH grey = CreateSolidBrush(GREY);
    EXPECT_TRUE(UnrealizeObject(grey));
    HGDIOBJ old = SelectObject(target.dc, grey);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(PatBlt(target.dc, 5, 5, 10, 8, PATCOPY));
    EXPECT_FALSE(PatBlt(target.dc, 0, 0, 5, 5, SRCCOPY));  // only the pattern copy is offered
    EXPECT_EQ(target.countOther(QRect(5, 5, 10, 8), GREY), 0);
    // Together with the check above this pins the fill to exactly 10 * 8 pixels and shows that the
    // refused SRCCOPY painted nothing.
    EXPECT_EQ(target.countOther(target.image.rect()), 80);

    EXPECT_FALSE(DeleteObject(grey));  // still selected
    EXPECT_EQ(SelectObject(target.dc, old), grey);
    EXPECT_TRUE(DeleteObject(grey));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // harmless
    EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
}

TEST(GdiFillTest, InvertRectInvertsAndTwiceRestores)
{
    ImageDc target(20, 20, GREY);
    RECT r;
    SetRect(&r, 0, 0, 20, 20);
    // Shrinking by 9 on every side leaves (9, 9, 11, 11), which is 2 * 2 = 4 pixels. Each channel
    // of 192 inverts to 255 - 192 = 63.
    InflateRect(&r, -9, -9);
    InvertRect(target.dc, &r);
    EXPECT_EQ(target.countOther(target.image.rect(), GREY), 4);
    EXPECT_EQ(target.pixel(9, 9), RGB(63, 63, 63));
    EXPECT_EQ(target.pixel(10, 10), RGB(63, 63, 63));
    InvertRect(target.dc, &r);
    EXPECT_EQ(target.countOther(target.image.rect(), GREY), 0);
}

TEST(GdiSurfaceTest, OriginAndClipPlaceTheLogicalCoordinates)
{
    gdi_test::EnsureApplication();
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC dc = platform::internal::NewDeviceContext(96, 96);
    const QRegion clip(0, 0, 10, 10);  // logical coordinates
    // The origin moves logical (0, 0) to image pixel (20, 5), and the clip moves with it to x = 20
    // … 29, y = 5 … 14. Of the 30 * 30 fill only those 100 pixels remain.
    platform::internal::AttachSurface(dc, &image, QPoint(20, 5), &clip);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, -5, -5, 30, 30, PATCOPY);
    platform::internal::DetachSurface(dc);
    int black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(black, 100);
    EXPECT_EQ(image.pixel(20, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(29, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 14), qRgb(255, 255, 255));
    // Detached, drawing does nothing and says so.
    EXPECT_FALSE(PatBlt(dc, 0, 0, 5, 5, PATCOPY));
    platform::internal::DeleteDeviceContext(dc);
}

TEST(GdiSurfaceTest, TwoContextsMayDrawOnOneImageAtOnce)
{
    ImageDc target(30, 10);
    HDC second = platform::internal::NewDeviceContext(96, 96);
    platform::internal::AttachSurface(second, &target.image, QPoint(10, 0), nullptr);
    SelectObject(second, GetStockObject(BLACK_BRUSH));
    SelectObject(target.dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(PatBlt(target.dc, 0, 0, 2, 2, PATCOPY));
    EXPECT_TRUE(PatBlt(second, 0, 0, 2, 2, PATCOPY));
    platform::internal::DeleteDeviceContext(second);
    EXPECT_TRUE(PatBlt(target.dc, 20, 0, 2, 2, PATCOPY));  // the first still draws after the second left
    EXPECT_EQ(target.row(0, 0, 24), "##........##........##..");
}

TEST(GdiSurfaceTest, DevicePixelRatioScalesLogicalPixels)
{
    gdi_test::EnsureApplication();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC dc = platform::internal::NewDeviceContext(96, 96);
    // The ratio turns the 40 × 20 image into 20 × 10 logical pixels and scales the origin too. The
    // line covers logical x = 0 … 2, shifted by 1 to 1 … 3, which is image x = 2 … 7; logical row
    // 1 becomes image rows 2 and 3.
    platform::internal::AttachSurface(dc, &image, QPoint(1, 0), nullptr, 2.0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 20);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 10);
    line(dc, 0, 1, 3, 1);
    platform::internal::DeleteDeviceContext(dc);
    for (int y : {2, 3}) {
        SCOPED_TRACE(y);
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(image.pixel(x, y) == qRgb(0, 0, 0), x >= 2 && x < 8) << x;
    }
}

TEST(GdiSurfaceTest, DeviceCapsOfScreenAndDetachedContexts)
{
    ImageDc target(123, 45);
    EXPECT_EQ(GetDeviceCaps(target.dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(target.dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(target.dc, HORZRES), 123);
    EXPECT_EQ(GetDeviceCaps(target.dc, VERTRES), 45);
    // The size is stored although it has no effect yet, and shows up once finish() detaches the
    // image.
    platform::internal::SetDeviceSize(target.dc, 640, 480);
    EXPECT_EQ(GetDeviceCaps(target.dc, HORZRES), 123);  // the surface decides while attached
    target.finish();
    EXPECT_EQ(GetDeviceCaps(target.dc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(target.dc, VERTRES), 480);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
}

TEST(GdiSurfaceTest, BackgroundAndTextColoursReturnThePreviousOnes)
{
    ImageDc target;
    EXPECT_EQ(SetBkColor(target.dc, GREY), WHITE);
    EXPECT_EQ(GetBkColor(target.dc), GREY);
    EXPECT_EQ(SetBkColor(target.dc, WHITE), GREY);
    EXPECT_EQ(SetTextColor(target.dc, SHADOW), BLACK);
    EXPECT_EQ(SetTextColor(target.dc, BLACK), SHADOW);
}

// Four cells of 20 × 20 in distinct colours, as the mark button's picture has.
ImageResource fourCells()
{
    ImageResource image;
    image.width = 40;
    image.height = 40;
    // Values are 0xAARRGGBB, with red and blue the other way round from a COLORREF. The top row is
    // grey and dark grey, the bottom one red and green.
    const std::uint32_t colours[2][2] = {{0xFFC0C0C0, 0xFF808080}, {0xFFFF0000, 0xFF00FF00}};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.pixels.push_back(colours[y / 20][x / 20]);
    // A single blue pixel in the green cell reveals a copy that starts one pixel off.
    image.pixels[20 * 40 + 20] = 0xFF0000FF;  // the first pixel of the cell at (20, 20)
    return image;
}

TEST(GdiBitmapTest, BitBltCopiesACellOfALoadedBitmap)
{
    RegisterBitmapResource("GDITEST_CELLS", fourCells());
    ImageDc target(40, 40);
    HBITMAP cells = LoadBitmap(nullptr, "GDITEST_CELLS");
    ASSERT_NE(cells, nullptr);
    HDC memory = CreateCompatibleDC(target.dc);
    HGDIOBJ old = SelectObject(memory, cells);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(BitBlt(target.dc, 5, 7, 20, 20, memory, 20, 20, SRCCOPY));
    EXPECT_EQ(SelectObject(memory, old), cells);
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(cells));

    EXPECT_EQ(target.pixel(5, 7), RGB(0, 0, 255));
    EXPECT_EQ(target.pixel(6, 7), RGB(0, 255, 0));
    EXPECT_EQ(target.pixel(24, 26), RGB(0, 255, 0));
    EXPECT_EQ(target.pixel(25, 26), WHITE);
    EXPECT_EQ(target.pixel(4, 7), WHITE);
    EXPECT_EQ(target.countOther(target.image.rect()), 400);
}

TEST(GdiBitmapTest, BitmapsGoOnlyIntoOneMemoryContext)
{
    RegisterBitmapResource("GDITEST_CELLS", fourCells());
    ImageDc target;
    EXPECT_EQ(LoadBitmap(nullptr, "GDITEST_MISSING"), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, nullptr), nullptr);
    HBITMAP cells = LoadBitmap(nullptr, "gditest_cells");  // names compare without case
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(SelectObject(target.dc, cells), nullptr);  // not a memory context
    HDC first = CreateCompatibleDC(target.dc);
    HDC second = CreateCompatibleDC(nullptr);
    EXPECT_NE(SelectObject(first, cells), nullptr);
    // A bitmap belongs to one memory context at a time, so the second one gets nullptr while the
    // first still holds it.
    EXPECT_EQ(SelectObject(second, cells), nullptr);
    EXPECT_FALSE(DeleteObject(cells));
    EXPECT_TRUE(DeleteDC(first));  // releases the bitmap
    EXPECT_TRUE(DeleteObject(cells));
    DeleteDC(second);
}

TEST(GdiBitmapTest, DrawingOnAMemoryContextChangesItsBitmap)
{
    RegisterBitmapResource("GDITEST_CELLS", fourCells());
    ImageDc target(40, 40);
    HBITMAP cells = LoadBitmap(nullptr, "GDITEST_CELLS");
    HDC memory = CreateCompatibleDC(target.dc);
    HGDIOBJ old = SelectObject(memory, cells);
    SelectObject(memory, GetStockObject(BLACK_BRUSH));
    // Only one pixel is painted in the bitmap, so the copy of two shows both the change and the
    // untouched grey beside it.
    PatBlt(memory, 0, 0, 1, 1, PATCOPY);
    BitBlt(target.dc, 0, 0, 2, 1, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(cells);
    EXPECT_EQ(target.pixel(0, 0), BLACK);
    EXPECT_EQ(target.pixel(1, 0), GREY);
}

TEST(GdiBitmapTest, BitBltWithinOneImageReadsTheOldPixels)
{
    ImageDc target(10, 1);
    SelectObject(target.dc, GetStockObject(BLACK_BRUSH));
    PatBlt(target.dc, 0, 0, 2, 1, PATCOPY);
    // Source and destination overlap. Copying in place from left to right would carry the first
    // black pixel along to x = 4, five in all; taking the old pixels first gives three.
    EXPECT_TRUE(BitBlt(target.dc, 1, 0, 4, 1, target.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.row(0, 0, 10), "###.......");
}

}  // namespace
