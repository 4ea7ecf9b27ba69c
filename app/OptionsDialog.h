// The options dialog "VALIKUD": the four settings, validated in order on OK.
#pragma once

#include "platform/Types.h"

// Dialog procedure. OK stores all four settings only when every edit is in
// range; the first one out of range is reported and gets the focus.
BOOL optionsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
