// Replacing a whole file at once: a complete copy beside it is renamed over
// it, so that the file is always either the old one or the new one.
#include "platform/Kernel.h"
#include "platform/KernelPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// 0, or the errno of the write that failed.
int writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

std::string temporaryStem(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return "." + base.substr(0, 200) + ".";
}

namespace {

// Made private at once unless nothing is to be kept private: a new file that
// follows the umask.
int createTemporary(const std::string& path, std::string& temporary, mode_t mode)
{
    std::string stem = folderOf(path) + "/" + temporaryStem(path) + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(attempt);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

int replaceFile(const std::string& path, const std::string& bytes, const struct stat* old,
                std::optional<mode_t> newMode)
{
    std::string temporary;
    int fd = createTemporary(path, temporary, old != nullptr || newMode ? 0600 : 0666);
    if (fd < 0)
        return errno;
    int failure = writeAll(fd, bytes);
    if (old != nullptr && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()))
        (void)::fchown(fd, old->st_uid, old->st_gid);  // another user's file may only keep its owner as root
    if (failure == 0 && (old != nullptr || newMode) &&
        ::fchmod(fd, old != nullptr ? old->st_mode & 07777 : *newMode) != 0)
        failure = errno;
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename itself must survive a crash too.
    int directory = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return 0;
}

int WriteWholeFile(const char* path, const std::string& bytes)
{
    if (path == nullptr || *path == '\0')
        return ENOENT;
    struct stat old {};
    const bool there = ::stat(path, &old) == 0;
    if (there && S_ISDIR(old.st_mode))
        return EISDIR;
    return replaceFile(path, bytes, there && S_ISREG(old.st_mode) ? &old : nullptr, std::nullopt);
}

std::string FileErrorText(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return "sinna kirjutamiseks pole õigust";
    case ENOENT:
    case ENOTDIR:
        return "sellist kausta pole";
    case EROFS:
        return "kettale saab ainult lugeda";
    case ENOSPC:
    case EDQUOT:
        return "kettal pole enam ruumi";
    case EISDIR:
        return "see nimi on kaustal";
    case ENAMETOOLONG:
        return "nimi on liiga pikk";
    default:
        return std::string("süsteemi viga ") + std::to_string(code) + " (" + std::strerror(code) + ")";
    }
}
