// The mark button's cells and the program's icon, drawn in whole pixels.
#include "resources/ProgramImages.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Pixels are 0xAARRGGBB.
constexpr std::uint32_t PIXEL_GREY = 0xFFC0C0C0;       // the window background
constexpr std::uint32_t PIXEL_HIGHLIGHT = 0xFFFFFF00;  // yellow, not white
constexpr std::uint32_t PIXEL_SHADOW = 0xFF808080;
constexpr std::uint32_t PIXEL_RED = 0xFFFF0000;
constexpr std::uint32_t PIXEL_YELLOW = 0xFFFFFF00;
constexpr std::uint32_t PIXEL_DARK_YELLOW = 0xFF808000;
constexpr std::uint32_t PIXEL_BLUE = 0xFF0000FF;
constexpr std::uint32_t PIXEL_CLEAR = 0x00000000;

constexpr int CELL = 20;

struct Point {
    int x;
    int y;
};

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t background)
    {
        image_.width = width;
        image_.height = height;
        image_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
    }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < image_.width && y < image_.height; }
    std::uint32_t at(int x, int y) const { return contains(x, y) ? image_.pixels[index(x, y)] : PIXEL_CLEAR; }
    void set(int x, int y, std::uint32_t colour)
    {
        if (contains(x, y))
            image_.pixels[index(x, y)] = colour;
    }
    void fill(int left, int top, int right, int bottom, std::uint32_t colour)
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                set(x, y, colour);
        }
    }
    // Both ends drawn; each point repeated `thickness` pixels downwards.
    void line(Point from, Point to, std::uint32_t colour, int thickness)
    {
        int dx = to.x > from.x ? to.x - from.x : from.x - to.x;
        int dy = to.y > from.y ? from.y - to.y : to.y - from.y;
        int stepX = from.x < to.x ? 1 : -1;
        int stepY = from.y < to.y ? 1 : -1;
        int error = dx + dy;
        Point p = from;
        for (;;) {
            for (int t = 0; t < thickness; ++t)
                set(p.x, p.y + t, colour);
            if (p.x == to.x && p.y == to.y)
                return;
            int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                p.x += stepX;
            }
            if (twice <= dx) {
                error += dx;
                p.y += stepY;
            }
        }
    }
    void polyline(std::initializer_list<Point> points, std::uint32_t colour, int thickness)
    {
        const Point* previous = nullptr;
        for (const Point& p : points) {
            if (previous != nullptr)
                line(*previous, p, colour, thickness);
            previous = &p;
        }
    }
    ImageResource take() { return std::move(image_); }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x);
    }

    ImageResource image_;
};

// Pixel centres between 7 and 9 pixels from the cell's centre. The diagonal
// from lower left to upper right splits the ring into its two lit arcs.
void drawRing(Canvas& canvas, int left, int top, bool sunken)
{
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            int dx = 2 * x + 1 - CELL;  // twice the distance, to stay in integers
            int dy = 2 * y + 1 - CELL;
            int distance = dx * dx + dy * dy;
            if (distance < 14 * 14 || distance >= 18 * 18)
                continue;
            bool upperLeft = x + y < CELL - 1;
            canvas.set(left + x, top + y, upperLeft != sunken ? PIXEL_HIGHLIGHT : PIXEL_SHADOW);
        }
    }
}

void drawCellTick(Canvas& canvas, int left, int top)
{
    canvas.polyline({{left + 5, top + 9}, {left + 8, top + 12}, {left + 14, top + 6}}, PIXEL_RED, 2);
}

// Pixel centres inside the polygon (even–odd rule); corners in pixel-edge units.
std::vector<bool> polygonMask(int width, int height, std::initializer_list<Point> corners)
{
    std::vector<Point> polygon(corners);
    std::vector<bool> inside(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Doubled coordinates put the pixel centre on whole numbers.
            int cx = 2 * x + 1;
            int cy = 2 * y + 1;
            bool in = false;
            for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                int xi = 2 * polygon[i].x, yi = 2 * polygon[i].y;
                int xj = 2 * polygon[j].x, yj = 2 * polygon[j].y;
                if ((yi > cy) == (yj > cy))
                    continue;
                // The edge's x at the centre's height, compared without division.
                long long lhs = static_cast<long long>(cx - xi) * (yj - yi);
                long long rhs = static_cast<long long>(xj - xi) * (cy - yi);
                if ((yj > yi) ? lhs < rhs : lhs > rhs)
                    in = !in;
            }
            inside[static_cast<std::size_t>(y * width + x)] = in;
        }
    }
    return inside;
}

}  // namespace

ImageResource markButtonImage()
{
    Canvas canvas(2 * CELL, 2 * CELL, PIXEL_GREY);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            drawRing(canvas, column * CELL, row * CELL, column == 1);
            if (row == 1)
                drawCellTick(canvas, column * CELL, row * CELL);
        }
    }
    return canvas.take();
}

ImageResource programIconImage()
{
    constexpr int SIZE = 32;
    Canvas canvas(SIZE, SIZE, PIXEL_CLEAR);
    std::vector<bool> sigma = polygonMask(SIZE, SIZE,
                                          {{2, 2}, {17, 2}, {17, 8}, {14, 8}, {14, 6}, {9, 6}, {14, 12},
                                           {9, 18}, {14, 18}, {14, 16}, {17, 16}, {17, 22}, {2, 22},
                                           {2, 19}, {7, 12}, {2, 5}});
    auto inSigma = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < SIZE && y < SIZE && sigma[static_cast<std::size_t>(y * SIZE + x)];
    };
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (!inSigma(x, y)) {
                if (inSigma(x - 1, y - 1))
                    canvas.set(x, y, PIXEL_DARK_YELLOW);
                continue;
            }
            bool rim = !inSigma(x - 1, y) || !inSigma(x + 1, y) || !inSigma(x, y - 1) || !inSigma(x, y + 1);
            canvas.set(x, y, rim ? PIXEL_RED : PIXEL_YELLOW);
        }
    }
    // Lines of writing: words of a few pixels with gaps between them.
    const int lines[][5] = {{4, 20, 23, 25, 30}, {8, 20, 26, 28, 30}, {12, 20, 22, 24, 29}, {16, 20, 25, 27, 30}, {20, 20, 24, 24, 24}};
    for (const auto& l : lines) {
        canvas.fill(l[1], l[0], l[2] + 1, l[0] + 2, PIXEL_BLUE);
        if (l[3] < l[4])
            canvas.fill(l[3], l[0], l[4] + 1, l[0] + 2, PIXEL_BLUE);
    }
    canvas.polyline({{4, 26}, {6, 28}, {10, 24}}, PIXEL_RED, 2);
    return canvas.take();
}
