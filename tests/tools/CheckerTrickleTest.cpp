// The checker reading a series from standard input or a FIFO that a slow
// writer fills in small pieces with pauses: the same messages, table and exit
// status as for the file.
#include "CheckerRun.h"
#include "data/TrickleWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using tools_test::CheckRun;
using tools_test::quoted;

class CheckerTrickleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A broken pipe must fail the writing, not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
    }

    // The checker on argument (a path, or - with input on standard input),
    // fed by the slow writer: into a pipe on its standard input, or into the
    // FIFO fifo once the checker has opened it.
    CheckRun trickled(const std::string& bytes, const std::string& argument, const fs::path& fifo = {})
    {
        int ends[2] = {-1, -1};
        if (fifo.empty() && ::pipe(ends) != 0)
            return {};
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        const pid_t child = ::fork();
        if (child == 0) {
            if (fifo.empty()) {
                ::dup2(ends[0], STDIN_FILENO);
                ::close(ends[0]);
                ::close(ends[1]);
            }
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, STDOUT_FILENO);
            ::dup2(e, STDERR_FILENO);
            ::chdir(dir.c_str());
            ::execl(TARMELIK_CHECK, TARMELIK_CHECK, argument.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = -1;
        bool exited = false;
        auto alive = [&] {
            if (!exited && ::waitpid(child, &status, WNOHANG) == child)
                exited = true;
            return !exited;
        };
        int writeEnd = ends[1];
        if (fifo.empty()) {
            ::close(ends[0]);
        } else {
            // Opening for writing without blocking succeeds once the reader is there.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while ((writeEnd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && alive() &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (writeEnd >= 0)
                ::fcntl(writeEnd, F_SETFL, ::fcntl(writeEnd, F_GETFL) & ~O_NONBLOCK);
        }
        written = writeEnd >= 0 && trickle::writeInPieces(writeEnd, bytes, alive);
        if (writeEnd >= 0)
            ::close(writeEnd);
        if (!exited)
            ::waitpid(child, &status, 0);
        return CheckRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(out), readWholeFile(err)};
    }

    TempFolder scratch_{"trickle"};
    fs::path dir = scratch_.path();
    bool written = false;
};

// The mechanics example with CR LF line ends, comments past a pipe's
// capacity, a question line longer than the reader's buffer and a faulty
// line, so that every way of reading a line is met with pieces.
std::string awkwardSeries()
{
    std::string series;
    for (char c : readWholeFile(fs::path(TARMELIK_SOURCE_DIR) / "examples" / "mehaanika.rvk")) {
        if (c == '\n')
            series += '\r';
        series += c;
    }
    for (int i = 0; i < 2000; ++i)
        series += "; " + std::string(40, 'k') + " " + std::to_string(i) + "\r\n";
    series += "[Kysimused]\r\nq = 20, \"" + std::string(5000, 'p') + "\", q, m, 0, 3, 2*m\r\n";
    return series + "viga ilma võrdusmärgita\n";
}

TEST_F(CheckerTrickleTest, StandardInputAndFifoInPiecesReadAsTheFile)
{
    const std::string series = awkwardSeries();
    std::ofstream(dir / "sari.rvk", std::ios::binary) << series;
    const CheckRun expected = tools_test::runChecker(dir, quoted(TARMELIK_CHECK) + " sari.rvk");
    ASSERT_EQ(expected.status, 1);
    ASSERT_NE(expected.err, "");

    const fs::path fifo = dir / "toru.rvk";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string argument;
        fs::path fifo;
    } cases[] = {
        {"standard input", "-", {}},
        {"a FIFO", fifo.string(), fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckRun got = trickled(series, c.argument, c.fifo);
        EXPECT_TRUE(written) << "the checker stopped reading before the end";
        std::string err = expected.err;
        const std::string shown = c.argument == "-" ? "-" : c.argument;
        for (std::size_t at = 0; (at = err.find("sari.rvk:", at)) != std::string::npos; at += shown.size())
            err.replace(at, 8, shown);
        EXPECT_EQ(got.status, expected.status);
        EXPECT_EQ(got.out, expected.out);
        EXPECT_EQ(got.err, err);
    }

    // A good series read in pieces gives the whole table and exit 0.
    const std::string good = readWholeFile(fs::path(TARMELIK_SOURCE_DIR) / "examples" / "optika.rvk");
    std::ofstream(dir / "hea.rvk", std::ios::binary) << good;
    const CheckRun table = tools_test::runChecker(dir, quoted(TARMELIK_CHECK) + " hea.rvk");
    ASSERT_EQ(table.status, 0);
    const CheckRun got = trickled(good, "-");
    EXPECT_TRUE(written);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, table.out);
    EXPECT_EQ(got.err, "");
}

}  // namespace
