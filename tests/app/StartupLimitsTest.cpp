// Start-up where the system gives little: in little address space (ulimit
// -v) the largest series opens, its answers table shows and Ctrl+Q ends the
// program; without usable fonts it says so once and goes on. Each run is a
// child of its own, started afresh (gtest's threadsafe death-test style
// re-runs the binary), so the limit, the environment and the program's
// start-up reservations apply before any thread or window exists, as in
// the program itself.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/TestSupport.h"
#include "platform/Window.h"
#include "support/Sanitizer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr rlim_t MB = 1ul << 20;
// A hang guard for the child: a paint that waits forever ends in SIGALRM.
constexpr unsigned HANG_GUARD_SECONDS = 60;

// What a child reports by its exit status.
enum ChildStatus {
    QUIT = 0,
    NOT_STARTED = 10,
    NOT_LOADED = 11,
    NO_TABLE = 12,
    BOXES = 13,
    STILL_OPEN = 14,
};

// The largest series the format allows: 250 quantities, 8 given from the
// data columns and the rest computed from earlier ones, and 64 variants.
std::string largestSeries()
{
    static constexpr int FORMS[] = {0, -1, 1, 3};
    std::string text = "[Ruvask]\nRuvaskNimi = Suur sari\n[Kysimused]\n";
    for (int i = 0; i < 250; ++i) {
        const std::string name = "q" + std::to_string(i);
        const std::string formula = i < 8 ? "#" + std::to_string(i + 1)
                                          : "sqrt(q" + std::to_string(i - 1) + "*q" + std::to_string(i - 2) +
                                                "+#" + std::to_string(i % 8 + 1) + ")";
        text += name + " = " + std::to_string(i < 8 ? 0 : i - 7) + ", \"Suurus " + std::to_string(i) +
                ": \\i" + name + "\\n\", " + name + ", \"m/s\\y2\", " + std::to_string(FORMS[i % 4]) +
                ", 3, " + formula + "\n";
    }
    text += "[Andmed]\n";
    for (int v = 1; v <= 64; ++v) {
        for (int c = 0; c < 8; ++c)
            text += (c > 0 ? ", " : "") + std::to_string(1 + (v * 7 + c * 3) % 50) + ".25";
        text += "\n";
    }
    return text;
}

// The child: start-up as main does it, the series from the command line,
// the table from the menu, Ctrl+Q; never returns. It ends with QUIT when
// exactly the boxes expected (their texts) were shown.
[[noreturn]] void runChild(const std::string& series, const std::vector<std::string>& expectedBoxes = {})
{
    ::alarm(HANG_GUARD_SECONDS);
    std::vector<std::string> boxes;
    platform::test::SetModalHandler([&boxes](const platform::test::ModalRequest& request) {
        std::fprintf(stderr, "box: %s\n", request.text.c_str());
        boxes.push_back(request.text);
        return platform::test::ModalReply{};
    });
    int argc = 1;
    char name[] = "tarmelik";
    char* argv[] = {name, nullptr};
    HINSTANCE instance = startWindowSystem(argc, argv, nullptr);
    if (instance == nullptr || !startProgram(instance, nullptr, SW_SHOWNORMAL, series.c_str()))
        std::_Exit(NOT_STARTED);
    platform::test::ProcessPendingMessages();
    if (mainWindow == nullptr || mainWindow->seriesPath() == nullptr)
        std::_Exit(NOT_LOADED);
    PostMessage(mainWindow->windowHandle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
    platform::test::ProcessPendingMessages();
    if (!mainWindow->answersTableShown())
        std::_Exit(NO_TABLE);
    platform::test::PressControlKey('Q');
    runMessageLoop();
    std::fflush(stderr);
    std::_Exit(boxes != expectedBoxes ? BOXES : mainWindow != nullptr ? STILL_OPEN : QUIT);
}

// Far more questions than fit in the child's address space: their windows
// run it out while the series loads.
std::string hugeSeries()
{
    std::string text = "[Ruvask]\nRuvaskNimi = Liiga suur sari\n[Kysimused]\n";
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "q" + std::to_string(i);
        text += name + " = " + std::to_string(i) + ", \"Suurus " + std::to_string(i) + "\", " + name +
                ", \"m\", 0, 3, " + (i == 0 ? std::string("#1") : "q" + std::to_string(i - 1) + "+#2") + "\n";
    }
    text += "[Andmed]\n";
    for (int v = 1; v <= 64; ++v)
        text += std::to_string(v) + ".5, " + std::to_string(v + 1) + ".25\n";
    return text;
}

// As main runs the program, in a space too small for the series: the
// program's own word and status 1 are all there is to see.
[[noreturn]] void runOutOfMemory(const std::string& series, rlim_t limit)
{
    ::alarm(HANG_GUARD_SECONDS);
    platform::test::SetModalHandler(
        [](const platform::test::ModalRequest&) { return platform::test::ModalReply{}; });
    int argc = 1;
    char name[] = "tarmelik";
    char* argv[] = {name, nullptr};
    HINSTANCE instance = startWindowSystem(argc, argv, nullptr);
    if (instance == nullptr)
        std::_Exit(NOT_STARTED);
    const rlimit space{limit, limit};
    if (::setrlimit(RLIMIT_AS, &space) != 0)
        std::_Exit(NOT_STARTED);
    runWatchedProgram(instance, series.c_str());
    std::_Exit(STILL_OPEN);
}

[[noreturn]] void runUnderLimit(const std::string& series, rlim_t limit)
{
    const rlimit space{limit, limit};
    if (::setrlimit(RLIMIT_AS, &space) != 0)
        std::_Exit(NOT_STARTED);
    runChild(series);
}

// Fontconfig with no font folder at all: every glyph would be a box.
[[noreturn]] void runWithoutFonts(const std::string& series, const std::string& scratch)
{
    const std::string config = scratch + "/fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                             "<fontconfig><cachedir>"
                          << scratch << "/fontcache</cachedir></fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    runChild(series, {NO_FONTS_TEXT});
}

class StartupLimitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The child runs this again: it takes the parent's directory.
        if (const char* parents = std::getenv(DIRECTORY_VARIABLE)) {
            directory_ = parents;
            child_ = true;
        } else {
            directory_ =
                std::filesystem::temp_directory_path() / ("tarmelik-tight-" + std::to_string(::getpid()));
            std::filesystem::create_directories(directory_);
            std::ofstream(directory_ / "suur.rvk") << largestSeries();
            ::setenv(DIRECTORY_VARIABLE, directory_.c_str(), 1);
        }
        // The settings file and the program's folder are the scratch directory's.
        platform::test::SetModuleFileNameForTest((directory_ / "tarmelik").string());
        ::setenv("XDG_CONFIG_HOME", (directory_ / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (directory_ / "xdg").c_str(), 1);
    }
    void TearDown() override
    {
        if (child_)
            return;
        ::unsetenv(DIRECTORY_VARIABLE);
        platform::test::SetModuleFileNameForTest("");
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_DIRS");
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    std::string series() const { return (directory_ / "suur.rvk").string(); }
    std::string scratch() const { return directory_.string(); }

private:
    static constexpr const char* DIRECTORY_VARIABLE = "TARMELIK_TIGHT_MEMORY_DIR";
    std::filesystem::path directory_;
    bool child_ = false;
};

TEST_F(StartupLimitsTest, TheLargestSeriesOpensShowsItsTableAndQuits)
{
    if (ADDRESS_SANITIZER)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory: no "
                        "address-space limit leaves it room to start.";
    // The limit a user meets, and one near what the program needs (about
    // 100 MB here): a malloc arena or a thread stack of full size each
    // would not fit, nor a drawing thread made only when a paint needs it.
    for (const rlim_t limit : {300 * MB, 150 * MB}) {
        SCOPED_TRACE(std::to_string(limit / MB) + " MB");
        EXPECT_EXIT(runUnderLimit(series(), limit), ::testing::ExitedWithCode(QUIT), "");
    }
}

TEST_F(StartupLimitsTest, RunningOutOfMemoryEndsWithItsWordAndStatusOneAndLeavesTheSettings)
{
    if (ADDRESS_SANITIZER)
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory: no "
                        "address-space limit leaves it room to start.";
    const std::string huge = scratch() + "/tohutu.rvk";
    std::ofstream(huge) << hugeSeries();
    const std::string settings = scratch() + "/tarmelik.INI";
    const std::string before = "[RUVASK]\nTyveNumbreid=4\n[VIIMASED]\nSari1=/kool/vana.rvk\n";
    std::ofstream(settings, std::ios::binary) << before;
    // Near what start-up needs, and more: the load runs out at another step each time.
    for (const rlim_t limit : {130 * MB, 150 * MB}) {
        SCOPED_TRACE(std::to_string(limit / MB) + " MB");
        EXPECT_EXIT(runOutOfMemory(huge, limit), ::testing::ExitedWithCode(1),
                    "tarmelik: Mälu ei jätku, programm lõpetab.\n$");
        std::ifstream in(settings, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, before);
    }
}

}  // namespace

// Said once, before the window, in a box and on standard error, and the
// program goes on as before; with the system's fonts nothing is said.
TEST_F(StartupLimitsTest, WithoutUsableFontsItSaysSoOnceAndGoesOn)
{
    EXPECT_EXIT(runWithoutFonts(series(), scratch()), ::testing::ExitedWithCode(QUIT),
                "tarmelik: Süsteemist ei leitud kasutatavaid kirjatüüpe");
    EXPECT_EXIT(runChild(series()), ::testing::ExitedWithCode(QUIT), "");
}
