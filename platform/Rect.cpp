// Rectangle helpers and MulDiv: plain arithmetic on 16-bit rectangles.
#include "platform/Gdi.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Keeps the low 16 bits, so a value outside −32768 to 32767 wraps: 40000 is stored as −25536.
std::int16_t coordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

}  // namespace

// The product is formed in 64 bits, where two ints cannot overflow it. −1 reports a zero divisor
// or a quotient beyond int, but can also be a true result.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t magnitude = std::llabs(product);
    const std::int64_t divisor = std::llabs(static_cast<std::int64_t>(c));
    // Half the divisor is added before the truncating division and the sign put back afterwards,
    // so halves round away from zero: −7 * 1 / 2 gives (7 + 1) / 2 = 4, then −4.
    const std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    const std::int64_t result = (product < 0) != (c < 0) ? -quotient : quotient;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

void SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr)
        return;
    *rect = {coordinate(left), coordinate(top), coordinate(right), coordinate(bottom)};
}

void SetRectEmpty(RECT* rect)
{
    SetRect(rect, 0, 0, 0, 0);
}

BOOL IsRectEmpty(const RECT* rect)
{
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

void InflateRect(RECT* rect, int dx, int dy)
{
    if (rect == nullptr)
        return;
    // Negative dx or dy shrinks the rectangle; shrinking past the middle crosses the edges, which
    // IsRectEmpty reports as empty.
    SetRect(rect, rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy);
}

void OffsetRect(RECT* rect, int dx, int dy)
{
    if (rect == nullptr)
        return;
    SetRect(rect, rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy);
}

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (dest == nullptr)
        return FALSE;
    if (a == nullptr || b == nullptr) {
        SetRectEmpty(dest);
        return FALSE;
    }
    // Built aside so that dest may be a or b.
    RECT result;
    SetRect(&result, std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    // Rectangles that only touch share nothing: right edge 10 against left edge 10 leaves zero
    // width.
    if (IsRectEmpty(&result)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = result;
    return TRUE;
}

BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (dest == nullptr)
        return FALSE;
    // A null rectangle counts as empty, so the copy and the merge below read only non-null
    // pointers.
    const bool aEmpty = IsRectEmpty(a) != FALSE;
    const bool bEmpty = IsRectEmpty(b) != FALSE;
    if (aEmpty && bEmpty) {
        SetRectEmpty(dest);
        return FALSE;
    }
    if (aEmpty || bEmpty) {
        *dest = aEmpty ? *b : *a;
        return TRUE;
    }
    SetRect(dest, std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom));
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                   point.y < rect->bottom
               ? TRUE
               : FALSE;
}
