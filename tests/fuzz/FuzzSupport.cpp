/*
 * Gives the process one scratch folder, in which named files are rewritten with new bytes. setUp
 * must come first, because writeScratch keeps the first path it builds for each name.
 */
#include "FuzzSupport.h"

#include "data/MessageSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fuzz {

namespace {

std::string& scratchFolder()
{
    static std::string folder;
    return folder;
}

void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

}  // namespace

void setUp()
{
    if (!scratchFolder().empty())
        return;
    setMessageSink({});
    // Memory-backed when the system has it: the targets write a file per input.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tarmelik-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        fail("no scratch folder");
    scratchFolder() = pattern;
    // The folder string was constructed by the calls above, so this handler, registered later,
    // runs before its destructor.
    std::atexit(removeScratch);
}

std::string scratchPath(const char* name)
{
    return scratchFolder() + "/" + name;
}

const std::string& writeScratch(const char* name, const std::uint8_t* data, std::size_t size)
{
    // Map nodes do not move, so a returned reference stays valid as names are added.
    static std::map<std::string, std::string> paths;
    std::string& path = paths[name];
    if (path.empty())
        path = scratchPath(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fail("cannot write " + path);
    std::size_t done = 0;
    // One write may take fewer bytes than asked, so the loop resumes at done.
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            fail("cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
}

void fail(const std::string& text)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", text.c_str());
    // abort skips atexit handlers, so the scratch folder stays behind.
    std::abort();
}

}  // namespace fuzz
