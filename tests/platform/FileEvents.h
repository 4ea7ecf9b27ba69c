// Counts what happens to the files of one folder (opens for reading, files
// moved in), so that a test sees how often a file is really read or replaced.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <string>

class FileEvents {
public:
    explicit FileEvents(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_NOWRITE | IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileEvents()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    bool watching() const { return fd_ >= 0; }

    struct Counts {
        int reads = 0;         // opened without writing, then closed
        int replacements = 0;  // another file renamed onto it
        int writes = 0;        // opened for writing in place, then closed
    };
    // What happened to the named file since the last call.
    Counts take(const std::string& name)
    {
        Counts counts;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return counts;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len > 0 && name == event->name) {
                    counts.reads += (event->mask & IN_CLOSE_NOWRITE) != 0;
                    counts.replacements += (event->mask & IN_MOVED_TO) != 0;
                    counts.writes += (event->mask & IN_CLOSE_WRITE) != 0;
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    int fd_;
};
