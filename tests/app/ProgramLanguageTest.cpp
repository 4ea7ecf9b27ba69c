// The program started in Russian or English: its menu, the options dialog
// and a box through the real main window, chosen by the desktop's language
// or the setting Keel; a catalogue that cannot be read leaves Estonian.
#include "ProgramFixture.h"

#include "app/LanguageChoice.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using platform::test::ModalKind;

namespace {

// SetUp stores the old values in this order and TearDown puts them back by index, so the list and
// saved_ must keep the same order and length.
constexpr const char* LANGUAGE_VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The pop-up titles of the main window's menu bar, as the user sees them.
std::vector<std::string> menuBarTitles()
{
    std::vector<std::string> titles;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows are passed over, but titles of several visible windows would be joined
        // into one list. Comparing with two titles therefore also checks that no second visible
        // window has a menu of its own.
        if (!w->isVisible())
            continue;
        if (auto* bar = w->findChild<QMenuBar*>()) {
            for (QAction* action : bar->actions())
                titles.push_back(action->text().toStdString());
        }
    }
    return titles;
}

// The item's text as the menu holds it, with its & and key hint. mainWindow must exist, so this is
// for use between a successful start() and finish(); the zeroed buffer reads as an empty string if
// nothing is copied into it.
std::string menuText(UINT command)
{
    char text[128] = {};
    GetMenuString(GetMenu(mainWindow->windowHandle()), command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

// Works for captions, buttons and the chosen entry of a combo box alike; text beyond 255 bytes is
// cut off, Cyrillic letters taking two bytes each in UTF-8.
std::string windowText(HWND window)
{
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

// Keeps the tests independent of the language of the machine they run on: the variables are taken
// away before the base fixture is set up and given back after it is torn down.
class ProgramLanguageTest : public ProgramTest {
protected:
    void SetUp() override
    {
        for (const char* name : LANGUAGE_VARIABLES) {
            const char* value = std::getenv(name);
            // The text is copied before unsetenv, which may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, apart from one set to an empty string, so that
            // TearDown restores either exactly.
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ProgramTest::SetUp();
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        for (std::size_t i = 0; i < std::size(LANGUAGE_VARIABLES); ++i) {
            if (saved_[i])
                ::setenv(LANGUAGE_VARIABLES[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(LANGUAGE_VARIABLES[i]);
        }
        // The language in force belongs to the whole process and outlasts the window, so a test
        // that ended in Russian would otherwise pass it on to the next one.
        useLanguage("et");
    }

    struct OptionsSeen {
        std::string caption, ok, cancel, desktopEntry;
    };

    // The options dialog as its menu command opens it, closed with Cancel.
    OptionsSeen openOptions()
    {
        OptionsSeen seen;
        // Replaces whatever answer the test had set. The template name is checked as well as the
        // kind, so that a different dialog box would not be read as the options.
        answer = [&](const Request& request) {
            if (request.kind == ModalKind::DialogBox && request.templateName == "VALIKUD") {
                seen.caption = windowText(request.dialog);
                seen.ok = windowText(GetDlgItem(request.dialog, IDOK));
                seen.cancel = windowText(GetDlgItem(request.dialog, IDCANCEL));
                seen.desktopEntry = comboEntry(GetDlgItem(request.dialog, 107), 0);
                // Cancel comes last, since the controls can be read only while the dialog is open.
                platform::test::PressDialogButton(request.dialog, IDCANCEL);
            }
            return Reply{};
        };
        // SendMessage returns only when the command has been handled, and the modal dialog runs
        // within it, so seen is filled by the next line.
        SendMessage(window(), WM_COMMAND, 16388, 0);
        return seen;
    }

    // Reads an entry by selecting it for a moment and taking the combo's own text. The former
    // selection is put back afterwards; if there was none, CB_GETCURSEL gave -1, and setting -1
    // clears the selection again.
    static std::string comboEntry(HWND combo, int index)
    {
        const LRESULT before = SendMessage(combo, CB_GETCURSEL, 0, 0);
        SendMessage(combo, CB_SETCURSEL, index, 0);
        const std::string text = windowText(combo);
        SendMessage(combo, CB_SETCURSEL, before, 0);
        return text;
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(ProgramLanguageTest, TheMenuAndTheOptionsDialogSpeakTheChosenLanguage)
{
    struct Case {
        const char* language;  // LANGUAGE
        const char* lang;      // LANG
        const char* keel;      // in the settings file; null for none
        const char* inForce;
        std::vector<std::string> titles;
        const char* open;
        OptionsSeen options;
        const char* openCaption;  // the open dialog at start, and its first filter
        const char* firstFilter;
    };
    const OptionsSeen russian{"Настройки", "OK", "Отмена", "Как в системе"};
    const OptionsSeen english{"Options", "OK", "Cancel", "Desktop's language"};
    const OptionsSeen estonian{"Valikud", "OK", "Katkestame", "Töölaua keel"};
    // Each of these three arrays holds, in order, the language code, the menu text of the open
    // command, the open dialog's caption and its first filter's label. The rows below pick them by
    // index.
    const char* const ru[] = {"ru", "&Открыть серию \bCtrl-O", "Открыть серию", "Задания (*.rvk)"};
    const char* const en[] = {"en", "&Open series \bCtrl-O", "Open a series", "Exercises (*.rvk)"};
    const char* const et[] = {"et", "&Avame ruvask \bCtrl-O", "Avame ruvask", "Ülesanded (*.rvk)"};
    const std::vector<std::string> ruTitles{"&Файл", "&Справка"};
    const std::vector<std::string> enTitles{"&File", "&Help"};
    const std::vector<std::string> etTitles{"&Fail", "&Abi"};
    // LANGUAGE is a list that goes before LANG: with "de:en_GB" and a Russian LANG, de is not
    // offered, en_GB counts as English, and LANG is not reached. With only a German LANG nothing
    // fits and Estonian stays.
    const Case cases[] = {
        {"ru", nullptr, nullptr, ru[0], ruTitles, ru[1], russian, ru[2], ru[3]},
        {"en", nullptr, nullptr, en[0], enTitles, en[1], english, en[2], en[3]},
        {nullptr, "ru_RU.UTF-8", nullptr, ru[0], ruTitles, ru[1], russian, ru[2], ru[3]},
        {"de:en_GB", "ru_RU.UTF-8", nullptr, en[0], enTitles, en[1], english, en[2], en[3]},
        {nullptr, "de_DE.UTF-8", nullptr, et[0], etTitles, et[1], estonian, et[2], et[3]},
        // The setting before the desktop; one the program does not know leaves the desktop's.
        {"ru", nullptr, "en", en[0], enTitles, en[1], english, en[2], en[3]},
        {"en", nullptr, "et", et[0], etTitles, et[1], estonian, et[2], et[3]},
        {"ru", nullptr, "klingon", ru[0], ruTitles, ru[1], russian, ru[2], ru[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE ") + (c.language ? c.language : "-") + ", LANG " +
                     (c.lang ? c.lang : "-") + ", Keel " + (c.keel ? c.keel : "-"));
        // A null unsets the variable, or the value of the previous row would still be there.
        // LC_ALL and LC_MESSAGES stay unset from SetUp.
        c.language ? ::setenv("LANGUAGE", c.language, 1) : ::unsetenv("LANGUAGE");
        c.lang ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
        // Written anew for each row, because finish() saves the settings and the previous row's
        // Keel must not carry over.
        writeFile("tarmelik.INI", c.keel ? std::string("[RUVASK]\nKeel=") + c.keel + "\n" : "");
        // Needs the variables and the settings file in place, and must come before start(), since
        // the menus are made in the language then in force.
        EXPECT_STREQ(useProgramLanguage(), c.inForce);
        requests.clear();
        ASSERT_TRUE(start());
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.front().kind, ModalKind::OpenFile);
        EXPECT_EQ(requests.front().caption, c.openCaption);
        // The filter is label and pattern parted by '|', so the text before the first one is the
        // label the user sees.
        EXPECT_EQ(requests.front().filter.substr(0, requests.front().filter.find('|')), c.firstFilter);
        EXPECT_EQ(menuBarTitles(), c.titles);
        EXPECT_EQ(menuText(16385), c.open);
        const OptionsSeen seen = openOptions();
        EXPECT_EQ(seen.caption, c.options.caption);
        EXPECT_EQ(seen.ok, c.options.ok);
        EXPECT_EQ(seen.cancel, c.options.cancel);
        EXPECT_EQ(seen.desktopEntry, c.options.desktopEntry);
        finish();
    }
}

// A fixed box through the real window: the options dialog's refusal.
TEST_F(ProgramLanguageTest, ARefusalBoxSpeaksRussian)
{
    ::setenv("LANGUAGE", "ru", 1);
    useProgramLanguage();
    ASSERT_TRUE(start());
    answer = [&](const Request& request) {
        if (request.kind == ModalKind::DialogBox) {
            // Zero is below the permitted 1 to 10, so OK brings the refusal box and leaves the
            // dialog open; Cancel then closes it. The box is itself a request and gets the plain
            // reply below.
            platform::test::TypeText(GetDlgItem(request.dialog, 101), "0");
            platform::test::PressDialogButton(request.dialog, IDOK);
            platform::test::PressDialogButton(request.dialog, IDCANCEL);
        }
        return Reply{};
    };
    // Drops the requests of the start-up, so that the single box counted below can only come from
    // the options command.
    requests.clear();
    SendMessage(window(), WM_COMMAND, 16388, 0);
    std::vector<Request> boxes;
    for (const Request& r : requests)
        if (r.kind == ModalKind::MessageBox)
            boxes.push_back(r);
    ASSERT_EQ(boxes.size(), 1u);
    // The owner is compared with itself, so what this checks is the text, the caption and the
    // flags.
    EXPECT_TRUE(isMessageBox(boxes[0], "Значащих цифр должно быть от 1 до 10", "Ошибка", MB_ICONHAND | MB_OK,
                             boxes[0].owner));
    finish();
}

// The choice in Valikud is kept as Keel and taken at the next start; the
// desktop's language again takes the key away.
TEST_F(ProgramLanguageTest, TheOptionsDialogsChoiceIsKeptForTheNextStart)
{
    struct Case {
        int entry;            // in the chooser: desktop, eesti, русский, English
        const char* written;  // Keel afterwards; null for none
        bool told;            // the box that the next start changes the language
    };
    // The rows share one session and build on each other. The box needs both a changed choice and
    // a next language other than the one in force, Estonian throughout: ru is told once, choosing
    // it again is not; going back to the desktop, which names no language here, means Estonian, so
    // nothing is told.
    const Case cases[] = {
        {2, "ru", true},     {2, "ru", false},                    // unchanged: nothing written, nothing said
        {0, nullptr, false}, {3, "en", true},  {1, "et", false},  // Estonian is in force already
    };
    ASSERT_TRUE(start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        requests.clear();
        answer = [&](const Request& request) {
            if (request.kind == ModalKind::DialogBox) {
                SendMessage(GetDlgItem(request.dialog, 107), CB_SETCURSEL, c.entry, 0);
                platform::test::PressDialogButton(request.dialog, IDOK);
            }
            return Reply{};
        };
        SendMessage(window(), WM_COMMAND, 16388, 0);
        // Read while the program still runs: the choice is written on OK, not only when the window
        // closes.
        const std::string file = readFile(settingsFile());
        if (c.written != nullptr) {
            // The line end is part of the search, so that a longer value beginning with the same
            // letters does not pass.
            EXPECT_NE(file.find(std::string("Keel=") + c.written + "\n"), std::string::npos) << file;
            EXPECT_EQ(languageSettingInFile(), c.written);
        } else {
            // The key itself must be gone, not just left with an empty value.
            EXPECT_EQ(file.find("Keel="), std::string::npos) << file;
        }
        bool told = false;
        for (const Request& r : requests)
            told = told || (r.kind == ModalKind::MessageBox &&
                            r.text == "Keel vahetub programmi järgmisel käivitamisel.");
        EXPECT_EQ(told, c.told);
    }
    // The menus stay in the language they were made in.
    EXPECT_EQ(menuText(16385), "&Avame ruvask \bCtrl-O");
    finish();
}

TEST_F(ProgramLanguageTest, ACatalogueThatCannotBeReadLeavesEstonianWithOneLine)
{
    writeFile("vigane.qm", "<TS>not compiled</TS>\n");
    struct Case {
        std::string path;
    };
    // Two ways to fail, with the same outcome: a file that exists but is no compiled catalogue,
    // and one that does not exist.
    const Case cases[] = {{(directory / "vigane.qm").string()}, {(directory / "puudub.qm").string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        EXPECT_STREQ(useLanguage("ru", c.path.c_str()), "et");
        // Fetched before start(), so that the comparison covers just what useLanguage printed:
        // exactly one line.
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "tarmelik: Keele „ru“ tõlkefaili „" + c.path +
                            "“ ei saa lugeda, programm jääb eesti keelde.\n");
        EXPECT_STREQ(languageInForce(), "et");
        ASSERT_TRUE(start());
        EXPECT_EQ(menuBarTitles(), (std::vector<std::string>{"&Fail", "&Abi"}));
        finish();
    }
}

}  // namespace

namespace {

// The header of a loaded series: its button speaks the program's language,
// while the series' own name stays as written; so does the save dialog's
// caption and file type, given by the program as texts of their own.
TEST_F(ProgramLanguageTest, TheHeadersButtonAndTheSaveDialogSpeakTheLanguageAndTheSeriesNameStays)
{
    struct Case {
        const char* language;
        const char* button;
        const char* saveCaption;
        const char* saveFilter;
    };
    const Case cases[] = {{"ru", "Вычислить", "Сохранить результаты", "Результаты (*.csv)"},
                          {"en", "Compute", "Save results", "Results (*.csv)"},
                          {"et", "Arvuta", "Salvesta tulemused", "Tulemused (*.csv)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ::setenv("LANGUAGE", c.language, 1);
        // The settings saved by the previous round's finish() are still there; they must hold no
        // Keel, which would go before LANGUAGE.
        useProgramLanguage();
        answer = [](const Request& request) {
            Reply reply;
            if (request.kind == ModalKind::OpenFile)
                reply.path = TARMELIK_SOURCE_DIR "/examples/mehaanika.rvk";
            return reply;
        };
        ASSERT_TRUE(start());
        // Stops here if no series was loaded, as the search for the name in the window's caption
        // below needs a real string.
        ASSERT_NE(mainWindow->seriesName(), nullptr);
        std::vector<std::string> buttons;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (QPushButton* button : w->findChildren<QPushButton*>())
                buttons.push_back(button->text().toStdString());
        }
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), c.button), buttons.end());
        EXPECT_NE(windowText(window()).find(mainWindow->seriesName()), std::string::npos)
            << windowText(window());
        // Set only after the start, which needed the answer that opens the series. Saving first
        // asks for a name in the NIMI dialog; the save dialog that follows is recorded and
        // cancelled, so no results file is chosen.
        answer = [](const Request& request) {
            Reply reply;
            if (request.kind == ModalKind::DialogBox && request.templateName == "NIMI") {
                platform::test::TypeText(GetDlgItem(request.dialog, 101), "Mari");
                platform::test::PressDialogButton(request.dialog, IDOK);
            }
            reply.cancel = request.kind == ModalKind::SaveFile;
            return reply;
        };
        requests.clear();
        SendMessage(window(), WM_COMMAND, 16396, 0);
        // Points into requests, so it holds only until that list changes; it is used up before
        // finish() can add to it.
        const Request* save = nullptr;
        for (const Request& r : requests)
            if (r.kind == ModalKind::SaveFile)
                save = &r;
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->caption, c.saveCaption);
        EXPECT_EQ(save->filter.substr(0, save->filter.find('|')), c.saveFilter);
        finish();
    }
}

}  // namespace
