// Inside the layer only: keys and typed text reach the focused window
// through our queue, so that IsDialogMessage sees them first.
//
// An application-wide filter swallows key and input-method events at our
// widgets and posts WM_KEYDOWN, WM_SYSKEYDOWN (with Alt), WM_KEYUP or WM_CHAR
// (input-method text) with a copy of the event; when a control's procedure
// handles the message it replays the copy into its widget. Shortcuts without
// Alt are refused at our widgets, so Alt+letter still opens the menus.
#pragma once

#include "platform/Types.h"

#include <Qt>

class QWidget;

namespace platform::internal {

// Classic virtual-key code of a Qt key, 0 for keys without one.
WORD VirtualKeyOfQtKey(int key);
// Qt key of a virtual-key code, 0 for codes without one.
int QtKeyOfVirtualKey(WORD virtualKey);

void InstallKeyboardFilter();

// Delivers the input behind the message now being dispatched to widget; a
// message sent without one (SendMessage, PressKey) is made into a Qt event.
void ReplayInput(QWidget* widget, UINT message, WPARAM wParam, LPARAM lParam);
// The modifiers held when the message's key was pressed.
Qt::KeyboardModifiers ModifiersOf(const MSG& msg);

// While alive, the input record of msg is the one ReplayInput delivers.
class InputDispatch {
public:
    explicit InputDispatch(const MSG& msg);
    ~InputDispatch();
    InputDispatch(const InputDispatch&) = delete;
    InputDispatch& operator=(const InputDispatch&) = delete;

private:
    const MSG* previous_;
};

// Posts a key to the focused window as the keyboard would.
void PostKeyPress(WORD virtualKey, Qt::KeyboardModifiers modifiers);

// Focus moves that the user did not ask for: the focused window, or one of
// its ancestors, is being hidden, disabled or destroyed.
void MoveFocusAwayFrom(HWND window, bool notifyLoser);
// Gives Qt's keyboard focus to the widget of our focused window.
void SyncQtFocus();

}  // namespace platform::internal
