// Numbers that tell objects apart across their lives: a cache bound to an
// object keeps its stamp, and a new object at the same address gets another.
#pragma once

#include <cstdint>

// Never 0 and never the same twice (in one thread, which is all there is).
inline std::uint64_t nextStamp()
{
    static std::uint64_t last = 0;
    return ++last;
}
