// The registry of control identifiers: the elements that own a native
// control, each under the identifier its control was made with. Not owning.
// Identifiers keep clear of the dialog manager's IDOK and IDCANCEL (1, 2)
// and of the menu commands (16385 and up), so that a notification and a
// command can never be taken for each other however large the series.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <vector>

class Element;

class ElementRegistry {
public:
    // Below the menu commands: 3 to 16384.
    static constexpr int FIRST_ID = 3;
    static constexpr int LAST_LOW_ID = 16384;
    // A series with more controls than that goes on above the menu block, which
    // ends well before 16640, up to the last signed 16-bit identifier.
    static constexpr int FIRST_HIGH_ID = 16640;
    static constexpr int LAST_ID = 32767;
    // How many controls can have an identifier at all.
    static constexpr int MAX_CONTROLS = (LAST_LOW_ID - FIRST_ID + 1) + (LAST_ID - FIRST_HIGH_ID + 1);

    explicit ElementRegistry(Element* root = nullptr) : root_(root) {}
    ElementRegistry(const ElementRegistry&) = delete;
    ElementRegistry& operator=(const ElementRegistry&) = delete;

    // The element's new identifier; 0 when refused or when none is left.
    std::uint16_t registerElement(Element* element, bool refused);
    // Forgets every control.
    void restart();
    // Whether a control found no identifier since the last restart (its
    // notifications would reach nobody).
    bool overflowed() const { return overflowed_; }

    // Whether id is one the registry gives, taken or not.
    static bool isControlId(WPARAM id);
    // The element whose control has identifier id; null for any other number.
    Element* at(WPARAM id) const;
    // The controls in the order they were made (the tab order), and how many there are.
    Element* inOrder(int position) const;
    int count() const { return static_cast<int>(entries_.size()); }
    // The identifier of the control made position-th, 0 outside.
    static std::uint16_t idAt(int position);
    // The position of the identifier's control, −1 for a number that is none.
    static int positionOf(WPARAM id);

    Element* root() const { return root_; }

private:
    Element* root_;
    std::vector<Element*> entries_;
    bool overflowed_ = false;
};
