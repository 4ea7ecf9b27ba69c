#include "app/Program.h"
#include "platform/Kernel.h"
#include "platform/Window.h"
#include "resources/ProgramInfo.h"
#include "resources/ProgramResources.h"

int main(int argc, char** argv)
{
    HINSTANCE instance = StartPlatform(argc, argv);
    RegisterProgramResources();
    SetDesktopEntryName(PROGRAM_ID);
    // This system runs every program as a first instance. The command line is
    // one file name, as a file manager hands it over (blanks and all).
    return programEntry(instance, nullptr, argc > 1 ? argv[1] : "", SW_SHOWNORMAL);
}
