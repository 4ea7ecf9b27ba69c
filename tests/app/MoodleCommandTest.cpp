// "Ekspordi Moodle'i…" in the program: the checker's file, through a save
// dialog, in practice and in graded work alike, with no answer shown.
#include "questions/QuestionViewFixture.h"
#include "support/TempFolder.h"
#include "support/WholeFile.h"
#include "tools/CheckerRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace moodle_command_test {

namespace fs = std::filesystem;
namespace test = platform::test;
using questions_test::examplePath;
using questions_test::SeriesTest;
using questions_test::textOf;

// Runs the export command through its dialogs and compares the saved file with what the
// command-line checker writes for the same series. A test sets paths through open and exportTo;
// the answer installed in SetUp hands them to the dialogs and collects the save requests and
// message boxes.
class MoodleCommandTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        // The paths are read when a dialog comes up, not when this is installed, so open and
        // exportTo only have to set them before sending their command. An empty path stands for a
        // cancelled dialog.
        answer = [this](const Request& request) {
            Reply r;
            if (request.kind == test::ModalKind::OpenFile) {
                r.cancel = openPath.empty();
                r.path = openPath;
            } else if (request.kind == test::ModalKind::SaveFile) {
                saveRequests.push_back(request);
                r.cancel = savePath.empty();
                r.path = savePath;
            } else if (request.kind == test::ModalKind::MessageBox) {
                messages.push_back(request);
            }
            return r;
        };
        checkerDir = scratch.path();
        // copy_file without options fails if the target exists; scratch belongs to the single
        // test, so the name is free each time.
        fs::copy_file(TARMELIK_CHECK, checkerDir / "tarmelik-check");
    }

    // openPath is emptied again afterwards, so an open dialog that comes up later in the test is
    // cancelled instead of loading the same series once more.
    void open(const std::string& path)
    {
        openPath = path;
        SendMessage(handle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
        test::ProcessPendingMessages();
        openPath.clear();
    }

    // Both lists are emptied before the command, so the counts a test checks belong to this one
    // export. Messages from opening the series are dropped as well.
    void exportTo(const std::string& path)
    {
        savePath = path;
        messages.clear();
        saveRequests.clear();
        SendMessage(handle(), WM_COMMAND, CMD_EXPORT_MOODLE, 0);
        test::ProcessPendingMessages();
    }

    // What the checker writes for the series at path.
    std::string checkersFile(const std::string& path)
    {
        // Every call uses the same out.xml, so its text is read back at once and not kept as a
        // path.
        const tools_test::CheckRun run = tools_test::runChecker(
            checkerDir, "./tarmelik-check --moodle out.xml " + tools_test::quoted(path));
        EXPECT_EQ(run.status, 0) << run.err;
        return readWholeFile(checkerDir / "out.xml");
    }

    TempFolder scratch{"moodle-menu"};
    fs::path checkerDir;
    std::string openPath;
    std::string savePath;
    std::vector<Request> saveRequests;
};

TEST_F(MoodleCommandTest, WritesTheCheckersFileForEveryExample)
{
    EXPECT_EQ(menuState(CMD_EXPORT_MOODLE) & MF_GRAYED, MF_GRAYED);
    for (const char* name : {"mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"}) {
        SCOPED_TRACE(name);
        // The example is copied into the test's directory, which makes that the folder the save
        // dialog is expected to propose.
        const std::string series = writeSeries(name, readWholeFile(examplePath(name)));
        open(series);
        EXPECT_EQ(menuState(CMD_EXPORT_MOODLE) & MF_GRAYED, 0u);
        // The chosen name differs from the proposed one, for example moodle.xml against
        // mehaanika.xml, so the file must follow the dialog's answer. From the second example on
        // moodle.xml already exists, and the comparison then also shows that its old text is
        // replaced.
        const std::string out = (directory / "moodle.xml").string();
        exportTo(out);
        ASSERT_EQ(saveRequests.size(), 1u);
        // Proposed beside the series, under its name.
        EXPECT_EQ(saveRequests[0].initialDir, directory.string());
        EXPECT_EQ(saveRequests[0].fileName, fs::path(name).replace_extension(".xml").string());
        EXPECT_EQ(readFile(out), checkersFile(series));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].text.find("Moodle'i fail on salvestatud:\n\n" + out), std::string::npos);
        EXPECT_NE(messages[0].text.find("ei kandu edasi"), std::string::npos);
    }
}

// The key goes into the file only: the fields of graded work stay empty.
TEST_F(MoodleCommandTest, GradedWorkShowsNoAnswer)
{
    // With m = 2 the answer is 2 * 9.81 = 19.62. The search for "19.6" in the boxes below finds it
    // rounded to three digits or written in full.
    const std::string series = writeSeries(
        "kontroll.rvk", "[Ruvask]\nRuvaskNimi=Kontroll\nKontrolltoo = 1\n[Kysimused]\n"
                        "m=0,\"\\im\\n =\",m,kg,0,0,#1\nF=1,Jõud,F,N,0,3,m*9.81\n[Andmed]\n2\n3\n");
    open(series);
    ASSERT_EQ(questionItems().size(), 1u);
    const std::string out = (directory / "kontroll.xml").string();
    exportTo(out);
    EXPECT_EQ(readFile(out), checkersFile(series));
    EXPECT_EQ(textOf(questionItems()[0]->valueEdit()), "");
    for (const Request& m : messages)
        EXPECT_EQ(m.text.find("19.6"), std::string::npos) << m.text;
}

TEST_F(MoodleCommandTest, WritesNothingWhenItCannot)
{
    // The only line has number 0, a given quantity, so there is nothing to ask. The refusal has to
    // come before the save dialog, hence no save request.
    const std::string given = writeSeries("antud.rvk", "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n[Andmed]\n2\n");
    open(given);
    exportTo((directory / "antud.xml").string());
    EXPECT_TRUE(saveRequests.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Seerias pole ühtki nummerdatud küsimust", 0), 0u);
    EXPECT_FALSE(fs::exists(directory / "antud.xml"));

    open(writeSeries("sari.rvk", "[Kysimused]\nF=1,Jõud,F,N,0,3,#1*2\n[Andmed]\n2\n"));
    // Cancelling is no error: the dialog came up once, but neither a box nor a file follows.
    exportTo("");  // cancelled
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(directory / "sari.xml"));

    // The series is still open from the cancelled export. The folder in this path does not exist,
    // and the export must report that without creating it.
    const std::string missing = (directory / "puudub" / "sari.xml").string();
    exportTo(missing);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Moodle'i faili ei saa salvestada:\n\n" + missing, 0), 0u);
    EXPECT_FALSE(fs::exists(directory / "puudub"));
}

}  // namespace moodle_command_test
