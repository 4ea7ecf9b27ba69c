// tarmelik-check [VALIKUD] SARI.rvk: loads a series file as the program does
// and prints every problem on standard error and, when the series would
// load, the answers table of all variants on standard output.
#include "data/MessageSink.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "data/SettingsPlace.h"
#include "platform/Kernel.h"
#include "tools/check/CheckOptions.h"
#include "tools/check/Diagnostics.h"
#include "tools/check/SeriesCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int EXIT_LOADS = 0;
constexpr int EXIT_DOES_NOT_LOAD = 1;
constexpr int EXIT_UNREADABLE = 2;  // also a wrong call

// The program is built beside the checker under this name.
constexpr const char* PROGRAM_NAME = "tarmelik";

// Located like every other message, at the file itself, as compilers say it.
void reportUnreadable(const char* path)
{
    std::fprintf(stderr, "%s: viga: Faili ei saa lugeda\n", path);
}

// Files and pipes end; a device such as /dev/zero would be read for ever.
bool readableKind(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode));
}

// "-" is standard input. Unlike the program, the checker reads a pipe or a
// FIFO too, each byte once, and waits for a FIFO's writer as cat does.
HFILE openInput(const char* path)
{
    if (std::strcmp(path, "-") == 0)
        return readableKind(STDIN_FILENO) ? STDIN_FILENO : HFILE_ERROR;
    // Without O_NONBLOCK a FIFO's open waits for its writer, as it should; a
    // device is refused before it is read.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return HFILE_ERROR;
    if (fd > SHRT_MAX || !readableKind(fd)) {
        ::close(fd);
        return HFILE_ERROR;
    }
    return static_cast<HFILE>(fd);
}

// The settings file the program beside the checker would read.
std::string programSettingsFile()
{
    char path[4096];
    const int length = GetModuleFileName(nullptr, path, sizeof path);
    if (length <= 0 || length >= static_cast<int>(sizeof path) - 1)
        return {};
    std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    program = (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + PROGRAM_NAME;
    return settingsFilePath(program, PROGRAM_SETTINGS);
}

bool fileExists(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// What a student would see: the settings file if there is one, then the options.
void applySettings(const CheckOptions& options, const std::string& settingsFile)
{
    if (!settingsFile.empty()) {
        // As the program reads them: the administrator's defaults under the user's file.
        SetPrivateProfileDefaults(settingsFile.c_str(), settingsDefaultsPath(PROGRAM_SETTINGS).c_str());
        readSettingsFrom(settingsFile.c_str());
    }
    if (options.digits)
        significantDigits = *options.digits;
    if (options.tolerance)
        tolerancePercent = *options.tolerance;
}

}  // namespace

int main(int argc, char** argv)
{
    CheckOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tarmelik-check: %s\n%sAbi: tarmelik-check --help\n", error.c_str(), USAGE);
        return EXIT_UNREADABLE;
    }
    const std::string settingsFile = programSettingsFile();
    const std::string defaultsFile = settingsDefaultsPath(PROGRAM_SETTINGS);
    if (options.help) {
        std::fputs(
            helpText(settingsFile, fileExists(settingsFile), defaultsFile, fileExists(defaultsFile)).c_str(),
            stdout);
        return EXIT_LOADS;
    }
    const char* path = options.path.c_str();
    const HFILE input = openInput(path);
    if (input == HFILE_ERROR) {
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    applySettings(options, settingsFile);

    Diagnostics diagnostics(path);
    setMessageSink([&diagnostics](const Message& message) { diagnostics.addFault(message); });
    SeriesCheck check;
    const bool loads = check.load(input);
    if (!check.readable()) {
        // A read that fails at once (a directory) has reported nothing yet.
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    // Exit 0 says exactly that the program would show the series.
    const bool shown = loads && check.shown();
    std::string table;
    if (shown) {
        check.checkValues();
        table = check.answersTable(options.plain);
    }
    diagnostics.addWarnings(check.warnings());
    std::fputs(diagnostics.text(!options.quiet).c_str(), stderr);
    if (!shown || (options.werror && !options.quiet && diagnostics.hasWarnings()))
        return EXIT_DOES_NOT_LOAD;
    std::fputs(table.c_str(), stdout);
    return EXIT_LOADS;
}
