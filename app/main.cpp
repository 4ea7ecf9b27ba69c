#include "app/Program.h"
#include "platform/Kernel.h"
#include "platform/Window.h"
#include "resources/ProgramResources.h"

int main(int argc, char** argv)
{
    HINSTANCE instance = StartPlatform(argc, argv);
    RegisterProgramResources();
    // This system runs every program as a first instance.
    return programEntry(instance, nullptr, "", SW_SHOWNORMAL);
}
