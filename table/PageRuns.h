// The bands of rows and parts of columns on the printed pages, read back
// from the positions the printer layout left: a run of positions rises
// steadily, and a position not beyond the one before it starts the next run.
#pragma once

#include <cstdint>

struct PageRun {
    int begin = 0;  // first index of the run
    int end = 0;    // one past its last; begin = end = count when there is no such run
};

// Run number n (from 0) among positions[first] … positions[count − 1].
PageRun findPageRun(const int* positions, int first, int count, int n);
