// Where the open dialog starts: the folder of the series opened last, kept
// in the settings file, else where series are to be found.
#include "ProgramFixture.h"

#include "app/SeriesFolder.h"
#include "platform/Window.h"

#include <fstream>

using platform::test::ModalKind;

namespace {

const char* const FOLDER_SERIES =
    "[Ruvask]\nRuvaskNimi = Proov\n[Kysimused]\nv = 1, v?, v, m/s, 0, 3, #1\n[Andmed]\n3\n";

class SeriesFolderTest : public ProgramTest {
protected:
    // Runs the program: the first open dialog chooses file, the second is
    // cancelled (the first, for an empty file); the folders the dialogs started in.
    std::vector<std::string> dialogFolders(const std::string& file)
    {
        std::vector<std::string> folders;
        answer = [&](const Request& request) {
            Reply reply;
            if (request.kind != ModalKind::OpenFile)
                return reply;
            folders.push_back(request.initialDir);
            reply.cancel = folders.size() > 1 || file.empty();
            reply.path = file;
            PostMessage(request.owner, WM_COMMAND, reply.cancel ? CMD_EXIT : CMD_OPEN_SERIES, 0);
            return reply;
        };
        programEntry(instance(), instance(), "", SW_SHOWNORMAL);
        return folders;
    }
};

}  // namespace

TEST_F(SeriesFolderTest, TheFolderOfTheSeriesOpenedIsOfferedNextTimeAndKeptInTheSettingsFile)
{
    const std::filesystem::path elsewhere = directory / "tunnid" / "9. klass";
    std::filesystem::create_directories(elsewhere);
    std::ofstream(elsewhere / "proov.rvk") << FOLDER_SERIES;
    writeFile("tarmelik.INI", "; märkus\n[RUVASK]\nTolerants=7\n");

    EXPECT_EQ(dialogFolders((elsewhere / "proov.rvk").string()),
              (std::vector<std::string>{directory.string(), elsewhere.string()}));
    EXPECT_EQ(settingsBeforeWindowPlace(),
              "; märkus\n[RUVASK]\nTolerants=7\nTyveNumbreid=3\nKirjaSuurus=12\nJoonteTihedus=5\n"
              "\n[AVAMINE]\nKaust=" +
                  elsewhere.string() +
                  "\n"
                  "\n[VIIMASED]\nSari1=" +
                  (elsewhere / "proov.rvk").string() + "\n\n");
    // The next start begins there too.
    EXPECT_EQ(dialogFolders(""), (std::vector<std::string>{elsewhere.string()}));
}

TEST_F(SeriesFolderTest, ARelativeCommandLineFileIsRememberedByItsFullFolder)
{
    // Relative to the current folder, which is not the program's.
    std::filesystem::create_directory(currentDirectory / "alam");
    std::ofstream(currentDirectory / "alam" / "proov.rvk") << FOLDER_SERIES;
    ASSERT_TRUE(startProgram(instance(), instance(), SW_SHOWNORMAL, "alam/proov.rvk"));
    platform::test::ProcessPendingMessages();
    ASSERT_NE(mainWindow->firstChild(), nullptr);
    finish();
    EXPECT_EQ(seriesDialogFolder(), (currentDirectory / "alam").string());
}

TEST_F(SeriesFolderTest, WithoutARememberedFolderTheDialogStartsWhereSeriesAre)
{
    // The program installed as P/bin/tarmelik, its examples in P/share/tarmelik/examples.
    const std::filesystem::path bin = directory / "bin";
    const std::filesystem::path examples = directory / INSTALLED_EXAMPLES;
    std::filesystem::create_directories(bin);
    platform::test::SetModuleFileNameForTest((bin / "tarmelik").string());
    struct Step {
        const char* name;
        std::function<void()> change;
        std::filesystem::path folder;
    };
    const Step steps[] = {
        {"nothing anywhere", [] {}, bin},
        {"installed examples", [&] { std::filesystem::create_directories(examples); }, examples},
        {"a series beside the program", [&] { std::ofstream(bin / "oma.RVK") << FOLDER_SERIES; }, bin},
        {"a remembered folder that is gone",
         [&] {
             std::ofstream(bin / "tarmelik.INI")
                 << "[AVAMINE]\nKaust=" << (directory / "kadunud").string() << "\n";
         },
         bin},
        {"a remembered folder", [&] { std::filesystem::create_directory(directory / "kadunud"); },
         directory / "kadunud"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(seriesDialogFolder(), step.folder.string());
    }
}

TEST_F(SeriesFolderTest, AFolderThatCannotBeKeptIsLeftOutQuietly)
{
    // A folder name with a line break would smuggle a line into the settings file.
    const std::filesystem::path odd = directory / "kaks\nrida";
    std::filesystem::create_directory(odd);
    std::ofstream(odd / "proov.rvk") << FOLDER_SERIES;
    rememberSeriesFolder((odd / "proov.rvk").c_str());
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(seriesDialogFolder(), directory.string());
    EXPECT_TRUE(requests.empty());
}
