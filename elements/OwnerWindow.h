// The window services that drawing elements and native controls need of
// the main window.
#pragma once

#include "platform/Types.h"

class OwnerWindow {
public:
    virtual HWND windowHandle() const = 0;
    virtual const char* seriesName() const = 0;  // null when the series has none
    virtual HFONT boldFont() const = 0;
    virtual HFONT normalFont() const = 0;
    virtual HBITMAP markBitmap() const = 0;
    virtual HBRUSH backgroundBrush() const = 0;
    virtual HBRUSH whiteBrush() const = 0;

protected:
    ~OwnerWindow() = default;
};
