// The "Abi" menu: the user's guide and what the program is.
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "resources/ProgramInfo.h"

#include <string>

void MainWindow::showGuide()
{
    // Opens the guide at its contents page, whatever the window is showing.
    WinHelp(windowHandle_, GUIDE_HELP, HELP_CONTENTS, 0);
}

namespace {

// The licence's "Copyright (c) …" line in the program's own words.
std::string estonianCopyright(std::string line)
{
    const std::string english = "Copyright";
    if (line.compare(0, english.size(), english) == 0)
        line.replace(0, english.size(), "Autoriõigus");
    // Three is the length of "(c)"; the sign put in its place is longer than one byte in UTF-8,
    // which replace allows for.
    const std::size_t sign = line.find("(c)");
    if (sign != std::string::npos)
        line.replace(sign, 3, "©");
    const std::string holder = "the Tarmelik authors";
    const std::size_t at = line.find(holder);
    if (at != std::string::npos)
        line.replace(at, holder.size(), "Tarmeliku autorid");
    return line;
}

}  // namespace

void MainWindow::showAbout()
{
    const std::string text = std::string("Tarmelik, versioon ") + PROGRAM_VERSION +
                             "\n\nArvutusülesannete seeriad koolile: õpetaja kirjutab ülesanded ja andmed, "
                             "õpilane arvutab ja programm kontrollib vastuseid.\n\n" +
                             estonianCopyright(PROGRAM_COPYRIGHT) + "\nLitsents: " + PROGRAM_LICENCE;
    MessageBox(windowHandle_, text.c_str(), "Programmist", MB_ICONINFORMATION | MB_OK);
}
