// Menus: a window's menu bar from its template, item states, and the
// WM_COMMAND a chosen item posts.
#include "platform/qt/Menu.h"

#include "platform/Window.h"
#include "platform/qt/GdiInternal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

namespace platform::internal {

namespace {

// The record behind a menu handle. It owns neither the bar nor the actions, which belong to their
// Qt parents. The two maps are filled and erased together, so they hold the same identifiers.
struct Menu {
    QMenuBar* bar = nullptr;
    std::map<UINT, QAction*> items;     // commands by identifier
    std::map<UINT, std::string> texts;  // as given, for GetMenuString
    HWND window = nullptr;              // that its commands go to
};

struct MenuTable {
    std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
    // Handles run 0x2000, 0x2004, 0x2008 and so on. A number is not given out again after
    // DestroyWindowMenu, so a stale handle finds nothing instead of another window's menu.
    std::uintptr_t nextHandle = 0x2000;
};

MenuTable& table()
{
    // Never destroyed: windows may outlive the statics at exit.
    static MenuTable& t = *new MenuTable;
    return t;
}

Menu* findMenu(HMENU menu)
{
    auto it = table().menus.find(menu);
    return it == table().menus.end() ? nullptr : it->second.get();
}

// Null covers both an unknown menu and an unknown identifier, so callers need one test. Popup
// headings are not recorded and cannot be found here.
QAction* findItem(HMENU menu, UINT id)
{
    Menu* m = findMenu(menu);
    if (m == nullptr)
        return nullptr;
    auto it = m->items.find(id);
    return it == m->items.end() ? nullptr : it->second;
}

// A check mark shows only while set, as in the classic menu.
void setChecked(QAction* action, bool checked)
{
    action->setCheckable(checked);
    action->setChecked(checked);
}

void bindCommand(Menu& menu, QAction* action, const MenuItemTemplate& item, HWND window)
{
    // Qt has a single disabled state, so either flag leads to it and GetMenuState later reports
    // both as MF_GRAYED.
    action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
    setChecked(action, (item.flags & MF_CHECKED) != 0);
    const UINT id = item.id;
    // Window and identifier are captured by value because the item may be a temporary, as it is in
    // InsertMenu. With the action as context, the connection ends when the action is deleted.
    QObject::connect(action, &QAction::triggered, action,
                     [window, id] { PostMessage(window, WM_COMMAND, id, 0); });
    // If an identifier occurs twice, the later action takes its place in the maps, and the item
    // functions then reach that one.
    menu.items[id] = action;
    menu.texts[id] = item.text;
}

// Goes down into submenus but records every command in the same menu, so an item at any depth is
// found by its identifier alone. An item with children is a heading: its own identifier and flags
// are not used.
void addItems(Menu& menu, QMenu* popup, const std::vector<MenuItemTemplate>& items, HWND window)
{
    for (const MenuItemTemplate& item : items) {
        if (item.separator) {
            popup->addSeparator();
            continue;
        }
        if (!item.items.empty()) {
            QMenu* sub = popup->addMenu(MenuItemText(item.text));
            addItems(menu, sub, item.items, window);
            continue;
        }
        bindCommand(menu, popup->addAction(MenuItemText(item.text)), item, window);
    }
}

}  // namespace

QString MenuItemText(const std::string& text)
{
    // The first '\b' splits the text: "Open \b F3" becomes "Open", a tab and "F3". Text without
    // one is returned with its blanks untouched.
    const std::size_t tab = text.find('\b');
    if (tab == std::string::npos)
        return TextFromBytes(text.c_str());
    const QString label = TextFromBytes(text.substr(0, tab).c_str()).trimmed();
    const QString rest = TextFromBytes(text.substr(tab + 1).c_str()).trimmed();
    return label + u'\t' + rest;
}

HMENU CreateWindowMenu(const MenuTemplate& menu, HWND window, QWidget* frame)
{
    auto record = std::make_unique<Menu>();
    record->window = window;
    record->bar = new QMenuBar(frame);
    // Keeps the bar inside the frame on platforms where Qt would otherwise move it to the system's
    // global menu bar.
    record->bar->setNativeMenuBar(false);
    for (const MenuItemTemplate& item : menu.items) {
        // Separators are dropped on the bar itself; addItems keeps them inside popups.
        if (item.separator)
            continue;
        if (item.items.empty()) {
            // An item right on the bar is a command of its own.
            bindCommand(*record, record->bar->addAction(MenuItemText(item.text)), item, window);
            continue;
        }
        QMenu* popup = record->bar->addMenu(MenuItemText(item.text));
        addItems(*record, popup, item.items, window);
    }
    MenuTable& t = table();
    auto handle = reinterpret_cast<HMENU>(t.nextHandle);
    t.nextHandle += 4;
    t.menus.emplace(handle, std::move(record));
    return handle;
}

// Drops only the record, after which lookups with this handle give null.
void DestroyWindowMenu(HMENU menu)
{
    // The bar is a child of the window's frame and goes with it.
    table().menus.erase(menu);
}

QMenuBar* MenuBarOf(HMENU menu)
{
    Menu* m = findMenu(menu);
    return m != nullptr ? m->bar : nullptr;
}

}  // namespace platform::internal

using namespace platform::internal;

BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags)
{
    QAction* action = findItem(menu, id);
    if (action == nullptr)
        return -1;
    // Read before the change, since the caller gets the earlier state back.
    const BOOL previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags)
{
    QAction* action = findItem(menu, id);
    if (action == nullptr)
        return 0xFFFFFFFF;
    const DWORD previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Flags without MF_CHECKED clear the mark, and the action stops being checkable as well.
    setChecked(action, (flags & MF_CHECKED) != 0);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT id, UINT /*flags*/)
{
    const QAction* action = findItem(menu, id);
    if (action == nullptr)
        return 0xFFFF;
    return (action->isEnabled() ? 0 : MF_GRAYED) | (action->isChecked() ? MF_CHECKED : 0);
}

// The new item goes in front of the one whose identifier is given in before; positions are not
// supported. That item must exist and the new identifier must be unused.
BOOL InsertMenu(HMENU menu, UINT before, UINT flags, UINT id, const char* text)
{
    Menu* m = findMenu(menu);
    QAction* next = findItem(menu, before);
    if (m == nullptr || next == nullptr || m->items.count(id) != 0)
        return FALSE;
    QMenu* popup = nullptr;
    // The action does not name its popup directly, so the objects it was added to are searched for
    // a QMenu. An item placed right on the bar has none, and the insertion is refused.
    for (QObject* holder : next->associatedObjects()) {
        if ((popup = qobject_cast<QMenu*>(holder)) != nullptr)
            break;
    }
    if (popup == nullptr)
        return FALSE;
    if ((flags & MF_SEPARATOR) != 0) {
        QAction* separator = popup->insertSeparator(next);
        // The separator is recorded under its identifier, so that DeleteMenu can remove it and
        // InsertMenu can insert before it.
        m->items[id] = separator;
        m->texts[id] = "";
        return TRUE;
    }
    auto* action = new QAction(MenuItemText(text != nullptr ? text : ""), popup);
    popup->insertAction(next, action);
    bindCommand(*m, action, MenuItemTemplate{id, text != nullptr ? text : "", flags, {}, false}, m->window);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT id, UINT /*flags*/)
{
    Menu* m = findMenu(menu);
    QAction* action = findItem(menu, id);
    if (m == nullptr || action == nullptr)
        return FALSE;
    // The record is cleared first, so the action can no longer be found while its deletion is
    // pending.
    m->items.erase(id);
    m->texts.erase(id);
    for (QObject* holder : action->associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(holder))
            widget->removeAction(action);
    }
    // Deletion waits for the event loop because this call may come from within the action's own
    // signal.
    action->deleteLater();
    return TRUE;
}

int GetMenuString(HMENU menu, UINT id, char* buffer, int size, UINT /*flags*/)
{
    Menu* m = findMenu(menu);
    if (m == nullptr || m->texts.count(id) == 0 || buffer == nullptr || size <= 0)
        return 0;
    const std::string& text = m->texts[id];
    // One byte is kept for the closing NUL: with a size of 8, a text of 12 bytes is cut to 7 and 7
    // is returned. The text is the stored one, still with its '\b'.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    text.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
