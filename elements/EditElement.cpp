/*
 * Runs an answer field from typing to verdict. Gaining the focus saves the text, losing it leads
 * to judge, which asks the parent about a changed text and puts the saved one back on refusal. The
 * native edit has no border, so paint draws a two-pixel frame around it, and layout keeps the
 * rectangle four pixels wider and higher than the window for that. Sizes come from the mode and
 * the font size setting, optionally narrowed by limitWidth.
 */
#include "elements/EditElement.h"

#include "data/Fields.h"
#include "elements/Colours.h"
#include "elements/FontScale.h"
#include "elements/OwnerWindow.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "tree/ElementOwner.h"

#include <algorithm>

namespace {

struct EditSize {
    int width;
    int height;
};

EditSize sizeAtDefaultFont(std::int16_t mode)
{
    switch (mode) {
    case EDIT_WIDE:
        return {124, 14};
    case EDIT_NUMBER:
        return {56, 14};
    case EDIT_MANTISSA:
        return {40, 14};
    case EDIT_EXPONENT:
        return {28, 12};
    default:
        return {0, 0};
    }
}

// The field grows with the font size, so that its text keeps fitting.
EditSize sizeOfMode(std::int16_t mode)
{
    // At 18 points a 56 × 14 number field becomes 84 × 21.
    const EditSize size = sizeAtDefaultFont(mode);
    return {scaledToFontSize(size.width), scaledToFontSize(size.height)};
}

void drawPolyline(HDC dc, HPEN pen, const POINT* points, int count)
{
    // The previous pen is selected back because the caller deletes its pens, and a pen must not be
    // deleted while a device context holds it.
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveTo(dc, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        LineTo(dc, points[i].x, points[i].y);
    }
    SelectObject(dc, previous);
}

POINT at(int x, int y)
{
    return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

}  // namespace

EditElement::EditElement(std::int16_t mode) : ControlElement(KIND_EDIT), mode_(mode) {}

EditElement::~EditElement()
{
    freeString(savedText_);
}

std::int16_t EditElement::create()
{
    const EditSize size = sizeOfMode(mode_);
    createWindow("EDIT", size.width, size.height, ES_LEFT);
    if (OwnerWindow* ownerWindow = ownerWindowOf(owner())) {
        setFont(mode_ == EDIT_EXPONENT ? ownerWindow->normalFont() : ownerWindow->boldFont());
    }
    return 0;
}

void EditElement::layout(HDC, const RECT& area)
{
    // A new font size takes effect at the next layout: the size, and the font
    // the main window made for it.
    const EditSize size = sizeOfMode(mode_);
    // A negative limit means none was set; otherwise the smaller of limit and mode width wins, so
    // a limit never widens the field.
    setWindowSize(widthLimited_ < 0 ? size.width : std::min(widthLimited_, size.width), size.height);
    if (OwnerWindow* ownerWindow = ownerWindowOf(owner())) {
        setFont(mode_ == EDIT_EXPONENT ? ownerWindow->normalFont() : ownerWindow->boldFont());
    }
    // A 56 × 14 window in an area starting at (10, 20) gets the rectangle (10, 20) to (70, 38) and
    // stands at (12, 22) itself.
    RECT r;
    SetRect(&r, area.left, area.top, area.left + width() + 4, area.top + height() + 4);
    setRect(r);
    placeWindow(area.left + 2, area.top + 2, FALSE);
}

void EditElement::paint(HDC dc, const RECT& update)
{
    if (!window()) {
        create();
    }
    RECT common;
    if (isHidden() || !IntersectRect(&common, &rect(), &update)) {
        return;
    }
    const int l = rect().left;
    const int t = rect().top;
    const int r = rect().right;
    const int b = rect().bottom;
    // LineTo leaves out its end point, so the shadow stops at column r − 1, the last one inside
    // the rectangle. The highlight is drawn later and takes over the top right corner, while the
    // bottom left one, its own end point, stays in shadow.
    const POINT shadow[] = {at(l, b - 1), at(l, t), at(r, t)};
    const POINT highlight[] = {at(r - 1, t), at(r - 1, b - 1), at(l, b - 1)};
    const POINT inner[] = {at(l + 1, t + 1), at(r - 2, t + 1), at(r - 2, b - 2), at(l + 1, b - 2),
                           at(l + 1, t + 1)};
    HPEN shadowPen = CreatePen(PS_SOLID, 1, colours().shadow);
    HPEN highlightPen = CreatePen(PS_SOLID, 1, colours().light);
    HPEN facePen = CreatePen(PS_SOLID, 1, colours().face);
    drawPolyline(dc, shadowPen, shadow, 3);
    drawPolyline(dc, highlightPen, highlight, 3);
    drawPolyline(dc, facePen, inner, 5);
    DeleteObject(shadowPen);
    DeleteObject(highlightPen);
    DeleteObject(facePen);
    if (window()) {
        RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE);
    }
}

std::uint16_t EditElement::handleMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_COMMAND) {
        return MESSAGE_NOT_HANDLED;
    }
    switch (HIWORD(lParam)) {
    case EN_SETFOCUS:
        onSetFocus();
        break;
    case EN_KILLFOCUS:
        onKillFocus();
        break;
    default:
        break;
    }
    return MESSAGE_NOT_HANDLED;
}

void EditElement::onSetFocus()
{
    // Whole, so that a refused text brings back the very answer it replaced.
    savedText_ = assignString(savedText_, text().c_str());
}

void EditElement::onKillFocus()
{
    judge();
}

bool EditElement::judge()
{
    if (!modified()) {
        return true;
    }
    // Without a parent, or with one that does not handle the message, the text stands. isHandled
    // has to be asked first, since the unhandled value 0x7FFF has its low 15 bits set and could
    // pass for a refusal.
    const std::uint16_t verdict =
        parent() ? parent()->handleMessage(UM_CHECKANSWER, 0, 0) : MESSAGE_NOT_HANDLED;
    const bool refused = isHandled(verdict) && (verdict & REJECTED);
    if (refused) {
        // Without a saved copy the field is emptied rather than left holding the rejected text.
        SendMessage(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(savedText_ ? savedText_ : ""));
    }
    // An accepted text still carries the modify flag; clearing it keeps a later loss of focus from
    // judging the same text again. The owner is told afterwards, whatever the verdict, so it finds
    // the final text in the field.
    SendMessage(window(), EM_SETMODIFY, FALSE, 0);
    if (owner()) {
        owner()->handleMessage(UM_FIELDJUDGED, reinterpret_cast<WPARAM>(window()), 0);
    }
    return !refused;
}

void EditElement::setText(const char* text)
{
    if (window() && text) {
        SendMessage(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
}

void EditElement::getText(char* buffer, int size) const
{
    if (!buffer || size <= 0) {
        return;
    }
    buffer[0] = '\0';
    if (!window()) {
        return;
    }
    // The buffer was made an empty string first, so it is a valid string on every path past the
    // size check.
    SendMessage(window(), WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
    buffer[size - 1] = '\0';
}

std::string EditElement::text() const
{
    return window() ? GetWholeWindowText(window()) : std::string();
}

void EditElement::limitWidth(int rectWidth)
{
    const EditSize size = sizeOfMode(mode_);
    // The limit is stored before it is cut to the mode's width, so it still holds after a font
    // change. limitWidth(100) on a number field stores 96: the window is 56 wide at 12 points and
    // 84 at 18. limitWidth(50) stores 46, and the next layout makes the rectangle 50 wide.
    widthLimited_ = std::max(rectWidth - 4, 0);
    setWindowSize(std::clamp(rectWidth - 4, 0, size.width), size.height);
}

bool EditElement::modified() const
{
    return window() && SendMessage(window(), EM_GETMODIFY, 0, 0) != 0;
}

void EditElement::setReadOnly(bool readOnly)
{
    if (window()) {
        SendMessage(window(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    }
}

void EditElement::setFont(HFONT font)
{
    sendFont(font);
}
