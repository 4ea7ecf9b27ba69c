// The program itself under a low limit of open files (ulimit -n): raised
// to the hard limit at start-up, the open dialog comes up and SIGTERM ends
// the program; a hard limit too low to start with is said, not an abort.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace open_file_limit {

struct LimitedRun {
    bool aliveBeforeTerm = false;  // still running when SIGTERM came (its open dialog up)
    int status = -1;               // exit status; -1 killed or still running after SIGTERM
    std::string err;
};

// Starts the program from folder with the limit, waits while start-up runs
// into the open dialog, then sends SIGTERM. The waits are hang guards.
LimitedRun runWithLimit(const fs::path& folder, rlim_t soft, rlim_t hard)
{
    const fs::path err = folder / "stderr.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        // As a shell starts it: without the descriptors this test process
        // gathered (font files among them), which a low limit cannot hold.
        ::closefrom(3);
        const rlimit files{soft, hard};
        if (::setrlimit(RLIMIT_NOFILE, &files) != 0)
            ::_exit(90);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        if (!std::freopen(err.c_str(), "w", stderr) || ::chdir(folder.c_str()) != 0)
            ::_exit(91);
        const std::string program = (folder / "tarmelik").string();
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(92);
    }
    LimitedRun run;
    int raw = 0;
    auto waitFor = [&](std::chrono::milliseconds limit) {
        for (auto until = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < until;) {
            if (::waitpid(child, &raw, WNOHANG) == child)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    bool ended = waitFor(std::chrono::milliseconds(2000));
    if (!ended) {
        run.aliveBeforeTerm = true;
        ::kill(child, SIGTERM);
        ended = waitFor(std::chrono::milliseconds(20000));
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &raw, 0);
    } else if (WIFEXITED(raw)) {
        run.status = WEXITSTATUS(raw);
    }
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
}

TEST(OpenFileLimitTest, ALowSoftLimitIsRaisedAndATooLowHardOneIsSaid)
{
    std::string pattern = (fs::temp_directory_path() / "tarmelik-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    // A copy of its own, so that its settings file is the scratch folder's.
    fs::copy_file(TARMELIK_PROGRAM, folder / "tarmelik");
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    const struct {
        rlim_t soft;
        rlim_t hard;
        bool runs;
    } cases[] = {
        {20, files.rlim_max, true},
        {12, files.rlim_max, true},
        {20, 20, true},
        {14, 14, false},
    };
    for (const auto& c : cases) {
        if (c.hard > files.rlim_max)
            continue;
        SCOPED_TRACE("soft " + std::to_string(c.soft) + ", hard " + std::to_string(c.hard));
        const LimitedRun run = runWithLimit(folder, c.soft, c.hard);
        if (c.runs) {
            EXPECT_TRUE(run.aliveBeforeTerm) << run.err;
            EXPECT_EQ(run.status, 0) << "SIGTERM ends the program as its Exit does\n" << run.err;
        } else {
            EXPECT_FALSE(run.aliveBeforeTerm);
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("tarmelik: Avatud failide lubatud arv (ulimit -n) on 14"),
                      std::string::npos)
                << run.err;
        }
    }
    fs::remove_all(folder);
}

}  // namespace open_file_limit
