// The writer every file the program makes for the user goes through
// (WriteWholeFile), on any content and any kind of target: a success leaves
// exactly the bytes under the name as a plain file, a link's file as it was;
// a failure leaves everything as it was; no copy is ever left beside it.
// Input: a byte choosing the target, then the content.
#include "FuzzSupport.h"

#include "platform/Kernel.h"
#include "tests/support/WholeFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::size_t entriesIn(const std::string& folder)
{
    std::size_t count = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    while (dirent* entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            ++count;
    }
    ::closedir(dir);
    return count;
}

void removeAll(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            ::rmdir(path.c_str());
        else
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

enum Target {
    NEW,
    EXISTING,
    LINK_TO_FILE,
    DANGLING_LINK,
    FOLDER,
    FIFO,
    READ_ONLY,  // refused by the superuser's rules too: the mark is the program's own check
    TARGETS
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    const auto target = static_cast<Target>(data[0] % TARGETS);
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string folder = fuzz::scratchPath("write");
    const std::string outside = fuzz::scratchPath("muu.txt");
    ::mkdir(folder.c_str(), 0700);
    removeAll(folder);
    ::unlink(outside.c_str());
    const std::string path = folder + "/Mari.csv";
    const std::string old = "vana\r\n";
    switch (target) {
    case NEW:
        break;
    case EXISTING:
        std::ofstream(path, std::ios::binary) << old;
        break;
    case LINK_TO_FILE:
        std::ofstream(outside, std::ios::binary) << old;
        (void)::symlink(outside.c_str(), path.c_str());
        break;
    case DANGLING_LINK:
        (void)::symlink(outside.c_str(), path.c_str());
        break;
    case FOLDER:
        ::mkdir(path.c_str(), 0700);
        break;
    case FIFO:
        ::mkfifo(path.c_str(), 0600);
        break;
    case READ_ONLY:
        std::ofstream(path, std::ios::binary) << old;
        ::chmod(path.c_str(), 0400);
        break;
    case TARGETS:
        break;
    }

    const int failure = WriteWholeFile(path.c_str(), bytes);
    struct stat status {};
    const bool there = ::lstat(path.c_str(), &status) == 0;
    const bool refused = target == FOLDER || target == FIFO || (target == READ_ONLY && ::geteuid() != 0);
    if (refused != (failure != 0))
        fuzz::fail("target " + std::to_string(target) + ": result " + std::to_string(failure));
    if (failure == 0) {
        if (!there || !S_ISREG(status.st_mode))
            fuzz::fail("a written file is not a plain file under its name");
        if (readWholeFile(path) != bytes)
            fuzz::fail("the file does not hold exactly what was written");
    } else if (target == FOLDER ? !S_ISDIR(status.st_mode)
               : target == FIFO ? !S_ISFIFO(status.st_mode)
                                : readWholeFile(path) != old) {
        fuzz::fail("a refused write changed the target");
    }
    if (target == LINK_TO_FILE && readWholeFile(outside) != old)
        fuzz::fail("the file behind a link was written");
    if (target == DANGLING_LINK && ::access(outside.c_str(), F_OK) == 0)
        fuzz::fail("a dangling link's file was made");
    if (entriesIn(folder) != (target == NEW && failure != 0 ? 0u : 1u))
        fuzz::fail("a copy was left beside the file");
    return 0;
}
