// The "Abi" menu: the user's guide and what the program is.
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "resources/ProgramInfo.h"

#include <string>

// The same window handle and guide are passed with HELP_QUIT in MainWindow::close, so a change of
// either must be made in both places.
void MainWindow::showGuide()
{
    WinHelp(windowHandle_, GUIDE_HELP, HELP_CONTENTS, 0);
}

void MainWindow::showAbout()
{
    // The leading std::string makes each + a string join; two plain literals cannot be added.
    const std::string text = std::string("Tarmelik, versioon ") + PROGRAM_VERSION +
                             "\n\nArvutusülesannete seeriad koolile: õpetaja kirjutab ülesanded ja andmed, "
                             "õpilane arvutab ja programm kontrollib vastuseid.\n\n" +
                             PROGRAM_COPYRIGHT + "\nLitsents: " + PROGRAM_LICENCE;
    MessageBox(windowHandle_, text.c_str(), "Programmist", MB_ICONINFORMATION | MB_OK);
}
