// A series named on the command line, and the title that names the series.
#include "ProgramFixture.h"

#include "app/WindowTitle.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"

#include <sys/stat.h>

using platform::test::ModalKind;

namespace {

// With one data row, 10, this series has a single variant: s takes the first data column and v is
// s/2, that is 5. The name Kiirus under [Ruvask] is what the title tests look for.
const char* const SPEED_SERIES = "[Ruvask]\nRuvaskNimi = Kiirus\n[Kysimused]\ns = 0, s =, s, m, 0, 0, #1\nv "
                                 "= 1, Kiirus?, v, m/s, 0, 3, s/2\n"
                                 "[Andmed]\n10\n";

class StartupSeriesTest : public ProgramTest {
protected:
    // Reads the caption back from the live window, so the tests see what was really set there and
    // not only what windowTitle returns. The zeroed buffer gives an empty string if nothing is
    // written into it.
    std::string title() const
    {
        char text[256] = {};
        GetWindowText(window(), text, sizeof text);
        return text;
    }

    // The first open dialog waits for the message loop, so the pending messages are run here
    // before a test looks at the requests. True means only that the program started; a file that
    // fails to load still gives true.
    bool startWith(const std::string& file)
    {
        if (!startProgram(instance(), instance(), SW_SHOWNORMAL, file.c_str()))
            return false;
        platform::test::ProcessPendingMessages();
        return true;
    }
};

}  // namespace

TEST_F(StartupSeriesTest, AFileOnTheCommandLineLoadsWithoutTheOpenDialog)
{
    struct Case {
        const char* name;
        const char* content;
        const char* title;
    };
    // The second series has no [Ruvask] section and so no name, which makes the title fall back to
    // the file's name without its folder.
    const Case cases[] = {
        {"nimega.rvk", SPEED_SERIES, "Kiirus – Tarmelik"},
        {"nimeta.rvk", "[Kysimused]\nv = 1, Kiirus?, v, m/s, 0, 3, #1\n[Andmed]\n3\n",
         "nimeta.rvk – Tarmelik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The requests pile up over the cases, so an old one would make the check for no dialog
        // fail.
        requests.clear();
        writeFile(c.name, c.content);
        ASSERT_TRUE(startWith((directory / c.name).string()));
        EXPECT_TRUE(requests.empty()) << "no dialog and no message";
        ASSERT_NE(mainWindow->firstChild(), nullptr);
        EXPECT_STREQ(mainWindow->seriesPath(), (directory / c.name).c_str());
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(menuState(CMD_ANSWERS_TABLE) & MF_GRAYED, 0u);
        finish();
    }
}

TEST_F(StartupSeriesTest, AFileThatCannotBeLoadedIsToldAndThenTheOpenDialogComes)
{
    // Of the four names tried, puudub.rvk is left uncreated on purpose. A plain open of a FIFO for
    // reading waits until a writer comes, so toru.rvk would hang the test if the program opened it
    // that way.
    writeFile("vigane.rvk", "[Kysimused]\nilma vordusmargita\n");
    std::filesystem::create_directory(directory / "kaust.rvk");
    ASSERT_EQ(::mkfifo((directory / "toru.rvk").c_str(), 0600), 0);
    struct Case {
        const char* name;
        bool loaderMessage;  // the loader's own message rather than the unreadable file's
    };
    const Case cases[] = {
        {"puudub.rvk", false}, {"kaust.rvk", false}, {"toru.rvk", false}, {"vigane.rvk", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        const std::string path = (directory / c.name).string();
        ASSERT_TRUE(startWith(path));
        // The order counts: first the message about the file, then the open dialog, both within
        // the one start.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].kind, ModalKind::MessageBox);
        if (!c.loaderMessage) {
            EXPECT_TRUE(isMessageBox(requests[0], "Faili ei saa lugeda:\n\n" + path, "Avame ruvask",
                                     MB_ICONEXCLAMATION | MB_OK, window()));
        } else {
            // Only the offending line is looked for, which leaves the loader free in the rest of
            // its wording.
            EXPECT_NE(requests[0].text.find("ilma vordusmargita"), std::string::npos) << requests[0].text;
        }
        EXPECT_EQ(requests[1].kind, ModalKind::OpenFile);
        EXPECT_EQ(mainWindow->firstChild(), nullptr);
        EXPECT_EQ(title(), "Tarmelik");
        finish();
    }
}

TEST_F(StartupSeriesTest, TheTitleFollowsEveryLoadAndFallsBackWhenOneFails)
{
    writeFile("hea.rvk", SPEED_SERIES);
    writeFile("vigane.rvk", "[Kysimused]\nilma vordusmargita\n");
    std::vector<std::string> chosen = {(directory / "hea.rvk").string(), (directory / "vigane.rvk").string()};
    std::vector<std::string> titles;
    // Each open dialog notes the title left by the load before it, then picks the next file. Other
    // requests, such as the message about vigane.rvk, get the default reply and leave no title.
    answer = [&](const Request& request) {
        Reply reply;
        if (request.kind != ModalKind::OpenFile)
            return reply;
        titles.push_back(title());
        if (chosen.empty()) {
            reply.cancel = true;
            // With no file left the dialog is cancelled, and the posted close ends the loop so
            // that programEntry can return.
            PostMessage(request.owner, WM_CLOSE, 0, 0);
            return reply;
        }
        reply.path = chosen.front();
        chosen.erase(chosen.begin());
        // Posted rather than sent, so the command waits in the queue until this dialog has
        // returned. Sent, it would open the next dialog inside this one, before the chosen file
        // was loaded.
        PostMessage(request.owner, WM_COMMAND, CMD_OPEN_SERIES, 0);
        return reply;
    };
    EXPECT_EQ(programEntry(instance(), instance(), "", SW_SHOWNORMAL), 0);
    // Each title as the next open dialog found it.
    EXPECT_EQ(titles, (std::vector<std::string>{"Tarmelik", "Kiirus – Tarmelik", "Tarmelik"}));
}

TEST(WindowTitleTest, NameWithoutMarkupElseTheFileNameElseTheProgram)
{
    struct Case {
        const char* name;
        const char* path;
        std::string title;
    };
    // A name wins over the path, but one that is blank or only markup counts as none. Markup codes
    // go and their letters stay: \iv\n gives v, and \sD\s\it\n gives Dt. A path that ends in a
    // slash has no file name, so only the program's name is left.
    const Case cases[] = {
        {"Mehaanika: kiirenev auto", "/k/m.rvk", "Mehaanika: kiirenev auto – Tarmelik"},
        {"Kiirus \\iv\\n ja \\sD\\s\\it\\n", nullptr, "Kiirus v ja Dt – Tarmelik"},
        {"  ", "/kool/füüsika/seeria.rvk", "seeria.rvk – Tarmelik"},
        {nullptr, "seeria.rvk", "seeria.rvk – Tarmelik"},
        {"\\i\\n", "/a/b.rvk", "b.rvk – Tarmelik"},  // markup alone is no name
        {nullptr, nullptr, "Tarmelik"},
        {nullptr, "/kaust/", "Tarmelik"},
        // A Windows-1252 name gets its dash in the same encoding, so the title reads as one text.
        {"J\xF5ud", nullptr, "J\xF5ud \x96 Tarmelik"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowTitle(c.name, c.path), c.title) << (c.name ? c.name : "(none)");
}
