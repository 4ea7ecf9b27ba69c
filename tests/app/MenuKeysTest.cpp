// The keys the menu shows, and the "Abi" menu.
#include "ProgramFixture.h"

#include "elements/ControlElement.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "resources/ProgramInfo.h"

using platform::test::ModalKind;

namespace {

// 112 is 0x70, the Win32 virtual-key code of F1.
constexpr WORD VK_F1 = 112;

// The single data row gives s the value 3, so the expected v is 3 / 2 = 1.5. The tests depend on v
// being a numbered question, since that gives the window an answer field the focus can go to.
const char* const SERIES = "[Ruvask]\nRuvaskNimi = Proov\n[Kysimused]\ns = 0, s =, s, m, 0, 0, #1\nv = 1, "
                           "v?, v, m/s, 0, 3, s/2\n[Andmed]\n3\n";

class MenuKeysTest : public ProgramTest {
protected:
    // The base SetUp has to run first, as it makes the directory that writeFile puts the series
    // into.
    void SetUp() override
    {
        ProgramTest::SetUp();
        platform::test::SetModuleFileNameForTest(programFile());
        writeFile("proov.rvk", SERIES);
    }

    // Start-up with the series loaded from the command line.
    void startLoaded()
    {
        ASSERT_TRUE(startProgram(instance(), instance(), SW_SHOWNORMAL, (directory / "proov.rvk").c_str()));
        platform::test::ProcessPendingMessages();
        ASSERT_NE(mainWindow->firstChild(), nullptr);
        requests.clear();
        // Keys go where the focus is; an earlier test's window may have had it.
        SetFocus(window());
    }

    // The key as the keyboard gives it, then the program's own loop until it has been handled.
    void press(const std::function<void()>& key)
    {
        // The key only joins the queue, and the quit posted after it makes runMessageLoop return
        // once the key has been handled; without it the loop would wait for further messages. The
        // window stays open, so a test can press several keys one after another.
        key();
        PostQuitMessage(0);
        runMessageLoop();
    }

    // The fixture records modal requests in the order they come up. Comparing the whole list
    // therefore checks their order and also that nothing came up twice.
    std::vector<ModalKind> kinds() const
    {
        std::vector<ModalKind> result;
        for (const Request& r : requests)
            result.push_back(r.kind);
        return result;
    }
};

}  // namespace

TEST_F(MenuKeysTest, ControlOOpensTheDialogOnceWhereverTheFocusIs)
{
    startLoaded();
    struct Case {
        const char* name;
        HWND focus;
    };
    // Takes the first edit in the registry's order; the loop stops as soon as one is found. The
    // kind is tested before the cast because static_cast checks nothing by itself.
    HWND edit = nullptr;
    for (int i = 0; i < mainWindow->registry().count() && edit == nullptr; ++i) {
        Element* element = mainWindow->registry().inOrder(i);
        if (element->kind() == KIND_EDIT)
            edit = static_cast<ControlElement*>(element)->window();
    }
    ASSERT_NE(edit, nullptr);
    const Case cases[] = {{"the window", window()}, {"an answer field", edit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        SetFocus(c.focus);
        press([] { platform::test::PressControlKey('O'); });
        EXPECT_EQ(kinds(), (std::vector<ModalKind>{ModalKind::OpenFile}));
    }
    // The plain letter is the field's, not the menu's.
    requests.clear();
    SetFocus(edit);
    press([] { platform::test::PressKey('O'); });
    EXPECT_TRUE(requests.empty());
}

TEST_F(MenuKeysTest, ControlPPrintsTheRecordInTheQuestionViewAndTheTableWhileItIsShown)
{
    startLoaded();
    // The name dialog gets "Mari" and OK, while the print dialog is cancelled, so the test prints
    // nothing. The name given here stays known, which is why the second Ctrl+P further down goes
    // straight to the print dialog.
    answer = [](const Request& request) {
        Reply reply;
        if (request.kind == ModalKind::DialogBox) {
            SetDlgItemText(request.dialog, 101, "Mari");
            platform::test::PressDialogButton(request.dialog, IDOK);
        }
        reply.cancel = request.kind == ModalKind::PrintDialog || request.kind == ModalKind::OpenFile;
        return reply;
    };
    press([] { platform::test::PressControlKey('P'); });
    EXPECT_EQ(kinds(), (std::vector<ModalKind>{ModalKind::DialogBox, ModalKind::PrintDialog}))
        << "the name first, then where the record goes";
    EXPECT_EQ(requests[0].templateName, "NIMI");

    requests.clear();
    // The command is posted and the queue emptied before the key, and the table is asserted to be
    // up. Otherwise the second Ctrl+P could be handled by the question view again and still bring
    // up a print dialog.
    PostMessage(window(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    platform::test::ProcessPendingMessages();
    ASSERT_TRUE(mainWindow->answersTableShown());
    press([] { platform::test::PressControlKey('P'); });
    EXPECT_EQ(kinds(), (std::vector<ModalKind>{ModalKind::PrintDialog})) << "the table; the name is known";
}

TEST_F(MenuKeysTest, ControlQAndAltF4EndTheProgram)
{
    struct Case {
        const char* name;
        std::function<void()> key;
    };
    const Case cases[] = {
        {"Ctrl+Q", [] { platform::test::PressControlKey('Q'); }},
        {"Alt+F4", [] { platform::test::PressAltKey(VK_F4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends the program, so the series is loaded anew for the next one. The key is
        // not sent through press, because that posts a quit of its own and the quit here has to
        // come from the closing window.
        startLoaded();
        c.key();
        runMessageLoop();  // ends with the quit message the closed window posts
        EXPECT_EQ(mainWindow, nullptr);
    }
}

TEST_F(MenuKeysTest, FOneShowsTheGuideInAWindowOfItsOwn)
{
    startLoaded();
    // An empty text means that no guide is up, so the text read after F1 comes from that key. Its
    // first line is compared as the title, the headings are searched in the whole.
    EXPECT_EQ(platform::test::HelpWindowText(), "");
    press([] { platform::test::PressKey(VK_F1); });
    const std::string shown = platform::test::HelpWindowText();
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "Kasutusjuhend – Tarmelik");
    for (const char* heading : {"Õpilasele", "Kümne astmed", "Märgid ja tulemus", "Õpetajale: seeria fail"})
        EXPECT_NE(shown.find(heading), std::string::npos) << heading;
    EXPECT_EQ(shown.find("## "), std::string::npos) << "shown formatted, not as Markdown source";
    EXPECT_TRUE(requests.empty()) << "the guide is no modal box";
    // The program carries on meanwhile, and ending it closes the guide.
    press([] { platform::test::PressControlKey('O'); });
    EXPECT_EQ(kinds(), (std::vector<ModalKind>{ModalKind::OpenFile}));
    finish();
    platform::test::ProcessPendingMessages();
    EXPECT_EQ(platform::test::HelpWindowText(), "");
}

TEST_F(MenuKeysTest, ProgrammistNamesTheProgramItsVersionAndLicence)
{
    startLoaded();
    PostMessage(window(), WM_COMMAND, CMD_ABOUT, 0);
    platform::test::ProcessPendingMessages();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(requests[0].caption, "Programmist");
    EXPECT_EQ(requests[0].flags, static_cast<UINT>(MB_ICONINFORMATION | MB_OK));
    // rfind from position 0 can match only at the very start, so this is a prefix check: whatever
    // follows "0.1" on the line is left open.
    EXPECT_EQ(requests[0].text.rfind("Tarmelik, versioon 0.1", 0), 0u) << requests[0].text;
    // Both read from LICENSE at the root of the sources.
    EXPECT_NE(requests[0].text.find("\nAutoriõigus © 2026 Tarmeliku autorid\nLitsents: MIT"),
              std::string::npos)
        << requests[0].text;
}
