// Inside the layer only: what a window made by DialogBox keeps of its dialog.
#pragma once

#include "platform/Dialogs.h"

#include <QFont>
#include <QRect>

namespace platform::internal {

inline constexpr const char* DIALOG_CLASS = "#32770";

struct DialogState {
    DLGPROC procedure = nullptr;
    bool ended = false;
    int result = 0;
};

// The default button's identifier: the focused push button, else the
// dialog's BS_DEFPUSHBUTTON; 0 when there is none.
int DefaultButtonOf(HWND dialog);

// Dialog units: a quarter of the font's average character width across,
// an eighth of its height down.
struct DialogUnits {
    int x = 6;
    int y = 13;
    QRect pixels(int left, int top, int width, int height) const;
};
DialogUnits DialogUnitsOf(const QFont& font);

}  // namespace platform::internal
