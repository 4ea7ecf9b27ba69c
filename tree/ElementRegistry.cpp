/*
 * Hands out control identifiers in registration order and finds the element again from the
 * identifier in a message. The vector position is the only thing stored; idAt and positionOf
 * convert between it and two separate identifier ranges, and must stay inverses of each other.
 */
#include "tree/ElementRegistry.h"

#include "tree/Element.h"

namespace {

constexpr int LOW_COUNT = ElementRegistry::LAST_LOW_ID - ElementRegistry::FIRST_ID + 1;

}  // namespace

std::uint16_t ElementRegistry::registerElement(Element* element, bool refused)
{
    // A refusal is not an overflow, so the flag stays unchanged.
    if (refused)
        return 0;
    if (count() >= MAX_CONTROLS) {
        overflowed_ = true;
        return 0;
    }
    entries_.push_back(element);
    return idAt(count() - 1);
}

void ElementRegistry::restart()
{
    // Positions begin at 0 again, so identifiers given earlier will be given to other elements.
    entries_.clear();
    overflowed_ = false;
}

bool ElementRegistry::isControlId(WPARAM id)
{
    return positionOf(id) >= 0;
}

std::uint16_t ElementRegistry::idAt(int position)
{
    if (position < 0 || position >= MAX_CONTROLS)
        return 0;
    if (position < LOW_COUNT)
        return static_cast<std::uint16_t>(FIRST_ID + position);
    // Position 16381 gets 16384, and 16382 jumps to 16640.
    return static_cast<std::uint16_t>(FIRST_HIGH_ID + position - LOW_COUNT);
}

int ElementRegistry::positionOf(WPARAM id)
{
    // Compared before narrowing to int, so an oversized number cannot turn into a valid position.
    if (id >= static_cast<WPARAM>(FIRST_ID) && id <= static_cast<WPARAM>(LAST_LOW_ID))
        return static_cast<int>(id) - FIRST_ID;
    if (id >= static_cast<WPARAM>(FIRST_HIGH_ID) && id <= static_cast<WPARAM>(LAST_ID))
        return LOW_COUNT + static_cast<int>(id) - FIRST_HIGH_ID;
    return -1;
}

Element* ElementRegistry::at(WPARAM id) const
{
    return inOrder(positionOf(id));
}

Element* ElementRegistry::inOrder(int position) const
{
    // Also catches the -1 of positionOf and identifiers not yet taken.
    if (position < 0 || position >= count())
        return nullptr;
    return entries_[static_cast<std::size_t>(position)];
}
