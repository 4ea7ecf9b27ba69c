// Message boxes, modal dialogs from dialog templates, the open dialog, the
// print dialog and the help window. Every modal loop here keeps dispatching
// posted messages; the help window is not modal.
#pragma once

#include "platform/Types.h"

// MessageBox flags and results.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_YESNO = 0x0004;  // "Jah" and "Ei"; Escape is "Ei"
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A line longer than a box can show is wrapped (see BoxText.h).
int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// Dialog procedures return TRUE for what they handled.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Runs the dialog of the named template (Resources.h) until EndDialog;
// returns the value given to EndDialog, or -1 when the template is missing.
// Escape and the close box send WM_COMMAND IDCANCEL, Return the default button.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
BOOL EndDialog(HWND dialog, int result);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);

// The open dialog.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;  // the save dialog asks before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
// Several files may be chosen: lpstrFile then holds the folder and each
// file's name, every one ended by a NUL, and one more NUL at the end; a
// single file chosen comes as its whole path and two NULs.
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

// Room for the longest path the system opens, its terminator included: a
// buffer of this size takes every file the dialogs can give.
constexpr DWORD FILE_PATH_SIZE = 4096;

struct OPENFILENAME {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    const char* lpstrFilter = nullptr;  // pairs of text and pattern, each NUL-terminated, then a NUL
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;  // from 1
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    UINT nFileOffset = 0;
    UINT nFileExtension = 0;
    const char* lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;  // its caption and labels give the dialog's texts
};

// FALSE when cancelled or when the chosen path does not fit in nMaxFile;
// a path that does not fit is never cut: a box tells the user so.
BOOL GetOpenFileName(OPENFILENAME* request);
// The same for a file to write: lpstrFile holds the proposed name, and
// lpstrDefExt is added to a name typed without an extension.
BOOL GetSaveFileName(OPENFILENAME* request);

// The print dialog.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x00004000;
constexpr int DMORIENT_PORTRAIT = 1;
constexpr int DMORIENT_LANDSCAPE = 2;

struct PRINTDLG {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;
    DWORD Flags = 0;
    UINT nFromPage = 0;
    UINT nToPage = 0;
    UINT nMinPage = 0;
    UINT nMaxPage = 0;
    UINT nCopies = 0;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
    void* lpfnPrintHook = nullptr;
    void* lpfnSetupHook = nullptr;
    const char* lpPrintTemplateName = nullptr;
    const char* lpSetupTemplateName = nullptr;
    HGLOBAL hPrintTemplate = nullptr;
    HGLOBAL hSetupTemplate = nullptr;
    // This layer's own, set by the dialog: the orientation chosen (0 leaves
    // it to the program) and whether the print is to fit the page's width.
    int orientation = 0;
    BOOL fitToWidth = FALSE;
};

// With PD_RETURNDC, hDC is a printer device context that DeleteDC releases.
// Without a system printer the output goes to a PDF file the user names.
BOOL PrintDlg(PRINTDLG* request);
// This layer's own: the printer context the print dialog gives for a PDF
// file, writing to path without asking (a command line's print). DeleteDC
// releases it; null without a window system.
HDC CreatePdfContext(const char* path);

// The help window: the help text registered under helpName (Resources.h),
// formatted, in a window of its own beside owner that the user scrolls and
// closes. HELP_CONTENTS shows it, or brings it forward when it is open;
// HELP_QUIT closes it. FALSE when there is no such help text.
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;
BOOL WinHelp(HWND owner, const char* helpName, UINT command, DWORD data);
