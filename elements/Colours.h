// The program's colours. The two edge colours draw the sunken and raised
// edges (answer fields, rules, mark button cells); the highlight is yellow,
// not white, by design.
#pragma once

#include "platform/Types.h"

constexpr COLORREF HIGHLIGHT_COLOUR = RGB(255, 255, 0);
constexpr COLORREF SHADOW_COLOUR = RGB(128, 128, 128);

// The window's background and the answers table's variant rows.
constexpr COLORREF BACKGROUND_COLOUR = RGB(192, 192, 192);
constexpr COLORREF WHITE_COLOUR = RGB(255, 255, 255);
