// The program's resources: menus, dialog templates, bitmaps and icons,
// registered at start-up by the program and looked up by name by the layer
// (LoadBitmap, LoadIcon, the class menu, DialogBox, the open and print
// dialogs, LoadAccelerators, WinHelp). Numeric resource names are written "#1536".
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

struct MenuItemTemplate {
    UINT id = 0;                          // 0 for a separator or a pop-up
    std::string text;                     // '&' marks the mnemonic; '\b' right-aligns the rest
    UINT flags = 0;                       // MF_GRAYED, MF_CHECKED as initial state
    std::vector<MenuItemTemplate> items;  // non-empty: a pop-up menu
    bool separator = false;
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;  // the menu bar
};

// Positions and sizes in dialog units.
struct DialogItemTemplate {
    std::string className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX"
    std::string text;
    int id = -1;  // −1 for a label without identifier
    int x = 0, y = 0, width = 0, height = 0;
    DWORD style = 0;  // e.g. WS_TABSTOP, BS_DEFPUSHBUTTON, SS_RIGHT
};

struct DialogTemplate {
    std::string caption;
    int x = 0, y = 0, width = 0, height = 0;
    DWORD style = 0;
    std::string fontFace;  // empty: the system's dialog font
    int pointSize = 0;
    std::vector<DialogItemTemplate> items;
};

// Pixels as 0xAARRGGBB, row by row from the top.
struct ImageResource {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Keys that choose a command wherever the focus is in the window.
constexpr BYTE FVIRTKEY = 0x01;  // key is a virtual-key code (always, here)
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct AcceleratorTemplate {
    BYTE flags = FVIRTKEY;  // the modifiers that must be held, and no others
    WORD key = 0;           // virtual-key code
    UINT command = 0;       // sent as WM_COMMAND
};

using AcceleratorTable = std::vector<AcceleratorTemplate>;

// A help text for WinHelp: a caption and the text in Markdown.
struct HelpTemplate {
    std::string caption;
    std::string text;
};

void RegisterMenuResource(const std::string& name, MenuTemplate menu);
void RegisterDialogResource(const std::string& name, DialogTemplate dialog);
void RegisterBitmapResource(const std::string& name, ImageResource image);
void RegisterIconResource(const std::string& name, ImageResource image);
// An icon drawn at several sizes: the first is the one FindIconResource gives,
// and the window carries them all, so each place the desktop shows it gets its own.
void RegisterIconResource(const std::string& name, std::vector<ImageResource> sizes);
void RegisterAcceleratorResource(const std::string& name, AcceleratorTable table);
void RegisterHelpResource(const std::string& name, HelpTemplate help);

// Null when no such resource was registered.
const MenuTemplate* FindMenuResource(const std::string& name);
const DialogTemplate* FindDialogResource(const std::string& name);
const ImageResource* FindBitmapResource(const std::string& name);
const ImageResource* FindIconResource(const std::string& name);
// Every size registered under the name; null for an icon of one size.
const std::vector<ImageResource>* FindIconSizes(const std::string& name);
const AcceleratorTable* FindAcceleratorResource(const std::string& name);
const HelpTemplate* FindHelpResource(const std::string& name);
// The text of the item with the given identifier, or null.
const DialogItemTemplate* FindDialogItem(const DialogTemplate& dialog, int id);
