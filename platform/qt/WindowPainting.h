// Inside the layer only: update regions and the device contexts that draw
// on a window's backing image.
#pragma once

#include "platform/Types.h"

#include <QRegion>

namespace platform::internal {

struct Window;

// Adds to the update region (clipped to the client area) and asks the queue
// for a WM_PAINT.
void Invalidate(Window& window, const QRegion& region, bool erase);
bool NeedsPaint(const Window& window);
void DetachSurfaces(Window& window);
void ReattachSurfaces(Window& window);
// Releases every context still drawing on a window that is going away.
void ReleaseSurfaces(Window& window);

// Pure geometry of ScrollWindow, in one coordinate system: the rectangle that
// receives moved pixels and the part of the scroll area left uncovered.
struct ScrollPlan {
    QRect destination;
    QRegion uncovered;
};
ScrollPlan PlanScroll(const QRect& scroll, const QRect& clip, int dx, int dy);

}  // namespace platform::internal
