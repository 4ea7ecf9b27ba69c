// Controls and the rows they stand in grow with the font size setting: a
// size given for the default 12 points, at the size in force.
#pragma once

#include "data/Settings.h"
#include "platform/Gdi.h"

inline int scaledToFontSize(int pixels)
{
    if (fontSize <= 0 || fontSize == DEFAULT_FONT_SIZE) {
        return pixels;
    }
    return MulDiv(pixels, fontSize, DEFAULT_FONT_SIZE);
}
