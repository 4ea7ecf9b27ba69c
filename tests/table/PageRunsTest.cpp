#include "table/PageRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PageRunsTest, RunsEndWhereAPositionDoesNotRise)
{
    struct Case {
        std::vector<int> positions;
        int first;
        int n;
        PageRun expected;
    };
    const Case cases[] = {
        // Header rows 0 … 2, then bands of variant rows starting from row 3.
        {{5, 60, 120, 200, 260, 320, 200, 260, 200}, 3, 0, {3, 6}},
        {{5, 60, 120, 200, 260, 320, 200, 260, 200}, 3, 1, {6, 8}},
        {{5, 60, 120, 200, 260, 320, 200, 260, 200}, 3, 2, {8, 9}},
        {{5, 60, 120, 200, 260, 320, 200, 260, 200}, 3, 3, {9, 9}},  // beyond the last band
        // Parts of columns: every part after the first starts where column 1 did.
        {{100, 300, 700, 300, 900, 300}, 0, 0, {0, 3}},
        {{100, 300, 700, 300, 900, 300}, 0, 1, {3, 5}},
        {{100, 300, 700, 300, 900, 300}, 0, 2, {5, 6}},
        {{100, 300, 700}, 0, 0, {0, 3}},  // all on one page
        {{100, 300, 300}, 0, 1, {2, 3}},  // equal counts as not rising
        {{100}, 3, 0, {1, 1}},            // no rows after the header
        {{100, 200}, 0, -1, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("run " + std::to_string(c.n) + " from " + std::to_string(c.first) + " of " +
                     std::to_string(c.positions.size()));
        const PageRun run =
            findPageRun(c.positions.data(), c.first, static_cast<int>(c.positions.size()), c.n);
        EXPECT_EQ(run.begin, c.expected.begin);
        EXPECT_EQ(run.end, c.expected.end);
    }
}

}  // namespace
