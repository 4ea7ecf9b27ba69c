// Inside the layer only: a window's menu bar, made from a menu template.
// Choosing an item posts WM_COMMAND with its identifier to the window.
#pragma once

#include "platform/Resources.h"

#include <QString>

class QMenuBar;
class QWidget;

namespace platform::internal {

HMENU CreateWindowMenu(const MenuTemplate& menu, HWND window, QWidget* frame);
void DestroyWindowMenu(HMENU menu);
QMenuBar* MenuBarOf(HMENU menu);

// The Qt text of an item: '\b' becomes the tab before Qt's right-aligned
// column, and the blanks around it go.
QString MenuItemText(const std::string& text);

}  // namespace platform::internal
