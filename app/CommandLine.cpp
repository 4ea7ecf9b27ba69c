/*
 * Turns the arguments into a StartCall that says what to do, and supplies the texts for help and
 * version. parseCommandLine decides by the first argument alone, then turns the call into a wrong
 * one if something is left over; it prints and opens nothing itself.
 */
#include "app/CommandLine.h"

#include "resources/ProgramInfo.h"

#include <cstring>

StartCall parseCommandLine(int argc, const char* const* argv)
{
    StartCall call;
    if (argc < 2 || argv[1] == nullptr)
        return call;
    const char* first = argv[1];
    if (std::strcmp(first, CLASS_PDF_OPTION) == 0) {
        // Five counts the program's name, the option, the PDF, the series and at least one record
        // file. This form returns early, since the check for surplus arguments below would refuse
        // its list.
        if (argc < 5) {
            call.action = StartAction::WRONG;
            call.error = std::string(CLASS_PDF_OPTION) + " vajab PDF-faili, seeriat ja tulemuste faile.";
            return call;
        }
        call.action = StartAction::CLASS_PDF;
        call.pdf = argv[2];
        call.file = argv[3];
        call.records.assign(argv + 4, argv + argc);
        return call;
    }
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0) {
        call.action = StartAction::HELP;
    } else if (std::strcmp(first, "--version") == 0) {
        call.action = StartAction::VERSION;
    } else if (std::strcmp(first, "--") == 0) {
        // A lone "-" passes the option test further down and is taken as a file name.
        call.file = argc > 2 && argv[2] != nullptr ? argv[2] : "";
    } else if (first[0] == '-' && first[1] != '\0') {
        // Qt's own options too: the program takes none of them.
        call.action = StartAction::WRONG;
        call.error = std::string("Tundmatu valik ") + first + ".";
    } else {
        call.file = first;
    }
    // One series at a time: a further argument would be dropped without a word.
    const int used = std::strcmp(first, "--") == 0 ? 3 : 2;
    // After "--" the file is argv[2], so the first surplus one is argv[3]. "--help x" ends up
    // WRONG too, while an unknown option keeps its own error.
    if (call.action != StartAction::WRONG && argc > used && argv[used] != nullptr) {
        call = StartCall{};
        call.action = StartAction::WRONG;
        call.error = std::string("Liigne argument ") + argv[used] + ": programm avab ühe seeria korraga.";
    }
    return call;
}

std::string programHelpText()
{
    // CLASS_PDF_OPTION is not listed here, though parseCommandLine accepts it.
    return std::string(PROGRAM_USAGE) +
           "Arvutusülesannete seeriad: avab seeria SEERIA.rvk või, kui seda pole antud, avamise akna.\n"
           "Seeria loetakse uuesti, kui fail muutub (või klahviga F5).\n"
           "\n"
           "  --help       see abi\n"
           "  --version    programmi versioon\n"
           "  --           järgmine argument on fail, ka kui see algab märgiga -\n"
           "\n"
           "Seeriat kontrollib aknata tarmelik-check.\n";
}

std::string programVersionText()
{
    return std::string("tarmelik ") + PROGRAM_VERSION + "\n";
}
