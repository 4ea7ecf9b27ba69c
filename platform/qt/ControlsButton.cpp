// The "BUTTON" control: push buttons, and owner-drawn buttons that ask their
// parent to draw them with WM_DRAWITEM into a picture of their own. As with
// the classic button, the picture stays until the parent draws again: a
// focus change only asks for ODA_FOCUS, a press or release for ODA_SELECT.
#include "platform/qt/AccessibleInternal.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace platform::internal {

namespace {

constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;
// The type is a number in these bits: mask first, then compare with a BS_ value.
constexpr DWORD BUTTON_TYPE = 0x0F;

// Drawing has two steps: draw() has the parent fill picture_, and paintEvent() copies picture_ to
// the screen. wholeDrawDue_ remembers that the picture is out of date until a complete drawing is
// asked for.
class OwnerDrawButton : public QAbstractButton {
public:
    OwnerDrawButton(HWND window, QWidget* parent) : QAbstractButton(parent), window_(window)
    {
        setFocusPolicy(Qt::ClickFocus);
        // Both signals ask for the same action; the parent tells press from release by
        // ODS_SELECTED, which draw() takes from isDown().
        connect(this, &QAbstractButton::pressed, this, [this] { draw(ODA_SELECT); });
        connect(this, &QAbstractButton::released, this, [this] { draw(ODA_SELECT); });
    }

    void redrawAll()
    {
        // Only marks the picture, so several calls before the next paint cost one WM_DRAWITEM.
        wholeDrawDue_ = true;
        update();
    }

    void draw(UINT action);

protected:
    void paintEvent(QPaintEvent*) override
    {
        // draw() ends with update(), so one more paint follows a drawing made here; it finds the
        // flag clear and the size right, and only copies.
        if (wholeDrawDue_ || !fitPicture())
            draw(ODA_DRAWENTIRE);
        QPainter painter(this);
        // The picture is in device pixels and is fitted to the logical rectangle.
        painter.drawImage(QRectF(rect()), picture_);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        redrawAll();
    }

private:
    // True when the picture already has the button's size.
    bool fitPicture()
    {
        // Sizes are rounded up so that the picture covers the whole button: 101 wide at ratio 1.5
        // needs 151.5, so 152 pixels.
        const qreal ratio = devicePixelRatioF();
        const QSize device(static_cast<int>(std::ceil(width() * ratio)),
                           static_cast<int>(std::ceil(height() * ratio)));
        if (picture_.size() == device && pictureRatio_ == ratio)
            return true;
        // The old drawing is lost here, so after false the caller must have the whole button
        // drawn. The fill shows wherever the parent paints nothing.
        picture_ = QImage(device, QImage::Format_RGB32);
        picture_.fill(palette().color(QPalette::Button));
        pictureRatio_ = ratio;
        return false;
    }

    HWND window_;
    QImage picture_;
    qreal pictureRatio_ = 1.0;
    bool wholeDrawDue_ = true;
};

void OwnerDrawButton::draw(UINT action)
{
    const Window* w = FindWindowObject(window_);
    if (w == nullptr || w->parent == nullptr)
        return;
    // A new picture holds only the background. Asking for just the focus or the selection would
    // leave the rest of the button missing.
    if (!fitPicture())
        action = ODA_DRAWENTIRE;
    // Cleared before the message goes out, so that a redraw requested while the parent is drawing
    // is kept for the next paint.
    if (action == ODA_DRAWENTIRE)
        wholeDrawDue_ = false;
    HDC dc = NewDeviceContext(96, 96);
    // The picture has device pixels while rcItem below is in logical ones, so the ratio goes with
    // the surface.
    AttachSurface(dc, &picture_, QPoint(0, 0), nullptr, pictureRatio_);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = w->id;
    item.itemAction = action;
    // The state is complete whatever the action: a pressed, focused, enabled button gives
    // ODS_SELECTED | ODS_FOCUS even for ODA_FOCUS.
    item.itemState = (isDown() ? ODS_SELECTED : 0) | (GetFocus() == window_ ? ODS_FOCUS : 0) |
                     (isEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = window_;
    item.hDC = dc;
    item.rcItem = {0, 0, static_cast<std::int16_t>(width()), static_cast<std::int16_t>(height())};
    const WORD id = w->id;
    // item and dc live only for this call; the parent must finish drawing before it returns and
    // keep neither.
    SendMessage(w->parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
    DetachSurface(dc);
    DeleteDeviceContext(dc);
    update();
}

// The style draws a default button and a focused one alike: a dotted frame
// inside marks the keyboard focus, as on the classic button.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The style paints first, or it would cover the frame.
        QPushButton::paintEvent(event);
        if (HasKeyboardFocus(*this))
            DrawFocusFrame(*this, FOCUS_INSET);
    }

private:
    static constexpr int FOCUS_INSET = 4;
};

// Null unless the handle is a button's, so a non-null result also proves that the window object
// exists.
QAbstractButton* buttonOf(HWND window)
{
    Window* w = FindWindowObject(window);
    return w != nullptr && w->kind == WindowKind::Button ? static_cast<QAbstractButton*>(w->widget) : nullptr;
}

OwnerDrawButton* ownerDrawnOf(const Window& w)
{
    // The cast relies on CreateButtonWidget having made the same test; the type bits must not
    // change after creation.
    return (w.style & BUTTON_TYPE) == BS_OWNERDRAW ? static_cast<OwnerDrawButton*>(w.widget) : nullptr;
}

}  // namespace

QWidget* CreateButtonWidget(Window& window, QWidget* parent)
{
    QAbstractButton* button = nullptr;
    if ((window.style & BUTTON_TYPE) == BS_OWNERDRAW) {
        button = new OwnerDrawButton(window.handle, parent);
    } else if ((window.style & BUTTON_TYPE) == BS_AUTOCHECKBOX) {
        auto* box = new QCheckBox(parent);
        // Focus comes by click or from the program; this policy keeps the widget out of Qt's own
        // Tab order.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setFont(QtFontOf(nullptr));
        button = box;
    } else {
        auto* push = new PushButton(parent);
        // In a QDialog Qt would otherwise let a focused push button become the default by itself.
        push->setAutoDefault(false);
        push->setDefault((window.style & BUTTON_TYPE) == BS_DEFPUSHBUTTON);
        push->setFocusPolicy(Qt::ClickFocus);
        push->setFont(QtFontOf(nullptr));
        button = push;
    }
    // The handle is copied because the reference to window need not outlive this call, while
    // clicks come later.
    const HWND handle = window.handle;
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handle] { NotifyParent(handle, BN_CLICKED); });
    return button;
}

void RedrawButton(Window& window)
{
    if (OwnerDrawButton* button = ownerDrawnOf(window))
        button->redrawAll();
}

LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    QAbstractButton* button = buttonOf(window);
    Window* w = FindWindowObject(window);
    if (button == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT:
        // The window keeps the bytes, and null counts as an empty text.
        w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        // An owner-drawn button shows no text; its text only names it.
        if (ownerDrawnOf(*w) != nullptr)
            ReportNameChanged(window);
        else
            button->setText(TextFromBytes(w->text.c_str()));
        return TRUE;
    case BM_SETCHECK:
        if (ownerDrawnOf(*w) != nullptr)
            SetButtonChecked(window, wParam == BST_CHECKED);
        else if (button->isCheckable())
            button->setChecked(wParam == BST_CHECKED);
        return 0;
    case BM_GETCHECK:
        if (button->isCheckable())
            return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return IsButtonChecked(window) ? BST_CHECKED : BST_UNCHECKED;
    case BM_GETSTATE:
        // Pressed and focused gives 0x0004 | 0x0008 = 0x000C.
        return (button->isDown() ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (OwnerDrawButton* owner = ownerDrawnOf(*w))
            owner->draw(ODA_FOCUS);
        else
            button->update();
        // Gaining the focus is told only to a parent that asked with BS_NOTIFY; losing it is not
        // told.
        if (message == WM_SETFOCUS && (w->style & BS_NOTIFY) != 0)
            NotifyParent(window, BN_SETFOCUS);
        return 0;
    default:
        return DefControlProc(window, message, wParam, lParam);
    }
}

}  // namespace platform::internal
