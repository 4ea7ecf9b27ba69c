// File access, global memory and the error mode on POSIX.
#include "platform/Kernel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

// Classic handles are 16 bits; a descriptor beyond that cannot be handed out.
HFILE toHandle(int fd)
{
    if (fd < 0)
        return HFILE_ERROR;
    if (fd > SHRT_MAX) {
        ::close(fd);
        return HFILE_ERROR;
    }
    return static_cast<HFILE>(fd);
}

UINT errorMode = 0;

}  // namespace

HFILE _lopen(const char* path, int mode)
{
    if (path == nullptr)
        return HFILE_ERROR;
    int flags = O_RDONLY;
    if ((mode & 0x3) == OF_WRITE)
        flags = O_WRONLY;
    else if ((mode & 0x3) == OF_READWRITE)
        flags = O_RDWR;
    return toHandle(::open(path, flags | O_CLOEXEC));
}

HFILE _lcreat(const char* path, int /*attributes*/)
{
    if (path == nullptr)
        return HFILE_ERROR;
    return toHandle(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

UINT _lread(HFILE file, void* buffer, UINT count)
{
    if (file < 0 || buffer == nullptr)
        return 0;
    for (;;) {
        ssize_t n = ::read(file, buffer, count);
        if (n >= 0)
            return static_cast<UINT>(n);
        if (errno != EINTR)
            return 0;
    }
}

UINT _lwrite(HFILE file, const void* buffer, UINT count)
{
    if (file < 0 || buffer == nullptr)
        return 0;
    UINT done = 0;
    const char* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(file, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done = static_cast<UINT>(done + n);
    }
    return done;
}

HFILE _lclose(HFILE file)
{
    if (file < 0)
        return HFILE_ERROR;
    return ::close(file) == 0 ? 0 : HFILE_ERROR;
}

// Nothing the layer hands out is freed this way yet; the call stays so that
// callers read as they should.
HGLOBAL GlobalFree(HGLOBAL /*memory*/)
{
    return nullptr;
}

// There are no critical-error boxes here; the mode is only remembered.
UINT SetErrorMode(UINT mode)
{
    UINT previous = errorMode;
    errorMode = mode;
    return previous;
}
