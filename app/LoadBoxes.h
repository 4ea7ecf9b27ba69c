// The boxes of a series load. A reload holds them while it tries the file
// and shows them once the window shows the series it keeps, so that none
// stands over a tree that is half built or torn down.
#pragma once

#include "platform/Dialogs.h"
#include "platform/Types.h"

#include <string>
#include <vector>

struct LoadBox {
    std::string text;
    std::string caption;
    UINT flags = 0;
};
using LoadBoxes = std::vector<LoadBox>;

// The engine's messages (faulty lines and formulas) as a box shows them.
inline constexpr UINT ENGINE_BOX_FLAGS = MB_ICONHAND | MB_OK;

// Kept in held when there is one, else shown at once.
void showLoadBox(LoadBoxes* held, HWND owner, const char* text, const char* caption, UINT flags);
// Shows the boxes in order and empties the list.
void showLoadBoxes(HWND owner, LoadBoxes& boxes);
