// Paging through rows of any height, for the question list and the answers
// table alike. A row's span is the distance from its top to the next row's
// top (for the last row, its height and the gap that would follow); room is
// the height in sight plus that gap, so that rows fit when their spans add
// up to no more than room.
#pragma once

#include <functional>

using RowSpan = std::function<int(int row)>;

// The top row after Page Down from top: the first row not wholly in sight,
// and at least the row after top. Not limited to the last page.
int pageDownRow(int top, int count, int room, const RowSpan& span);
// The top row after Page Up: the highest row from which the rows down to the
// one above top all fit, at least one row up and never above first.
int pageUpRow(int top, int first, int room, const RowSpan& span);
// The top row of the last full page: from there the last row is in sight
// and nothing is left blank below it while rows above are hidden. first when
// everything fits; the last row when even it alone does not.
int lastPageRow(int first, int count, int room, const RowSpan& span);
