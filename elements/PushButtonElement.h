// The button "Arvuta": a default push button whose click only takes the
// keyboard focus, which makes the answer field that had it check its answer.
#pragma once

#include "elements/ControlElement.h"

class PushButtonElement : public ControlElement {
public:
    PushButtonElement() : ControlElement(KIND_PUSH_BUTTON) {}

    std::int16_t create() override;
    // Its size and font follow the font size setting.
    void layout(HDC dc, const RECT& area) override;
    // Null text or no window: nothing happens.
    void setText(const char* text);
};
