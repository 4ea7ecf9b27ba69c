// Modal dialogs from dialog templates: the dialog window and its controls
// in dialog units of the template's font, the dialog procedure behind the
// classic default processing, and the modal loop with the dialog manager.
#include "platform/qt/DialogBox.h"

#include "platform/Gdi.h"
#include "platform/Hooks.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowObjects.h"
#include "platform/qt/WindowQueue.h"

#include <QFontMetrics>
#include <QScreen>

#include <QWidget>
#include <algorithm>

namespace platform::internal {

namespace {

// Points become pixels at 96 dpi, and the minus sign asks for character height rather than cell
// height: 8 points give -11. Null stands for the system font, as QtFontOf reads it. DialogBox
// deletes the font after the window is gone.
HFONT fontOf(const DialogTemplate& dialog)
{
    if (dialog.fontFace.empty() || dialog.pointSize <= 0)
        return nullptr;
    return CreateFont(-MulDiv(dialog.pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, dialog.fontFace.c_str());
}

HWND firstTabStop(HWND dialog)
{
    const Window* d = FindWindowObject(dialog);
    if (d == nullptr)
        return nullptr;
    for (HWND child : d->children) {
        const Window* c = FindWindowObject(child);
        if (c != nullptr && (c->style & WS_TABSTOP) != 0 && c->enabled && c->visible)
            return child;
    }
    return nullptr;
}

// The window and its controls, hidden; null when the window cannot be made.
HWND buildDialog(const DialogTemplate& dialog, HWND owner, HFONT font, DLGPROC procedure)
{
    const DialogUnits units = DialogUnitsOf(QtFontOf(font));
    const QRect frame = units.pixels(dialog.x, dialog.y, dialog.width, dialog.height);
    // WS_VISIBLE is taken off so that the dialog stays hidden until runModal shows it, after
    // WM_INITDIALOG has filled it.
    HWND window =
        CreateWindowEx(0, DIALOG_CLASS, dialog.caption.c_str(), dialog.style & ~WS_VISIBLE, CW_USEDEFAULT, 0,
                       frame.width(), frame.height(), owner, nullptr, nullptr, nullptr);
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return nullptr;
    // Until this is set, DialogProcedure finds no dialog procedure, so messages sent during the
    // creation above get the default processing alone.
    w->dialog = std::make_unique<DialogState>();
    w->dialog->procedure = procedure;
    w->frame->setFixedSize(frame.size());
    // Placed from the owner's client area, as the classic dialog.
    const Window* o = FindWindowObject(owner);
    const QPoint origin =
        o != nullptr && o->client != nullptr ? o->client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    // Kept on the screen, which a dialog grown with its texts may pass.
    QPoint place = origin + frame.topLeft();
    if (const QScreen* screen = w->frame->screen()) {
        const QRect room = screen->availableGeometry();
        // QRect's right() is the last pixel inside, hence the + 1. In a room of 0 to 1919 a frame
        // 400 wide asked for at 1700 moves to 1520. The left edge is applied last, so a frame
        // wider than the room keeps its left side in view.
        place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - frame.width())));
        place.setY(std::max(room.top(), std::min(place.y(), room.bottom() + 1 - frame.height())));
    }
    w->frame->move(place);
    LayoutFrame(window);
    HWND previous = nullptr;
    for (const DialogItemTemplate& item : dialog.items) {
        const QRect r = units.pixels(item.x, item.y, item.width, item.height);
        const WORD id = static_cast<WORD>(item.id);
        HWND control = CreateWindowEx(0, item.className.c_str(), item.text.c_str(),
                                      item.style | WS_CHILD | WS_VISIBLE, r.x(), r.y(), r.width(), r.height(),
                                      window, ControlIdAsMenu(id), nullptr, nullptr);
        if (control != nullptr) {
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
            LabelByPreviousText(previous, control);
        }
        // Set for every item, so a label names just the control directly after it; the second of
        // two fields in a row gets none.
        previous = control;
    }
    return window;
}

// A destroyed window counts as ended too, or the modal loop would wait for an EndDialog that can
// no longer come.
bool ended(HWND dialog)
{
    const Window* w = FindWindowObject(dialog);
    return w == nullptr || w->dialog == nullptr || w->dialog->ended;
}

// The modal loop: every message goes to the dialog manager first.
void runModal(HWND dialog)
{
    ShowWindow(dialog, SW_SHOW);
    MSG msg;
    for (;;) {
        // No window filter: the program's other windows get their messages while the dialog is up.
        // The condition is what EndDialog makes true before it wakes the waiters.
        const FetchResult fetched = FetchMessage(msg, nullptr, 0, 0, [dialog] { return ended(dialog); });
        if (fetched == FetchResult::Stopped)
            return;
        if (fetched == FetchResult::Quit) {
            // The quit belongs to the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

}  // namespace

// MulDiv rounds to the nearest pixel: with units of 6 by 13, a button of 50 by 14 becomes 75 by
// 23.
QRect DialogUnits::pixels(int left, int top, int width, int height) const
{
    return QRect(MulDiv(left, x, 4), MulDiv(top, y, 8), MulDiv(width, x, 4), MulDiv(height, y, 8));
}

DialogUnits DialogUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The width of 52 letters over 26 is twice the average; adding 1 before halving rounds it. A
    // width of 312 gives 12, then 6; 338 gives 13, then 7.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

int DefaultButtonOf(HWND dialog)
{
    const Window* d = FindWindowObject(dialog);
    if (d == nullptr)
        return 0;
    const HWND focus = GetFocus();
    const Window* f = FindWindowObject(focus);
    // A focused push button counts even if it is not the marked default. With the focus elsewhere,
    // as in an edit field, the search below finds the marked one.
    if (f != nullptr && f->parent == dialog &&
        (DialogCodeOf(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0)
        return f->id;
    for (HWND child : d->children) {
        if ((DialogCodeOf(child) & DLGC_DEFPUSHBUTTON) != 0)
            return GetDlgCtrlID(child);
    }
    return 0;
}

LRESULT DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* w = FindWindowObject(window);
    const DLGPROC procedure = w != nullptr && w->dialog != nullptr ? w->dialog->procedure : nullptr;
    const BOOL handled = procedure != nullptr ? procedure(window, message, wParam, lParam) : FALSE;
    // The answer to WM_INITDIALOG goes back even when FALSE, since DialogBox decides by it whether
    // to set the focus.
    if (message == WM_INITDIALOG || handled)
        return handled;
    // Looked up again because the dialog procedure may have destroyed the window, which would
    // leave the earlier pointer dangling.
    w = FindWindowObject(window);
    if (w == nullptr)
        return 0;
    switch (message) {
    case WM_CLOSE:
        // Closing does not end the dialog by itself: it arrives as a click on Cancel, and the
        // dialog procedure has to call EndDialog.
        SendMessage(window, WM_COMMAND, IDCANCEL, MAKELPARAM(0, BN_CLICKED));
        return 0;
    case DM_GETDEFID: {
        const int id = DefaultButtonOf(window);
        return id != 0 ? MAKELPARAM(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case WM_ERASEBKGND: {
        // The dialog's face is the colour of the palette's window.
        const QColor face = w->widget->palette().color(QPalette::Window);
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const HBRUSH brush = CreateSolidBrush(RGB(face.red(), face.green(), face.blue()));
        const HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, w->clientSize.width(), w->clientSize.height(), PATCOPY);
        // The old brush goes back first, so that the context does not hold a deleted one.
        SelectObject(dc, old);
        DeleteObject(brush);
        return 1;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace platform::internal

using namespace platform::internal;

int DialogBox(HINSTANCE /*instance*/, const char* templateName, HWND owner, DLGPROC procedure)
{
    const DialogTemplate* dialog = templateName != nullptr ? FindDialogResource(templateName) : nullptr;
    if (dialog == nullptr)
        return -1;
    HFONT font = fontOf(*dialog);
    HWND window = buildDialog(*dialog, owner, font, procedure);
    if (window == nullptr) {
        DeleteObject(font);
        return -1;
    }
    const HWND focusBefore = GetFocus();
    HWND first = firstTabStop(window);
    // FALSE means the dialog procedure placed the focus itself. The handler may also have
    // destroyed the control, hence IsWindow.
    if (SendMessage(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) != FALSE && first != nullptr &&
        IsWindow(first))
        SetFocus(first);

    platform::hooks::ModalRequest request;
    request.kind = platform::hooks::ModalKind::DialogBox;
    request.caption = dialog->caption;
    request.owner = owner;
    request.dialog = window;
    request.templateName = templateName;
    // A dialog ended during WM_INITDIALOG is never shown, nor is the modal handler asked. The loop
    // runs only when the handler gives no answer.
    const bool answered = ended(window) || AskModalHandler(request, nullptr);
    if (!answered)
        runModal(window);

    const Window* w = FindWindowObject(window);
    // Read before DestroyWindow, while the dialog's state still exists. A loop left without
    // EndDialog, as by a quit message, gives -1.
    const int result = w != nullptr && w->dialog != nullptr && w->dialog->ended ? w->dialog->result : -1;
    DestroyWindow(window);
    DeleteObject(font);
    if (IsWindow(focusBefore))
        SetFocus(focusBefore);
    if (!answered)
        ActivateAfterModal(owner);
    return result;
}

// Records the result and returns; the window lives on until DialogBox destroys it, so the dialog
// procedure may still use it afterwards. A second call replaces the first result.
BOOL EndDialog(HWND dialog, int result)
{
    Window* w = FindWindowObject(dialog);
    if (w == nullptr || w->dialog == nullptr)
        return FALSE;
    w->dialog->ended = true;
    w->dialog->result = result;
    WakeWaiters();
    return TRUE;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text)
{
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // A missing control leaves an empty string, so the caller does not read an unset buffer.
        if (buffer != nullptr && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, size));
}
