// The look the window wears: the high-contrast one when the user chose it
// in Valikud, or, until the user chooses, when the desktop's palette is a
// high-contrast one; else the classic grey.
#pragma once

#include "elements/Colours.h"

bool highContrastInForce();
// The colours of that look; the high-contrast one on the desktop's window colour.
Colours coloursInForce();
// The mark button's cells "CHKBOX" in those colours, for the next LoadBitmap.
void registerMarkImage(const Colours& chosen);
