// Inside the layer only: update regions and the device contexts that draw
// on a window's backing image.
#pragma once

#include "platform/Types.h"

#include <QRegion>

#include <vector>

namespace platform::internal {

struct Window;

// Adds to the update region (clipped to the client area) and asks the queue
// for a WM_PAINT.
void Invalidate(Window& window, const QRegion& region, bool erase);
bool NeedsPaint(const Window& window);
// The windows that may have an update region, in creation order: every window
// given one since its last paint. Windows gone or painted meanwhile leave the
// set as it is read, so a paint costs no walk over every window.
std::vector<HWND> StaleWindows();
// The first of them that needs a paint now (window: that one only), or null.
HWND NextPaint(HWND window);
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
