// FIFOs where the program expects its information and settings files: the
// program neither waits for them nor writes into them, and ends as usual.
#include "ProgramFixture.h"

#include "app/SettingsFile.h"
#include "data/Settings.h"
#include "platform/Window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::test::ModalKind;

TEST_F(ProgramTest, FifosAsInformationAndSettingsFileNeitherBlockNorChange)
{
    const std::string information = (directory / INFORMATION_FILE).string();
    ASSERT_EQ(::mkfifo(information.c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0666), 0);
    // Readers at the other ends: an open for writing would succeed and the
    // settings would vanish into the FIFO.
    const int settingsReader = ::open(settingsFile().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(settingsReader, 0);
    significantDigits = 9;  // must reach nowhere
    ::alarm(30);            // a wait would hang the whole run
    answer = [](const Request& request) {
        Reply reply;
        reply.cancel = true;
        if (request.kind == ModalKind::OpenFile)
            PostMessage(request.owner, WM_COMMAND, CMD_EXIT, 0);
        return reply;
    };
    EXPECT_EQ(programEntry(instance(), instance(), "", SW_SHOWNORMAL), 0);
    ::alarm(0);
    ASSERT_EQ(requests.size(), 1u) << "no information box";
    EXPECT_EQ(requests[0].kind, ModalKind::OpenFile);
    char byte;
    EXPECT_LE(::read(settingsReader, &byte, 1), 0) << "nothing was written into the FIFO";
    ::close(settingsReader);
    EXPECT_TRUE(std::filesystem::is_fifo(information));
    EXPECT_TRUE(std::filesystem::is_fifo(settingsFile()));
}

TEST_F(ProgramTest, AFifoAsSettingsFileLeavesTheDefaults)
{
    ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0666), 0);
    ::alarm(30);
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(writeSettings(), 1);
    ::alarm(0);
    EXPECT_EQ(significantDigits, DEFAULT_SIGNIFICANT_DIGITS);
    EXPECT_EQ(fontSize, DEFAULT_FONT_SIZE);
    EXPECT_TRUE(std::filesystem::is_fifo(settingsFile()));
}
