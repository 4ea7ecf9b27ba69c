// Inside the layer only: the palette the desktop gave the application,
// kept before the classic grey face replaces it.
#pragma once

#include <QPalette>

namespace platform::internal {

QPalette ClassicPalette();
// Once at start-up, before the classic face is put on.
void KeepDesktopPalette(const QPalette& palette);
const QPalette& DesktopPalette();

}  // namespace platform::internal
