// The frame of a top-level window and the client area that shows the
// backing image; WM_SIZE when the client area changes; the window's own
// scroll bars.
#include "platform/qt/WindowFrame.h"

#include "platform/Window.h"
#include "platform/qt/AccessibleInternal.h"
#include "platform/qt/Controls.h"
#include "platform/qt/WindowObjects.h"
#include "platform/qt/WindowPainting.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform::internal {

ClientArea::ClientArea(HWND window, QWidget* parent) : QWidget(parent), window_(window)
{
    // paintEvent copies the image over the whole exposed region, so Qt need not clear the
    // background first; doing so would only add flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Clicks on the client area do not take the focus; the program decides.
    setFocusPolicy(Qt::NoFocus);
    InstallAccessibility();
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    // The widget keeps the handle, not a pointer, and looks the window up at each event, so a
    // paint that comes after the window object is gone does nothing.
    Window* w = FindWindowObject(window_);
    if (w == nullptr)
        return;
    // The pixel ratio can change without a resize, for instance on a move to another screen, so
    // the fit is checked again before the image is shown.
    if (FitBackingImage(*w))
        Invalidate(*w, rect(), true);
    QPainter painter(this);
    const qreal ratio = w->pixelRatio;
    for (const QRect& r : event->region()) {
        // Regions come in logical units while the image holds device pixels. At ratio 1.5 the
        // rectangle (10, 20, 100 x 40) reads (15, 30, 150 x 60) from the image.
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        painter.drawImage(QRectF(r), w->image, source);
    }
}

void ClientArea::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    // A turn with any vertical part counts as vertical; its horizontal part does not set MK_SHIFT.
    const bool sideways = turn.y() == 0 && turn.x() != 0;
    const int distance = TakeWheelDistance(*event);
    if (distance == 0)
        return;
    WORD keys = 0;
    if (sideways || (event->modifiers() & Qt::ShiftModifier) != 0)
        keys |= MK_SHIFT;
    if ((event->modifiers() & Qt::ControlModifier) != 0)
        keys |= MK_CONTROL;
    const QPoint at = event->position().toPoint();
    // The distance travels in a 16-bit word, so it is clamped first: 40000 becomes 32767 instead
    // of wrapping to -25536. A distance of -120 is carried as 65416, and the receiver has to read
    // it back as signed.
    const auto signedDistance =
        static_cast<WORD>(static_cast<std::int16_t>(std::clamp(distance, -32768, 32767)));
    SendMessage(window_, WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(keys, signedDistance)),
                MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
}

FrameWidget::FrameWidget(HWND window, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), window_(window)
{
    // Closing must not free the widget, because closeEvent leaves the window's fate to the
    // program's WM_CLOSE handler.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void FrameWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutFrame(window_);
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    // The close box asks the program, which may destroy the window or not.
    event->ignore();
    // The handler may destroy the window, so this stays the last step and nothing of the widget is
    // touched after it.
    if (IsWindow(window_))
        SendMessage(window_, WM_CLOSE, 0, 0);
}

QSize ClientSizeOf(const Window& window)
{
    // Without a client widget the result is an invalid QSize (-1 x -1), which differs from an
    // empty client area of 0 x 0.
    return window.client != nullptr ? window.client->size() : QSize();
}

bool FitBackingImage(Window& window)
{
    if (window.client == nullptr)
        return false;
    const QSize logical = ClientSizeOf(window);
    const qreal ratio = window.client->devicePixelRatioF();
    // Rounding up keeps a partly covered last pixel inside the image: 101 logical units at ratio
    // 1.25 are 126.25 pixels, so 127 are allocated.
    const QSize device(static_cast<int>(std::ceil(logical.width() * ratio)),
                       static_cast<int>(std::ceil(logical.height() * ratio)));
    if (window.image.size() == device && window.pixelRatio == ratio)
        return false;
    // Surfaces are detached while the old image still exists and reattached once both the new
    // image and its ratio are in place. Keep that order when adding steps here.
    DetachSurfaces(window);
    QImage next(device, QImage::Format_RGB32);
    next.fill(Qt::white);
    // Old pixels match the new image one to one only at the same ratio. Otherwise the image starts
    // out white and relies on a full redraw.
    const bool keep = ratio == window.pixelRatio && !window.image.isNull();
    if (keep) {
        // The inner scope ends the painter before the image it paints on is moved away.
        QPainter painter(&next);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, window.image);
    }
    window.image = std::move(next);
    window.pixelRatio = ratio;
    ReattachSurfaces(window);
    // Until a first client size is recorded, the redraw is left to UpdateClientSize, which
    // invalidates everything when the old size is invalid.
    if (!keep && window.clientSize.isValid())
        Invalidate(window, QRect(QPoint(), logical), true);
    return true;
}

void LayoutFrame(HWND window)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return;
    // A window without a frame has no menu bar or scroll bars to place here, so just its client
    // size is brought up to date.
    if (w->frame == nullptr) {
        UpdateClientSize(window);
        return;
    }
    QRect area = w->frame->rect();
    if (QMenuBar* menuBar = w->frame->menuBar()) {
        // A menu bar may wrap into more rows when narrow, so its height is asked for the actual
        // width; a negative answer means height does not depend on width, and the size hint serves
        // instead.
        int height = menuBar->heightForWidth(area.width());
        if (height < 0)
            height = menuBar->sizeHint().height();
        menuBar->setGeometry(0, 0, area.width(), height);
        // Moving the top edge leaves the bottom where it is: an 800 x 600 frame with a 24 high
        // menu bar leaves an area of 800 x 576.
        area.setTop(height);
    }
    ScrollBarState& vertical = w->bars[SB_VERT];
    ScrollBarState& horizontal = w->bars[SB_HORZ];
    const bool showVertical = vertical.widget != nullptr && vertical.shown;
    const bool showHorizontal = horizontal.widget != nullptr && horizontal.shown;
    QRect client = area;
    // The lower bound of 0 keeps a frame narrower than the bar from giving the client area a
    // negative width.
    if (showVertical)
        client.setWidth(std::max(0, client.width() - SCROLL_BAR_SIZE));
    if (showHorizontal)
        client.setHeight(std::max(0, client.height() - SCROLL_BAR_SIZE));
    w->client->setGeometry(client);
    // Each bar runs along the client area's edge, so with both shown the corner where they would
    // meet stays free. A hidden bar is placed too, just outside the client area.
    if (vertical.widget != nullptr) {
        vertical.widget->setGeometry(client.x() + client.width(), client.y(), SCROLL_BAR_SIZE,
                                     client.height());
        vertical.widget->setVisible(showVertical);
    }
    if (horizontal.widget != nullptr) {
        horizontal.widget->setGeometry(client.x(), client.y() + client.height(), client.width(),
                                       SCROLL_BAR_SIZE);
        horizontal.widget->setVisible(showHorizontal);
    }
    // ClientArea does not report its own resizes, hence this call. It comes last because the
    // WM_SIZE it may send runs program code, after which w may no longer be valid.
    UpdateClientSize(window);
}

void UpdateClientSize(HWND window)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || w->client == nullptr)
        return;
    const QSize size = ClientSizeOf(*w);
    const QSize old = w->clientSize;
    // This comes before the size comparison, since a changed pixel ratio needs a new image even
    // when the logical size is the same.
    FitBackingImage(*w);
    if (size == old)
        return;
    // Stored before WM_SIZE is sent: if the handler causes another layout, for example by showing
    // a scroll bar, the nested call compares against the current size and stops once nothing
    // changes.
    w->clientSize = size;
    const UINT style = w->windowClass->style;
    const bool redrawAll = !old.isValid() || ((style & CS_HREDRAW) != 0 && size.width() != old.width()) ||
                           ((style & CS_VREDRAW) != 0 && size.height() != old.height());
    const QRect all(QPoint(), size);
    // Without the redraw styles, growing from 400 x 300 to 500 x 300 invalidates just the new
    // strip from x = 400 to 499, and shrinking invalidates nothing.
    Invalidate(*w, redrawAll ? QRegion(all) : QRegion(all) - QRegion(QRect(QPoint(), old)), true);
    constexpr WPARAM SIZE_RESTORED = 0;
    SendMessage(window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
}

}  // namespace platform::internal

using namespace platform::internal;

namespace {

// The window's own bar, or the control when the call is for SB_CTL.
ScrollBarWidget* scrollBarOf(HWND window, int bar, ScrollBarState** state)
{
    *state = nullptr;
    // For the window's own bars, state is set even when no widget exists yet, so range and
    // position can be kept without one. For SB_CTL state stays null and the widget itself holds
    // the values. Callers tell the two cases apart by that.
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return nullptr;
    if (bar == SB_CTL)
        return w->kind == WindowKind::ScrollBar ? static_cast<ScrollBarWidget*>(w->widget) : nullptr;
    if (bar != SB_HORZ && bar != SB_VERT)
        return nullptr;
    *state = &w->bars[bar];
    return w->bars[bar].widget;
}

// Shows or hides the window's own bars; the client area changes with them.
void setBarsShown(HWND window, int bar, bool shown)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || w->frame == nullptr)
        return;
    // A layout can send WM_SIZE to the program, so it runs only if a bar really changed. Bars
    // without a widget are skipped and keep their flag.
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        if ((bar == b || bar == SB_BOTH) && w->bars[b].widget != nullptr && w->bars[b].shown != shown) {
            w->bars[b].shown = shown;
            changed = true;
        }
    }
    if (changed)
        LayoutFrame(window);
}

}  // namespace

void ShowScrollBar(HWND window, int bar, BOOL show)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return;
    if (bar == SB_CTL) {
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        return;
    }
    // A window made without a bar gets one when it is first asked to show it.
    if (show && w->frame != nullptr && w->kind == WindowKind::Frame) {
        for (int b : {SB_HORZ, SB_VERT}) {
            if ((bar == b || bar == SB_BOTH) && w->bars[b].widget == nullptr)
                w->bars[b].widget = new ScrollBarWidget(
                    window, nullptr, b == SB_VERT ? Qt::Vertical : Qt::Horizontal, w->frame);
        }
    }
    // Hiding a bar that was never made has no effect, as no widget is created for it above.
    setBarsShown(window, bar, show != FALSE);
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL /*redraw*/)
{
    ScrollBarState* state = nullptr;
    ScrollBarWidget* widget = scrollBarOf(window, bar, &state);
    if (state != nullptr) {
        state->minimum = minimum;
        state->maximum = maximum;
        // std::clamp needs its bounds in order, so a reversed range is sorted first. A position of
        // 80 becomes 50 when the range shrinks to 0..50.
        state->position = std::clamp(state->position, std::min(minimum, maximum), std::max(minimum, maximum));
    }
    if (widget != nullptr)
        widget->setProgramRange(minimum, maximum);
    // A window's own bar without a range is not needed, as the classic one.
    if (state != nullptr && state->widget != nullptr)
        setBarsShown(window, bar, minimum != maximum);
}

int SetScrollPos(HWND window, int bar, int position, BOOL /*redraw*/)
{
    ScrollBarState* state = nullptr;
    ScrollBarWidget* widget = scrollBarOf(window, bar, &state);
    if (widget == nullptr && state == nullptr)
        return 0;
    int old = 0;
    if (state != nullptr) {
        old = state->position;
        // The stored position is limited to the range, so 120 in a range of 0..100 is kept as 100,
        // while the widget is handed the position as asked.
        state->position = std::clamp(position, std::min(state->minimum, state->maximum),
                                     std::max(state->minimum, state->maximum));
    }
    if (widget != nullptr) {
        // For a window's own bar the previous position comes from the state; the widget's answer
        // counts only for a scroll bar control.
        const int previous = widget->setProgramPosition(position);
        if (state == nullptr)
            old = previous;
    }
    return old;
}

int GetScrollPos(HWND window, int bar)
{
    ScrollBarState* state = nullptr;
    ScrollBarWidget* widget = scrollBarOf(window, bar, &state);
    // The state comes first, so an own bar answers even without a widget; an unknown window or bar
    // gives 0.
    if (state != nullptr)
        return state->position;
    return widget != nullptr ? widget->programPosition() : 0;
}

void GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
    ScrollBarState* state = nullptr;
    ScrollBarWidget* widget = scrollBarOf(window, bar, &state);
    int low = 0;
    int high = 0;
    if (state != nullptr) {
        low = state->minimum;
        high = state->maximum;
    } else if (widget != nullptr) {
        low = widget->minimum();
        high = widget->maximum();
    }
    // Either pointer may be null when the caller wants one bound; if no bar is found, both bounds
    // are reported as 0.
    if (minimum != nullptr)
        *minimum = low;
    if (maximum != nullptr)
        *maximum = high;
}
