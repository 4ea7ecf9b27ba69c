/*
 * Drives the shared window handling of controls through a bare push button placed in a recording
 * parent under the main window. The element keeps its own rectangle and hidden flag beside those
 * of the real window, and some tests pull the two apart on purpose to see which one a call obeys.
 * Normally a control is appended, created, laid out and only then visible; two tests leave
 * creation out to see the element without its window.
 */
#include "elements/ControlElement.h"

#include "elements/ControlFixture.h"

namespace questions_test {
namespace {

// A plain button, so the base behaviour is seen without a concrete control's own.
class PlainControl : public ControlElement {
public:
    PlainControl() : ControlElement(KIND_PUSH_BUTTON) {}
    std::int16_t create() override
    {
        ++creates;
        createWindow("BUTTON", 30, 16, BS_PUSHBUTTON);
        return 0;
    }
    HWND makeWindow(int width, int height) { return createWindow("BUTTON", width, height, BS_PUSHBUTTON); }
    int creates = 0;
};

using ControlElementTest = ControlTest;

TEST_F(ControlElementTest, WindowIsMadeOnceAndItsIdentifierIsTheRegistryIndex)
{
    auto* control = add<PlainControl>();
    HWND first = control->window();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDlgCtrlID(first), control->registryIndex());
    EXPECT_EQ(GetParent(first), handle());

    // A second call hands back the same window and changes only the element's own width and
    // height.
    EXPECT_EQ(control->makeWindow(70, 40), first);
    EXPECT_EQ(control->width(), 70);
    EXPECT_EQ(control->height(), 40);
    const RECT placed = clientRectOf(first);
    EXPECT_EQ(placed.right - placed.left, 30) << "the window keeps the size it was made with";
}

TEST_F(ControlElementTest, LayoutTakesTheAreasTopLeftAndTheWindowsSize)
{
    auto* control = add<PlainControl>();
    control->layout(nullptr, rectOf(40, 70, 600, 400));
    // The area's right and bottom edges, 600 and 400, are ignored: 40 + 30 gives 70 and 70 + 16
    // gives 86.
    EXPECT_EQ(control->rect(), rectOf(40, 70, 70, 86));
    EXPECT_EQ(clientRectOf(control->window()), rectOf(40, 70, 70, 86));
}

TEST_F(ControlElementTest, TheWindowIsShownOnlyOnceLaidOut)
{
    // A message box of the load may let the window paint before the layout:
    // no control may stand at (0, 0) meanwhile.
    auto* control = add<PlainControl>();
    EXPECT_FALSE(IsWindowVisible(control->window()));
    control->paint(nullptr, rectOf(0, 0, 640, 480));
    EXPECT_FALSE(IsWindowVisible(control->window()));
    control->layout(nullptr, rectOf(40, 70, 600, 400));
    EXPECT_TRUE(IsWindowVisible(control->window()));

    // Hidden before its first layout, it stays hidden through the layout.
    auto* hidden = add<PlainControl>();
    hidden->hide();
    hidden->layout(nullptr, rectOf(40, 70, 600, 400));
    EXPECT_FALSE(IsWindowVisible(hidden->window()));
    hidden->show();
    EXPECT_TRUE(IsWindowVisible(hidden->window()));
}

TEST_F(ControlElementTest, HideAndShowActOnlyOnAChangeOfState)
{
    auto* control = add<PlainControl>();
    control->layout(nullptr, rectOf(40, 70, 600, 400));
    control->hide();
    EXPECT_TRUE(control->isHidden());
    EXPECT_FALSE(IsWindowVisible(control->window()));
    EXPECT_FALSE(IsWindowEnabled(control->window())) << "a hidden control cannot take the focus";

    // Shown by other means while the element is hidden: a second hide does nothing.
    ShowWindow(control->window(), SW_SHOW);
    // hide goes by the element's own flag, which is already set, so the window shown behind its
    // back stays visible.
    control->hide();
    EXPECT_TRUE(IsWindowVisible(control->window()));

    control->show();
    EXPECT_FALSE(control->isHidden());
    EXPECT_TRUE(IsWindowEnabled(control->window()));

    // Hidden by other means while the element is shown: show does nothing.
    ShowWindow(control->window(), SW_HIDE);
    control->show();
    EXPECT_FALSE(IsWindowVisible(control->window()));
}

TEST_F(ControlElementTest, PaintShowsTheWindowButNeverWhileHidden)
{
    // Built by hand without add, because add would call create and the window would already be
    // there.
    auto* control = new PlainControl();
    parent->appendChild(control);
    control->hide();
    control->paint(nullptr, rectOf(0, 0, 640, 480));
    EXPECT_EQ(control->creates, 0);
    EXPECT_EQ(control->window(), nullptr);

    control->show();
    control->paint(nullptr, rectOf(0, 0, 640, 480));
    EXPECT_EQ(control->creates, 1) << "paint makes a missing window";
    ASSERT_NE(control->window(), nullptr);
    // Needed before the next check: without a first layout, paint would not show the window.
    control->layout(nullptr, rectOf(0, 0, 640, 480));

    ShowWindow(control->window(), SW_HIDE);
    control->paint(nullptr, rectOf(600, 400, 640, 480));
    EXPECT_TRUE(IsWindowVisible(control->window())) << "shown even when outside the update";
}

TEST_F(ControlElementTest, MovingKeepsTheWindowsOffsetFromTheRectangle)
{
    auto* control = add<PlainControl>();
    control->layout(nullptr, rectOf(100, 100, 640, 480));
    // The window stands 3 pixels right of and 5 below the rectangle.
    MoveWindow(control->window(), 103, 105, 30, 16, FALSE);

    // Both steps shift the rectangle and the window by the same amount. The rectangle goes from
    // (100, 100) to (112, 70), the window from (103, 105) to (115, 75), so the offset of 3 and 5
    // survives.
    control->moveY(-30);
    control->moveX(12);
    EXPECT_EQ(control->rect(), rectOf(112, 70, 142, 86));
    EXPECT_EQ(clientRectOf(control->window()), rectOf(115, 75, 145, 91));
}

TEST_F(ControlElementTest, WithoutAWindowOnlyTheRectangleChanges)
{
    auto* control = new PlainControl();
    parent->appendChild(control);
    // The size is 0 by 0 as long as no window has set it, so the rectangle shrinks to the point
    // (10, 20) and moveY takes it to (10, 25).
    control->layout(nullptr, rectOf(10, 20, 100, 100));
    control->moveY(5);
    control->hide();
    EXPECT_EQ(control->window(), nullptr);
    EXPECT_EQ(control->rect(), rectOf(10, 25, 10, 25)) << "no size before the window";
    EXPECT_TRUE(control->isHidden());
}

TEST_F(ControlElementTest, DeletingTheElementDestroysItsWindow)
{
    // The handle is kept instead of the element, which clearChildren deletes.
    HWND made = add<PlainControl>()->window();
    ASSERT_TRUE(IsWindow(made));
    parent->clearChildren();
    EXPECT_FALSE(IsWindow(made));
}

}  // namespace
}  // namespace questions_test
