// The "COMBOBOX" control as a drop-down list. CBN_SELCHANGE reports only the
// user's changes; what the program selects or adds is not reported.
#include "platform/qt/Controls.h"

#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QWheelEvent>

namespace platform::internal {

namespace {

constexpr LRESULT CB_ERR = -1;

class ComboWidget : public QComboBox {
public:
    ComboWidget(HWND window, QWidget* parent) : QComboBox(parent)
    {
        setEditable(false);
        setFocusPolicy(Qt::ClickFocus);
        setFont(QtFontOf(nullptr));
        view()->installEventFilter(this);
        connect(this, &QComboBox::currentIndexChanged, this, [this, window] {
            if (!programChange)
                NotifyParent(window, CBN_SELCHANGE);
        });
    }

    bool programChange = false;

protected:
    // The open list has the keys: Alt+Up (and Alt+Down, as Qt has it) close it again.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::AltModifier) != 0 &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                hidePopup();
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }

    // A wheel turned over the closed box would change the variant, and the
    // answers with it, by a slip of the hand; the open list scrolls in its own view.
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
};

// The program's own changes of the list or the selection.
class ProgramChange {
public:
    explicit ProgramChange(ComboWidget& combo) : combo_(combo), previous_(combo.programChange)
    {
        combo_.programChange = true;
    }
    ~ProgramChange() { combo_.programChange = previous_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    ComboWidget& combo_;
    bool previous_;
};

ComboWidget* comboOf(HWND window)
{
    Window* w = FindWindowObject(window);
    return w != nullptr && w->kind == WindowKind::ComboBox ? static_cast<ComboWidget*>(w->widget) : nullptr;
}

// Indexes travel as 16-bit signed values, so that −1 clears the selection.
int indexOf(WPARAM wParam)
{
    return static_cast<std::int16_t>(wParam & 0xFFFF);
}

}  // namespace

QWidget* CreateComboBoxWidget(Window& window, QWidget* parent)
{
    return new ComboWidget(window.handle, parent);
}

LRESULT ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboWidget* combo = comboOf(window);
    if (combo == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case CB_ADDSTRING: {
        ProgramChange change(*combo);
        const int selected = combo->currentIndex();
        combo->addItem(TextFromBytes(reinterpret_cast<const char*>(lParam)));
        // Adding selects nothing (Qt would select the first item).
        combo->setCurrentIndex(selected);
        return combo->count() - 1;
    }
    case CB_SETCURSEL: {
        ProgramChange change(*combo);
        const int index = indexOf(wParam);
        const bool valid = index >= 0 && index < combo->count();
        combo->setCurrentIndex(valid ? index : -1);
        return valid ? index : CB_ERR;
    }
    case CB_GETCURSEL:
        return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
    case CB_GETCOUNT:
        return combo->count();
    case WM_GETTEXT:
        return CopyText(BytesFromText(combo->currentText()), reinterpret_cast<char*>(lParam),
                        static_cast<int>(wParam));
    case WM_SETTEXT:
        return CB_ERR;  // a drop-down list has no text of its own
    case WM_SETFOCUS:
        NotifyParent(window, CBN_SETFOCUS);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Down opens the list and Alt+Up closes it, as everywhere on this desktop.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            if (wParam == VK_DOWN)
                combo->showPopup();
            else
                combo->hidePopup();
            return 0;
        }
        return DefControlProc(window, message, wParam, lParam);
    case WM_KILLFOCUS:
        combo->hidePopup();
        NotifyParent(window, CBN_KILLFOCUS);
        return 0;
    default:
        return DefControlProc(window, message, wParam, lParam);
    }
}

}  // namespace platform::internal

void platform::internal::ChooseInComboBox(HWND combo, int index)
{
    ComboWidget* widget = comboOf(combo);
    if (widget == nullptr || index < 0 || index >= widget->count() || !widget->isEnabled())
        return;
    widget->setCurrentIndex(index);
}
