// The program's command line, and a start without a display: none of it
// needs a window system, so the built program runs here with none named.
#include "app/CommandLine.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The program with arguments, in the given environment (env's words), its
// standard error caught after its output. timeout is a hang guard only.
ProgramRun runProgram(const std::string& environment, const std::string& arguments)
{
    // One file per test process: ctest runs the cases side by side.
    const std::string errFile =
        testing::TempDir() + "tarmelik-commandline-" + std::to_string(::getpid()) + ".err";
    const std::string line = "env " + environment + " timeout 60 " + quoted(TARMELIK_PROGRAM) + " " +
                             arguments + " 2>" + quoted(errFile) + " </dev/null";
    ProgramRun run;
    if (std::FILE* pipe = ::popen(line.c_str(), "r")) {
        std::array<char, 4096> block{};
        for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), pipe)) > 0;)
            run.out.append(block.data(), got);
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (std::FILE* err = std::fopen(errFile.c_str(), "rb")) {
        std::array<char, 4096> block{};
        for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), err)) > 0;)
            run.err.append(block.data(), got);
        std::fclose(err);
    }
    std::remove(errFile.c_str());
    return run;
}

// No display named at all, the desktop's platform left to the toolkit.
constexpr const char* NO_DISPLAY = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

TEST(CommandLine, ReadsOneFileOrAnOption)
{
    const struct {
        std::vector<const char*> args;
        StartAction action;
        const char* file;
        const char* error;
    } cases[] = {
        {{"tarmelik"}, StartAction::RUN, "", ""},
        {{"tarmelik", "/kool/sari 1.rvk"}, StartAction::RUN, "/kool/sari 1.rvk", ""},
        {{"tarmelik", "-"}, StartAction::RUN, "-", ""},
        {{"tarmelik", "--", "-x.rvk"}, StartAction::RUN, "-x.rvk", ""},
        {{"tarmelik", "--help"}, StartAction::HELP, "", ""},
        {{"tarmelik", "-h"}, StartAction::HELP, "", ""},
        {{"tarmelik", "--version"}, StartAction::VERSION, "", ""},
        {{"tarmelik", "--verbose"}, StartAction::WRONG, "", "Tundmatu valik --verbose."},
        {{"tarmelik", "-platform", "xcb"}, StartAction::WRONG, "", "Tundmatu valik -platform."},
        // A second series is not dropped without a word.
        {{"tarmelik", "a.rvk", "b.rvk"},
         StartAction::WRONG,
         "",
         "Liigne argument b.rvk: programm avab ühe seeria korraga."},
        {{"tarmelik", "--", "-x.rvk", "y.rvk"},
         StartAction::WRONG,
         "",
         "Liigne argument y.rvk: programm avab ühe seeria korraga."},
        {{"tarmelik", "--version", "a.rvk"},
         StartAction::WRONG,
         "",
         "Liigne argument a.rvk: programm avab ühe seeria korraga."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
        const StartCall call = parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(call.action, c.action);
        EXPECT_EQ(call.file, c.file);
        EXPECT_EQ(call.error, c.error);
    }
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay)
{
    const ProgramRun help = runProgram(NO_DISPLAY, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, programHelpText());
    EXPECT_EQ(help.out.rfind(PROGRAM_USAGE, 0), 0u) << "the usage line leads";
    EXPECT_EQ(help.err, "");

    const ProgramRun version = runProgram(NO_DISPLAY, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, programVersionText());
    EXPECT_EQ(version.err, "");
}

TEST(CommandLine, AnUnknownOptionIsAWrongCall)
{
    const ProgramRun run = runProgram(NO_DISPLAY, "--verbose");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("tarmelik: Tundmatu valik --verbose.\n") + PROGRAM_USAGE +
                           "Abi: tarmelik --help\n");
}

// Without a display, whether none is named or the named one does not
// answer: one line in Estonian and exit 1, not the toolkit's text and an abort.
TEST(CommandLine, WithoutADisplayOneLineAndExit1)
{
    const struct {
        const char* name;
        std::string environment;
    } cases[] = {
        {"none named", NO_DISPLAY},
        {"an X display that does not answer", std::string(NO_DISPLAY) + " DISPLAY=:4711 QT_QPA_PLATFORM=xcb"},
        {"a Wayland display that does not answer",
         std::string(NO_DISPLAY) + " WAYLAND_DISPLAY=tarmelik-none QT_QPA_PLATFORM=wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = runProgram(c.environment, "");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, NO_DISPLAY_TEXT);
    }
}

}  // namespace
