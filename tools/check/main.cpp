// tarmelik-check SERIES.rvk: loads a series file as the program does and
// prints every problem on standard error and, when the series would load,
// the answers table of all variants on standard output.
#include "data/MessageSink.h"
#include "tools/check/SeriesCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int EXIT_LOADS = 0;
constexpr int EXIT_DOES_NOT_LOAD = 1;
constexpr int EXIT_UNREADABLE = 2;  // also a wrong call

// A message box as text: its caption, its text, and a blank line after it.
void writeMessage(const char* text, const char* caption)
{
    std::fprintf(stderr, "%s\n%s\n\n", caption, text);
}

void reportUnreadable(const char* path)
{
    const std::string text = std::string("Faili ei saa lugeda:\n\n") + path;
    writeMessage(text.c_str(), "Avame ruvask");
}

// "-" is standard input. Unlike the program, the checker reads a pipe or a
// FIFO too, each byte once, and waits for a FIFO's writer as cat does.
HFILE openInput(const char* path)
{
    if (std::strcmp(path, "-") == 0)
        return STDIN_FILENO;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd > SHRT_MAX) {
        ::close(fd);
        return HFILE_ERROR;
    }
    return static_cast<HFILE>(fd);
}

}  // namespace

int main(int argc, char** argv)
{
    setMessageSink(writeMessage);
    if (argc != 2) {
        std::fputs("Kasutus: tarmelik-check SARI.rvk\n", stderr);
        return EXIT_UNREADABLE;
    }
    const char* path = argv[1];
    const HFILE input = openInput(path);
    if (input == HFILE_ERROR) {
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    SeriesCheck check;
    const bool loads = check.load(input);
    if (!check.readable()) {
        // A read that fails at once (a directory) has reported nothing yet.
        reportUnreadable(path);
        return EXIT_UNREADABLE;
    }
    if (!loads)
        return EXIT_DOES_NOT_LOAD;
    std::fputs(check.answersTable().c_str(), stdout);
    return EXIT_LOADS;
}
