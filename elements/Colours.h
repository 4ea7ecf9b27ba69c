// The program's colours. The classic look is grey with yellow and grey
// edges (answer fields, rules, mark button cells; the highlight is yellow,
// not white, by design). The high-contrast look takes the desktop's ground
// and draws texts, frames and marks in black, white or yellow on it.
#pragma once

#include "platform/Types.h"

constexpr COLORREF HIGHLIGHT_COLOUR = RGB(255, 255, 0);
constexpr COLORREF SHADOW_COLOUR = RGB(128, 128, 128);

// The window's background and the answers table's variant rows.
constexpr COLORREF BACKGROUND_COLOUR = RGB(192, 192, 192);
constexpr COLORREF WHITE_COLOUR = RGB(255, 255, 255);

struct Colours {
    COLORREF background;  // the window, the table's heading rows, the mark cells
    COLORREF face;        // the inner edge of the answer fields, the table's variant rows
    COLORREF text;        // every text the program draws itself
    COLORREF light;       // raised edges
    COLORREF shadow;      // sunken edges
    COLORREF line;        // plain rules and the table's lines
    COLORREF wrongMark;   // the tick of a wrong answer
    COLORREF note;        // "Arvu ei saa lugeda"
    bool highContrast;
};

Colours classicColours();
// On the desktop's window colour; its text colour is kept only where it is
// black or white, as the marks and frames are.
Colours highContrastColours(COLORREF window);

// The look in force, classic until another is chosen.
const Colours& colours();
void useColours(const Colours& chosen);
