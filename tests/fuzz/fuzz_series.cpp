// A whole series from bytes, loaded as the checker loads it; when it loads,
// the answers of every variant are built as for the answers table. The same
// bytes through a pipe must load exactly alike.
#include "FuzzSupport.h"

#include "tools/check/SeriesCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

struct Outcome {
    bool loads = false;
    bool readable = false;
    std::string table;
    bool operator==(const Outcome&) const = default;
};

template <typename Source>
Outcome load(Source source)
{
    SeriesCheck check;
    Outcome outcome;
    outcome.loads = check.load(source);
    outcome.readable = check.readable();
    if (outcome.loads)
        outcome.table = check.answersTable();
    return outcome;
}

// The inputs are smaller than a pipe holds, so one write fills it.
Outcome loadThroughPipe(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        fuzz::fail("no pipe");
    if (::fcntl(ends[1], F_GETPIPE_SZ) < static_cast<int>(size))
        ::fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(size));
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::write(ends[1], data + done, size - done);
        if (n <= 0)
            fuzz::fail("the pipe took not all of the input");
        done += static_cast<std::size_t>(n);
    }
    ::close(ends[1]);
    Outcome outcome = load(static_cast<HFILE>(ends[0]));
    ::close(ends[0]);
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    const std::string& path = fuzz::writeScratch("series.rvk", data, size);
    const Outcome fromFile = load(path.c_str());
    if (!fromFile.readable)
        fuzz::fail("a plain file read as unreadable");
    // Three header lines at least, each ended.
    if (fromFile.loads && (fromFile.table.size() < 3 || fromFile.table.back() != '\n'))
        fuzz::fail("answers table without its header lines");
    if (loadThroughPipe(data, size) != fromFile)
        fuzz::fail("the series loads otherwise through a pipe");
    return 0;
}
