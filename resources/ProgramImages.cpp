// The mark button's cells and the program's icon, drawn in whole pixels.
#include "resources/ProgramImages.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

// Pixels are 0xAARRGGBB.
constexpr std::uint32_t PIXEL_GREY = 0xFFC0C0C0;       // the window background
constexpr std::uint32_t PIXEL_HIGHLIGHT = 0xFFFFFF00;  // yellow, not white
constexpr std::uint32_t PIXEL_SHADOW = 0xFF808080;
constexpr std::uint32_t PIXEL_RED = 0xFFFF0000;
constexpr std::uint32_t PIXEL_DARK_RED = 0xFF960000;  // 5:1 on the grey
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
    // Both ends drawn; each point repeated `thickness` pixels downwards and
    // `width` pixels to the right.
    void line(Point from, Point to, std::uint32_t colour, int thickness, int width = 1)
    {
        int dx = to.x > from.x ? to.x - from.x : from.x - to.x;
        int dy = to.y > from.y ? from.y - to.y : to.y - from.y;
        int stepX = from.x < to.x ? 1 : -1;
        int stepY = from.y < to.y ? 1 : -1;
        int error = dx + dy;
        Point p = from;
        for (;;) {
            for (int t = 0; t < thickness; ++t) {
                for (int w = 0; w < width; ++w)
                    set(p.x + w, p.y + t, colour);
            }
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
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
               static_cast<std::size_t>(x);
    }

    ImageResource image_;
};

// Pixel centres between 7 and 9 pixels from the cell's centre. The diagonal
// from lower left to upper right splits the ring into its two lit arcs.
void drawRing(Canvas& canvas, int left, int top, bool sunken, const MarkColours& colours)
{
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            int dx = 2 * x + 1 - CELL;  // twice the distance, to stay in integers
            int dy = 2 * y + 1 - CELL;
            int distance = dx * dx + dy * dy;
            if (distance < 14 * 14 || distance >= 18 * 18)
                continue;
            bool upperLeft = x + y < CELL - 1;
            canvas.set(left + x, top + y, upperLeft != sunken ? colours.light : colours.shadow);
        }
    }
}

void drawCellTick(Canvas& canvas, int left, int top, std::uint32_t colour)
{
    canvas.polyline({{left + 5, top + 9}, {left + 8, top + 12}, {left + 14, top + 6}}, colour, 2);
}

// Pixel centres inside the polygon (even–odd rule), its corners on the
// design grid and the picture drawn at scale.
std::vector<bool> scaledPolygonMask(int size, double scale, std::initializer_list<Point> corners)
{
    std::vector<Point> polygon(corners);
    std::vector<bool> inside(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), false);
    // The edges a row's centre line crosses, and where, are the same for the
    // whole row: found once per row, the large icons cost little at start-up.
    std::vector<double> crossings;
    for (int y = 0; y < size; ++y) {
        const double cy = (y + 0.5) / scale;
        crossings.clear();
        for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            double xi = polygon[i].x, yi = polygon[i].y;
            double xj = polygon[j].x, yj = polygon[j].y;
            if ((yi > cy) != (yj > cy))
                crossings.push_back(xi + (xj - xi) * (cy - yi) / (yj - yi));
        }
        for (int x = 0; x < size; ++x) {
            const double cx = (x + 0.5) / scale;
            bool in = false;
            for (double crossing : crossings)
                in = in != (cx < crossing);
            inside[static_cast<std::size_t>(y * size + x)] = in;
        }
    }
    return inside;
}

// At 16 pixels the sign's strokes are too thin to draw from the outline: it
// is drawn by hand, rim and all (R red, Y yellow), its shadow falling one
// pixel down and right as at the larger sizes.
ImageResource smallIconImage()
{
    constexpr int SIZE = 16;
    // At this size an outlined Σ runs together: solid strokes two pixels wide,
    // the diagonals meeting in one point, and no shadow.
    static const char* const SIGN[] = {
        "",       "RRRRRRRRRR", "RRRRRRRRRR", ".RR.....RR", "..RR",       "...RR",
        "....RR", "...RR",      "..RR",       ".RR.....RR", "RRRRRRRRRR", "RRRRRRRRRR",
    };
    Canvas canvas(SIZE, SIZE, PIXEL_CLEAR);
    for (int y = 0; y < static_cast<int>(std::size(SIGN)); ++y) {
        for (int x = 0; SIGN[y][x] != '\0'; ++x) {
            if (SIGN[y][x] == 'R')
                canvas.set(x, y, PIXEL_RED);
        }
    }
    // The lines of writing, a pixel high: first word, then the second.
    const int lines[][5] = {{2, 12, 13, 15, 15},
                            {4, 12, 15, 0, -1},
                            {6, 12, 13, 15, 15},
                            {8, 12, 15, 0, -1},
                            {10, 12, 13, 0, -1}};
    for (const auto& l : lines) {
        canvas.fill(l[1], l[0], l[2] + 1, l[0] + 1, PIXEL_BLUE);
        if (l[3] <= l[4])
            canvas.fill(l[3], l[0], l[4] + 1, l[0] + 1, PIXEL_BLUE);
    }
    canvas.polyline({{1, 14}, {2, 15}, {4, 13}}, PIXEL_RED, 1);
    return canvas.take();
}

}  // namespace

ImageResource markButtonImage()
{
    return markButtonImage({PIXEL_GREY, PIXEL_HIGHLIGHT, PIXEL_SHADOW, PIXEL_DARK_RED});
}

ImageResource markButtonImage(const MarkColours& colours)
{
    Canvas canvas(2 * CELL, 2 * CELL, colours.ground);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            drawRing(canvas, column * CELL, row * CELL, column == 1, colours);
            if (row == 1)
                drawCellTick(canvas, column * CELL, row * CELL, colours.tick);
        }
    }
    return canvas.take();
}

ImageResource programIconImage(int size)
{
    // The design is laid out on a 32-pixel grid; every size is drawn from it
    // afresh, with strokes as wide as the grid's pixels there.
    constexpr int GRID = 32;
    if (size < GRID)
        return smallIconImage();
    const double scale = static_cast<double>(size) / GRID;
    const int stroke = scale < 1.5 ? 1 : static_cast<int>(scale + 0.5);
    auto at = [scale](double v) { return static_cast<int>(v * scale + 0.5); };
    Canvas canvas(size, size, PIXEL_CLEAR);
    std::vector<bool> sigma = scaledPolygonMask(size, scale,
                                                {{2, 2},
                                                 {17, 2},
                                                 {17, 8},
                                                 {14, 8},
                                                 {14, 6},
                                                 {9, 6},
                                                 {14, 12},
                                                 {9, 18},
                                                 {14, 18},
                                                 {14, 16},
                                                 {17, 16},
                                                 {17, 22},
                                                 {2, 22},
                                                 {2, 19},
                                                 {7, 12},
                                                 {2, 5}});
    auto inSigma = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && sigma[static_cast<std::size_t>(y * size + x)];
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!inSigma(x, y)) {
                if (inSigma(x - stroke, y - stroke))
                    canvas.set(x, y, PIXEL_DARK_YELLOW);
                continue;
            }
            bool rim = false;
            for (int d = 1; d <= stroke && !rim; ++d)
                rim = !inSigma(x - d, y) || !inSigma(x + d, y) || !inSigma(x, y - d) || !inSigma(x, y + d);
            canvas.set(x, y, rim ? PIXEL_RED : PIXEL_YELLOW);
        }
    }
    // Lines of writing: words of a few pixels with gaps between them.
    const int lines[][5] = {{4, 20, 23, 25, 30},
                            {8, 20, 26, 28, 30},
                            {12, 20, 22, 24, 29},
                            {16, 20, 25, 27, 30},
                            {20, 20, 24, 24, 24}};
    for (const auto& l : lines) {
        canvas.fill(at(l[1]), at(l[0]), at(l[2] + 1), at(l[0] + 2), PIXEL_BLUE);
        if (l[3] < l[4])
            canvas.fill(at(l[3]), at(l[0]), at(l[4] + 1), at(l[0] + 2), PIXEL_BLUE);
    }
    // The tick's pen is a square of two grid pixels, so it keeps its weight
    // on the slant at every size.
    const int pen = at(2) > 1 ? at(2) : 1;
    const Point tick[] = {{at(4), at(26)}, {at(6), at(28)}, {at(10), at(24)}};
    for (int i = 0; i + 1 < 3; ++i)
        canvas.line(tick[i], tick[i + 1], PIXEL_RED, pen, size >= 48 ? pen : 1);
    return canvas.take();
}
