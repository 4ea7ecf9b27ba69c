// The two colours of the sunken and raised edges (answer fields, rules,
// mark button cells). The highlight is yellow, not white, by design.
#pragma once

#include "platform/Types.h"

constexpr COLORREF HIGHLIGHT_COLOUR = RGB(255, 255, 0);
constexpr COLORREF SHADOW_COLOUR = RGB(128, 128, 128);
