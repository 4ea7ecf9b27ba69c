// Inside the layer only: what the controls tell the accessibility part.
#pragma once

#include "platform/Types.h"

namespace platform::internal {

// Gives client areas and owner-drawn buttons their interfaces; once,
// before the first of them is asked for.
void InstallAccessibility();
// An owner-drawn button is a check box there: its state is kept here and
// every change reported, as is every change of its text (its name).
void SetButtonChecked(HWND button, bool checked);
bool IsButtonChecked(HWND button);
void ReportNameChanged(HWND control);

}  // namespace platform::internal
