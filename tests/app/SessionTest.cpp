// What one window's run keeps ends with the window, so the next run, or the
// settings written without a window, starts clean.
#include "ProgramFixture.h"

#include "app/SettingsFile.h"
#include "data/MessageCapture.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "platform/Window.h"

namespace {

using SessionTest = ProgramTest;

}  // namespace

TEST_F(SessionTest, TheClosedWindowsPlaceIsNotWrittenByALaterSession)
{
    ASSERT_TRUE(start());
    finish();
    // Checked first because the rest proves something only if the closed window really left a
    // place that a later write could repeat.
    ASSERT_NE(readFile(settingsFile()).find("[AKEN]"), std::string::npos) << "the close wrote the place";

    // With the file gone, an [AKEN] section could come back only from memory, and the comparison
    // of the whole file below would show it.
    std::filesystem::remove(settingsFile());
    significantDigits = 5;
    ASSERT_EQ(writeSettings(), 1);
    EXPECT_EQ(readFile(settingsFile()),
              "[RUVASK]\nTyveNumbreid=5\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n");
}

TEST_F(SessionTest, AWindowThatReadNoSettingsWritesNone)
{
    ASSERT_TRUE(createMainWindow(SW_SHOWNORMAL));
    platform::test::ProcessPendingMessages();
    finish();
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(SessionTest, TheEnginesMessagesGoBackWhereTheyWentBeforeTheWindow)
{
    // Set up before the window, so this is the receiver that closing must bring back: the message
    // shown after finish() has to land here.
    MessageCapture capture;
    ASSERT_TRUE(createMainWindow(SW_SHOWNORMAL));
    platform::test::ProcessPendingMessages();
    finish();
    showMessage("Andmed vigased", "Viga");
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].text, "Andmed vigased");
}
