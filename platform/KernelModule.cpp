// The running program's path.
#include "platform/Hooks.h"
#include "platform/Kernel.h"

#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// A static inside the function is built at its first use, so a path can be set even while other
// files' globals are still being initialised.
std::string& pathOverride()
{
    static std::string path;
    return path;
}

}  // namespace

void platform::hooks::SetModuleFileName(const std::string& path)
{
    pathOverride() = path;
}

int GetModuleFileName(HINSTANCE /*instance*/, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::string path = pathOverride();
    if (path.empty()) {
        char link[4096];
        // readlink writes no NUL, so the count n alone bounds the text.
        ssize_t n = ::readlink("/proc/self/exe", link, sizeof link - 1);
        if (n > 0)
            path.assign(link, static_cast<std::size_t>(n));
    }
    // One byte is reserved for the NUL: size 5 keeps at most 4 characters, and a longer path is
    // cut.
    std::size_t length =
        path.size() < static_cast<std::size_t>(size - 1) ? path.size() : static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}
