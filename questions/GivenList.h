// The given quantities: short rows in side-by-side columns 204 pixels
// apart, at least two, filled top to bottom. It does not scroll.
#pragma once

#include "tree/Element.h"

class GivenList : public VisualElement {
public:
    GivenList() : VisualElement(KIND_QUESTION_LIST) {}

    // Without items the rectangle has no height, at the area's top left.
    void layout(HDC dc, const RECT& area) override;
};
