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

// The copy takes the old file's mode (or newMode) and, where this process
// may give it, its owner, and reaches the disk; 0 or the errno that stopped it.
int settleCopy(int fd, const struct stat* old, std::optional<mode_t> newMode)
{
    int failure = 0;
    if (old != nullptr && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()))
        (void)::fchown(fd, old->st_uid, old->st_gid);  // another user's file may only keep its owner as root
    if ((old != nullptr || newMode) && ::fchmod(fd, old != nullptr ? old->st_mode & 07777 : *newMode) != 0)
        failure = errno;
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    return failure;
}

// The copy under the file's name, the rename itself made to survive a crash
// too; on failure the copy goes.
int renameCopy(const std::string& temporary, const std::string& path, int failure)
{
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return failure;
    }
    int directory = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return 0;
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
    if (failure == 0)
        failure = settleCopy(fd, old, newMode);
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    return renameCopy(temporary, path, failure);
}

int beginReplacement(const std::string& path, FileReplacement& replacement)
{
    replacement = FileReplacement{};
    if (path.empty())
        return ENOENT;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return EISDIR;
        // A link is replaced, never followed: the file behind it is not the one named.
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
            return ENXIO;
        // A file marked read-only keeps its mark and its content, although its folder would allow the rename.
        if (S_ISREG(status.st_mode) && ::access(path.c_str(), W_OK) != 0)
            return errno;
        if (S_ISREG(status.st_mode))
            replacement.old = status;
    }
    int fd = createTemporary(path, replacement.temporary, replacement.old ? 0600 : 0666);
    if (fd < 0) {
        replacement.temporary.clear();
        return errno;
    }
    ::close(fd);
    replacement.target = path;
    return 0;
}

int finishReplacement(FileReplacement& replacement)
{
    if (replacement.temporary.empty())
        return ENOENT;
    const std::string temporary = std::move(replacement.temporary);
    replacement.temporary.clear();
    int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    int failure =
        fd < 0 ? errno : settleCopy(fd, replacement.old ? &*replacement.old : nullptr, std::nullopt);
    if (fd >= 0 && ::close(fd) != 0 && failure == 0)
        failure = errno;
    return renameCopy(temporary, replacement.target, failure);
}

void abandonReplacement(FileReplacement& replacement)
{
    if (!replacement.temporary.empty())
        ::unlink(replacement.temporary.c_str());
    replacement.temporary.clear();
}

int WriteWholeFile(const char* path, const std::string& bytes)
{
    FileReplacement replacement;
    int failure = beginReplacement(path != nullptr ? path : "", replacement);
    if (failure != 0)
        return failure;
    int fd = ::open(replacement.temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        failure = errno;
        abandonReplacement(replacement);
        return failure;
    }
    failure = writeAll(fd, bytes);
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        abandonReplacement(replacement);
        return failure;
    }
    return finishReplacement(replacement);
}

int WriteWholeFileBy(const char* path, const std::function<int(const char* copy)>& fill)
{
    FileReplacement replacement;
    int failure = beginReplacement(path != nullptr ? path : "", replacement);
    if (failure != 0)
        return failure;
    failure = fill(replacement.temporary.c_str());
    if (failure != 0) {
        abandonReplacement(replacement);
        return failure;
    }
    return finishReplacement(replacement);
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
    case EFBIG:
        return "fail oleks lubatust suurem";
    case EISDIR:
        return "see nimi on kaustal";
    case ENXIO:
        return "see nimi on erifailil (seadmel või torul)";
    case ENAMETOOLONG:
        return "nimi on liiga pikk";
    case EMFILE:
    case ENFILE:
        return "avatud faile on liiga palju";
    case ENOMEM:
        return "mälu ei jätku";
    case EIO:
        return "kettale kirjutamine ebaõnnestus";
    default:
        return std::string("süsteemi viga ") + std::to_string(code) + " (" + std::strerror(code) + ")";
    }
}
