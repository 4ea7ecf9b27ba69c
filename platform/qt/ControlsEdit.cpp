// The "EDIT" control: a single-line edit without a border. Typing sets the
// modify flag; WM_SETTEXT replaces the text and clears it.
#include "platform/qt/Controls.h"

#include "platform/qt/AccessibleInternal.h"

#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QLineEdit>

#include <algorithm>

namespace platform::internal {

namespace {

// textEdited comes only from the user's edits, not from setText(), so the program's own changes
// send no EN_CHANGE.
class EditWidget : public QLineEdit {
public:
    EditWidget(HWND window, DWORD style, QWidget* parent) : QLineEdit(parent)
    {
        setFrame((style & WS_BORDER) != 0);
        setFocusPolicy(Qt::ClickFocus);
        setAlignment((style & ES_RIGHT) != 0 ? Qt::AlignRight | Qt::AlignVCenter
                                             : Qt::AlignLeft | Qt::AlignVCenter);
        setFont(QtFontOf(nullptr));
        connect(this, &QLineEdit::textEdited, this, [this, window] {
            // Set before the parent is told, so that EM_GETMODIFY asked during EN_CHANGE already
            // answers TRUE.
            modified = true;
            NotifyParent(window, EN_CHANGE);
        });
    }

    bool modified = false;
};

// Null for a handle that is not an edit's; the cast holds because CreateEditWidget makes every
// widget of this kind.
EditWidget* editOf(HWND window)
{
    Window* w = FindWindowObject(window);
    return w != nullptr && w->kind == WindowKind::Edit ? static_cast<EditWidget*>(w->widget) : nullptr;
}

}  // namespace

QWidget* CreateEditWidget(Window& window, QWidget* parent)
{
    return new EditWidget(window.handle, window.style, parent);
}

LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditWidget* edit = editOf(window);
    const Window* w = FindWindowObject(window);
    if (edit == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT: {
        // The focused field's new text is news; another's is read when it is visited.
        const QuietEditText quiet(edit->hasFocus() ? nullptr : edit);
        edit->setText(TextFromBytes(reinterpret_cast<const char*>(lParam)));
        // setText() leaves the cursor at the end; moved to the start, a text too long for the
        // field shows its beginning.
        edit->setCursorPosition(0);
        edit->modified = false;
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(BytesFromText(edit->text()), reinterpret_cast<char*>(lParam),
                        static_cast<int>(wParam));
    case EM_GETMODIFY:
        return edit->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        edit->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        return TRUE;
    case EM_SETSEL: {
        const int length = static_cast<int>(edit->text().size());
        // Both ends are kept inside the text, and the end never lies before the start. In "hello",
        // 1 and 3 select "el"; 0 and -1 select everything; 4 and 2 give an empty selection at 4,
        // since the end is raised to 4.
        const int first = std::clamp(static_cast<int>(wParam), 0, length);
        const int end = lParam < 0 ? length : std::clamp(static_cast<int>(lParam), first, length);
        edit->setSelection(first, end - first);
        return 0;
    }
    case WM_KEYDOWN:
        // A one-line edit has no use for Page Up and Page Down: its parent
        // gets them (a list of fields scrolls by pages).
        if ((wParam == VK_PRIOR || wParam == VK_NEXT) && w->parent != nullptr) {
            // The edit itself does nothing with these keys. Without a parent they take the usual
            // way below.
            SendMessage(w->parent, message, wParam, lParam);
            return 0;
        }
        return DefControlProc(window, message, wParam, lParam);
    case WM_SETFOCUS:
        NotifyParent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // The selection goes with the focus, before the parent hears of it, so a field left behind
        // shows none.
        edit->deselect();
        NotifyParent(window, EN_KILLFOCUS);
        return 0;
    default:
        return DefControlProc(window, message, wParam, lParam);
    }
}

}  // namespace platform::internal

// setText() does not emit textEdited, so the flag and the notification are done by hand, in the
// same order as for real typing. The whole text is replaced, not added to, and the cursor ends up
// behind it. A handle that is not an edit's is ignored.
void platform::internal::TypeIntoEdit(HWND edit, const QString& text)
{
    EditWidget* widget = editOf(edit);
    if (widget == nullptr)
        return;
    widget->setText(text);
    widget->modified = true;
    NotifyParent(edit, EN_CHANGE);
}
