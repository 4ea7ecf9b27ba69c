// Keys through the queue, the keyboard focus, and the dialog manager's
// keyboard interface (IsDialogMessage).
//
// IsDialogMessage takes, for the dialog window and its children, what the
// classic dialog manager takes: Tab and Shift+Tab move the focus among the
// visible, enabled WS_TABSTOP children in creation order; the arrow keys move
// it within the group (children between WS_GROUP marks) unless the focused
// control wants them (edits, combo boxes, scroll bars do); Return presses the
// default button (DM_GETDEFID, else IDOK) and Escape sends IDCANCEL. Every
// other message of those windows it dispatches itself, and answers TRUE.
#include "platform/qt/WindowKeyboard.h"

#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "platform/qt/Controls.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowObjects.h"
#include "platform/qt/WindowQueue.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <utility>

namespace platform::internal {

namespace {

struct KeyName {
    int qt;
    WORD vk;
};

constexpr std::array<KeyName, 30> NAMED_KEYS = {{
    {Qt::Key_Backspace, 8},       {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, 17},        {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},          {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, 45},         {Qt::Key_Delete, 46},
    {Qt::Key_NumLock, 144},       {Qt::Key_ScrollLock, 145},
    {Qt::Key_Menu, 93},           {Qt::Key_Meta, 91},
    {Qt::Key_Print, 44},          {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Equal, VK_OEM_PLUS}, {Qt::Key_Minus, VK_OEM_MINUS},
}};

constexpr int F_KEYS = 24;
constexpr WORD VK_F1 = 112;

// What the queue keeps of an input event until its message is dispatched.
struct InputRecord {
    std::unique_ptr<QEvent> event;
    Qt::KeyboardModifiers modifiers;
};

class KeyboardFilter;

struct KeyboardState {
    std::map<DWORD, InputRecord> records;  // by message serial
    const MSG* dispatching = nullptr;
    HWND focus = nullptr;
    bool syncing = false;              // our own setFocus on a widget
    int keyboardMoves = 0;             // inside the dialog manager's handling of a key
    KeyboardFilter* filter = nullptr;  // once installed; the application owns it
};

KeyboardState& state()
{
    static KeyboardState& s = *new KeyboardState;  // lives to the end, as the windows do
    return s;
}

// Focus moves made while the dialog manager handles a key (Tab, the arrows,
// Return and what the program does on it) are keyboard moves: the style
// then draws the focus frames it draws only for the keyboard.
class KeyboardMove {
public:
    KeyboardMove() { ++state().keyboardMoves; }
    ~KeyboardMove() { --state().keyboardMoves; }
    KeyboardMove(const KeyboardMove&) = delete;
    KeyboardMove& operator=(const KeyboardMove&) = delete;
};

// Records of messages that were never dispatched (taken by IsDialogMessage,
// purged with their window) must not pile up.
constexpr std::size_t MAX_RECORDS = 256;

void keepRecord(DWORD serial, std::unique_ptr<QEvent> event, Qt::KeyboardModifiers modifiers)
{
    auto& records = state().records;
    if (serial == 0)
        return;
    records[serial] = InputRecord{std::move(event), modifiers};
    while (records.size() > MAX_RECORDS)
        records.erase(records.begin());
}

const InputRecord* recordOf(const MSG& msg)
{
    auto it = state().records.find(msg.time);
    return it == state().records.end() ? nullptr : &it->second;
}

void postInput(HWND target, UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<QEvent> event,
               Qt::KeyboardModifiers modifiers)
{
    keepRecord(PostSerialMessage(target, message, wParam, lParam), std::move(event), modifiers);
}

constexpr LPARAM KEY_ALT = LPARAM{1} << 29;
constexpr LPARAM KEY_WAS_DOWN = LPARAM{1} << 30;
constexpr LPARAM KEY_RELEASED = LPARAM{1} << 31;

// Keys go to our focused window of the same top-level window; the widget
// Qt chose only tells which top-level window that is.
HWND keyTarget(HWND widgetWindow)
{
    HWND focus = state().focus;
    if (focus != nullptr && TopLevelOf(focus) == TopLevelOf(widgetWindow))
        return focus;
    return widgetWindow;
}

void postKey(HWND widgetWindow, const QKeyEvent& key)
{
    const bool press = key.type() == QEvent::KeyPress;
    const bool alt = (key.modifiers() & Qt::AltModifier) != 0;
    UINT message = WM_KEYUP;
    if (press)
        message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    LPARAM lParam = 1;
    if (alt)
        lParam |= KEY_ALT;
    if (key.isAutoRepeat())
        lParam |= KEY_WAS_DOWN;
    if (!press)
        lParam |= KEY_WAS_DOWN | KEY_RELEASED;
    postInput(keyTarget(widgetWindow), message, VirtualKeyOfQtKey(key.key()), lParam,
              std::unique_ptr<QEvent>(key.clone()), key.modifiers());
}

class KeyboardFilter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            return overrideShortcut(object, static_cast<QKeyEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return takeKey(object, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return takeText(object, static_cast<QInputMethodEvent*>(event));
        case QEvent::FocusIn:
            followClick(object, static_cast<QFocusEvent*>(event));
            return false;
        default:
            return false;
        }
    }

private:
    // Keys without Alt belong to our controls, not to Qt's shortcuts; with
    // Alt they may open a menu.
    static bool overrideShortcut(QObject* object, QKeyEvent* key)
    {
        if (WindowOfWidget(object) == nullptr || (key->modifiers() & Qt::AltModifier) != 0)
            return false;
        key->accept();
        return true;
    }

    static bool takeKey(QObject* object, QKeyEvent* key)
    {
        HWND window = WindowOfWidget(object);
        if (window == nullptr)
            return false;
        postKey(window, *key);
        return true;
    }

    // Composed text (dead keys, input methods) keeps its place among the keys.
    static bool takeText(QObject* object, QInputMethodEvent* text)
    {
        HWND window = WindowOfWidget(object);
        if (window == nullptr)
            return false;
        const QString commit = text->commitString();
        const WPARAM character = commit.isEmpty() ? 0 : commit.at(0).unicode();
        postInput(keyTarget(window), WM_CHAR, character, 1, std::unique_ptr<QEvent>(text->clone()),
                  QGuiApplication::keyboardModifiers());
        return true;
    }

    // A click that gave a control Qt's focus gives it ours; every other focus
    // change of Qt's (windows activated, popups closed) is not the program's.
    static void followClick(QObject* object, QFocusEvent* focus)
    {
        HWND window = WindowOfWidget(object);
        if (window == nullptr || state().syncing || focus->reason() != Qt::MouseFocusReason)
            return;
        if (QWidget* top = static_cast<QWidget*>(object)->window())
            top->setAttribute(Qt::WA_KeyboardFocusChange, false);
        if (state().focus != window)
            SetFocus(window);
    }
};

QString textOfKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        const QChar letter(static_cast<char16_t>(qtKey));
        return (modifiers & Qt::ShiftModifier) != 0 ? QString(letter) : QString(letter.toLower());
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Space || qtKey == Qt::Key_Plus ||
        qtKey == Qt::Key_Minus)
        return QString(QChar(static_cast<char16_t>(qtKey)));
    switch (qtKey) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QString(QChar(0x1B));
    default:
        return {};
    }
}

// A key made from a message that came without one.
std::unique_ptr<QKeyEvent> keyOfMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    Qt::KeyboardModifiers modifiers = (lParam & KEY_ALT) != 0 ? Qt::AltModifier : Qt::NoModifier;
    const int key = QtKeyOfVirtualKey(static_cast<WORD>(wParam));
    const QEvent::Type type = message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress;
    return std::make_unique<QKeyEvent>(type, key, modifiers, textOfKey(key, modifiers));
}

bool isFocusable(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window);
}

// Tab order: the dialog's visible, enabled WS_TABSTOP children in creation order.
HWND nextTabStop(HWND dialog, HWND from, bool backwards)
{
    const Window* d = FindWindowObject(dialog);
    if (d == nullptr)
        return nullptr;
    std::vector<HWND> stops;
    for (HWND child : d->children) {
        const Window* c = FindWindowObject(child);
        if (c != nullptr && (c->style & WS_TABSTOP) != 0 && isFocusable(child))
            stops.push_back(child);
    }
    if (stops.empty())
        return nullptr;
    // Where from stands among all children decides, even if it is no stop.
    const auto& all = d->children;
    const auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end())
        return backwards ? stops.back() : stops.front();
    const auto position = at - all.begin();
    auto indexOf = [&all](HWND h) { return std::find(all.begin(), all.end(), h) - all.begin(); };
    if (!backwards) {
        for (HWND s : stops) {
            if (indexOf(s) > position)
                return s;
        }
        return stops.front();
    }
    for (auto it = stops.rbegin(); it != stops.rend(); ++it) {
        if (indexOf(*it) < position)
            return *it;
    }
    return stops.back();
}

// The group of from: the children from the last WS_GROUP at or before it up
// to the next WS_GROUP; the arrows cycle through its focusable members.
HWND nextInGroup(HWND dialog, HWND from, bool backwards)
{
    const Window* d = FindWindowObject(dialog);
    if (d == nullptr)
        return nullptr;
    const auto& all = d->children;
    const auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end())
        return nullptr;
    auto hasGroup = [](HWND h) {
        const Window* w = FindWindowObject(h);
        return w != nullptr && (w->style & WS_GROUP) != 0;
    };
    std::size_t first = static_cast<std::size_t>(at - all.begin());
    while (first > 0 && !hasGroup(all[first]))
        --first;
    std::size_t end = first + 1;
    while (end < all.size() && !hasGroup(all[end]))
        ++end;
    const std::size_t size = end - first;
    const std::size_t position = static_cast<std::size_t>(at - all.begin()) - first;
    for (std::size_t step = 1; step < size; ++step) {
        const std::size_t i = backwards ? (position + size - step) % size : (position + step) % size;
        if (isFocusable(all[first + i]))
            return all[first + i];
    }
    return nullptr;
}

void focusByDialog(HWND target)
{
    if (target == nullptr)
        return;
    SetFocus(target);
    if ((DialogCodeOf(target) & DLGC_HASSETSEL) != 0)
        SelectAllText(target);
}

void pressDefaultButton(HWND dialog)
{
    const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = IDOK;
    if (HIWORD(answer) == DC_HASDEFID) {
        id = LOWORD(answer);
        HWND button = GetDlgItem(dialog, id);
        if (button != nullptr && !IsWindowEnabled(button))
            return;
    }
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED));
}

// True when the key was the dialog manager's to take.
bool takeDialogKey(HWND dialog, const MSG& msg)
{
    const KeyboardMove keyboard;
    HWND focus = state().focus;
    if (focus != dialog && !IsChildOf(dialog, focus))
        focus = dialog;
    const UINT wants = focus == dialog ? 0 : DialogCodeOf(focus);
    if ((wants & DLGC_WANTALLKEYS) != 0)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        focusByDialog(nextTabStop(dialog, focus, (ModifiersOf(msg) & Qt::ShiftModifier) != 0));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (focus == dialog || (wants & DLGC_WANTARROWS) != 0)
            return false;
        focusByDialog(nextInGroup(dialog, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP));
        return true;
    case VK_RETURN:
        pressDefaultButton(dialog);
        return true;
    case VK_ESCAPE:
        SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(0, BN_CLICKED));
        return true;
    default:
        return false;
    }
}

}  // namespace

WORD VirtualKeyOfQtKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<WORD>(key);
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + F_KEYS)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    for (const KeyName& k : NAMED_KEYS) {
        if (k.qt == key)
            return k.vk;
    }
    return 0;
}

int QtKeyOfVirtualKey(WORD virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + F_KEYS)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    for (const KeyName& k : NAMED_KEYS) {
        if (k.vk == virtualKey)
            return k.qt;
    }
    return 0;
}

void InstallKeyboardFilter()
{
    KeyboardFilter*& filter = state().filter;
    if (filter != nullptr || QCoreApplication::instance() == nullptr)
        return;
    filter = new KeyboardFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

InputDispatch::InputDispatch(const MSG& msg) : previous_(state().dispatching)
{
    state().dispatching = &msg;
}

InputDispatch::~InputDispatch()
{
    state().dispatching = previous_;
}

void ReplayInput(QWidget* widget, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (widget == nullptr)
        return;
    KeyboardState& s = state();
    std::unique_ptr<QEvent> event;
    const MSG* msg = s.dispatching;
    if (msg != nullptr && msg->message == message && msg->wParam == wParam) {
        auto it = s.records.find(msg->time);
        if (it != s.records.end()) {
            event = std::move(it->second.event);
            s.records.erase(it);
        }
    }
    if (!event) {
        if (message == WM_CHAR)
            return;
        event = keyOfMessage(message, wParam, lParam);
    }
    // Straight to the widget: no filter, no shortcut, no propagation to the
    // parent (a Tab the control ignores must not move Qt's focus).
    static_cast<QObject*>(widget)->event(event.get());
}

Qt::KeyboardModifiers ModifiersOf(const MSG& msg)
{
    const InputRecord* record = recordOf(msg);
    return record != nullptr ? record->modifiers : QGuiApplication::keyboardModifiers();
}

void PostKeyPress(WORD virtualKey, Qt::KeyboardModifiers modifiers)
{
    HWND target = state().focus;
    if (target == nullptr) {
        for (HWND h : AllWindows()) {
            if (IsWindowVisible(h) && TopLevelOf(h) == h) {
                target = h;
                break;
            }
        }
    }
    if (target == nullptr)
        return;
    const int key = QtKeyOfVirtualKey(virtualKey);
    const QString text = textOfKey(key, modifiers);
    const bool alt = (modifiers & Qt::AltModifier) != 0;
    postInput(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, alt ? 1 | KEY_ALT : 1,
              std::make_unique<QKeyEvent>(QEvent::KeyPress, key, modifiers, text), modifiers);
    postInput(target, WM_KEYUP, virtualKey, 1 | KEY_WAS_DOWN | KEY_RELEASED,
              std::make_unique<QKeyEvent>(QEvent::KeyRelease, key, modifiers, text), modifiers);
}

void SyncQtFocus()
{
    KeyboardState& s = state();
    const Window* w = FindWindowObject(s.focus);
    if (w == nullptr)
        return;
    QWidget* widget = w->frame != nullptr ? static_cast<QWidget*>(w->client) : w->widget;
    if (widget == nullptr)
        return;
    s.syncing = true;
    if (s.keyboardMoves > 0) {
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
        widget->setFocus(Qt::TabFocusReason);
    } else {
        widget->setFocus(Qt::OtherFocusReason);
    }
    s.syncing = false;
}

void MoveFocusAwayFrom(HWND window, bool notifyLoser)
{
    KeyboardState& s = state();
    if (s.focus == nullptr || (s.focus != window && !IsChildOf(window, s.focus)))
        return;
    const Window* w = FindWindowObject(window);
    HWND heir = w != nullptr && (w->style & WS_CHILD) != 0 ? w->parent : nullptr;
    if (notifyLoser) {
        SetFocus(heir);
        return;
    }
    // A window that is being destroyed hears nothing more; its heir does.
    HWND loser = s.focus;
    s.focus = heir;
    if (heir != nullptr) {
        SendMessage(heir, WM_SETFOCUS, reinterpret_cast<WPARAM>(loser), 0);
        SyncQtFocus();
    }
}

}  // namespace platform::internal

using namespace platform::internal;

HWND SetFocus(HWND window)
{
    KeyboardState& s = state();
    if (window != nullptr && !IsWindow(window))
        return nullptr;
    HWND old = IsWindow(s.focus) ? s.focus : nullptr;
    if (window == old) {
        SyncQtFocus();
        return old;
    }
    s.focus = window;
    if (old != nullptr)
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The loser may have moved the focus on; then that move stands.
    if (s.focus != window || (window != nullptr && !IsWindow(window)))
        return old;
    if (window != nullptr) {
        SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
        SyncQtFocus();
    }
    return old;
}

HWND GetFocus()
{
    return IsWindow(state().focus) ? state().focus : nullptr;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (msg == nullptr || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChildOf(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN && takeDialogKey(dialog, *msg)) {
        state().records.erase(msg->time);
        return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
