// tarmelik-check [VALIKUD] SARI.rvk: loads a series file as the program does
// and prints every problem on standard error and, when the series would
// load, the answers table of all variants on standard output.
#include "data/MessageSink.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "data/SettingsPlace.h"
#include "platform/Kernel.h"
#include "platform/StartupLimits.h"
#include "tools/check/CheckOptions.h"
#include "tools/check/ClassResults.h"
#include "tools/check/ClassTable.h"
#include "tools/check/Diagnostics.h"
#include "tools/check/MoodleExport.h"
#include "tools/check/SeriesCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_LOADS = 0;
constexpr int EXIT_DOES_NOT_LOAD = 1;
constexpr int EXIT_UNREADABLE = 2;  // also a wrong call, and a lack of memory

constexpr const char* NO_MEMORY_TEXT = "tarmelik-check: Mälu ei jätku, kontroll lõpetab.\n";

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

// The program built or installed beside the checker.
std::string programBeside()
{
    char path[4096];
    const int length = GetModuleFileName(nullptr, path, sizeof path);
    if (length <= 0 || length >= static_cast<int>(sizeof path) - 1)
        return {};
    std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + PROGRAM_NAME;
}

// The settings file the program beside the checker would read.
std::string programSettingsFile()
{
    const std::string program = programBeside();
    return program.empty() ? std::string() : settingsFilePath(program, PROGRAM_SETTINGS);
}

// The PDF is printed by the program's own printing, which needs its window
// layer: the program beside the checker prints it without a window, on no
// screen at all when there is none.
bool printPdf(const CheckOptions& options, std::string& error)
{
    const std::string program = programBeside();
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        error = "PDF-i trükib programm " + program + ", aga seda pole";
        return false;
    }
    std::vector<std::string> arguments = {program, "--tulemused-pdf", options.pdf, options.path};
    arguments.insert(arguments.end(), options.records.begin(), options.records.end());
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The window layer's own chatter is no message of the checker's; a failure is told here.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "programmi " + program + " ei saa käivitada";
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "faili ei saa kirjutada";
        return false;
    }
    return true;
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
    // Scripts read the table with a point, whatever the program shows.
    decimalComma = options.comma ? 1 : 0;
}

// The whole input, so that the export can name the version it read.
bool readAll(HFILE input, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(input, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Whether path names the file input reads, which the export must not replace.
bool isInput(const char* path, HFILE input)
{
    struct stat out {};
    struct stat in {};
    return ::stat(path, &out) == 0 && ::fstat(input, &in) == 0 && out.st_dev == in.st_dev &&
           out.st_ino == in.st_ino;
}

// --moodle: the checker's messages, then the file, or the reason there is none.
int exportToMoodle(const CheckOptions& options, HFILE input, Diagnostics& diagnostics)
{
    const char* path = options.path.c_str();
    if (isInput(options.moodle.c_str(), input)) {
        std::fprintf(stderr, "%s: viga: Moodle'i fail ei saa olla seeria ise\n", options.moodle.c_str());
        return EXIT_UNREADABLE;
    }
    std::string bytes;
    SeriesCheck check;
    if (!readAll(input, bytes)) {
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    const bool loads = check.loadBytes(bytes);
    if (!check.readable()) {
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    const bool shown = loads && check.shown();
    MoodleExport exported;
    if (shown) {
        check.checkValues();
        exported = exportMoodle(check, bytes, options.path);
    }
    diagnostics.addWarnings(check.warnings());
    diagnostics.addWarnings(exported.warnings);
    std::fputs(diagnostics.text(!options.quiet).c_str(), stderr);
    if (!shown)
        return EXIT_DOES_NOT_LOAD;
    if (!exported.failure.empty()) {
        std::fprintf(stderr, "%s: viga: %s\n", path, exported.failure.c_str());
        return EXIT_DOES_NOT_LOAD;
    }
    if (options.werror && !options.quiet && diagnostics.hasWarnings())
        return EXIT_DOES_NOT_LOAD;
    const char* out = options.moodle.c_str();
    if (const int failure = WriteWholeFile(out, exported.xml)) {
        std::fprintf(stderr, "%s: viga: Faili ei saa kirjutada: %s\n", out, FileErrorText(failure).c_str());
        return EXIT_UNREADABLE;
    }
    if (!options.quiet)
        std::fprintf(stderr, "%s: %s\n", out, moodleNotice().c_str());
    return EXIT_LOADS;
}

// --tulemused: the class table from the records of one series.
int classResults(const CheckOptions& options, const std::string& settingsFile)
{
    const char* path = options.path.c_str();
    std::string bytes;
    if (!readSeriesBytes(path, bytes)) {
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    applySettings(options, settingsFile);
    Diagnostics diagnostics(path);
    setMessageSink([&diagnostics](const Message& message) { diagnostics.addFault(message); });
    SeriesCheck check;
    const bool loads = check.load(path) && check.readable() && check.shown();
    if (!loads) {
        std::fputs(diagnostics.text(false).c_str(), stderr);
        std::fprintf(stderr, "%s: viga: Seeria ei lae, nii et tulemusi ei saa selle järgi hinnata\n", path);
        return EXIT_UNREADABLE;
    }
    ClassResults results(check, bytes);
    for (const std::string& record : options.records)
        results.addRecord(record);
    for (const std::string& fault : results.faults())
        std::fprintf(stderr, "%s\n", fault.c_str());
    bool written = true;
    if (!options.csv.empty()) {
        const int failure = WriteWholeFile(options.csv.c_str(), classTableCsv(results));
        if (failure != 0) {
            std::fprintf(stderr, "%s: viga: Tabelit ei saa kirjutada: %s\n", options.csv.c_str(),
                         FileErrorText(failure).c_str());
            written = false;
        }
    }
    std::string error;
    if (!options.xlsx.empty() && !writeClassWorkbook(results, options.xlsx, error)) {
        std::fprintf(stderr, "%s: viga: Tabelit ei saa kirjutada: %s\n", options.xlsx.c_str(), error.c_str());
        written = false;
    }
    if (!options.pdf.empty() && !printPdf(options, error)) {
        std::fprintf(stderr, "%s: viga: PDF-i ei saa kirjutada: %s\n", options.pdf.c_str(), error.c_str());
        written = false;
    }
    std::fputs(classTableTsv(results).c_str(), stdout);
    if (!written)
        return EXIT_UNREADABLE;
    return results.faults().empty() ? EXIT_LOADS : EXIT_DOES_NOT_LOAD;
}

}  // namespace

// The whole check; main adds what ends it for lack of memory.
int check(int argc, char** argv)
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
    if (options.results)
        return classResults(options, settingsFile);
    const char* path = options.path.c_str();
    const HFILE input = openInput(path);
    if (input == HFILE_ERROR) {
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    applySettings(options, settingsFile);

    Diagnostics diagnostics(path);
    setMessageSink([&diagnostics](const Message& message) { diagnostics.addFault(message); });
    if (!options.moodle.empty())
        return exportToMoodle(options, input, diagnostics);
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

// Memory that cannot be had ends the check at once with its word and the
// status of an input that cannot be read: nothing half written follows.
int main(int argc, char** argv)
{
    RaiseOpenFileLimit();
    try {
        return check(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fputs(NO_MEMORY_TEXT, stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_UNREADABLE);
    }
}
