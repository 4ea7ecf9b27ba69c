// The given quantities: short rows in side-by-side columns 204 pixels
// apart (wider where a heading or units would be cut), at least two, filled
// top to bottom. It does not scroll.
#pragma once

#include "tree/Element.h"

class GivenList : public VisualElement {
public:
    GivenList() : VisualElement(KIND_QUESTION_LIST) {}

    // Without items the rectangle has no height, at the area's top left.
    void layout(HDC dc, const RECT& area) override;

private:
    // Lays the items out in columns extra pixels wider than usual; returns
    // how much the most cut text of an item was cut.
    int place(HDC dc, const RECT& area, int extra);
};
