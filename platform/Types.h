// The window-system layer: the classic services the program calls, built on
// Qt, which stays inside the layer. What it implements, by header:
//   Types.h      integers of the classic widths, handles, rectangles, message numbers
//   Kernel.h     start-up, the program's path, files, global memory, the private
//                profile (INI) file with an administrator's defaults, folders, files'
//                change stamps, the settings file's place
//   Window.h     windows, the message queue, timers, the predefined controls (EDIT,
//                BUTTON, COMBOBOX, SCROLLBAR), menus and accelerator keys, painting
//   Gdi.h        device contexts, fonts (with remembered text measures), pens,
//                brushes, bitmaps, drawing text, printing to a printer or a PDF file
//   Dialogs.h    message boxes, dialogs from templates, the open, save and print
//                dialogs, the help window
//   Resources.h  menus, dialog templates, bitmaps and icons registered by the program
//   Accessible.h names, drawn labels and tables for a screen reader
//   SessionEnd.h the end of the desktop session or of the display
// What it leaves out, because the program never asks for it: the clipboard
// (edit controls copy and paste by themselves), DDE and OLE, MDI, metafiles,
// regions beyond painting's, sound, the registry, and a second instance that
// learns of the first (every start is a first instance).
//
// This header: basic types, opaque handles, rectangles, and the message
// numbers the program uses. Nothing here needs a window system, so the
// engine can include it freely.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using BOOL = int;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t;

// Message parameters are wide enough to carry a pointer or a handle.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles; each kind is a distinct pointer type.
struct WindowObject;
struct DeviceContextObject;
struct GdiObject;
struct MenuObject;
struct InstanceObject;
struct IconObject;
struct CursorObject;
struct GlobalObject;

using HWND = WindowObject*;
using HDC = DeviceContextObject*;
using HGDIOBJ = GdiObject*;
using HPEN = GdiObject*;
using HBRUSH = GdiObject*;
using HFONT = GdiObject*;
using HBITMAP = GdiObject*;
using HMENU = MenuObject*;
using HINSTANCE = InstanceObject*;
using HICON = IconObject*;
using HCURSOR = CursorObject*;
using HGLOBAL = GlobalObject*;
using HRGN = GdiObject*;

// Right and bottom are exclusive.
struct RECT {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
};

struct POINT {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

constexpr WORD LOWORD(std::intptr_t v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::intptr_t v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;  // wParam: the timer's identifier
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// wParam: the turn in the high word (WHEEL_DELTA a notch, positive away from the user),
// the MK_ keys held in the low word.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr WORD MK_SHIFT = 0x0004;
constexpr WORD MK_CONTROL = 0x0008;
constexpr UINT WM_USER = 0x0400;
// The dialog manager's query for the default button: DC_HASDEFID in the high word, its id in the low.
constexpr UINT DM_GETDEFID = WM_USER;
constexpr WORD DC_HASDEFID = 0x534B;

// The program's own messages (lParam 0 unless said).
constexpr UINT UM_SELECTVARIANT = 1568;
constexpr UINT UM_CHECKANSWER = 1569;
constexpr UINT UM_MARKCHANGED = 1570;
constexpr UINT UM_SHOWANSWER = 1571;
constexpr UINT UM_SETMARK = 1572;
constexpr UINT UM_COUNTQUESTION = 1573;
// Question item → main window → header panel: lParam points to the typed text
// that could not be read as a number, or is 0 once an answer was read.
constexpr UINT UM_UNREADABLE = 1574;

// Scroll codes, bars.
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// Virtual keys.
constexpr WORD VK_TAB = 9;
constexpr WORD VK_RETURN = 13;
constexpr WORD VK_SHIFT = 16;
constexpr WORD VK_ESCAPE = 27;
constexpr WORD VK_SPACE = 32;
constexpr WORD VK_PRIOR = 33;
constexpr WORD VK_NEXT = 34;
constexpr WORD VK_END = 35;
constexpr WORD VK_HOME = 36;
constexpr WORD VK_LEFT = 37;
constexpr WORD VK_UP = 38;
constexpr WORD VK_RIGHT = 39;
constexpr WORD VK_DOWN = 40;
constexpr WORD VK_F4 = 115;
constexpr WORD VK_OEM_PLUS = 0xBB;   // the "+" key (also "=" and the keypad's "+")
constexpr WORD VK_OEM_MINUS = 0xBD;  // the "-" key (also the keypad's "-")
