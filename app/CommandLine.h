// The program's command line: one series file, as a file manager hands it
// over (blanks and all), or --help / --version, which need no display.
#pragma once

#include <string>

enum class StartAction {
    RUN,
    HELP,
    VERSION,
    WRONG
};

struct StartCall {
    StartAction action = StartAction::RUN;
    std::string file;   // RUN: the series to open, empty for the open dialog
    std::string error;  // WRONG: what is wrong, one line
};

StartCall parseCommandLine(int argc, const char* const* argv);

// What --help prints; the usage line leads it and follows a wrong call.
inline constexpr const char* PROGRAM_USAGE = "Kasutus: tarmelik [SEERIA.rvk]\n";
std::string programHelpText();
// What --version prints.
std::string programVersionText();
// The one line said on standard error when no window system answers.
inline constexpr const char* NO_DISPLAY_TEXT =
    "tarmelik: Aknasüsteemiga ei saa ühendust (DISPLAY ega WAYLAND_DISPLAY ei vii ekraanini), programm ei "
    "käivitu.\n";
