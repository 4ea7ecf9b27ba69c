// The question list's vertical scroll bar: a holder of range and position.
// Its notifications reach the main window, which hands them to the list.
#pragma once

#include "elements/ControlElement.h"

class ScrollBarElement : public ControlElement {
public:
    ScrollBarElement() : ControlElement(KIND_SCROLL_BAR) {}

    std::int16_t create() override;
    // A strip at the area's right edge, as high as the area and as wide as the window.
    void layout(HDC dc, const RECT& area) override;

    void setRange(int minimum, int maximum);
    void setPosition(int value);
    // The position last set, not read back from the control.
    std::int16_t position() const { return position_; }

private:
    std::int16_t position_ = 0;
};
