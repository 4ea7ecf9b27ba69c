/*
 * Measures how far two colours stand apart by their luminance, and from that decides whether a
 * palette counts as high contrast; the functions work on their arguments alone.
 */
#include "platform/SystemColours.h"

#include <algorithm>
#include <cmath>

namespace {

double channel(BYTE value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(COLORREF colour)
{
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

constexpr double HIGH_CONTRAST_RATIO = 15.0;

}  // namespace

double ContrastRatio(COLORREF first, COLORREF second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // The larger luminance goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsHighContrastPalette(COLORREF window, COLORREF windowText, COLORREF base, COLORREF text,
                           COLORREF button, COLORREF buttonText)
{
    const double ground = luminance(window);
    const bool blackOrWhite = ground < 0.01 || ground > 0.95;
    return blackOrWhite && ContrastRatio(window, windowText) >= HIGH_CONTRAST_RATIO &&
           ContrastRatio(base, text) >= HIGH_CONTRAST_RATIO &&
           ContrastRatio(button, buttonText) >= HIGH_CONTRAST_RATIO;
}
