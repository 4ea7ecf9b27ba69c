/*
 * Tests the numbering that ties native controls to elements: the registry gives out identifiers
 * from 3 upwards, finds elements by identifier or by position, and starts over on restart(). The
 * static pair idAt and positionOf holds the arithmetic, with a gap in the numbers where the menu
 * commands lie. The tests go from a few elements, through the edges of that gap, to a registry
 * filled to MAX_CONTROLS.
 */
#include "tree/ElementRegistry.h"

#include "tree/Element.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr WPARAM FIRST_MENU_COMMAND = 16385;
constexpr WPARAM LAST_MENU_COMMAND = 16391;

TEST(ElementRegistry, IdentifiersStartAboveTheDialogButtonsInTheOrderControlsAreMade)
{
    Element root(KIND_MAIN_WINDOW);
    ElementRegistry registry(&root);
    EXPECT_EQ(registry.count(), 0);

    Element a(KIND_EDIT);
    Element b(KIND_MARK_BUTTON);
    EXPECT_EQ(registry.registerElement(&a, false), 3);
    EXPECT_EQ(registry.registerElement(&b, false), 4);
    EXPECT_EQ(registry.at(3), &a);
    EXPECT_EQ(registry.at(4), &b);
    // inOrder counts from 0, whatever the identifiers: a holds position 0 with identifier 3, b
    // position 1 with identifier 4.
    EXPECT_EQ(registry.inOrder(1), &b);
    // IDOK and IDCANCEL, a number not given yet and nonsense name nobody.
    for (WPARAM id : {WPARAM(0), WPARAM(1), WPARAM(2), WPARAM(5), WPARAM(70000)})
        EXPECT_EQ(registry.at(id), nullptr) << id;
    EXPECT_EQ(registry.inOrder(-1), nullptr);
    EXPECT_EQ(registry.inOrder(2), nullptr);

    // Refused while the answers table is shown: 0, nothing entered.
    EXPECT_EQ(registry.registerElement(&a, true), 0);
    EXPECT_EQ(registry.count(), 2);

    // The table and the numbering go back together, so b, which had 4, gets 3 the next time.
    registry.restart();
    EXPECT_EQ(registry.at(3), nullptr);
    EXPECT_EQ(registry.registerElement(&b, false), 3);
}

TEST(ElementRegistry, NoIdentifierIsAMenuCommand)
{
    for (WPARAM id = FIRST_MENU_COMMAND; id <= LAST_MENU_COMMAND; ++id)
        EXPECT_FALSE(ElementRegistry::isControlId(id)) << id;
    // The identifiers run up to just below the menu block and go on well above it.
    const int lastLow = ElementRegistry::LAST_LOW_ID - ElementRegistry::FIRST_ID;
    EXPECT_EQ(ElementRegistry::idAt(lastLow), ElementRegistry::LAST_LOW_ID);
    EXPECT_LT(ElementRegistry::idAt(lastLow), FIRST_MENU_COMMAND);
    // One position further jumps the whole menu block, so position plus FIRST_ID gives the
    // identifier in the low part only.
    EXPECT_EQ(ElementRegistry::idAt(lastLow + 1), ElementRegistry::FIRST_HIGH_ID);
    EXPECT_GT(ElementRegistry::idAt(lastLow + 1), LAST_MENU_COMMAND);
    EXPECT_EQ(ElementRegistry::idAt(ElementRegistry::MAX_CONTROLS - 1), ElementRegistry::LAST_ID);
    EXPECT_EQ(ElementRegistry::idAt(ElementRegistry::MAX_CONTROLS), 0);
    EXPECT_EQ(ElementRegistry::idAt(-1), 0);
    // Position and identifier answer each other.
    for (int position : {0, 1, lastLow, lastLow + 1, ElementRegistry::MAX_CONTROLS - 1})
        EXPECT_EQ(ElementRegistry::positionOf(ElementRegistry::idAt(position)), position);
    EXPECT_EQ(ElementRegistry::positionOf(ElementRegistry::LAST_LOW_ID + 1), -1);
    EXPECT_EQ(ElementRegistry::positionOf(0), -1);
}

TEST(ElementRegistry, StopsAtTheLastControlIdentifier)
{
    ElementRegistry registry;
    // One element fills every place: the registry does not turn duplicates away.
    Element e(KIND_EDIT);
    std::uint16_t last = 0;
    for (int i = 0; i < ElementRegistry::MAX_CONTROLS; ++i) {
        last = registry.registerElement(&e, false);
        ASSERT_NE(last, 0) << i;
        ASSERT_FALSE(ElementRegistry::isControlId(FIRST_MENU_COMMAND) && last == FIRST_MENU_COMMAND);
    }
    EXPECT_EQ(last, ElementRegistry::LAST_ID);
    EXPECT_FALSE(registry.overflowed());
    // The table is full here, yet the refusal comes first: overflow is noted only for a call that
    // would otherwise have been entered.
    EXPECT_EQ(registry.registerElement(&e, true), 0);
    EXPECT_FALSE(registry.overflowed()) << "a refusal is no overflow";
    EXPECT_EQ(registry.registerElement(&e, false), 0);
    EXPECT_EQ(registry.count(), ElementRegistry::MAX_CONTROLS);
    EXPECT_TRUE(registry.overflowed());
    registry.restart();
    EXPECT_FALSE(registry.overflowed());
    EXPECT_EQ(registry.registerElement(&e, false), ElementRegistry::FIRST_ID);
}

}  // namespace
