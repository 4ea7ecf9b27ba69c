// What a screen reader learns beyond a control's own text: the names and
// descriptions the program gives its controls, the texts it draws in a
// window's client area (with the control each one labels), and a table it
// draws there. The layer exposes them through the desktop's accessibility
// service; focus, the text of edits, a button's check state and the
// changes of all of these are reported as they happen. Texts are UTF-8 or
// Windows-1252, as everywhere in the layer.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

// Roles of drawn texts.
constexpr int ACC_LABEL = 1;   // names or describes something (labelFor, when set)
constexpr int ACC_STATUS = 2;  // a status line: every change of its text is announced
constexpr int ACC_NOTICE = 3;  // what AnnounceAccessibly told last

struct ACCESSIBLETEXT {
    std::uintptr_t key = 0;  // the same for the same text from one call to the next
    int role = ACC_LABEL;
    std::string text;
    RECT rect;            // client coordinates
    bool hidden = false;  // drawn nowhere now (scrolled away)
    HWND labelFor = nullptr;
};

struct ACCESSIBLECELL {
    std::string text;
    RECT rect;
    bool hidden = false;
};

// A grid with one header cell above each column and one before each row.
struct ACCESSIBLETABLE {
    std::string name;
    std::vector<ACCESSIBLECELL> columnHeaders;
    std::vector<ACCESSIBLECELL> rowHeaders;
    std::vector<ACCESSIBLECELL> cells;  // row by row, rowHeaders × columnHeaders of them
    // The cell the keyboard is on, from 0; −1 for none. A change is told as the focus moving.
    int focusRow = -1;
    int focusColumn = -1;
};

// Null or empty: the control goes back to its own text.
void SetAccessibleName(HWND control, const char* name);
void SetAccessibleDescription(HWND control, const char* description);
// Tells a screen reader text at once, wherever the focus is: a verdict, a
// new variant. It stands as a notification of window's client area until
// the next one; the same text told again is told again.
void AnnounceAccessibly(HWND window, const char* text);
// Replaces the drawn texts of window's client area. A text whose key was
// there before keeps its identity; changes of its text are reported. The
// first text that labels an edit is the edit's label, both ways (the edit
// is labelled by it); a later one for the same edit only labels it.
void SetAccessibleTexts(HWND window, const std::vector<ACCESSIBLETEXT>& texts);
// Null takes the table away. A table of another shape is a new table.
void SetAccessibleTable(HWND window, const ACCESSIBLETABLE* table);

// Whether anything reads the accessible tree now: a screen reader on the
// desktop's accessibility bus, or a test watching the changes. Describing a
// large view costs time, so while nothing reads it a program may mark its
// window's description stale instead, and describe it when it is read:
// refresh(context) runs before window's drawn texts are next read.
bool AccessibilityInUse();
void SetAccessibleRefresh(HWND window, void (*refresh)(void*), void* context);
void MarkAccessibleViewStale(HWND window);
