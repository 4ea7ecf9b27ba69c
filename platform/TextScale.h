// The layer's own: how large the texts the layer draws itself are (menus,
// dialogs and their dialog units, message boxes, the open and print
// dialogs), in per cent of the desktop's size; a control given a font of
// its own keeps it.
#pragma once

#include "platform/Types.h"

constexpr int TEXT_SCALE_MIN = 50;
constexpr int TEXT_SCALE_MAX = 400;

// Taken within TEXT_SCALE_MIN to TEXT_SCALE_MAX; 100 is the desktop's size.
void SetTextScale(int percent);
int GetTextScale();

// Lays the window's menu bar out anew, for its texts' size.
BOOL DrawMenuBar(HWND window);
