// A whole series from bytes, loaded as the checker loads it; when it loads,
// the answers of every variant are built as for the answers table.
#include "FuzzSupport.h"

#include "tools/check/SeriesCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    const std::string& path = fuzz::writeScratch("series.rvk", data, size);
    SeriesCheck check;
    if (!check.load(path.c_str()))
        return 0;
    const std::string table = check.answersTable();
    // Three header lines at least, each ended.
    if (table.size() < 3 || table.back() != '\n')
        fuzz::fail("answers table without its header lines");
    return 0;
}
