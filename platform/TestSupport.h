// For tests and for looking at the program: scripted answers to modal
// dialogs, draining the event queue, and pictures of windows.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <string>

namespace platform::test {

enum class ModalKind {
    MessageBox,
    OpenFile,
    PrintDialog,
    DialogBox,
    SaveFile
};

struct ModalRequest {
    ModalKind kind = ModalKind::MessageBox;
    std::string caption;    // message box or dialog caption
    std::string text;       // message box text
    std::string shownText;  // message box text as the box shows it, long lines wrapped
    UINT flags = 0;         // message box flags, open-dialog flags
    HWND owner = nullptr;
    HWND dialog = nullptr;     // DialogBox: the live dialog, after WM_INITDIALOG
    std::string templateName;  // DialogBox: its template
    std::string initialDir;    // open and save dialogs (the PDF file's too)
    std::string fileName;      // save dialog: the proposed name
    std::string filter;        // open dialog: its filter pairs, text then pattern, all joined by '|'
    int filterIndex = 0;
};

struct ModalReply {
    bool cancel = false;       // open and print dialogs: cancelled
    int result = 1;            // message box result
    std::string path;          // open and save dialogs: the chosen file; print dialog: the PDF
                               // file, or empty to have it asked for when the document starts
    bool pageNumbers = false;  // print dialog: a page range was chosen
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    int orientation = 0;      // print dialog: 0 (the program's choice) or DMORIENT_*
    bool fitToWidth = false;  // print dialog: "Mahuta lehe laiusele"
};

// While a handler is set, no modal window is shown: each request goes to the
// handler, which answers it. A DialogBox handler may drive the dialog
// (SetDlgItemText, PressDialogButton) and DialogBox returns the EndDialog
// result; if the dialog was not ended, DialogBox returns −1.
using ModalHandler = std::function<ModalReply(const ModalRequest&)>;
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
// What ends the process after the session-end handler ran (null: _exit).
void SetProcessEndForTest(void (*end)(int));

// A change the layer reports to the accessibility service (a name, a check
// state, a drawn text coming or going), as it reports it: the event and the
// role of Qt's accessibility, the name after the change, and for a state
// change whether the check state changed.
struct AccessibleChange {
    int event = 0;
    int role = 0;
    std::string name;
    bool checkChanged = false;
    std::string description;  // as it reads at the change
};
// Every change goes to watcher until an empty one is set.
void WatchAccessibleChanges(std::function<void(const AccessibleChange&)> watcher);

}  // namespace platform::test
