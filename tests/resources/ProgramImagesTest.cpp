// The mark button's cells and the icon, checked at the pixels that make them
// what they are.
#include "resources/ProgramImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Draws the mark button's bitmap and the program icon, reads single pixels back and compares them
// with fixed colours and shapes. The pixel reader takes a whole image, and the cell view maps 20 ×
// 20 coordinates onto the 40 × 40 button sheet; the tests build on both. Size checks come before
// pixel reads, because the reader does no bounds check. The last test checks nothing about the
// drawings and writes them to disk on request. Colours have alpha in the top byte, then red, green
// and blue.
constexpr std::uint32_t GREY = 0xFFC0C0C0;
// The same value as YELLOW below: this name serves the button's lit edge, the other the icon's
// fill.
constexpr std::uint32_t HIGHLIGHT = 0xFFFFFF00;
constexpr std::uint32_t SHADOW = 0xFF808080;
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t DARK_RED = 0xFF960000;
constexpr std::uint32_t YELLOW = 0xFFFFFF00;
constexpr std::uint32_t DARK_YELLOW = 0xFF808000;
constexpr std::uint32_t BLUE = 0xFF0000FF;

// Rows lie one after another from the top, so (3, 2) in a 40 pixel wide image is index 83. An x
// past the width would read from the next row unnoticed, so callers keep both coordinates in
// range.
std::uint32_t pixel(const ImageResource& image, int x, int y)
{
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

// The set drops repeats, so comparing it for equality proves two things: no stray colour occurs,
// and each expected one is used at least once.
std::set<std::uint32_t> colours(const ImageResource& image)
{
    return {image.pixels.begin(), image.pixels.end()};
}

// One 20 × 20 cell: column 0 up, 1 pressed; row 0 without, 1 with the tick.
struct Cell {
    // A reference, not a copy: the image must outlive the cell. The tests here build cells on the
    // fixture's own image.
    const ImageResource& image;
    int column;
    int row;
    // In cell (1, 1) the point (5, 4) is sheet pixel (25, 24), index 24 * 40 + 25 = 985.
    std::uint32_t at(int x, int y) const { return pixel(image, column * 20 + x, row * 20 + y); }
};

class MarkButtonImageTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so every test gets a freshly drawn image.
    ImageResource image = markButtonImage();
};

TEST_F(MarkButtonImageTest, FourCellsOnGreyInFourColours)
{
    // These three stop the test on failure, since the reads below would otherwise run past the
    // pixels.
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 40);
    ASSERT_EQ(image.pixels.size(), 1600u);
    // The braces need the extra parentheses: the preprocessor would take their commas for
    // separators between macro arguments.
    EXPECT_EQ(colours(image), (std::set<std::uint32_t>{GREY, HIGHLIGHT, SHADOW, DARK_RED}));
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
            Cell cell{image, column, row};
            for (int x : {0, 19}) {
                for (int y : {0, 19})
                    EXPECT_EQ(cell.at(x, y), GREY);
            }
            // Compares two truth values: in row 0 the pixel must be grey, in row 1 it must not be.
            EXPECT_EQ(cell.at(10, 10) == GREY, row == 0);  // empty inside without the tick
        }
    }
}

TEST_F(MarkButtonImageTest, RingIsLitFromTheUpperLeftWhenUp)
{
    struct Case {
        const char* where;
        int x, y;
        std::uint32_t up;  // the pressed cell has the other colour
    } cases[] = {
        {"top", 9, 2, HIGHLIGHT},   {"left", 2, 9, HIGHLIGHT}, {"upper left", 5, 4, HIGHLIGHT},
        {"bottom", 10, 17, SHADOW}, {"right", 17, 10, SHADOW}, {"lower right", 14, 15, SHADOW},
    };
    for (int row = 0; row < 2; ++row) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + " in row " + std::to_string(row));
            EXPECT_EQ((Cell{image, 0, row}.at(c.x, c.y)), c.up);
            // The pressed cell must show the opposite edge colour at the same point, so the light
            // seems to fall into the button.
            EXPECT_EQ((Cell{image, 1, row}.at(c.x, c.y)), c.up == HIGHLIGHT ? SHADOW : HIGHLIGHT);
        }
    }
}

TEST_F(MarkButtonImageTest, PressedCellIsTheUpCellWithItsColoursSwapped)
{
    for (int row = 0; row < 2; ++row) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                std::uint32_t up = Cell{image, 0, row}.at(x, y);
                // Grey and the tick's dark red map to themselves. The tick therefore has to stay
                // in the same place when the button is pressed.
                std::uint32_t swapped = up == HIGHLIGHT ? SHADOW : up == SHADOW ? HIGHLIGHT : up;
                ASSERT_EQ((Cell{image, 1, row}.at(x, y)), swapped) << x << "," << y << " in row " << row;
            }
        }
    }
}

// The ring is round: its pixels mirror on both axes of the cell.
TEST_F(MarkButtonImageTest, RingIsCentredAndSymmetric)
{
    Cell cell{image, 0, 0};
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Only ring or no ring counts here, not the colour, because the two halves are lit
            // differently.
            bool ring = cell.at(x, y) != GREY;
            // The cell's middle lies between pixels 9 and 10, so 2 mirrors to 17.
            ASSERT_EQ(cell.at(19 - x, y) != GREY, ring) << x << "," << y;
            ASSERT_EQ(cell.at(x, 19 - y) != GREY, ring) << x << "," << y;
            // Swapping x and y mirrors on the diagonal, which rules out an oval that is symmetric
            // on both axes.
            ASSERT_EQ(cell.at(y, x) != GREY, ring) << x << "," << y;
        }
    }
}

TEST_F(MarkButtonImageTest, TickOnlyInTheLowerRowAndInsideTheRing)
{
    int red[2] = {0, 0};
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            Cell cell{image, column, row};
            // The tickless cell of the same column serves as the background. For row 0 it is the
            // cell itself.
            Cell unmarked{image, column, 0};
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) {
                    if (cell.at(x, y) != DARK_RED) {
                        ASSERT_EQ(cell.at(x, y), unmarked.at(x, y)) << "the tick is all that differs";
                        continue;
                    }
                    ++red[row];
                    ASSERT_EQ(unmarked.at(x, y), GREY) << "the tick covers no ring pixel";
                    // Offsets from the cell's middle to the pixel's centre, doubled to stay whole
                    // numbers, so 12 stands for a radius of 6 pixels. (4, 10) gives -11 and 1, 122
                    // < 144, and passes; (3, 10) gives -13 and 1, 170, and fails.
                    int dx = 2 * x + 1 - 20, dy = 2 * y + 1 - 20;
                    EXPECT_LT(dx * dx + dy * dy, 12 * 12) << x << "," << y << " keeps a gap to the ring";
                }
            }
        }
    }
    EXPECT_EQ(red[0], 0);
    EXPECT_GT(red[1], 2 * 12);  // a tick in each of the two cells
}

TEST(ProgramIconImageTest, SigmaWritingAndTickOnTransparent)
{
    ImageResource icon = programIconImage();
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.pixels.size(), 1024u);
    // 0 is full transparency, alpha included, and differs from opaque black.
    EXPECT_EQ(colours(icon), (std::set<std::uint32_t>{0, RED, YELLOW, DARK_YELLOW, BLUE}));
    for (int x : {0, 31}) {
        for (int y : {0, 31})
            EXPECT_EQ(pixel(icon, x, y), 0u) << x << "," << y;
    }
    // Each opaque pixel is counted for one part: blue goes to the writing, the rest from row 24
    // down to the tick, what remains to the sign. The order matters, as blue is sorted out before
    // the row is looked at.
    int sigma = 0, writing = 0, tick = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint32_t p = pixel(icon, x, y);
            if (p == 0)
                continue;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            if (p == BLUE) {
                EXPECT_GE(x, 19) << "the writing stands right of the sign";
                ++writing;
            } else if (y >= 24) {
                EXPECT_EQ(p, RED) << "only the tick is under the sign";
                EXPECT_LT(x, 19);
                ++tick;
            } else {
                EXPECT_LT(x, 19) << "the sign stands at the left";
                ++sigma;
            }
        }
    }
    // Lower bounds only: they catch a part that is missing or nearly so, while leaving its exact
    // outline free.
    EXPECT_GT(sigma, 150);
    EXPECT_GT(writing, 40);
    EXPECT_GT(tick, 8);
}

TEST(ProgramIconImageTest, EverySizeIsDrawnAnewWithStrokesOfItsOwnWidth)
{
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    struct Case {
        int size;
        // Mostly the first and last row of a band. At 128 pixels a design pixel is four wide: rim
        // 8 to 11, yellow 12 to 19, rim 20 to 23, shadow from 24. At 256 these figures double.
        std::vector<Probe> probes;
        // Used by the cases that give no set of their own; size 16 gives one without the yellows.
        std::set<std::uint32_t> colours = {0, RED, YELLOW, DARK_YELLOW, BLUE};
    };
    // From 48 pixels on, down through the sign's top bar at a tenth of its width from
    // the left: rim, yellow, rim, then the shadow, each as wide as a design pixel there.
    // At 16 an outline would run together: solid two-pixel strokes, open inside, the
    // diagonals meeting at the middle, and no shadow.
    const Case cases[] = {
        {16,
         {{0, 1, RED},
          {9, 2, RED},
          {0, 3, 0},
          {1, 3, RED},
          {5, 3, 0},
          {3, 4, RED},
          {4, 6, RED},
          {5, 6, RED},
          {6, 6, 0},
          {3, 8, RED},
          {4, 8, 0},
          {9, 9, RED},
          {0, 11, RED},
          {9, 11, RED},
          {10, 2, 0},
          {12, 2, BLUE},
          {2, 15, RED}},
         {0, RED, BLUE}},
        {48,
         {{15, 3, RED},
          {15, 4, RED},
          {15, 5, YELLOW},
          {15, 6, YELLOW},
          {15, 7, RED},
          {15, 8, RED},
          {15, 9, DARK_YELLOW}}},
        {128,
         {{40, 8, RED},
          {40, 11, RED},
          {40, 12, YELLOW},
          {40, 19, YELLOW},
          {40, 20, RED},
          {40, 23, RED},
          {40, 24, DARK_YELLOW}}},
        {256,
         {{80, 16, RED},
          {80, 23, RED},
          {80, 24, YELLOW},
          {80, 39, YELLOW},
          {80, 40, RED},
          {80, 47, RED},
          {80, 48, DARK_YELLOW}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const ImageResource icon = programIconImage(c.size);
        ASSERT_EQ(icon.width, c.size);
        ASSERT_EQ(icon.height, c.size);
        ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(c.size * c.size));
        EXPECT_EQ(colours(icon), c.colours);
        for (const Probe& p : c.probes)
            EXPECT_EQ(pixel(icon, p.x, p.y), p.colour) << p.x << "," << p.y;
        // The writing stays right of the sign, as at 32 pixels.
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                if (pixel(icon, x, y) == BLUE) {
                    // The limit of 19 in 32 columns, multiplied out to avoid rounding: at 16
                    // pixels blue may start at x = 10, at 48 at x = 29.
                    ASSERT_GE(x * 32, 19 * c.size) << x << "," << y;
                }
            }
        }
        for (int x : {0, c.size - 1})
            EXPECT_EQ(pixel(icon, x, 0), 0u);
    }
    // 32 stays the window's own icon.
    EXPECT_EQ(programIconImage(32).pixels, programIconImage().pixels);
}

// A failed open ends only this helper, which must return void for the fatal check to compile; the
// calling test goes on.
void writePam(const ImageResource& image, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fprintf(file, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                 image.width, image.height);
    for (std::uint32_t p : image.pixels) {
        // Shifts pick the bytes, so the file is the same on any byte order. 0xFF960000 is written
        // as 96 00 00 FF, alpha last as RGB_ALPHA wants.
        unsigned char rgba[4] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                 static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
        std::fwrite(rgba, 1, sizeof rgba, file);
    }
    std::fclose(file);
}

// For looking at the pictures: TARMELIK_IMAGE_DUMP_DIR=/tmp/x, then
// `convert /tmp/x/CHKBOX.pam -scale 1000% chkbox.png`.
TEST(ProgramImagesDump, WritesPamFilesWhenAsked)
{
    // Without the variable nothing is written. The directory must exist already, since opening a
    // file does not create it.
    const char* directory = std::getenv("TARMELIK_IMAGE_DUMP_DIR");
    if (directory == nullptr)
        GTEST_SKIP() << "set TARMELIK_IMAGE_DUMP_DIR to write the pictures";
    writePam(markButtonImage(), std::string(directory) + "/CHKBOX.pam");
    writePam(programIconImage(), std::string(directory) + "/SICON.pam");
}

}  // namespace
