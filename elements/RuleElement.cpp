/*
 * Draws a separator as one or two one-pixel lines. layout turns the area into a strip one or two
 * pixels thick, and paint later takes its line ends from that strip, so layout has to run first.
 */
#include "elements/RuleElement.h"

#include "elements/Colours.h"
#include "platform/Gdi.h"

namespace {

void drawLine(HDC dc, int penStyle, COLORREF colour, int x0, int y0, int x1, int y1)
{
    HPEN pen = CreatePen(penStyle, 0, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
    // The pen must be out of the DC before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

}  // namespace

void RuleElement::layout(HDC, const RECT& area)
{
    const int thickness = (style_ & RULE_3D) ? 2 : 1;
    RECT r;
    // Stays empty without extent along the rule; paint then finds no intersection and draws
    // nothing.
    SetRectEmpty(&r);
    if (style_ & RULE_VERTICAL) {
        if (area.bottom - area.top > 0) {
            SetRect(&r, area.left, area.top, area.left + thickness, area.bottom);
        }
    } else if (area.right - area.left > 0) {
        SetRect(&r, area.left, area.top, area.right, area.top + thickness);
    }
    setRect(r);
}

void RuleElement::paint(HDC dc, const RECT& update)
{
    RECT common;
    if (isHidden() || !IntersectRect(&common, &rect(), &update)) {
        return;
    }
    const bool vertical = style_ & RULE_VERTICAL;
    const int x0 = rect().left;
    const int y0 = rect().top;
    // LineTo leaves out its end point, so the exclusive right or bottom edge fits: 10 to 110
    // colours pixels 10 to 109.
    const int x1 = vertical ? x0 : rect().right;
    const int y1 = vertical ? rect().bottom : y0;
    switch (style_ & ~RULE_VERTICAL) {
    case RULE_DOTTED:
        drawLine(dc, PS_DOT, colours().line, x0, y0, x1, y1);
        break;
    case RULE_SOLID:
        drawLine(dc, PS_SOLID, colours().line, x0, y0, x1, y1);
        break;
    case RULE_3D: {
        const int dx = vertical ? 1 : 0;
        const int dy = vertical ? 0 : 1;
        drawLine(dc, PS_SOLID, colours().light, x0, y0, x1, y1);
        // One pixel further across the rule, filling the second row or column that layout
        // reserved: top 5 gives light at 5, shadow at 6.
        drawLine(dc, PS_SOLID, colours().shadow, x0 + dx, y0 + dy, x1 + dx, y1 + dy);
        break;
    }
    default:
        break;
    }
}
