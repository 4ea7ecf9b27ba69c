#include "elements/Colours.h"

#include "platform/SystemColours.h"

namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
// Dark red: 5:1 on the grey, where the plain red reads at 2.2:1.
constexpr COLORREF DARK_RED = RGB(150, 0, 0);

Colours& inForce()
{
    static Colours chosen = classicColours();
    return chosen;
}

}  // namespace

Colours classicColours()
{
    return {BACKGROUND_COLOUR, WHITE_COLOUR, BLACK, HIGHLIGHT_COLOUR, SHADOW_COLOUR, BLACK,
            DARK_RED,          DARK_RED,     false};
}

Colours highContrastColours(COLORREF window)
{
    const COLORREF text = ContrastRatio(window, BLACK) >= ContrastRatio(window, WHITE) ? BLACK : WHITE;
    // Yellow where it stands out as the text does (on a dark ground); else
    // the text's own colour, which always does.
    const COLORREF signal = ContrastRatio(window, HIGHLIGHT_COLOUR) >= 4.5 ? HIGHLIGHT_COLOUR : text;
    return {window, window, text, text, text, text, signal, signal, true};
}

const Colours& colours()
{
    return inForce();
}

void useColours(const Colours& chosen)
{
    inForce() = chosen;
}
