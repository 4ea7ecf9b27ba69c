// Scroll bars: the "SCROLLBAR" control and a window's own bars. The program
// hears the user's actions as scroll codes and moves the thumb itself.
#include "platform/qt/Controls.h"

#include "platform/qt/WindowObjects.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace platform::internal {

ScrollBarWidget::ScrollBarWidget(HWND notified, HWND control, Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), notified_(notified), control_(control)
{
    // A control starts with an empty range, a window's own bar with 0 to 100.
    setRange(0, control != nullptr ? 0 : 100);
    // The classic thumb is a square, whatever the range.
    setPageStep(1);
    setSingleStep(1);
    setTracking(true);
    // A window's own bar leaves the focus where it is when clicked.
    setFocusPolicy(control != nullptr ? Qt::ClickFocus : Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { onAction(action); });
}

void ScrollBarWidget::setProgramRange(int minimum, int maximum)
{
    // The ends may come in either order. The position is pulled into the new range: 80 becomes 50
    // when 0 to 100 shrinks to 0 to 50.
    setRange(std::min(minimum, maximum), std::max(minimum, maximum));
    position_ = std::clamp(position_, QScrollBar::minimum(), QScrollBar::maximum());
    if (!isSliderDown())
        setValue(position_);
}

int ScrollBarWidget::setProgramPosition(int position)
{
    const int old = position_;
    position_ = std::clamp(position, minimum(), maximum());
    // During a drag the thumb belongs to the mouse; position_ keeps the new value and
    // mouseReleaseEvent applies it.
    if (!isSliderDown())
        setValue(position_);
    return old;
}

void ScrollBarWidget::report(int code, int position)
{
    const UINT message = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    const HWND notified = notified_;
    // The position travels in the low word, so only its low 16 bits arrive.
    SendMessage(notified, message, static_cast<WPARAM>(code), MAKELPARAM(static_cast<WORD>(position), 0));
}

void ScrollBarWidget::onAction(int action)
{
    const int code = ScrollCodeOfAction(action);
    if (code < 0)
        return;
    // While dragging, the mouse's position is reported and the thumb is not put back. dragged_
    // tells mouseReleaseEvent that a final position is due.
    if (code == SB_THUMBTRACK) {
        dragged_ = true;
        report(code, sliderPosition());
        return;
    }
    // Qt emits actionTriggered before it takes over the new value, so the slider can still be
    // reset. At 10, a click on the arrow reports SB_LINEDOWN with 10; if the program answers by
    // setting 11, position_ is 11 by the time the slider is put there, otherwise the thumb stays
    // at 10.
    report(code, position_);
    // Qt has moved the slider already; it goes where the program put it.
    setSliderPosition(position_);
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool dragged = dragged_;
    // Read before the base class ends the drag, after which the slider may stand elsewhere.
    const int dropped = sliderPosition();
    dragged_ = false;
    // Ends the slider's down state, so that setProgramPosition can move the thumb again when the
    // program answers the reports below.
    QScrollBar::mouseReleaseEvent(event);
    if (dragged)
        report(SB_THUMBPOSITION, dropped);
    report(SB_ENDSCROLL, position_);
    // If the program did not take the dropped position, the thumb returns to the old one: dragged
    // from 10 to 40 and ignored, it goes back to 10.
    setValue(position_);
}

void ScrollBarWidget::wheelEvent(QWheelEvent* event)
{
    // A sideways turn does not move a vertical bar.
    if (orientation() == Qt::Vertical && event->angleDelta().y() == 0) {
        event->accept();
        return;
    }
    const int amount = TakeWheelDistance(*event);
    if (amount == 0)
        return;
    constexpr int NOTCH = 120;
    // Multiplied before dividing, to keep parts of a notch: with three lines a notch, 120 gives 3
    // and 40 gives 1. A turn of 15 would give 0 and is raised to one line.
    const int lines = std::max(1, std::abs(amount) * QApplication::wheelScrollLines() / NOTCH);
    // position_ is read anew for each line, as the program may have moved the thumb in answer to
    // the one before.
    for (int i = 0; i < lines; ++i)
        report(amount > 0 ? SB_LINEUP : SB_LINEDOWN, position_);
    report(SB_ENDSCROLL, position_);
}

void ScrollBarWidget::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // The style draws no focus on a scroll bar.
    if (HasKeyboardFocus(*this))
        DrawFocusFrame(*this, 1);
}

// Both orientations share the codes: a step to the left is SB_LINEUP, one to the right
// SB_LINEDOWN. The message chosen in report tells them apart.
int ScrollCodeOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return -1;
    }
}

int ScrollCodeOfKey(WORD virtualKey)
{
    switch (virtualKey) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return -1;
    }
}

LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || w->kind != WindowKind::ScrollBar)
        return DefWindowProc(window, message, wParam, lParam);
    auto* bar = static_cast<ScrollBarWidget*>(w->widget);
    switch (message) {
    case WM_KEYDOWN: {
        // Keys go straight to report, so Qt does not move the slider and nothing has to be put
        // back. Other keys are swallowed.
        const int code = ScrollCodeOfKey(static_cast<WORD>(wParam));
        if (code >= 0)
            bar->report(code, bar->programPosition());
        return 0;
    }
    case WM_KEYUP:
        // Ends the scrolling begun by WM_KEYDOWN; the same key test keeps other keys from sending
        // a stray SB_ENDSCROLL.
        if (ScrollCodeOfKey(static_cast<WORD>(wParam)) >= 0)
            bar->report(SB_ENDSCROLL, bar->programPosition());
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus frame is drawn in paintEvent, so it appears or goes only with a repaint.
        bar->update();
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace platform::internal
