// tarmelik-check SERIES.rvk: loads a series file as the program does and
// prints every problem on standard error and, when the series would load,
// the answers table of all variants on standard output.
#include "data/MessageSink.h"
#include "tools/check/SeriesCheck.h"

#include <cstdio>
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

// The loader reads a file it cannot read as an empty series; the checker
// must tell the two apart.
bool isReadable(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    std::fgetc(file);
    const bool readable = std::ferror(file) == 0;
    std::fclose(file);
    return readable;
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
    if (!isReadable(path)) {
        const std::string text = std::string("Faili ei saa lugeda:\n\n") + path;
        writeMessage(text.c_str(), "Avame ruvask");
        return EXIT_UNREADABLE;
    }
    SeriesCheck check;
    if (!check.load(path))
        return EXIT_DOES_NOT_LOAD;
    std::fputs(check.answersTable().c_str(), stdout);
    return EXIT_LOADS;
}
