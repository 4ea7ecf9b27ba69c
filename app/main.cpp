/*
 * Turns the command line into one of the program's ways of running and gives its exit status.
 * Calls answered with text alone return before the window system starts; the others share its
 * start-up, then either print class results to a PDF or run the main program.
 */
#include "app/ClassResultsPrint.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/Kernel.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Instead of the window system's own English text and an abort.
[[noreturn]] void noWindowSystem()
{
    // _Exit runs no exit handlers and need not flush streams, hence the flush before it.
    std::fputs(NO_DISPLAY_TEXT, stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    // Help, version and a wrong call need no display.
    const StartCall call = parseCommandLine(argc, argv);
    switch (call.action) {
    case StartAction::HELP:
        std::fputs(programHelpText().c_str(), stdout);
        return 0;
    case StartAction::VERSION:
        std::fputs(programVersionText().c_str(), stdout);
        return 0;
    case StartAction::WRONG:
        std::fprintf(stderr, "tarmelik: %s\n%sAbi: tarmelik --help\n", call.error.c_str(), PROGRAM_USAGE);
        // Status 2 tells a wrong call from the 1 of a failed start.
        return 2;
    case StartAction::RUN:
    case StartAction::CLASS_PDF:
        break;
    }
    HINSTANCE instance = startWindowSystem(argc, argv, noWindowSystem);
    if (instance == nullptr)
        return 1;
    if (call.action == StartAction::CLASS_PDF)
        return printClassResultsPdf(call.pdf, call.file, call.records);
    return runWatchedProgram(instance, call.file.c_str());
}
