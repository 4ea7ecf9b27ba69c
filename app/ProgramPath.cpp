#include "app/ProgramPath.h"

#include "app/Program.h"
#include "platform/Kernel.h"

std::string programPath()
{
    // One byte more than the limit tells a path that was cut from one that fits.
    char path[PROGRAM_PATH_SIZE + 1];
    int length = GetModuleFileName(instanceHandle, path, sizeof path);
    if (length <= 0 || length > PROGRAM_PATH_SIZE - 1)
        return {};
    return std::string(path, static_cast<std::size_t>(length));
}
