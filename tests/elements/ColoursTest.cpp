// Every colour pair the program draws on screen, in both looks and on the
// desktop grounds a high-contrast look may be asked on, against WCAG's
// ratios: 4.5:1 for texts, 3:1 for marks, lines and frames.
#include "elements/Colours.h"
#include "platform/SystemColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// WCAG's ratio is (L1 + 0.05) / (L2 + 0.05) with the lighter luminance on top, so it runs from 1
// for equal colours to 21 for black and white.
constexpr double TEXT = 4.5;
constexpr double GRAPHIC = 3.0;

// Member pointers name the two colours without a palette, so one table serves every look:
// look.colours.*pair.front fetches the value at test time.
struct Pair {
    const char* what;
    COLORREF Colours::*front;
    COLORREF Colours::*back;
    double needed;
    bool classicToo;  // the classic 3D edges are the grey look's design, below 3:1
};

constexpr Pair PAIRS[] = {
    {"text on the window", &Colours::text, &Colours::background, TEXT, true},
    {"text on a table row", &Colours::text, &Colours::face, TEXT, true},
    {"note on the window", &Colours::note, &Colours::background, TEXT, true},
    {"wrong mark in its cell", &Colours::wrongMark, &Colours::background, GRAPHIC, true},
    {"rule on the window", &Colours::line, &Colours::background, GRAPHIC, true},
    {"table line and cursor on a row", &Colours::line, &Colours::face, GRAPHIC, true},
    {"lit edge of fields, 3D rules and mark rings", &Colours::light, &Colours::background, GRAPHIC, false},
    {"shaded edge of fields, 3D rules and mark rings", &Colours::shadow, &Colours::background, GRAPHIC,
     false},
    {"field's inner edge against its frame", &Colours::shadow, &Colours::face, GRAPHIC, false},
};

struct Look {
    const char* name;
    Colours colours;
};

std::vector<Look> looks()
{
    // Grey 118 is the hard ground: white reaches about 4.54:1 on it and black about 4.62:1, so
    // both only just clear 4.5 and neither leaves room for a softer shade.
    return {
        {"classic", classicColours()},
        {"on black", highContrastColours(RGB(0, 0, 0))},
        {"on white", highContrastColours(RGB(255, 255, 255))},
        {"on a light theme's grey", highContrastColours(RGB(239, 239, 239))},
        {"on a dark theme", highContrastColours(RGB(53, 53, 53))},
        {"on the worst grey", highContrastColours(RGB(118, 118, 118))},
        {"on dark blue", highContrastColours(RGB(0, 0, 128))},
    };
}

TEST(ColoursTest, EveryPairMeetsItsRatio)
{
    for (const Look& look : looks()) {
        for (const Pair& pair : PAIRS) {
            // With highContrast clear, the three rows marked false are passed over and six remain;
            // a high-contrast look has to meet all nine.
            if (!look.colours.highContrast && !pair.classicToo)
                continue;
            const double ratio = ContrastRatio(look.colours.*pair.front, look.colours.*pair.back);
            EXPECT_GE(ratio, pair.needed) << look.name << ": " << pair.what;
        }
    }
}

// The high-contrast look draws its own texts and marks in black, white or
// yellow, and yellow only where it reads as text does.
TEST(ColoursTest, HighContrastMarksAreBlackWhiteOrYellow)
{
    const COLORREF allowed[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 0)};
    for (const Look& look : looks()) {
        if (!look.colours.highContrast)
            continue;
        // The grounds, background and face, are left out: the look is asked for on greys and dark
        // blue too, which are not among the allowed three.
        for (COLORREF c : {look.colours.text, look.colours.light, look.colours.shadow, look.colours.line,
                           look.colours.wrongMark, look.colours.note})
            EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), c), std::end(allowed)) << look.name;
    }
    // Yellow on black is about 19.6:1, but on white only about 1.07:1, so on white the mark has to
    // fall back to black.
    EXPECT_EQ(highContrastColours(RGB(0, 0, 0)).wrongMark, RGB(255, 255, 0));
    EXPECT_EQ(highContrastColours(RGB(255, 255, 255)).wrongMark, RGB(0, 0, 0));
}

TEST(ColoursTest, TheRatioIsWcags)
{
    EXPECT_NEAR(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(RGB(118, 118, 118), RGB(118, 118, 118)), 1.0, 1e-9);
    // Pure red on the classic ground stays below the 3:1 that marks need. The tolerance is wide
    // because the ratio is given to one decimal.
    EXPECT_NEAR(ContrastRatio(RGB(255, 0, 0), BACKGROUND_COLOUR), 2.2, 0.05);
    EXPECT_NEAR(ContrastRatio(RGB(118, 118, 118), RGB(255, 255, 255)), 4.54, 0.01);
}

// What the desktop's theme hands over tells a high-contrast palette from a
// light or dark one: window, fields and buttons as (ground, text).
TEST(ColoursTest, HighContrastPalettesAreTold)
{
    // Contrast alone does not decide. Black on 239 grey is about 18:1 and white on 53 grey about
    // 12:1, yet both count as ordinary themes. Nor is passing 4.5 enough, as grey 118 on white at
    // 4.54:1 is refused. Each pair counts: a white on black window with buttons at about 2.8:1 is
    // refused too.
    const struct {
        const char* name;
        COLORREF window, windowText, base, text, button, buttonText;
        bool high;
    } palettes[] = {
        {"white on black", RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
         RGB(255, 255, 255), true},
        {"black on white", RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
         RGB(255, 255, 255), RGB(0, 0, 0), true},
        {"yellow on black", RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 0, 0),
         RGB(255, 255, 0), true},
        {"a light theme", RGB(239, 239, 239), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
         RGB(239, 239, 239), RGB(0, 0, 0), false},
        {"a dark theme", RGB(53, 53, 53), RGB(255, 255, 255), RGB(42, 42, 42), RGB(255, 255, 255),
         RGB(53, 53, 53), RGB(255, 255, 255), false},
        {"white window, grey texts", RGB(255, 255, 255), RGB(118, 118, 118), RGB(255, 255, 255),
         RGB(118, 118, 118), RGB(255, 255, 255), RGB(118, 118, 118), false},
        {"black window, low-contrast buttons", RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
         RGB(255, 255, 255), RGB(60, 60, 60), RGB(128, 128, 128), false},
        {"the classic grey", BACKGROUND_COLOUR, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0),
         BACKGROUND_COLOUR, RGB(0, 0, 0), false},
    };
    // The arguments go in as ground, then text, for window, fields and buttons; all six share one
    // type, so a swapped pair would compile unnoticed.
    for (const auto& p : palettes)
        EXPECT_EQ(IsHighContrastPalette(p.window, p.windowText, p.base, p.text, p.button, p.buttonText),
                  p.high)
            << p.name;
}

}  // namespace
