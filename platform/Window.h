// Windows, the message queue, the predefined controls, scroll bars, menus
// and their accelerator keys, and the painting entry points of a window.
//
// Controls are child windows of a top-level window addressed by their
// control identifier; their notifications reach the parent as WM_COMMAND
// with the identifier in wParam and the notification code in HIWORD(lParam).
#pragma once

#include "platform/Types.h"

#include <string>

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;

constexpr DWORD DS_MODALFRAME = 0x80;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_CLASSDC = 0x0040;

constexpr std::int16_t CW_USEDEFAULT = static_cast<std::int16_t>(0x8000);

// Control styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;  // a check box that a click or Space turns over
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_NOTIFY = 0x4000;  // the button reports BN_SETFOCUS
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD SBS_RIGHTALIGN = 0x0004;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_RIGHT = 0x0002;

// Control messages (our own numbers where the program gives none).
constexpr UINT EM_SETSEL = 0x00B1;  // wParam first, lParam end (−1: to the end)
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_SETREADONLY = 0x00CF;  // wParam nonzero: the text can be read and selected, not changed
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT BM_GETSTATE = 0x00F2;
// An owner-drawn button keeps a check state for the accessibility service
// only (a check box there); the program draws what the state means.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;  // wParam BST_UNCHECKED or BST_CHECKED
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

// Notification codes, in HIWORD(lParam) of WM_COMMAND.
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_SETFOCUS = 6;  // a BS_NOTIFY button got the focus
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;

// Owner-drawn buttons.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    DWORD itemData = 0;
};

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_FRAME = 0x0400;

// Menu item flags.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

// A child window's control identifier travels in the menu argument of
// CreateWindow, as the classic interface has it.
inline HMENU ControlIdAsMenu(WORD id)
{
    return reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id));
}

inline const char* const IDC_ARROW = "#32512";

ATOM RegisterClass(const WNDCLASS* windowClass);
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);

// Top-level windows take their class's menu when menu is null; child windows
// ("EDIT", "BUTTON", "COMBOBOX", "SCROLLBAR" or a registered class) take
// their control identifier there. Returns null on failure.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Sends WM_DESTROY to the window before it goes; children go with it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL IsWindowVisible(HWND window);
void GetWindowRect(HWND window, RECT* rect);  // screen coordinates
void GetClientRect(HWND window, RECT* rect);
void ScreenToClient(HWND window, POINT* point);
HWND SetFocus(HWND window);  // returns the window that had the focus
HWND GetFocus();
HWND GetParent(HWND window);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND window);
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
// The whole text, however long; empty when there is no such window.
std::string GetWholeWindowText(HWND window);

// Messages. SendMessage calls the window procedure directly; PostMessage
// queues. Posted messages are dispatched in modal loops too.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts WM_TIMER with id to the window every interval milliseconds; a second
// call with the same id restarts it.
// Returns id, 0 for a window that is not there. KillTimer stops it.
UINT SetTimer(HWND window, UINT id, UINT interval);
BOOL KillTimer(HWND window, UINT id);
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);  // FALSE on WM_QUIT
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// The window's own scroll bars (SB_HORZ, SB_VERT, SB_BOTH) and scroll-bar
// controls (SB_CTL on the control's window).
void ShowScrollBar(HWND window, int bar, BOOL show);
void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);  // returns the old position
int GetScrollPos(HWND window, int bar);
void GetScrollRange(HWND window, int bar, int* minimum, int* maximum);

// Painting.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);  // null rect: whole client area
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
void UpdateWindow(HWND window);
void ScrollWindow(HWND window, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);  // sends WM_ERASEBKGND when erasing was asked for
void EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Menus.
HMENU GetMenu(HWND window);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);  // returns the previous state
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);
UINT GetMenuState(HMENU menu, UINT id, UINT flags);  // MF_GRAYED, MF_CHECKED bits; 0xFFFF if absent
// MF_BYCOMMAND only: the new item goes before the item before, in its popup.
// A separator (MF_SEPARATOR) keeps its id, so that DeleteMenu finds it too.
BOOL InsertMenu(HMENU menu, UINT before, UINT flags, UINT id, const char* text);
BOOL DeleteMenu(HMENU menu, UINT id, UINT flags);  // MF_BYCOMMAND only
// The item's text as the template or InsertMenu gave it; 0 when absent.
int GetMenuString(HMENU menu, UINT id, char* buffer, int size, UINT flags);

// The screen's size in pixels.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
int GetSystemMetrics(int index);
// A top-level window's place as CreateWindow and MoveWindow take it: the
// position of its frame and the size within the frame, in screen pixels.
BOOL GetWindowPlace(HWND window, RECT* place);

// Accelerators: the key tables of Resources.h. TranslateAccelerator takes a
// WM_KEYDOWN or WM_SYSKEYDOWN that matches an entry, with exactly its Shift,
// Ctrl and Alt, and sends WM_COMMAND (the command, MAKELPARAM(0, 1)) to
// window, unless that command is greyed in the window's menu; TRUE when it
// took the key, which is then not to be dispatched.
struct AcceleratorObject;
using HACCEL = const AcceleratorObject*;
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);  // null when missing
int TranslateAccelerator(HWND window, HACCEL table, MSG* msg);
