// For tests and for looking at the program: scripted answers to modal
// dialogs, draining the event queue, and pictures of windows. Built into the
// test support libraries alone, which the shipped programs do not link.
#pragma once

#include "platform/Hooks.h"
#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::test {

using hooks::ModalKind;
using hooks::ModalReply;
using hooks::ModalRequest;

// While a handler is set, no modal window is shown: each request goes to the
// handler, which answers it. A DialogBox handler may drive the dialog
// (SetDlgItemText, PressDialogButton) and DialogBox returns the EndDialog
// result; if the dialog was not ended, DialogBox returns −1.
using hooks::ModalHandler;
void SetModalHandler(ModalHandler handler);
void ClearModalHandler();

// Sends WM_COMMAND with the button's identifier to the dialog's procedure.
void PressDialogButton(HWND dialog, int id);
// As if the user typed: the edit's text is replaced and its modify flag set.
void TypeText(HWND edit, const char* text);
// Delivers a key press to the focused window the way the keyboard would.
void PressKey(WORD virtualKey, bool shift = false);
// The same with Ctrl or Alt held.
void PressControlKey(WORD virtualKey);
void PressAltKey(WORD virtualKey);
// Clicks a button or chooses a combo-box item as the user would.
void ClickButton(HWND button);
void ChooseComboItem(HWND combo, int index);

// Dispatches posted messages and pending window-system events, paints
// included, until nothing is left (or the quit message is seen).
void ProcessPendingMessages();
// The same, each posted message offered first to preDispatch as a program's
// loop offers it to IsDialogMessage; true means it was taken there.
void ProcessPendingMessages(const std::function<bool(MSG&)>& preDispatch);

// Saves the window, frame-less client area with its child controls, as PNG.
bool SaveWindowImage(HWND window, const std::string& pngPath);
// The pixel of the window's client area as the user sees it.
COLORREF GetClientPixel(HWND window, int x, int y);

// The open help window's caption, a line break and its text as plain text;
// empty when no help window is shown.
std::string HelpWindowText();
// Saves the open help window as PNG; false when none is shown.
bool SaveHelpWindowImage(const std::string& pngPath);

// Overrides the program path GetModuleFileName reports.
void SetModuleFileNameForTest(const std::string& path);
// As if the desktop's theme gave these colours: window, fields and buttons
// in ground, their texts in text.
void SetDesktopPaletteForTest(COLORREF ground, COLORREF text);
// The desktop's own palette again.
void RestoreDesktopPaletteForTest();
// What ends the process after the session-end handler ran (null: _exit).
void SetProcessEndForTest(void (*end)(int));

// A change the layer reports to the accessibility service.
using hooks::AccessibleChange;
// Every change goes to watcher until an empty one is set.
void WatchAccessibleChanges(std::function<void(const AccessibleChange&)> watcher);

}  // namespace platform::test
