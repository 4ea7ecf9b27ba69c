// The points where a test, or a tool that looks at the program, takes the
// user's place: answers to modal dialogs, the program's path, the process's
// end, the accessibility changes. platform/TestSupport.h sets them; the
// shipped program never does, and links none of the test support.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::hooks {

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
    bool cancel = false;             // open and print dialogs: cancelled
    int result = 1;                  // message box result
    std::string path;                // open and save dialogs: the chosen file; print dialog: the PDF
                                     // file, or empty to have it asked for when the document starts
    std::vector<std::string> paths;  // an open dialog with OFN_ALLOWMULTISELECT: the files chosen
    bool pageNumbers = false;        // print dialog: a page range was chosen
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    int orientation = 0;      // print dialog: 0 (the program's choice) or DMORIENT_*
    bool fitToWidth = false;  // print dialog: "Mahuta lehe laiusele"
};

using ModalHandler = std::function<ModalReply(const ModalRequest&)>;
// While a handler is set, no modal window is shown: each request goes to it.
void SetModalHandler(ModalHandler handler);

// Overrides the program path GetModuleFileName reports; empty ends it.
void SetModuleFileName(const std::string& path);
// What ends the process after the session-end handler ran (null: _exit).
void SetProcessEnd(void (*end)(int));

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
void WatchAccessibleChanges(std::function<void(const AccessibleChange&)> watcher);

}  // namespace platform::hooks
