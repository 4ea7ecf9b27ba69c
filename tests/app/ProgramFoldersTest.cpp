// Which file the program looks for where: the information file in the current
// directory, the settings file and the open dialog's start in the program's.
#include "ProgramFixture.h"

#include "data/Settings.h"
#include "platform/Dialogs.h"

using platform::test::ModalKind;

TEST_F(ProgramTest, TheInformationFileIsTheCurrentDirectorysOnly)
{
    writeFile("ruvaskpr.inf", "Programmi kaustas\n");
    ASSERT_TRUE(start());
    ASSERT_EQ(requests.size(), 1u) << "the program's directory holds no information file for it";
    EXPECT_EQ(requests[0].kind, ModalKind::OpenFile);
    finish();

    requests.clear();
    writeFile((currentDirectory / "ruvaskpr.inf").string(), "Jooksvas kaustas\n");
    ASSERT_TRUE(start());
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(isMessageBox(requests[0], "Jooksvas kaustas", "Programmi katsetajale",
                             MB_ICONINFORMATION | MB_OK, window()));
    EXPECT_EQ(requests[1].kind, ModalKind::OpenFile);
}

TEST_F(ProgramTest, TheSettingsFileIsTheProgramsDirectorysOnly)
{
    const std::string stray = "[RUVASK]\nTyveNumbreid=7\nTolerants=2\n";
    writeFile((currentDirectory / "tarmelik.INI").string(), stray);
    std::int16_t digitsAtOpen = 0;
    answer = [&](const Request& request) {
        digitsAtOpen = significantDigits;
        Reply reply;
        reply.cancel = request.kind == ModalKind::OpenFile;
        return reply;
    };
    ASSERT_TRUE(start());
    EXPECT_EQ(digitsAtOpen, DEFAULT_SIGNIFICANT_DIGITS)
        << "a settings file in the current directory is not read";
    significantDigits = 5;
    finish();
    EXPECT_EQ(readFile((currentDirectory / "tarmelik.INI").string()), stray) << "nor written";
    EXPECT_EQ(settingsBeforeWindowPlace(),
              "[RUVASK]\nTyveNumbreid=5\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n\n");

    // The one beside the program is read at the next start.
    ASSERT_TRUE(start());
    EXPECT_EQ(digitsAtOpen, 5);
}
