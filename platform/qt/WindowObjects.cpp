// Window classes, window records and their life: creating, showing,
// moving, enabling and destroying windows, their texts and geometry,
// SendMessage and the default window procedure.
#include "platform/qt/WindowObjects.h"

#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/qt/Controls.h"
#include "platform/qt/DialogBox.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/Menu.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowKeyboard.h"
#include "platform/qt/WindowPainting.h"
#include "platform/qt/WindowQueue.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

// Maps window handles to records and takes each record from creation to destruction, while Qt
// widgets do the work on screen. One table holds the classes, the records, their creation order
// and a widget-to-handle map. CreateWindowEx enters a record there before it builds widgets and
// sends WM_CREATE, so code called on the way can already find the window. DestroyWindow goes the
// other way: messages first, then resources, widgets and the record. Sent messages run the
// program's procedure directly and may destroy windows, so a record pointer held across such a
// call has to be looked up again by handle.
struct IconObject {
    QIcon icon;
};

struct CursorObject {
    Qt::CursorShape shape = Qt::ArrowCursor;
};

namespace platform::internal {

// Defined here and not in the header, where DialogState is only declared: the unique_ptr member
// needs the complete type to be destroyed.
Window::Window() = default;
Window::~Window() = default;

namespace {

// Folds a to z only and ignores the locale, so the bytes of a UTF-8 sequence pass through
// unchanged.
char foldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Class names compare without regard to ASCII case, as the classic ones do.
struct NameLess {
    // "Edit" and "EDIT" are each not less than the other, so a map with this order treats them as
    // one key.
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return foldCase(x) < foldCase(y); });
    }
};

// Classes and records sit behind unique_ptr, so the plain pointers handed out stay good while the
// maps grow. They end when the entry is erased or replaced.
struct WindowTable {
    std::map<std::string, std::unique_ptr<WindowClass>, NameLess> classes;
    // The atom only has to be nonzero and differ between registrations.
    ATOM nextAtom = 0xC000;
    // The predefined classes' kinds of window.
    const std::map<std::string, WindowKind, NameLess> predefinedKinds = {
        {"EDIT", WindowKind::Edit},         {"BUTTON", WindowKind::Button},
        {"COMBOBOX", WindowKind::ComboBox}, {"SCROLLBAR", WindowKind::ScrollBar},
        {"STATIC", WindowKind::Static},     {DIALOG_CLASS, WindowKind::Dialog},
    };
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    // The hash map above has no order of its own, so creation order is kept here. A handle must be
    // entered in and removed from both together.
    std::vector<HWND> order;  // creation order
    // Starts above zero so that no handle equals null, and grows by 4 for each window: 0x1000,
    // then 0x1004. Handles of destroyed windows are not given out again.
    std::uintptr_t nextHandle = 0x1000;
    // A top-level window has two entries, its frame and its client area. The keys are bare
    // pointers, so an entry has to be removed before its widget is deleted.
    QHash<const QObject*, HWND> widgets;
    // Loaded once by name and handed out for the program's life.
    std::map<std::string, std::unique_ptr<IconObject>, NameLess> icons;
    CursorObject arrow;
};

// Built on first use, so a class that registers during static initialisation finds the table
// ready.
WindowTable& table()
{
    // Never destroyed: widgets and contexts may still be about at exit.
    static WindowTable& t = *new WindowTable;
    return t;
}

WindowClass* findClass(const char* name)
{
    if (name == nullptr)
        return nullptr;
    auto it = table().classes.find(name);
    return it == table().classes.end() ? nullptr : it->second.get();
}

// Compares the class's address, not its name, and walks every live window. RegisterClass depends
// on it before it frees a class that records may point to.
bool hasWindowOfClass(const WindowClass* windowClass)
{
    for (const auto& entry : table().windows) {
        if (entry.second->windowClass == windowClass)
            return true;
    }
    return false;
}

// Three quarters of the usable screen: 1920 by 1040 gives 1440 by 780. Without a screen a fixed
// size stands in.
QSize defaultTopLevelSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {640, 480};
    const QSize available = screen->availableGeometry().size();
    return available * 3 / 4;
}

RECT rectOf(const QRect& r)
{
    // RECT coordinates are held to 16 bits here; an edge at 40000 becomes 32767 instead of
    // wrapping to a negative number.
    auto clamp = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
    // Right and bottom lie one past the last pixel, as in a classic RECT. QRect::right() would be
    // one less: left 10 and width 100 give 110 here, but 109 there.
    return {clamp(r.left()), clamp(r.top()), clamp(r.left() + r.width()), clamp(r.top() + r.height())};
}

// CustomizeWindowHint switches off Qt's default decorations, so a dialog gets just the title and
// close button named here, with no minimise or maximise button.
Qt::WindowFlags frameFlags(WindowKind kind)
{
    if (kind != WindowKind::Dialog)
        return Qt::Window;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void buildTopLevel(Window& w, Window* owner, int x, int y, int width, int height, HMENU menu)
{
    // The owner's widget becomes the Qt parent, so Qt would delete this frame along with it.
    // DestroyWindow therefore destroys owned windows before their owner.
    auto* frame = new FrameWidget(w.handle, owner != nullptr ? owner->widget : nullptr, frameFlags(w.kind));
    w.frame = frame;
    w.widget = frame;
    w.client = new ClientArea(w.handle, frame);
    frame->setWindowTitle(TextFromBytes(w.text.c_str()));
    if (w.windowClass->icon != nullptr)
        frame->setWindowIcon(w.windowClass->icon->icon);
    // Dialogs skip this block: they get neither a menu nor scroll bars of their own.
    if (w.kind == WindowKind::Frame) {
        const MenuTemplate* resource =
            w.windowClass->menuName.empty() ? nullptr : FindMenuResource(w.windowClass->menuName);
        // A menu passed by the caller wins over the one named by the class; with neither, the
        // window has none.
        w.menu = menu != nullptr       ? menu
                 : resource != nullptr ? CreateWindowMenu(*resource, w.handle, frame)
                                       : nullptr;
        frame->setMenuBar(MenuBarOf(w.menu));
        // SB_HORZ and SB_VERT double as indexes into bars, so each style bit fills its own slot.
        for (int bar : {SB_HORZ, SB_VERT}) {
            if ((w.style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0)
                continue;
            w.bars[bar].widget =
                new ScrollBarWidget(w.handle, nullptr, bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, frame);
            w.bars[bar].shown = true;
        }
    }
    // The width alone decides: with CW_USEDEFAULT there, the height is ignored. Negative sizes
    // become 0.
    const QSize size =
        width == CW_USEDEFAULT ? defaultTopLevelSize() : QSize(std::max(width, 0), std::max(height, 0));
    frame->resize(size);
    // As with the size, x alone decides. CW_USEDEFAULT leaves the placing to Qt and the window
    // system, whatever y says.
    if (x != CW_USEDEFAULT)
        frame->move(x, y);
}

// On success w.widget is set and attached to the handle. On false the caller must clean up, since
// the record may be half filled.
bool buildWidgets(Window& w, Window* parent, int x, int y, int width, int height, HMENU menu)
{
    if (w.kind == WindowKind::Frame || w.kind == WindowKind::Dialog) {
        buildTopLevel(w, parent, x, y, width, height, menu);
        // Frame and client area both lead back to the same handle, so an event at either one finds
        // this window.
        AttachWidget(w.handle, w.frame);
        AttachWidget(w.handle, w.client);
        return true;
    }
    // Predefined controls have no client area, so they cannot hold child windows: a child of an
    // EDIT fails here.
    if (parent == nullptr || parent->client == nullptr)
        return false;
    if (w.kind == WindowKind::Canvas) {
        w.client = new ClientArea(w.handle, parent->client);
        w.widget = w.client;
        w.client->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
        AttachWidget(w.handle, w.client);
        return true;
    }
    w.widget = CreateControlWidget(w, parent->client);
    if (w.widget == nullptr)
        return false;
    AttachWidget(w.handle, w.widget);
    PlaceControl(w, x, y, width, height, true);
    return true;
}

// Drops what the window holds outside its widgets.
void releaseResources(Window& w)
{
    ReleaseSurfaces(w);
    DestroyWindowMenu(w.menu);
    w.menu = nullptr;
    PurgeMessagesOf(w.handle);
    // Must run before dropWidgets, which clears these pointers. For a canvas both name the same
    // widget, and removing it a second time does nothing. Once detached, a widget awaiting
    // deletion no longer leads to a window.
    for (QWidget* widget : {w.widget, static_cast<QWidget*>(w.client)}) {
        if (widget != nullptr)
            DetachWidget(widget);
    }
    if (w.frame != nullptr)
        DetachWidget(w.frame);
}

void dropWidgets(Window& w)
{
    if (w.widget == nullptr)
        return;
    // A widget may be deep in its own event handling (a button that closes
    // its dialog): it goes when control is back in an event loop.
    w.widget->hide();
    w.widget->deleteLater();
    // Deleting the outermost widget is enough: the client area is either that widget or a Qt child
    // of it.
    w.widget = nullptr;
    w.client = nullptr;
    w.frame = nullptr;
}

// A window stands once in each list. Windows mostly go in the order they
// came, so it is found near the front, and the rest moves up in one copy.
void eraseOnce(std::vector<HWND>& list, HWND window)
{
    const auto at = std::find(list.begin(), list.end(), window);
    if (at != list.end())
        list.erase(at);
}

// Takes the handle out of the lists first and erases the table entry last, because that erase
// destroys the record. Only WS_CHILD windows were entered in a parent's list, so an owned dialog
// is not looked for in its owner's.
void forget(HWND window)
{
    WindowTable& t = table();
    Window* w = FindWindowObject(window);
    if (w != nullptr && w->parent != nullptr && (w->style & WS_CHILD) != 0) {
        if (Window* parent = FindWindowObject(w->parent))
            eraseOnce(parent->children, window);
    }
    eraseOnce(t.order, window);
    t.windows.erase(window);
}

}  // namespace

Window* FindWindowObject(HWND window)
{
    if (window == nullptr)
        return nullptr;
    auto it = table().windows.find(window);
    return it == table().windows.end() ? nullptr : it->second.get();
}

// Returns a copy, so callers may destroy windows while they loop. A handle later in the copy may
// then be dead and has to be looked up again.
std::vector<HWND> AllWindows()
{
    return table().order;
}

// A window is not its own child, and the climb ends at the first window without WS_CHILD. Controls
// in a dialog are thus children of the dialog, but not of the dialog's owner.
bool IsChildOf(HWND ancestor, HWND window)
{
    const Window* w = FindWindowObject(window);
    while (w != nullptr && (w->style & WS_CHILD) != 0) {
        if (w->parent == ancestor)
            return true;
        w = FindWindowObject(w->parent);
    }
    return false;
}

// A top-level window yields itself and its owner is not followed. A dead handle, or a chain that
// ends at one, yields null.
HWND TopLevelOf(HWND window)
{
    const Window* w = FindWindowObject(window);
    while (w != nullptr && (w->style & WS_CHILD) != 0) {
        window = w->parent;
        w = FindWindowObject(window);
    }
    return w != nullptr ? window : nullptr;
}

HWND WindowOfWidget(const QObject* widget)
{
    return table().widgets.value(widget, nullptr);
}

void AttachWidget(HWND window, QWidget* widget)
{
    table().widgets.insert(widget, window);
}

void DetachWidget(const QObject* widget)
{
    table().widgets.remove(widget);
}

// Replaces an entry of the same name without the checks in RegisterClass. The predefined flag then
// keeps programs from registering over it.
void RegisterPredefinedClass(const char* name, WNDPROC procedure, UINT style)
{
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = name;
    windowClass->procedure = procedure;
    windowClass->style = style;
    windowClass->predefined = true;
    table().classes[name] = std::move(windowClass);
}

// The kind of a predefined class comes from its name, whatever the style. A program class gives a
// Canvas with WS_CHILD and a Frame without it.
WindowKind KindOfClass(const WindowClass& windowClass, DWORD style)
{
    if (windowClass.predefined) {
        const auto& predefined = table().predefinedKinds;
        auto it = predefined.find(windowClass.name);
        if (it != predefined.end())
            return it->second;
    }
    return (style & WS_CHILD) != 0 ? WindowKind::Canvas : WindowKind::Frame;
}

void NotifyParent(HWND control, WORD code)
{
    const Window* w = FindWindowObject(control);
    if (w == nullptr || w->parent == nullptr)
        return;
    // The code travels in the high word of lParam and the low word is 0, so the parent tells
    // controls apart by the identifier in wParam. The call returns after the parent has handled
    // it, and by then the control may be gone.
    SendMessage(w->parent, WM_COMMAND, w->id, MAKELPARAM(0, code));
}

// Returns the bytes copied without the terminator. For the bytes 61 C3 A9 and size 3, the length
// starts at 2, byte 2 is a continuation, so it steps back to 1 and the buffer holds just the 61. A
// null buffer or a size below 1 writes nothing.
int CopyText(const std::string& text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    // Step back over continuation bytes so that no UTF-8 sequence is cut.
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

}  // namespace platform::internal

using namespace platform::internal;

// Names are copied, so the caller's structure may go after the call. The icon and brush are kept
// as handles and must outlive the class. Returns 0 on refusal.
ATOM RegisterClass(const WNDCLASS* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr)
        return 0;
    WindowTable& t = table();
    auto it = t.classes.find(windowClass->lpszClassName);
    // A class in use stays; an unused one is replaced, so that a program
    // started twice in one process (tests) registers again.
    if (it != t.classes.end() && (it->second->predefined || hasWindowOfClass(it->second.get())))
        return 0;
    auto entry = std::make_unique<WindowClass>();
    entry->name = windowClass->lpszClassName;
    entry->style = windowClass->style;
    entry->procedure = windowClass->lpfnWndProc;
    entry->icon = windowClass->hIcon;
    entry->background = windowClass->hbrBackground;
    entry->menuName = windowClass->lpszMenuName != nullptr ? windowClass->lpszMenuName : "";
    if (it != t.classes.end()) {
        // The shared context belongs to the class being replaced and would be lost with its entry.
        DeleteDeviceContext(it->second->sharedDc);
        it->second = std::move(entry);
    } else {
        t.classes.emplace(windowClass->lpszClassName, std::move(entry));
    }
    // Stops at 0xFFFF instead of wrapping to 0, which callers would read as failure.
    return t.nextAtom < 0xFFFF ? t.nextAtom++ : t.nextAtom;
}

namespace {

// Guards the copying in qtImageOf. Both factors are widened before they are multiplied, so large
// dimensions cannot overflow an int.
bool isWholeImage(const ImageResource* image)
{
    return image != nullptr && image->width > 0 && image->height > 0 &&
           image->pixels.size() >=
               static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
}

// Needs an image that passed isWholeImage. Rows are indexed in pixels but copied in bytes: at
// width 32, row 2 starts at pixel 64 and copies 128 bytes.
QImage qtImageOf(const ImageResource& image)
{
    QImage picture(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(picture.scanLine(y), &image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<std::size_t>(image.width) * 4);
    return picture;
}

}  // namespace

// The table owns the icon and repeated calls return the same one, so callers do not free it. A
// failed lookup is not remembered and is tried again next time.
HICON LoadIcon(HINSTANCE /*instance*/, const char* name)
{
    if (name == nullptr)
        return nullptr;
    auto& icons = table().icons;
    auto it = icons.find(name);
    if (it != icons.end())
        return it->second.get();
    const ImageResource* image = FindIconResource(name);
    if (!isWholeImage(image))
        return nullptr;
    auto icon = std::make_unique<IconObject>();
    const std::vector<ImageResource>* sizes = FindIconSizes(name);
    if (sizes == nullptr) {
        icon->icon.addPixmap(QPixmap::fromImage(qtImageOf(*image)));
    } else {
        // Each complete size goes into the one QIcon, which picks the best fit when drawn.
        // Incomplete sizes are skipped, but the main image has to be whole even when a list of
        // sizes exists.
        for (const ImageResource& size : *sizes) {
            if (isWholeImage(&size))
                icon->icon.addPixmap(QPixmap::fromImage(qtImageOf(size)));
        }
    }
    return icons.emplace(name, std::move(icon)).first->second.get();
}

// Knows the arrow only; other names give null. The cursor lives in the table and is shared by all
// callers.
HCURSOR LoadCursor(HINSTANCE /*instance*/, const char* name)
{
    if (name == nullptr || std::strcmp(name, IDC_ARROW) != 0)
        return nullptr;
    return &table().arrow;
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, instance, param);
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE /*instance*/, void* /*param*/)
{
    WindowClass* windowClass = findClass(className);
    if (windowClass == nullptr)
        return nullptr;
    Window* parentWindow = FindWindowObject(parent);
    // A dead parent handle is refused, so that no window appears without the owner it was meant to
    // have.
    if (parent != nullptr && parentWindow == nullptr)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && parentWindow == nullptr)
        return nullptr;

    WindowTable& t = table();
    auto record = std::make_unique<Window>();
    Window& w = *record;
    w.handle = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 4;
    w.windowClass = windowClass;
    w.kind = KindOfClass(*windowClass, style);
    w.procedure = windowClass->procedure;
    // The window starts hidden in both the style and the visible flag. ShowWindow compares against
    // that flag and sets the two together.
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.parent = parent;
    // For a child the menu argument carries the control's identifier in its low 16 bits: a value
    // of 101 gives id 101. It must not reach buildWidgets as a menu, hence the null passed there.
    w.id = child ? LOWORD(static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(menu))) : 0;
    w.enabled = (style & WS_DISABLED) == 0;
    // A program's window has its text before WM_CREATE. Predefined classes get theirs below as
    // WM_SETTEXT, through their own procedure.
    if (!windowClass->predefined && title != nullptr)
        w.text = title;
    const HWND handle = w.handle;
    // Entered before the widgets exist, so that they and the WM_CREATE handler can look the handle
    // up. The record itself does not move, so w stays valid.
    t.windows.emplace(handle, std::move(record));
    t.order.push_back(handle);
    if (child)
        parentWindow->children.push_back(handle);
    // WM_CREATE has not been sent yet, so this undoes the work without a WM_DESTROY.
    if (!buildWidgets(w, parentWindow, x, y, width, height, child ? nullptr : menu)) {
        releaseResources(w);
        dropWidgets(w);
        forget(handle);
        return nullptr;
    }
    w.widget->setEnabled(w.enabled);
    // Qt shows children along with their parent unless they were hidden explicitly. Without this,
    // a control created without WS_VISIBLE would appear with its parent.
    if (w.widget != w.frame)
        w.widget->setVisible(false);

    // An answer of -1 refuses the window. From here on the code works by handle and leaves w
    // alone, because the procedure may have destroyed the record.
    if (SendMessage(handle, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (windowClass->predefined && title != nullptr && *title != '\0')
        SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title));
    LayoutFrame(handle);
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(handle, SW_SHOW);
    // The handlers run above may have destroyed the window, in which case the caller gets null and
    // not a dead handle.
    return IsWindow(handle) ? handle : nullptr;
}

// WM_DESTROY arrives while the children still exist, so a handler can still read its controls;
// they are destroyed afterwards.
BOOL DestroyWindow(HWND window)
{
    Window* w = FindWindowObject(window);
    // A second call for the same window, for example from its own WM_DESTROY handler, ends here.
    if (w == nullptr || w->destroying)
        return FALSE;
    w->destroying = true;
    // Only a top-level window owns others; looking through every window for
    // each of a large series' thousands of controls made closing it take minutes.
    if ((w->style & WS_CHILD) == 0) {
        for (HWND other : AllWindows()) {
            const Window* o = FindWindowObject(other);
            if (o != nullptr && o->frame != nullptr && o->parent == window)
                DestroyWindow(other);
        }
    }
    // Focus leaves while the record and its widgets are still complete.
    MoveFocusAwayFrom(window, false);
    SendMessage(window, WM_DESTROY, 0, 0);
    // The destroying flag turns nested calls away, so the record is still in the table after the
    // handler returns.
    w = FindWindowObject(window);
    // Loops over a copy, because each child's forget erases it from this very list.
    for (HWND child : std::vector<HWND>(w->children))
        DestroyWindow(child);
    releaseResources(*w);
    dropWidgets(*w);
    forget(window);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    return FindWindowObject(window) != nullptr ? TRUE : FALSE;
}

// Each command but SW_HIDE shows the window. Returns whether it was visible before; when nothing
// changes, it is not raised or activated either. The flag is the window's own, so a child can
// count as visible inside a hidden parent.
BOOL ShowWindow(HWND window, int command)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return FALSE;
    const BOOL wasVisible = w->visible ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    if (show == w->visible)
        return wasVisible;
    // Focus moves while the window is still shown. That can reach the program's procedure, hence
    // the new lookup after it.
    if (!show)
        MoveFocusAwayFrom(window, true);
    w = FindWindowObject(window);
    if (w == nullptr)
        return wasVisible;
    // Flag and style change before the widget, so events raised by setVisible already see the new
    // state.
    w->visible = show;
    w->style = show ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
    w->widget->setVisible(show);
    // Showing may have sent WM_SIZE, and the program may have acted on it.
    w = FindWindowObject(window);
    if (w == nullptr)
        return wasVisible;
    if (show && w->frame != nullptr) {
        // The offscreen platform has no stacking and says so for every raise.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
            w->frame->raise();
        w->frame->activateWindow();
        LayoutFrame(window);
        // Focus is taken only if no window of ours holds it.
        if (GetFocus() == nullptr)
            SetFocus(window);
    }
    if (show && IsWindowVisible(window))
        WakeWaiters();  // a window that was invalid while hidden wants its paint now
    return wasVisible;
}

void platform::internal::ActivateAfterModal(HWND owner)
{
    HWND top = owner != nullptr ? TopLevelOf(owner) : nullptr;
    // A hidden top-level owner is treated like a missing one: the search then takes the oldest
    // visible top-level window.
    if (top == nullptr || !IsWindowVisible(top)) {
        top = nullptr;
        for (HWND h : AllWindows()) {
            if (IsWindowVisible(h) && TopLevelOf(h) == h) {
                top = h;
                break;
            }
        }
    }
    const Window* w = FindWindowObject(top);
    if (w == nullptr || w->frame == nullptr)
        return;
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        w->frame->raise();
    w->frame->activateWindow();
    SyncQtFocus();
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return FALSE;
    // A top-level window returns from this branch, so repaint has no effect on it. The position is
    // the outer frame's corner, the size the area inside the frame.
    if (w->frame != nullptr) {
        w->frame->move(x, y);
        w->frame->resize(std::max(width, 0), std::max(height, 0));
        LayoutFrame(window);
        return TRUE;
    }
    if (w->kind == WindowKind::Canvas) {
        w->client->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
        UpdateClientSize(window);
    } else {
        PlaceControl(*w, x, y, width, height, false);
    }
    // The resize may have been reported with WM_SIZE, and the handler may have destroyed the
    // window.
    w = FindWindowObject(window);
    if (w != nullptr && repaint) {
        if (w->client != nullptr)
            Invalidate(*w, QRect(QPoint(), w->clientSize), true);
        else
            InvalidateControl(*w);
    }
    return TRUE;
}

// Returns the state before the call, as TRUE for disabled: enabling a disabled window gives TRUE.
// Nothing else happens if the state is already the wanted one.
BOOL EnableWindow(HWND window, BOOL enable)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return FALSE;
    const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    if ((enable != FALSE) == w->enabled)
        return wasDisabled;
    // Focus leaves before the window is disabled, and a handler told of the loss may destroy it,
    // hence the lookup that follows.
    if (!enable)
        MoveFocusAwayFrom(window, true);
    w = FindWindowObject(window);
    if (w == nullptr)
        return wasDisabled;
    w->enabled = enable != FALSE;
    w->style = w->enabled ? (w->style & ~WS_DISABLED) : (w->style | WS_DISABLED);
    w->widget->setEnabled(w->enabled);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window)
{
    const Window* w = FindWindowObject(window);
    return w != nullptr && w->enabled ? TRUE : FALSE;
}

// The window and each parent up to its top-level window must be visible; the owner of a top-level
// window does not count.
BOOL IsWindowVisible(HWND window)
{
    const Window* w = FindWindowObject(window);
    while (w != nullptr) {
        if (!w->visible)
            return FALSE;
        if ((w->style & WS_CHILD) == 0)
            return TRUE;
        w = FindWindowObject(w->parent);
    }
    return FALSE;
}

void GetWindowRect(HWND window, RECT* rect)
{
    if (rect == nullptr)
        return;
    *rect = {};
    const Window* w = FindWindowObject(window);
    if (w == nullptr || w->widget == nullptr)
        return;
    // A top-level window is measured with its title bar and borders. Others are mapped to the
    // screen from their own corner.
    if (w->frame != nullptr) {
        *rect = rectOf(w->frame->frameGeometry());
        return;
    }
    *rect = rectOf(QRect(w->widget->mapToGlobal(QPoint(0, 0)), w->widget->size()));
}

// The result can be handed back to MoveWindow: {100, 50, 740, 530} means position 100, 50 and size
// 640 by 480. On FALSE, place is left untouched.
BOOL GetWindowPlace(HWND window, RECT* place)
{
    const Window* w = FindWindowObject(window);
    if (place == nullptr || w == nullptr || w->frame == nullptr)
        return FALSE;
    // As move() and resize() take it: the frame's corner and the size inside.
    *place = rectOf(QRect(w->frame->pos(), w->frame->size()));
    return TRUE;
}

int GetSystemMetrics(int index)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 0;
    // The available area leaves out task bars and docks, so it can be smaller than the screen.
    // Unknown indexes give 0.
    const QRect area = screen->availableGeometry();
    if (index == SM_CXSCREEN)
        return area.width();
    return index == SM_CYSCREEN ? area.height() : 0;
}

// Left and top are 0, so right and bottom are the width and height. A dead handle leaves the
// rectangle all zero.
void GetClientRect(HWND window, RECT* rect)
{
    if (rect == nullptr)
        return;
    *rect = {};
    const Window* w = FindWindowObject(window);
    if (w == nullptr || w->widget == nullptr)
        return;
    *rect = rectOf(QRect(QPoint(0, 0), w->client != nullptr ? ClientSizeOf(*w) : w->widget->size()));
}

void ScreenToClient(HWND window, POINT* point)
{
    const Window* w = FindWindowObject(window);
    if (w == nullptr || point == nullptr || w->widget == nullptr)
        return;
    const QWidget* area = w->client != nullptr ? static_cast<QWidget*>(w->client) : w->widget;
    // With the client area's corner at 300, 200 on the screen, the point 310, 250 becomes 10, 50.
    // Points left of or above the corner turn negative.
    const QPoint origin = area->mapToGlobal(QPoint(0, 0));
    point->x = static_cast<std::int16_t>(point->x - origin.x());
    point->y = static_cast<std::int16_t>(point->y - origin.y());
}

HWND GetParent(HWND window)
{
    const Window* w = FindWindowObject(window);
    // For a top-level window this is the owner.
    return w != nullptr && IsWindow(w->parent) ? w->parent : nullptr;
}

// Searches direct children only; with duplicate identifiers the one created first is found. The id
// is cut to 16 bits, so -1 matches a control stored as 65535.
HWND GetDlgItem(HWND parent, int id)
{
    const Window* w = FindWindowObject(parent);
    if (w == nullptr)
        return nullptr;
    for (HWND child : w->children) {
        const Window* c = FindWindowObject(child);
        if (c != nullptr && c->id == static_cast<WORD>(id))
            return child;
    }
    return nullptr;
}

HMENU GetMenu(HWND window)
{
    const Window* w = FindWindowObject(window);
    return w != nullptr ? w->menu : nullptr;
}

int GetDlgCtrlID(HWND window)
{
    const Window* w = FindWindowObject(window);
    return w != nullptr ? w->id : 0;
}

// Null text is sent as an empty string, so a procedure sees a valid pointer. Success is whatever
// the procedure answers.
BOOL SetWindowText(HWND window, const char* text)
{
    if (!IsWindow(window))
        return FALSE;
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0
               ? TRUE
               : FALSE;
}

int GetWindowText(HWND window, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    // Leaves a terminated empty string even when the window is gone or its procedure does not
    // answer WM_GETTEXT.
    buffer[0] = '\0';
    if (!IsWindow(window))
        return 0;
    return static_cast<int>(
        SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

std::string GetWholeWindowText(HWND window)
{
    // A read that cuts steps back over at most a UTF-8 sequence's three
    // continuation bytes, so one that stops four short of the end is whole.
    std::string text(128, '\0');
    for (;;) {
        const auto length =
            static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size())));
        // With 128 bytes, a text of 123 passes, since 127 is below 128. One of 124 fits too but
        // looks the same as a cut one, so it is read again with 256. A dead window gives length 0
        // and an empty string.
        if (length + 4 < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Calls the procedure at once, past the queue. A dead handle gives 0, so callers need no check of
// their own. The record is not touched after the call, which may have destroyed it.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* w = FindWindowObject(window);
    if (w == nullptr || w->procedure == nullptr)
        return 0;
    const WNDPROC procedure = w->procedure;
    return procedure(window, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return 0;
    switch (message) {
    // A program keeps its window open by handling WM_CLOSE itself and not passing it on to here.
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    // The empty pair still counts as painting; without it the window would stay invalid and be
    // asked to paint again.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        const HBRUSH brush = w->windowClass->background;
        const HDC dc = reinterpret_cast<HDC>(wParam);
        // 0 tells the sender that the background was not erased, 1 that it was filled.
        if (brush == nullptr || dc == nullptr)
            return 0;
        const HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, w->clientSize.width(), w->clientSize.height(), PATCOPY);
        // Puts the earlier brush back, so the class's brush does not stay selected in the caller's
        // context.
        SelectObject(dc, old);
        return 1;
    }
    case WM_SETTEXT:
        // The text is copied, so the sender's buffer may go after the call. Only top-level windows
        // also show it as a title.
        w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        if (w->frame != nullptr)
            w->frame->setWindowTitle(TextFromBytes(w->text.c_str()));
        return TRUE;
    case WM_GETTEXT:
        return CopyText(w->text, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    // Bit 29 of lParam says that Alt was held. WM_CLOSE is sent instead of destroying the window
    // outright, so the program's procedure can still decline.
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, wherever the focus is in it.
        if (wParam == VK_F4 && (lParam & (1 << 29)) != 0)
            SendMessage(TopLevelOf(window), WM_CLOSE, 0, 0);
        return 0;
    default:
        return 0;
    }
}
