// The variant chooser: a drop-down list of the numbers 1 to the number of
// variants. Choosing one posts UM_SELECTVARIANT to the main window.
#pragma once

#include "elements/ControlElement.h"

class ComboBoxElement : public ControlElement {
public:
    ComboBoxElement() : ControlElement(KIND_COMBO_BOX) {}

    // Lists the variants of the owner's variant table and selects the first.
    std::int16_t create() override;
    // The rectangle is the closed box, 48 × 20; the window keeps its dropped height.
    void layout(HDC dc, const RECT& area) override;
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::uint16_t onSelectionChange();
};
