/*
 * Ties one native child window to an element of the tree. createWindow makes the window invisible
 * and records its size, layout turns that size into the element's rectangle and moves the window
 * there, and paint makes a window that is still lacking and asks it to redraw itself. Whether it
 * may be shown hangs on two states together: a layout has placed it, and the element is not
 * hidden.
 */
#include "elements/ControlElement.h"

#include "elements/OwnerWindow.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "tree/ElementOwner.h"

ControlElement::~ControlElement()
{
    // The main window's own destruction may have taken the window already.
    if (window_ && IsWindow(window_)) {
        DestroyWindow(window_);
    }
    window_ = nullptr;
}

HWND ControlElement::createWindow(const char* className, int width, int height, DWORD style, bool tabStop)
{
    // A repeated call makes no second window and takes no second identifier; it changes only the
    // recorded size, which the window gets at the next placeWindow.
    if (!window_) {
        style |= WS_CHILD | (tabStop ? WS_TABSTOP : 0);
        window_ =
            CreateWindowEx(WS_EX_NOPARENTNOTIFY, className, nullptr, style, 0, 0, width, height,
                           ownerWindowHandle(owner()), ControlIdAsMenu(registerControl()), nullptr, nullptr);
    }
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(height);
    return window_;
}

void ControlElement::setWindowSize(int width, int height)
{
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(height);
}

void ControlElement::sendFont(HFONT font)
{
    // sentFont_ is set only once a window exists, so a font offered earlier is not mistaken for
    // one already sent.
    if (!window_ || font == sentFont_) {
        return;
    }
    sentFont_ = font;
    SendMessage(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void ControlElement::placeWindow(int x, int y, BOOL repaint)
{
    if (window_) {
        MoveWindow(window_, x, y, width_, height_, repaint);
    }
    showPlaced();
}

void ControlElement::showPlaced()
{
    placed_ = true;
    if (window_ && !isHidden() && !IsWindowVisible(window_)) {
        ShowWindow(window_, SW_SHOW);
    }
}

void ControlElement::layout(HDC, const RECT& area)
{
    RECT r;
    SetRect(&r, area.left, area.top, area.left + width_, area.top + height_);
    setRect(r);
    placeWindow(r.left, r.top, FALSE);
}

void ControlElement::paint(HDC, const RECT& update)
{
    if (isHidden()) {
        return;
    }
    if (!window_) {
        create();
    }
    // A window made just above but not yet placed stays invisible until layout reaches showPlaced.
    if (!window_ || !placed_) {
        return;
    }
    if (!IsWindowVisible(window_)) {
        ShowWindow(window_, SW_SHOW);
    }
    RECT common;
    if (IntersectRect(&common, &rect(), &update)) {
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
}

void ControlElement::show()
{
    if (!isHidden()) {
        return;
    }
    if (window_ && placed_) {
        ShowWindow(window_, SW_SHOW);
        EnableWindow(window_, TRUE);
    }
    clearFlags(FLAG_HIDDEN);
}

void ControlElement::hide()
{
    if (isHidden()) {
        return;
    }
    if (window_) {
        ShowWindow(window_, SW_HIDE);
        EnableWindow(window_, FALSE);
    }
    setFlags(FLAG_HIDDEN);
}

void ControlElement::moveWindowBy(int dx, int dy)
{
    if (!window_) {
        return;
    }
    // MoveWindow wants a child's position in its parent's client coordinates, hence the
    // conversion. With the rectangle's left at 10 and the window at 12, dx = 5 gives 15 and 17.
    RECT screen;
    GetWindowRect(window_, &screen);
    POINT corner{screen.left, screen.top};
    ScreenToClient(ownerWindowHandle(owner()), &corner);
    MoveWindow(window_, corner.x + dx, corner.y + dy, screen.right - screen.left, screen.bottom - screen.top,
               FALSE);
}

void ControlElement::moveX(int dx)
{
    RECT r = rect();
    OffsetRect(&r, dx, 0);
    setRect(r);
    moveWindowBy(dx, 0);
}

void ControlElement::moveY(int dy)
{
    RECT r = rect();
    OffsetRect(&r, 0, dy);
    setRect(r);
    moveWindowBy(0, dy);
}
