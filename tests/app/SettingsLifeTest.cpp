// The settings file over a user's sessions: where it is made, with which
// mode, what a replacement keeps, what another writer's changes become, and
// what a session leaves for the next one (the options, the window's place,
// the recent series). Cases about the file's life run as the user nobody as
// well, for whom the permission bits bind.
#include "ProgramFixture.h"

#include "app/RecentSeries.h"
#include "app/SettingsFile.h"
#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"
#include "platform/Window.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

using platform::test::ModalKind;

namespace {

namespace fs = std::filesystem;

// A series that loads, with one question and one row of data. The tests need it only as something
// the open dialog can choose and the recent list can hold.
const char* const PROOV_SERIES =
    "[Ruvask]\nRuvaskNimi = Proov\n[Kysimused]\nv = 1, v?, v, m/s, 0, 3, #1\n[Andmed]\n3\n";

// Follows links. When the file cannot be read the test is marked as failed but goes on with a
// zeroed status.
struct stat statusOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

std::string folderOfFile(const std::string& path)
{
    return fs::path(path).parent_path().string();
}

// Drops the file type and keeps the permission, set-id and sticky bits: a regular file's 0100600
// becomes 0600.
mode_t modeOf(const std::string& path)
{
    return statusOf(path).st_mode & 07777;
}

// Hidden names count as well, which matters because the temporaries of a replacement begin with a
// dot.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs the program in two ways. session() goes through the program's entry point with scripted
// dialogs and notes what was loaded when the open dialog came up; start() and finish() let a test
// change settings or files between the two ends. Both run in the test's own process, so global
// settings outlive a session and must be reset before a later one can prove that it read the file.
class SettingsLifeTest : public ProgramTest {
protected:
    // The program as installed: bin/ beside share/tarmelik/ in a prefix.
    void installIntoPrefix()
    {
        // bin/ can be written, so it is the layout and not a permission that must keep the program
        // from making its settings there.
        fs::create_directories(directory / "bin");
        fs::create_directories(directory / "share" / "tarmelik");
        platform::test::SetModuleFileNameForTest((directory / "bin" / "tarmelik").string());
    }
    // Ends in small .ini, while the file beside the program ends in .INI, so on a file system that
    // tells case apart the two never match by accident.
    std::string userFile() const { return (directory / "config" / "tarmelik" / "tarmelik.ini").string(); }
    std::string adminFile() const { return (directory / "xdg" / "tarmelik" / "tarmelik.ini").string(); }

    std::string settingsName() const
    {
        char name[4096];
        return settingsFileName(name, sizeof name) ? name : "";
    }
    std::string profileValue(const char* section, const char* key) const
    {
        // The default "-" tells a missing key from one with an empty value. Values longer than 63
        // characters are cut.
        char text[64];
        GetPrivateProfileString(section, key, "-", text, sizeof text, settingsName().c_str());
        return text;
    }

    // One whole session as the program runs it: the open dialog chooses
    // series (or is cancelled for an empty one), the options dialog then sets
    // digits when asked, and the menu's Exit ends it.
    void session(const std::string& series, const char* digits = nullptr)
    {
        // The steps are chained by posted messages: each is queued while a dialog is open and
        // handled after that dialog has closed. The handler refers to this call's arguments, so it
        // serves for this session alone.
        answer = [&](const Request& request) {
            Reply reply;
            if (request.kind == ModalKind::OpenFile) {
                // Taken here because the settings have been read by now and nothing in the session
                // has changed them yet.
                digitsAtOpen = significantDigits;
                recentAtOpen = recentMenuTexts();
                reply.cancel = series.empty();
                reply.path = series;
                PostMessage(request.owner, WM_COMMAND, digits != nullptr ? CMD_OPTIONS : CMD_EXIT, 0);
            }
            if (request.kind == ModalKind::DialogBox) {
                SetDlgItemText(request.dialog, 101, digits);
                platform::test::PressDialogButton(request.dialog, IDOK);
                PostMessage(request.owner, WM_COMMAND, CMD_EXIT, 0);
            }
            return reply;
        };
        EXPECT_EQ(programEntry(instance(), instance(), "", SW_SHOWNORMAL), 0);
    }

    // The File menu's recent series as the user reads them.
    std::vector<std::string> recentMenuTexts() const
    {
        std::vector<std::string> texts;
        HMENU menu = window() != nullptr ? GetMenu(window()) : nullptr;
        // Goes by command number, so the texts come in menu order; a number without an item has no
        // text and is left out.
        for (UINT id = CMD_RECENT_FIRST; id < CMD_RECENT_FIRST + RECENT_COUNT; ++id) {
            char text[512];
            if (GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND) > 0)
                texts.emplace_back(text);
        }
        return texts;
    }

    std::int16_t digitsAtOpen = 0;
    std::vector<std::string> recentAtOpen;
};

}  // namespace

// The first start of a new user of an installed copy, and the second.
TEST_F(SettingsLifeTest, OptionsOfTheFirstSessionAreThereInTheNextInAFileOfTheUsersOwn)
{
    alsoAsUnprivilegedUser([this] {
        installIntoPrefix();
        const std::string series = (directory / "proov.rvk").string();
        writeFile("proov.rvk", PROOV_SERIES);
        // The body runs for more than one user, so it sets its own starting value.
        significantDigits = DEFAULT_SIGNIFICANT_DIGITS;
        ASSERT_FALSE(fs::exists(userFile()));

        session(series, "5");
        ASSERT_TRUE(fs::exists(userFile()));
        // The file and its new folder are for the user alone. The owner is compared with the
        // effective user, who is nobody in the second run.
        const struct stat first = statusOf(userFile());
        EXPECT_EQ(first.st_mode & 07777, 0600u);
        EXPECT_EQ(first.st_uid, ::geteuid());
        EXPECT_EQ(modeOf(folderOfFile(userFile())), 0700u);
        EXPECT_TRUE(namesIn(directory / "bin").empty()) << "nothing beside the installed program";

        // The first session's 5 is still in memory; without this reset the check below would pass
        // with nothing read.
        significantDigits = DEFAULT_SIGNIFICANT_DIGITS;
        session("");
        EXPECT_EQ(digitsAtOpen, 5);
        EXPECT_EQ(recentAtOpen, std::vector<std::string>{"&1 " + series});
        EXPECT_EQ(modeOf(userFile()), 0600u);
        EXPECT_EQ(statusOf(userFile()).st_uid, ::geteuid());
    });
}

TEST_F(SettingsLifeTest, AReplacedFileKeepsItsModeAndOwner)
{
    alsoAsUnprivilegedUser([this] {
        // The last one comes to 0644. With a usual umask of 022 a newly made file could not get
        // 0660, it would end as 0640, so a replacement has to set the mode itself.
        for (mode_t mode : {0600, 0640, 0604, 0660, 0400 | 0200 | 0044}) {
            SCOPED_TRACE(mode);
            writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=4\n");
            ASSERT_EQ(::chmod(settingsFile().c_str(), mode), 0);
            // Taken before the write, since the old file is gone afterwards. A new file made while
            // the old one still exists must have another inode number, which is how a replacement
            // is told from writing in place.
            const struct stat before = statusOf(settingsFile());
            ASSERT_EQ(readSettings(), 1);
            significantDigits = 6;
            ASSERT_EQ(writeSettings(), 1);
            const struct stat after = statusOf(settingsFile());
            EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
            EXPECT_EQ(after.st_mode & 07777, mode);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_NE(readFile(settingsFile()).find("TyveNumbreid=6"), std::string::npos);
        }
    });
}

// Where the superuser runs it, a replacement of another user's file keeps that user as its owner.
TEST_F(SettingsLifeTest, TheSuperusersReplacementOfAUsersFileKeepsTheUserAsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can hand a file to another user";
    writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=4\n");
    ASSERT_EQ(::chown(settingsFile().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0640), 0);
    ASSERT_EQ(readSettings(), 1);
    significantDigits = 7;
    // A file made by the superuser starts out as the superuser's own, so the replacement has to be
    // handed over explicitly.
    ASSERT_EQ(writeSettings(), 1);
    const struct stat after = statusOf(settingsFile());
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(readFile(settingsFile()).find("TyveNumbreid=7"), std::string::npos);
}

// The writer's own file in another group than the writer's: the replacement
// keeps that group, so that the group's members may still share the file.
TEST_F(SettingsLifeTest, AReplacementByItsOwnerKeepsTheFilesGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file of its own any group";
    writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=4\n");
    ASSERT_EQ(::chown(settingsFile().c_str(), 0, 65534), 0);
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0660), 0);
    ASSERT_EQ(readSettings(), 1);
    significantDigits = 7;
    ASSERT_EQ(writeSettings(), 1);
    const struct stat after = statusOf(settingsFile());
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, 65534u) << "not the writer's own group";
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_NE(readFile(settingsFile()).find("TyveNumbreid=7"), std::string::npos);
}

// The superuser may write anywhere, the installed prefix too; it must not.
TEST_F(SettingsLifeTest, AnInstalledCopyWritesNothingBesideItselfWhoeverRunsIt)
{
    alsoAsUnprivilegedUser([this] {
        installIntoPrefix();
        ASSERT_TRUE(start());
        // Changed after the start and not by a dialog; finish() ends the session, which writes it.
        significantDigits = 8;
        finish();
        EXPECT_TRUE(namesIn(directory / "bin").empty());
        EXPECT_NE(readFile(userFile()).find("TyveNumbreid=8"), std::string::npos);
        // A file beside it that is there already stays the settings file.
        writeFile("bin/tarmelik.INI", "[RUVASK]\nTyveNumbreid=9\n");
        // The user's file says 8 and the one beside the program 9, so the number shows which of
        // them was read.
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(significantDigits, 9);
    });
}

TEST_F(SettingsLifeTest, TheAdministratorsDefaultsAreReadUnderTheUsersFileAndNeverWritten)
{
    alsoAsUnprivilegedUser([this] {
        installIntoPrefix();
        const std::string admin = "[RUVASK]\nTyveNumbreid=6\nKirjaSuurus=14\nKontrolltoo=1\n";
        fs::create_directories(folderOfFile(adminFile()));
        writeFile(adminFile(), admin);
        fs::create_directories(folderOfFile(userFile()));
        writeFile(userFile(), "[RUVASK]\nKirjaSuurus=9\n");
        // These bits stop nobody but not root; for root the comparison of the content below is
        // what proves that nothing was written.
        ASSERT_EQ(::chmod(adminFile().c_str(), 0444), 0);
        ASSERT_EQ(::chmod(folderOfFile(adminFile()).c_str(), 0555), 0);

        ASSERT_EQ(readSettings(), 1);
        // The user's file has no digits key, so the administrator's 6 shows through, while its
        // font size of 9 hides the 14.
        EXPECT_EQ(significantDigits, 6);
        EXPECT_EQ(fontSize, 9) << "the user's file overrides";
        EXPECT_EQ(profileValue("RUVASK", "Kontrolltoo"), "1")
            << "any key of the program's reads the defaults";
        tolerancePercent = 20;
        ASSERT_EQ(writeSettings(), 1);
        EXPECT_EQ(readFile(adminFile()), admin);
        // The digits are still 6, the same as the default beneath, so the key stays out and a
        // later change by the administrator can reach this user.
        EXPECT_EQ(readFile(userFile()).find("TyveNumbreid"), std::string::npos)
            << "a default the user did not change is not copied into the user's file";
        EXPECT_NE(readFile(userFile()).find("Tolerants=20"), std::string::npos);

        ASSERT_EQ(readSettings(), 1);
        // Now differs from the default of 6, and so the key must appear in the user's own file.
        significantDigits = 2;
        ASSERT_EQ(writeSettings(), 1);
        EXPECT_EQ(readFile(adminFile()), admin);
        EXPECT_NE(readFile(userFile()).find("TyveNumbreid=2"), std::string::npos);
        // Only someone who can write to a folder can remove files from it, so without this the
        // clean-up would fail for nobody.
        ASSERT_EQ(::chmod(folderOfFile(adminFile()).c_str(), 0755), 0);
    });
}

// A second copy that ended first, or the user with an editor: what they put
// in the file stays, and this session's own changes go over it.
TEST_F(SettingsLifeTest, WhatAnotherWriterPutInTheFileMeanwhileIsKept)
{
    struct Case {
        const char* name;
        const char* atStart;  // null: no file
        const char* meanwhile;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    // Three states meet at the end: the file as read at the start, the settings now and the file
    // on disk. In the first case the digits went from 4 to 6 here and are written, while the
    // tolerance is still the 10 read at the start, so the other writer's 30 stands. In the third
    // both changed the digits, and this session's 6 wins over the 8.
    const Case cases[] = {
        {"another copy changed a key and added a section",
         "[RUVASK]\nTyveNumbreid=4\nTolerants=10\n",
         "[RUVASK]\nTyveNumbreid=4\nTolerants=30\n[Oma]\nRida=1\n",
         {"TyveNumbreid=6", "Tolerants=30", "[Oma]\nRida=1\n"},
         {"Tolerants=10"}},
        {"the file was made by hand after the start",
         nullptr,
         "[Oma]\nRida=1\n",
         {"[Oma]\nRida=1\n", "TyveNumbreid=6", "Tolerants=10"},
         {}},
        {"another copy changed the same key",
         "[RUVASK]\nTyveNumbreid=4\n",
         "[RUVASK]\nTyveNumbreid=8\n",
         {"TyveNumbreid=6"},
         {"TyveNumbreid=8"}},
    };
    alsoAsUnprivilegedUser([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            fs::remove(settingsFile());
            if (c.atStart != nullptr)
                writeFile("tarmelik.INI", c.atStart);
            // Must come before the file is replaced, so that the session knows only the old
            // content.
            ASSERT_TRUE(start());
            // Replaced as another copy replaces it.
            writeFile("muu.tmp", c.meanwhile);
            ASSERT_EQ(::chmod((directory / "muu.tmp").c_str(), 0640), 0);
            // Puts a different file with its own mode under the name, rather than changing the one
            // that was read.
            fs::rename(directory / "muu.tmp", settingsFile());
            significantDigits = 6;
            finish();
            const std::string after = readFile(settingsFile());
            for (const std::string& part : c.expected)
                EXPECT_NE(after.find(part), std::string::npos) << part << " in\n" << after;
            for (const std::string& part : c.absent)
                EXPECT_EQ(after.find(part), std::string::npos) << part << " in\n" << after;
            EXPECT_EQ(modeOf(settingsFile()), 0640u) << "the mode of the file on disk, not of the one read";
        }
    });
}

TEST_F(SettingsLifeTest, ALeftTemporaryIsRemovedAndAFullDiskLeavesNoEmptyFile)
{
    alsoAsUnprivilegedUser([this] {
        // What a replacement cut short by a crash left; other hidden files stay.
        const std::set<std::string> left = {".tarmelik.INI.4242.0", ".tarmelik.INI.17.3"};
        for (const std::string& name : left)
            writeFile(name, "[RUVASK]\nTyveNumbreid=1\n");
        writeFile(".tarmelik.INI.varu", "x");
        significantDigits = 4;
        ASSERT_EQ(writeSettings(), 1);
        EXPECT_EQ(namesIn(directory), (std::set<std::string>{"tarmelik.INI", ".tarmelik.INI.varu"}));
        // Removed so that the next write has to create the file and has no older content to leave
        // in place.
        fs::remove(settingsFile());

        // Not a byte can be written: neither the file nor a temporary stays.
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the size limit raises this signal, which would end the process. It is ignored
        // before the limit is set and restored after the limit is lifted, so that the write merely
        // fails.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        // Only the soft limit goes down. The hard one stays, so that a user without privileges can
        // raise the soft one again.
        none.rlim_cur = 0;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
        // Kept and checked later, because a failed check while the limit holds might itself be
        // unable to write its message to a file.
        const int result = writeSettings();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(namesIn(directory), std::set<std::string>{".tarmelik.INI.varu"});
    });
}

TEST_F(SettingsLifeTest, TheWindowComesBackWhereItWasLeftWithinTheScreen)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(MoveWindow(window(), 30, 40, 500, 400, TRUE));
    finish();
    ASSERT_TRUE(start());
    RECT place{};
    ASSERT_TRUE(GetWindowPlace(window(), &place));
    // MoveWindow takes a width and a height, the rectangle holds edges: 30 + 500 gives 530 and 40
    // + 400 gives 440.
    EXPECT_EQ((std::vector<int>{place.left, place.top, place.right, place.bottom}),
              (std::vector<int>{30, 40, 530, 440}));
    finish();

    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(screenWidth, 200);
    struct Case {
        const char* name;
        const char* section;
        std::vector<int> expected;  // left, top, width, height; empty: where the system puts it
    };
    // The size is brought between 100 and the screen's own, and the place is then moved until the
    // window fits. A width of 30000 becomes the screen's, which leaves 0 as the only possible left
    // edge in place of 5000. With one of the four keys missing, the other three are not used
    // either.
    const Case cases[] = {
        {"off the screen and larger than it",
         "Vasak=5000\nYlemine=-300\nLaius=30000\nKorgus=30000\n",
         {0, 0, screenWidth, screenHeight}},
        {"too small to use", "Vasak=10\nYlemine=10\nLaius=3\nKorgus=0\n", {10, 10, 100, 100}},
        {"a key missing", "Vasak=10\nYlemine=10\nLaius=300\n", {}},
    };
    RECT systemPlace{};
    // The session above stored its place; without the file this start shows where the system puts
    // the window, for the case that expects just that.
    fs::remove(settingsFile());
    ASSERT_TRUE(start());
    ASSERT_TRUE(GetWindowPlace(window(), &systemPlace));
    finish();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew each time, because finish() has stored all four keys and the missing one
        // would otherwise be there.
        writeFile("tarmelik.INI", std::string("[AKEN]\n") + c.section);
        ASSERT_TRUE(start());
        ASSERT_TRUE(GetWindowPlace(window(), &place));
        const std::vector<int> shown{place.left, place.top, place.right - place.left,
                                     place.bottom - place.top};
        if (c.expected.empty())
            EXPECT_EQ(shown, (std::vector<int>{systemPlace.left, systemPlace.top,
                                               systemPlace.right - systemPlace.left,
                                               systemPlace.bottom - systemPlace.top}));
        else
            EXPECT_EQ(shown, c.expected);
        finish();
    }
    // Over the right edge: moved in, the size kept.
    writeFile("tarmelik.INI",
              "[AKEN]\nVasak=" + std::to_string(screenWidth - 50) + "\nYlemine=20\nLaius=300\nKorgus=200\n");
    ASSERT_TRUE(start());
    ASSERT_TRUE(GetWindowPlace(window(), &place));
    // The window would reach from 50 before the right edge to 250 beyond it. Its left edge goes
    // back to the screen's width less 300; top and height are untouched, so the bottom is 20 +
    // 200.
    EXPECT_EQ((std::vector<int>{place.left, place.top, place.right, place.bottom}),
              (std::vector<int>{screenWidth - 300, 20, screenWidth, 220}));
}

TEST_F(SettingsLifeTest, TheFileMenuOffersTheLastFourSeriesNewestFirst)
{
    // One more than the menu holds, so the oldest has to drop out.
    std::vector<std::string> series;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        series.push_back((directory / (std::string(name) + ".rvk")).string());
        writeFile(std::string(name) + ".rvk", PROOV_SERIES);
    }
    // One with a line break in its name loads, but is not kept.
    const std::string broken = (directory / "rida\nkaks.rvk").string();
    writeFile("rida\nkaks.rvk", PROOV_SERIES);
    std::size_t next = 0;
    std::vector<std::string> chosen = series;
    chosen.push_back(broken);
    // Every choice posts the command that opens the dialog again. Six paths are given this way,
    // and the seventh dialog is cancelled and ends the program.
    answer = [&](const Request& request) {
        Reply reply;
        if (request.kind == ModalKind::OpenFile) {
            reply.cancel = next >= chosen.size();
            if (!reply.cancel)
                reply.path = chosen[next++];
            PostMessage(request.owner, WM_COMMAND, reply.cancel ? CMD_EXIT : CMD_OPEN_SERIES, 0);
        }
        return reply;
    };
    EXPECT_EQ(programEntry(instance(), instance(), "", SW_SHOWNORMAL), 0);
    // The first series has been pushed out by the fifth. The path with the line break was opened
    // last and yet is absent: each entry takes one line of the settings file, which such a name
    // would split.
    EXPECT_EQ(recentSeries(), (std::vector<std::string>{series[4], series[3], series[2], series[1]}));

    // Replaces the handler that still counts through the paths. It also answers the message box
    // that comes up further down.
    answer = [](const Request&) {
        Reply cancelled;
        cancelled.cancel = true;
        return cancelled;
    };
    ASSERT_TRUE(start());
    EXPECT_EQ(recentMenuTexts(), (std::vector<std::string>{"&1 " + series[4], "&2 " + series[3],
                                                           "&3 " + series[2], "&4 " + series[1]}));
    // The third goes first and loads.
    PostMessage(window(), WM_COMMAND, CMD_RECENT_FIRST + 2, 0);
    platform::test::ProcessPendingMessages();
    ASSERT_NE(mainWindow->seriesPath(), nullptr);
    EXPECT_EQ(std::string(mainWindow->seriesPath()), series[2]);
    // The chosen entry moves from third place to first and the two ahead of it shift down by one;
    // it is not listed twice.
    EXPECT_EQ(recentMenuTexts(), (std::vector<std::string>{"&1 " + series[2], "&2 " + series[4],
                                                           "&3 " + series[3], "&4 " + series[1]}));
    EXPECT_NE(readFile(settingsFile()).find("Sari1=" + series[2] + "\n"), std::string::npos)
        << "on disk at once, for a second copy and against a kill";
    // One that is gone: a word, and out of the list; the loaded series stays.
    fs::remove(series[3]);
    // Forgets the open dialog of the start, so that the single request counted below is the
    // message. Offset 2 now means series[3], the entry whose file has just been removed.
    requests.clear();
    PostMessage(window(), WM_COMMAND, CMD_RECENT_FIRST + 2, 0);
    platform::test::ProcessPendingMessages();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ModalKind::MessageBox);
    EXPECT_NE(requests[0].text.find(series[3]), std::string::npos) << requests[0].text;
    EXPECT_EQ(std::string(mainWindow->seriesPath()), series[2]);
    EXPECT_EQ(recentMenuTexts(),
              (std::vector<std::string>{"&1 " + series[2], "&2 " + series[4], "&3 " + series[1]}));
    // 0xFFFF is the answer for an item that does not exist: the fourth one is taken out of the
    // menu, not left blank or grey.
    EXPECT_EQ(GetMenuState(GetMenu(window()), CMD_RECENT_FIRST + 3, MF_BYCOMMAND), 0xFFFFu);
    finish();
    EXPECT_EQ(recentSeries(), (std::vector<std::string>{series[2], series[4], series[1]}));
}

// A path longer than a menu can show is cut in its middle, letters whole:
// its start and its file name stay; a short one is shown as it is.
TEST_F(SettingsLifeTest, ALongRecentPathIsCutInItsMiddleInTheMenu)
{
    const std::string ellipsis = "\u2026";
    std::string utf8 = "/kool";
    while (utf8.size() < 3800)
        utf8 += "/õppeaasta";
    utf8 += "/töö.rvk";
    const std::string windows1252 =
        "/kool/" + std::string(200, '\xF5') + "/t\xF6\xF6.rvk";  // õ…, töö in cp1252
    writeFile("tarmelik.INI",
              "[VIIMASED]\nSari1=" + utf8 + "\nSari2=/kool/lühike.rvk\nSari3=" + windows1252 + "\n");
    answer = [](const Request&) {
        Reply cancelled;
        cancelled.cancel = true;
        return cancelled;
    };
    ASSERT_TRUE(start());
    const std::vector<std::string> texts = recentMenuTexts();
    ASSERT_EQ(texts.size(), 3u);
    // 39 letters, the ellipsis and the last 80 letters.
    std::string tail = "ta";
    for (int i = 0; i < 7; ++i)
        tail += "/õppeaasta";
    EXPECT_EQ(texts[0], "&1 /kool/õppeaasta/õppeaasta/õppeaasta/õpp" + ellipsis + tail + "/töö.rvk");
    EXPECT_EQ(texts[1], "&2 /kool/lühike.rvk");
    EXPECT_EQ(texts[2],
              "&3 " + windows1252.substr(0, 39) + "\x85" + windows1252.substr(windows1252.size() - 80));
    finish();
}

// Copies of the program opening a series each at the same moment: every
// copy's series is in the list afterwards, before the older entries, however
// their writes fall. Each copy read the list before any of them wrote, as a
// copy does at its start.
TEST_F(SettingsLifeTest, FourCopiesAddingToTheRecentListAtOnceKeepAllFour)
{
    const std::string old =
        "[VIIMASED]\nSari1=/vana/a.rvk\nSari2=/vana/b.rvk\nSari3=/vana/c.rvk\nSari4=/vana/d.rvk\n";
    std::vector<std::string> series;
    for (int i = 0; i < 4; ++i)
        series.push_back((directory / ("koopia" + std::to_string(i) + ".rvk")).string());
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        writeFile("tarmelik.INI", old);
        int barrier[2];
        int ready[2];
        ASSERT_EQ(::pipe(barrier), 0);
        ASSERT_EQ(::pipe(ready), 0);
        std::vector<pid_t> copies;
        for (const std::string& path : series) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(barrier[1]);
                ::close(ready[0]);
                const bool sawOld = recentSeries().size() == 4;
                (void)::write(ready[1], "r", 1);
                char go = 0;
                (void)::read(barrier[0], &go, 1);  // all at once: the end closes for all
                rememberRecentSeries(path.c_str());
                ::_exit(sawOld ? 0 : 1);
            }
            copies.push_back(child);
        }
        // Every copy has read the list before any of them writes.
        ::close(ready[1]);
        for (std::size_t read = 0; read < copies.size();) {
            char seen = 0;
            const ssize_t got = ::read(ready[0], &seen, 1);
            if (got <= 0)
                break;  // a copy that ended early fails its own check below
            ++read;
        }
        ::close(ready[0]);
        ::close(barrier[0]);
        ::close(barrier[1]);
        for (pid_t child : copies) {
            int status = -1;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::vector<std::string> list = recentSeries();
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()),
                  std::set<std::string>(series.begin(), series.end()))
            << readFile(settingsFile());
    }
}

// Under the settings file's name something the program cannot use as one:
// the defaults, nothing shown, and what is there stays what it was.
TEST_F(SettingsLifeTest, SomethingElseUnderTheSettingsNameLeavesTheDefaultsAndStays)
{
    // The length is given because the text holds zero bytes, where a plain C string would end. The
    // literal is split after \x7f because the E would otherwise be read as one more hexadecimal
    // digit.
    std::string binary("\x7f"
                       "ELF\0\x01\xff\xfe[RUVASK\0TyveNumbreid=\x02\n\r\n=\xe4",
                       30);
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(settingsFile()); },
         [&] {
             EXPECT_TRUE(fs::is_directory(settingsFile()));
             EXPECT_TRUE(fs::is_empty(settingsFile()));
         }},
        {"binary bytes", [&] { writeFile("tarmelik.INI", binary); },
         [&] {
             // Only the beginning is compared, as the session's end may add the program's own
             // section after it.
             EXPECT_EQ(readFile(settingsFile()).substr(0, binary.size()), binary) << "kept as they were";
         }},
        {"a link to nothing", [&] { fs::create_symlink(directory / "puudub" / "x.INI", settingsFile()); },
         [&] { EXPECT_TRUE(fs::is_symlink(settingsFile())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away whatever the case before left, be it a folder, a file or a link; a link is
        // removed without following it.
        fs::remove_all(settingsFile());
        c.make();
        const std::set<std::string> before = namesIn(directory);
        // A valid number other than the default, so both a value read from the file and a reset to
        // the default would show.
        significantDigits = 9;
        requests.clear();
        ASSERT_TRUE(start());
        EXPECT_EQ(significantDigits, 9) << "nothing read";
        EXPECT_EQ(requests.size(), 1u) << "only the open dialog";
        finish();
        // The end of the session tried to save. Neither a temporary nor the folder the link points
        // into may have appeared.
        EXPECT_EQ(namesIn(directory), before);
        c.check();
    }
}
