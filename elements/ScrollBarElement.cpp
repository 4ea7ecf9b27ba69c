/*
 * Wraps a native vertical scroll bar and places it along the right edge of its area. Range and
 * position reach the control when there is a window, while the position is also stored here.
 */
#include "elements/ScrollBarElement.h"

#include "platform/Gdi.h"
#include "platform/Window.h"

std::int16_t ScrollBarElement::create()
{
    createWindow("SCROLLBAR", 8, 100, SBS_VERT | SBS_RIGHTALIGN);
    return 0;
}

void ScrollBarElement::layout(HDC, const RECT& area)
{
    // With SBS_RIGHTALIGN the system gives the bar its standard width, not the 8 asked for, so the
    // real width is measured.
    int w = width();
    if (window()) {
        RECT screen;
        GetWindowRect(window(), &screen);
        w = screen.right - screen.left;
    }
    RECT r;
    SetRect(&r, area.right - w, area.top, area.right, area.bottom);
    setRect(r);
    if (window()) {
        MoveWindow(window(), r.left, r.top, w, r.bottom - r.top, TRUE);
    }
    showPlaced();
}

void ScrollBarElement::setRange(int minimum, int maximum)
{
    if (window()) {
        SetScrollRange(window(), SB_CTL, minimum, maximum, TRUE);
    }
}

void ScrollBarElement::setPosition(int value)
{
    position_ = static_cast<std::int16_t>(value);
    if (window()) {
        SetScrollPos(window(), SB_CTL, value, TRUE);
    }
}
