// The program's pictures, drawn pixel by pixel so they stay crisp at their
// size: no antialiasing, only a handful of colours.
#pragma once

#include "platform/Resources.h"

#include <cstdint>

// "CHKBOX": 40 × 40, four 20 × 20 cells of the mark button on the window's
// grey: the column is the button (up, pressed), the row the mark (none, tick).
ImageResource markButtonImage();

// The same cells in other colours, each 0xAARRGGBB: the cell's ground, the
// ring's lit and shaded halves and the tick.
struct MarkColours {
    std::uint32_t ground;
    std::uint32_t light;
    std::uint32_t shadow;
    std::uint32_t tick;
};
ImageResource markButtonImage(const MarkColours& colours);

// "SICON": 32 × 32 on a transparent background. Other sizes are drawn anew
// from the same design, not scaled from these pixels: 16 by hand, anything
// below 32 as 16, and every size from 32 up from the design's outline.
ImageResource programIconImage(int size = 32);
// The sizes the icon is drawn at for the desktop's icon theme.
inline constexpr int PROGRAM_ICON_SIZES[] = {16, 32, 48, 128, 256};
// The sizes the window carries itself, for its title bar and task list. The
// larger pictures a launcher or a switcher shows come from the theme through
// the desktop entry the window names: handed to the display with the window,
// 128 and 256 pixels made the start a tenth slower.
inline constexpr int WINDOW_ICON_SIZES[] = {16, 32, 48};
