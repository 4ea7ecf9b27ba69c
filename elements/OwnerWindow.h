// The window services that drawing elements and native controls need of
// the main window.
#pragma once

#include "platform/Types.h"
#include "tree/ElementOwner.h"

class OwnerWindow {
public:
    virtual HWND windowHandle() const = 0;
    virtual const char* seriesName() const = 0;  // null when the series has none
    virtual HFONT boldFont() const = 0;
    virtual HFONT normalFont() const = 0;
    virtual HBITMAP markBitmap() const = 0;
    // Graded work: no computed answer of a numbered question is shown, and
    // the marks only show the judgement.
    virtual bool gradedWork() const { return false; }
    // Graded work before it is handed in: nothing shows how an answer was judged.
    virtual bool verdictsHidden() const { return false; }
    // The font of the chooser and the push button at the font size in force;
    // null for the system font, which they have at the default size.
    virtual HFONT controlFont() const { return nullptr; }

protected:
    ~OwnerWindow() = default;
};

// The window services of an element's owner; null without an owner or a window.
inline OwnerWindow* ownerWindowOf(ElementOwner* owner)
{
    return owner != nullptr ? owner->ownerWindow() : nullptr;
}

// The main window's handle, null without one.
inline HWND ownerWindowHandle(ElementOwner* owner)
{
    OwnerWindow* window = ownerWindowOf(owner);
    return window != nullptr ? window->windowHandle() : nullptr;
}
