// The program's command line: one series file, as a file manager hands it
// over (blanks and all), or --help / --version, which need no display.
#pragma once

#include <string>
#include <vector>

enum class StartAction {
    RUN,
    HELP,
    VERSION,
    CLASS_PDF,  // --tulemused-pdf: what tarmelik-check --pdf asks of the program
    WRONG
};

struct StartCall {
    StartAction action = StartAction::RUN;
    std::string file;   // RUN: the series to open, empty for the open dialog
    std::string error;  // WRONG: what is wrong, one line
    // CLASS_PDF: --tulemused-pdf PDF SARI.rvk TULEMUSED.csv…, the series in file.
    std::string pdf;
    std::vector<std::string> records;
};

inline constexpr const char* CLASS_PDF_OPTION = "--tulemused-pdf";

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
