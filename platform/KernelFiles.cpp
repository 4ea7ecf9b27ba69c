// File access, global memory and the error mode on POSIX.
#include "platform/Kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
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

bool isRegular(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}

// Only a regular file, or a link to one, is opened. A FIFO or a device would
// block the program's one thread (a FIFO waits for its other end, at the open
// or at the first read) or would be something else than a file; a directory
// cannot be read as one. The name is looked at before the open, so that no
// device is opened at all, and the descriptor after it, for the case that the
// name changed in between; the open itself never waits.
int openRegular(const char* path, int flags)
{
    struct stat status {};
    if (::stat(path, &status) == 0 && !isRegular(status))
        return -1;
    int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &status) != 0 || !isRegular(status)) {
        ::close(fd);
        return -1;
    }
    // For a regular file the flag changes nothing; it goes so that nothing
    // later depends on it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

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
    return toHandle(openRegular(path, flags));
}

bool GetFileStamp(const char* path, FileStamp& stamp)
{
    struct stat status {};
    if (path == nullptr || ::stat(path, &status) != 0)
        return false;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::int64_t>(status.st_size);
    stamp.changedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

HFILE _lcreat(const char* path, int /*attributes*/)
{
    if (path == nullptr)
        return HFILE_ERROR;
    return toHandle(openRegular(path, O_WRONLY | O_CREAT | O_TRUNC));
}

// As from a file, count bytes come unless the end comes first: a pipe hands
// its bytes over in pieces, and a short read would change where a reader's
// buffer ends, and so where an over-long line is cut.
UINT _lread(HFILE file, void* buffer, UINT count)
{
    if (file < 0 || buffer == nullptr)
        return static_cast<UINT>(HFILE_ERROR);
    char* p = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(file, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done > 0 ? done : static_cast<UINT>(HFILE_ERROR);
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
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
