/*
 * Finds page boundaries by adding up row spans until the next one would exceed the room.
 */
#include "elements/ScrollPages.h"

#include <algorithm>

int pageDownRow(int top, int count, int room, const RowSpan& span)
{
    int row = top;
    int used = 0;
    while (row < count && used + span(row) <= room) {
        used += span(row);
        ++row;
    }
    // A row taller than the room leaves row at top; paging must still advance.
    return std::max(row, top + 1);
}

int pageUpRow(int top, int first, int room, const RowSpan& span)
{
    int row = top;
    int used = 0;
    while (row > first && used + span(row - 1) <= room) {
        used += span(row - 1);
        --row;
    }
    return std::max(first, std::min(row, top - 1));
}

int lastPageRow(int first, int count, int room, const RowSpan& span)
{
    if (count <= first)
        return first;
    // Ten rows of span 20 in a room of 65 give row 7.
    return pageUpRow(count, first, room, span);
}
