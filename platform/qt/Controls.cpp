// What the predefined controls share: their classes, making and placing
// their widgets, fonts, replayed input, and what they want of the keyboard.
#include "platform/qt/Controls.h"

#include "platform/qt/DialogBox.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowKeyboard.h"
#include "platform/qt/WindowObjects.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace platform::internal {

namespace {

// The closed part of a drop-down list; its list hangs below.
constexpr int MIN_CLOSED_COMBO = 20;

// The font's line height plus 4 pixels, but at least 20: a line height of 12 gives max(20, 16) =
// 20, one of 22 gives 26. The font is measured at each placement, so WM_SETFONT alone does not
// resize the box.
int closedComboHeight(const QComboBox& combo)
{
    return std::max(MIN_CLOSED_COMBO, combo.fontMetrics().height() + 4);
}

void placeComboBox(QComboBox& combo, int x, int y, int width, int height)
{
    // The box is never taller than the rectangle asked for, and a negative height counts as 0.
    const int closed = std::min(closedComboHeight(combo), std::max(height, 0));
    // A height no taller than the closed box (moving it by its own window
    // rectangle) keeps the list's height.
    if (height > closed) {
        // With a line height of 16 and a height of 120, closed is 20 and a row is 20, so (120 -
        // 20) / 20 = 5 items show before the list scrolls. A remainder is dropped, and at least
        // one row stays.
        const int itemHeight = std::max(1, combo.fontMetrics().height() + 4);
        combo.setMaxVisibleItems(std::max(1, (height - closed) / itemHeight));
    }
    combo.setGeometry(x, y, std::max(width, 0), closed);
}

}  // namespace

void RegisterPredefinedClasses()
{
    RegisterPredefinedClass("EDIT", EditProcedure);
    RegisterPredefinedClass("BUTTON", ButtonProcedure);
    RegisterPredefinedClass("COMBOBOX", ComboBoxProcedure);
    RegisterPredefinedClass("SCROLLBAR", ScrollBarProcedure);
    RegisterPredefinedClass("STATIC", StaticProcedure);
    RegisterPredefinedClass(DIALOG_CLASS, DialogProcedure);
}

// The kind decides the widget's concrete type, and the control procedures cast window.widget back
// by that kind, so the two must agree. A kind that is no control gives null.
QWidget* CreateControlWidget(Window& window, QWidget* parent)
{
    switch (window.kind) {
    case WindowKind::Edit:
        return CreateEditWidget(window, parent);
    case WindowKind::Button:
        return CreateButtonWidget(window, parent);
    case WindowKind::ComboBox:
        return CreateComboBoxWidget(window, parent);
    case WindowKind::ScrollBar: {
        const bool vertical = (window.style & SBS_VERT) != 0;
        // The parent is the one notified; the control's own handle goes along with it.
        return new ScrollBarWidget(window.parent, window.handle, vertical ? Qt::Vertical : Qt::Horizontal,
                                   parent);
    }
    case WindowKind::Static:
        return CreateStaticWidget(window, parent);
    default:
        return nullptr;
    }
}

void PlaceControl(Window& window, int x, int y, int width, int height, bool creating)
{
    if (window.widget == nullptr)
        return;
    if (window.kind == WindowKind::ComboBox) {
        placeComboBox(*static_cast<QComboBox*>(window.widget), x, y, width, height);
        return;
    }
    // On creation the right edge stays at x + width and the bar shrinks towards it. x moves first
    // because it needs the old width. Later moves take the rectangle as it is given.
    if (creating && window.kind == WindowKind::ScrollBar && (window.style & SBS_VERT) != 0 &&
        (window.style & SBS_RIGHTALIGN) != 0) {
        x += width - SCROLL_BAR_SIZE;
        width = SCROLL_BAR_SIZE;
    }
    window.widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
}

void InvalidateControl(Window& window)
{
    if (window.widget == nullptr)
        return;
    // An owner-drawn button keeps its picture, so update() alone would show the old one again;
    // this marks it for drawing anew. Other button types are left alone here.
    if (window.kind == WindowKind::Button)
        RedrawButton(window);
    window.widget->update();
}

// The end of the line for messages a control's own procedure does not answer. Without a widget
// there is nothing to set a font on or replay keys into, so DefWindowProc takes them all.
LRESULT DefControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || w->widget == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_SETFONT:
        w->widget->setFont(QtFontOf(reinterpret_cast<HFONT>(wParam)));
        // The low word of lParam says whether to repaint at once.
        if (LOWORD(lParam) != 0)
            w->widget->update();
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        ReplayInput(w->widget, message, wParam, lParam);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

UINT DialogCodeOf(HWND window)
{
    const Window* w = FindWindowObject(window);
    if (w == nullptr)
        return 0;
    switch (w->kind) {
    case WindowKind::Edit:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WindowKind::ComboBox:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WindowKind::ScrollBar:
        return DLGC_WANTARROWS;
    case WindowKind::Button:
        // The low four bits hold the button type as a number, not as flags, so they are masked and
        // compared. An owner-drawn button is thus reported as an ordinary push button.
        if ((w->style & 0x0F) == BS_AUTOCHECKBOX)
            return DLGC_BUTTON;
        return (w->style & 0x0F) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    default:
        return 0;
    }
}

int TakeWheelDistance(QWheelEvent& event)
{
    const QPoint delta = event.angleDelta();
    // Accepted so that Qt does not pass the same turn on to the parent widget.
    event.accept();
    return delta.y() != 0 ? delta.y() : delta.x();
}

bool HasKeyboardFocus(const QWidget& widget)
{
    // Qt sets this attribute on the top-level window, not on the widget that has the focus.
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void DrawFocusFrame(QWidget& widget, int inset)
{
    // A painter on a widget works only inside its paint event, so call this from there.
    QPainter painter(&widget);
    painter.setPen(QPen(widget.palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the extra -1.
    // At width 80 and inset 4 the frame runs from column 4 to 75, leaving 4 pixels free on both
    // sides.
    painter.drawRect(widget.rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

void SelectAllText(HWND window)
{
    const Window* w = FindWindowObject(window);
    if (w != nullptr && w->kind == WindowKind::Edit)
        static_cast<QLineEdit*>(w->widget)->selectAll();
}

}  // namespace platform::internal
