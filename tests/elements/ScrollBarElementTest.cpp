/*
 * Checks that the scroll bar hugs the right edge of its area at its own width, and that range and
 * position reach the Windows control.
 */
#include "elements/ScrollBarElement.h"

#include "elements/ControlFixture.h"

namespace questions_test {
namespace {

using ScrollBarElementTest = ControlTest;

TEST_F(ScrollBarElementTest, TakesAStripAsHighAsTheAreaAtItsRightEdge)
{
    auto* bar = add<ScrollBarElement>();
    const RECT before = clientRectOf(bar->window());
    // The width is read from the window and not written down, as it can differ between systems.
    const int w = before.right - before.left;
    ASSERT_GT(w, 0);
    bar->layout(nullptr, rectOf(0, 0, 300, 200));
    EXPECT_EQ(bar->rect(), rectOf(300 - w, 0, 300, 200));
    EXPECT_EQ(clientRectOf(bar->window()), bar->rect());

    // A later layout keeps the width the window has now.
    bar->layout(nullptr, rectOf(20, 50, 400, 120));
    EXPECT_EQ(bar->rect(), rectOf(400 - w, 50, 400, 120));
}

TEST_F(ScrollBarElementTest, PositionIsTheOneLastSet)
{
    auto* bar = add<ScrollBarElement>();
    bar->setRange(0, 11);
    bar->setPosition(7);
    EXPECT_EQ(bar->position(), 7);
    // Asks Windows itself, so a position merely remembered by the element would not pass.
    EXPECT_EQ(GetScrollPos(bar->window(), SB_CTL), 7);
    int minimum = -1;
    int maximum = -1;
    GetScrollRange(bar->window(), SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 11);
}

}  // namespace
}  // namespace questions_test
