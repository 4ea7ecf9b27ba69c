// The program's pictures, drawn pixel by pixel so they stay crisp at their
// size: no antialiasing, only a handful of colours.
#pragma once

#include "platform/Resources.h"

// "CHKBOX": 40 × 40, four 20 × 20 cells of the mark button on the window's
// grey: the column is the button (up, pressed), the row the mark (none, tick).
ImageResource markButtonImage();

// "SICON": 32 × 32 on a transparent background.
ImageResource programIconImage();
