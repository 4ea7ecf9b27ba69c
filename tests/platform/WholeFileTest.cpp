// Writing a whole file at once, as the student's record is written.
#include "support/WholeFile.h"
#include "platform/Kernel.h"
#include "platform/StartupLimits.h"
#include "platform/Unprivileged.h"
#include "support/TempFolder.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Drives WriteWholeFile against real files in a scratch folder and checks what each call leaves on
// disk. A result of 0 means written; any other is an errno value, which FileErrorText turns into
// the Estonian reason. Refused writes must leave the target as it was, and counting the folder's
// entries shows whether a second file stayed behind. Cases that need other rights or a resource
// limit run their body through a helper or in a forked child.
class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override {}

    TempFolder scratch_{"whole"};
    // Members initialise in declaration order, so scratch_ must stay above this.
    fs::path folder = scratch_.path();
};

TEST_F(WholeFileTest, ANewFileAndAReplacedOneHoldAllOfItAndNothingIsLeftBeside)
{
    const fs::path file = folder / "mari.csv";
    EXPECT_EQ(WriteWholeFile(file.c_str(), "esimene\r\n"), 0);
    EXPECT_EQ(readWholeFile(file), "esimene\r\n");
    // Shorter than the old nine bytes on purpose: overwriting without dropping the rest would read
    // back "teinene\r\n".
    EXPECT_EQ(WriteWholeFile(file.c_str(), "teine"), 0);
    EXPECT_EQ(readWholeFile(file), "teine");
    EXPECT_EQ(WriteWholeFile(file.c_str(), ""), 0);
    EXPECT_EQ(fs::file_size(file), 0u);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(WholeFileTest, AFileThatCannotBeWrittenIsLeftAsItWasWithTheReason)
{
    fs::create_directories(folder / "kaust");
    const struct {
        fs::path path;
        int code;
        const char* reason;
    } cases[] = {
        {folder / "puudub" / "mari.csv", ENOENT, "sellist kausta pole"},
        {folder / "kaust", EISDIR, "see nimi on kaustal"},
        {"", ENOENT, "sellist kausta pole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const int code = WriteWholeFile(c.path.c_str(), "x");
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(FileErrorText(code), c.reason);
    }
    EXPECT_TRUE(fs::is_empty(folder / "kaust"));
}

TEST_F(WholeFileTest, AFolderTheUserCannotWriteKeepsTheOldRecord)
{
    expectAsUnprivilegedUser([](const fs::path& scratch) -> std::string {
        const fs::path file = scratch / "mari.csv";
        std::ofstream(file, std::ios::binary) << "vana";
        // Only the folder loses write permission; the file keeps its own, so truncating it in
        // place would succeed and lose "vana". The exec bit keeps the path reachable.
        fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_exec);
        const int code = WriteWholeFile(file.c_str(), "uus");
        if (code != EACCES)
            return "code " + std::to_string(code);
        if (FileErrorText(code) != "sinna kirjutamiseks pole õigust")
            return "reason " + FileErrorText(code);
        if (readWholeFile(file) != "vana")
            return "the old file changed: " + readWholeFile(file);
        return "";
    });
}

// Under the shell's file-size limit a record too big for it is refused with
// the reason, and the program lives on with what was typed.
TEST_F(WholeFileTest, AFileSizeLimitRefusesTheWriteInsteadOfEndingTheProgram)
{
    const fs::path file = folder / "mari.csv";
    std::ofstream(file, std::ios::binary) << "vana";
    // The lowered limits belong to the child alone, so the test process keeps its own.
    const pid_t child = ::fork();
    if (child == 0) {
        LimitStartupReservations();
        const rlimit small{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // 5000 bytes cross the 1000-byte limit. By default that raises SIGXFSZ, which kills the
        // process; write fails with EFBIG only when the signal is ignored or caught.
        const int code = WriteWholeFile(file.c_str(), std::string(5000, 'x'));
        ::_exit(code == EFBIG && FileErrorText(code) == "fail oleks lubatust suurem" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // The exit status has meaning only after a normal exit, hence -1 for a child ended by a
    // signal.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_EQ(readWholeFile(file), "vana");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1) << "no copy left beside it";
}

}  // namespace
