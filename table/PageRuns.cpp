/*
 * Finds the n-th run in one pass over the positions, closing a run wherever a position fails to
 * rise and at the end of the range.
 */
#include "table/PageRuns.h"

PageRun findPageRun(const int* positions, int first, int count, int n)
{
    PageRun run{count, count};
    if (first >= count || n < 0)
        return run;
    int runIndex = 0;
    int begin = first;
    for (int i = first + 1; i <= count; ++i) {
        // The end test comes first, so positions[count] is not read. From 10, 20, 30, 10, 20 the
        // runs are {0, 3} and {3, 5}.
        const bool runEnds = i == count || positions[i] <= positions[i - 1];
        if (!runEnds)
            continue;
        if (runIndex == n)
            return PageRun{begin, i};
        ++runIndex;
        begin = i;
    }
    return run;
}
