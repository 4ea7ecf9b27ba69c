// Small rectangle helpers shared by the table's screen and printer layouts.
#pragma once

#include "platform/Gdi.h"
#include "tree/Element.h"

inline RECT makeRect(int left, int top, int right, int bottom)
{
    RECT r;
    SetRect(&r, left, top, right, bottom);
    return r;
}

inline int heightOf(const VisualElement& element)
{
    return element.rect().bottom - element.rect().top;
}
