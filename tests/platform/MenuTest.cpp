// Menus from a menu template: texts, item states, and the WM_COMMAND a
// chosen item posts.
#include "WindowTestFixture.h"

#include "platform/Resources.h"
#include "platform/qt/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace windowtest;

namespace {

// These ids tie the parts together: the template gives them to the items, the state calls look
// items up by them, and WM_COMMAND brings them back in wParam.
constexpr UINT OPEN = 16385;
constexpr UINT TABLE = 16386;
constexpr UINT EXIT = 16389;

// The menu reaches the window the way a program's does: registered as a resource, named by the
// window class, and attached when a window of that class is created.
class MenuTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The pop-up itself has id 0, as it is opened and not chosen. Among its items the one
        // whose last field is true becomes the separator.
        MenuItemTemplate file{0, "&Fail", 0, {}, false};
        file.items = {{OPEN, "&Avame ruvask", 0, {}, false},
                      {0, "", 0, {}, true},
                      {TABLE, "Vastuste &tabel", MF_GRAYED, {}, false},
                      {EXIT, "&Väljumine \bAlt-F4", 0, {}, false}};
        // Has to come before CreateWindow, because the class holds just the menu's name and the
        // template is looked up by it.
        RegisterMenuResource("TEST_MENU", MenuTemplate{{file}});
        WNDCLASS c;
        c.lpfnWndProc = loggingProcedure;
        c.lpszMenuName = "TEST_MENU";
        c.lpszClassName = "MenuTestClass";
        RegisterClass(&c);
        main = CreateWindow("MenuTestClass", "Menüü", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                            instance, nullptr);
        windows.push_back(main);
        ShowWindow(main, SW_SHOW);
        menu = GetMenu(main);
    }

    // The actions of the first pop-up, in order.
    QList<QAction*> popupActions() const
    {
        // The positions follow the template: 0 open, 1 the separator, 2 the greyed table, 3 exit.
        // The tests index the list by these numbers.
        QMenuBar* bar = platform::internal::MenuBarOf(menu);
        return bar->actions().constFirst()->menu()->actions();
    }

    HWND main = nullptr;
    HMENU menu = nullptr;
};

TEST_F(MenuTest, ItemTextsKeepTheMnemonicAndRightAlignTheShortcut)
{
    struct Case {
        const char* text;
        QString shown;
    };
    // The \b that right-aligns text in a resource becomes the tab after which Qt shows a shortcut,
    // and the blank before it goes: "&Väljumine \bAlt-F4" turns into "&Väljumine\tAlt-F4". A text
    // without \b stays as it is, and one that starts with it keeps an empty left part.
    const Case cases[] = {
        {"&Väljumine \bAlt-F4", QStringLiteral("&Väljumine\tAlt-F4")},
        {"T&rükkimine", QStringLiteral("T&rükkimine")},
        {"\bF1", QStringLiteral("\tF1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::internal::MenuItemText(c.text), c.shown);
    }
    // Later lines go through the handle, so the test stops here if the window has no menu.
    ASSERT_NE(menu, nullptr);
    QMenuBar* bar = platform::internal::MenuBarOf(menu);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions().constFirst()->text(), QStringLiteral("&Fail"));
    const QList<QAction*> items = popupActions();
    // The separator counts as an action, which makes four.
    ASSERT_EQ(items.size(), 4);
    EXPECT_TRUE(items[1]->isSeparator());
}

TEST_F(MenuTest, StatesChangeAndReportWhatTheyWere)
{
    // The template greyed this item, so the state is there before a call has changed it.
    EXPECT_EQ(GetMenuState(menu, TABLE, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, OPEN, MF_BYCOMMAND), 0u);
    // Both calls return the state from before the change: the first finds the item greyed, the
    // second finds it enabled by the first.
    EXPECT_EQ(EnableMenuItem(menu, TABLE, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, TABLE, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(CheckMenuItem(menu, TABLE, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    // Greyed and checked are independent bits; setting the check has not enabled the item.
    EXPECT_EQ(GetMenuState(menu, TABLE, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, TABLE, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // An unchecked item shows no check box at all.
    EXPECT_FALSE(popupActions()[2]->isCheckable());
    // Items that are not there.
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), 0xFFFFu);
    EXPECT_EQ(GetMenuState(nullptr, OPEN, MF_BYCOMMAND), 0xFFFFu);
}

TEST_F(MenuTest, ChoosingAnItemPostsItsCommand)
{
    // Messages left from creating and showing the window are worked off first, so the log starts
    // empty for the click.
    platform::test::ProcessPendingMessages();
    log().clear();
    // trigger runs the connected code before it returns, so an empty log on the next line proves
    // that the command is waiting in the queue.
    popupActions()[0]->trigger();
    EXPECT_TRUE(received(WM_COMMAND).empty());  // posted, not sent
    popupActions()[2]->trigger();               // greyed: nothing
    platform::test::ProcessPendingMessages();
    const std::vector<Received> commands = received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, OPEN);
    // A command from the menu has lParam 0, while one from an accelerator carries 1 in the high
    // word; a window procedure can tell them apart by this.
    EXPECT_EQ(commands[0].lParam, 0);
    // The menu goes with its window.
    DestroyWindow(main);
    // The old handle is still asked after the window is gone, and it answers like a missing item.
    EXPECT_EQ(GetMenuState(menu, OPEN, MF_BYCOMMAND), 0xFFFFu);
}

}  // namespace

TEST_F(MenuTest, AcceleratorsSendTheirCommandForExactlyTheirModifiers)
{
    // Each entry holds flags, key and command. FCONTROL asks for Ctrl, and an entry without it,
    // such as 112 (F1), matches just the bare key.
    RegisterAcceleratorResource(
        "TEST_KEYS",
        {{FVIRTKEY | FCONTROL, 'O', OPEN}, {FVIRTKEY | FCONTROL, 'T', TABLE}, {FVIRTKEY, 112, EXIT}});
    HACCEL keys = LoadAccelerators(instance, "TEST_KEYS");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(LoadAccelerators(instance, "NO_SUCH_KEYS"), nullptr);
    struct Case {
        // taken is what TranslateAccelerator has to answer and commands what the window has to
        // receive. They are kept apart because a greyed command takes the key but sends nothing.
        const char* name;
        std::function<void()> press;
        bool taken;
        std::vector<WPARAM> commands;
    };
    const Case cases[] = {
        {"Ctrl+O", [] { platform::test::PressControlKey('O'); }, true, {OPEN}},
        {"O alone", [] { platform::test::PressKey('O'); }, false, {}},
        {"Shift+O", [] { platform::test::PressKey('O', true); }, false, {}},
        {"Alt+O", [] { platform::test::PressAltKey('O'); }, false, {}},
        {"F1", [] { platform::test::PressKey(112); }, true, {EXIT}},
        {"Ctrl+F1", [] { platform::test::PressControlKey(112); }, false, {}},
        // A greyed command takes its key but sends nothing, as its menu item would.
        {"Ctrl+T, greyed", [] { platform::test::PressControlKey('T'); }, true, {}},
    };
    // The Ctrl+T case rests on this item being greyed, so the test stops if the template no longer
    // makes it so.
    ASSERT_NE(GetMenuState(menu, TABLE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    SetFocus(main);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        c.press();
        bool taken = false;
        platform::test::ProcessPendingMessages([&](MSG& msg) {
            // The release passes through the queue as well; counting it would send each command
            // twice.
            if (msg.message == WM_KEYUP) {
                EXPECT_FALSE(TranslateAccelerator(main, keys, &msg)) << "a key's release is no command";
                return false;
            }
            // With Alt held a key arrives as WM_SYSKEYDOWN, so both messages have to be tried or
            // the Alt+O case would prove nothing.
            if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
                return false;
            // Set anew for each key down, so the answer for the last one counts.
            taken = TranslateAccelerator(main, keys, &msg) != 0;
            return taken;
        });
        std::vector<WPARAM> commands;
        for (const Received& r : received(WM_COMMAND)) {
            commands.push_back(r.wParam);
            EXPECT_EQ(r.lParam, MAKELPARAM(0, 1)) << "marked as coming from a key";
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(commands, c.commands);
    }
    MSG msg;
    msg.hwnd = main;
    msg.message = WM_KEYDOWN;
    msg.wParam = 112;
    // Key 112 would match the table, so the refusals here come from the missing table and the
    // missing window.
    EXPECT_FALSE(TranslateAccelerator(main, nullptr, &msg));
    EXPECT_FALSE(TranslateAccelerator(nullptr, keys, &msg));
}
