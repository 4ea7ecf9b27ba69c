// Painting entry points: update regions, BeginPaint and EndPaint, GetDC and
// ReleaseDC on the window's backing image, and ScrollWindow moving its pixels.
#include "platform/qt/WindowPainting.h"

#include "platform/Window.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowObjects.h"
#include "platform/qt/WindowQueue.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace platform::internal {

namespace {

// Turns invalidated areas into paint messages and lends out contexts that draw on each window's
// backing image. Invalidate adds to a window's update region and enters its handle in the stale
// set, where NextPaint finds it; BeginPaint then takes the region as the clip of a new surface
// use. BeginPaint, GetDC and eraseNow open a use with beginUse, and each must be matched by
// endUse, which restores any earlier use of the same context. Drawing reaches the screen only when
// the client widget is updated, so ending a use or scrolling also calls update.
QRect qtRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// RECT edges are exclusive while QRect::right() is left + width - 1, so the far edges are built
// from the width and height: a QRect at (2, 3) sized 10 x 5 gives {2, 3, 12, 8}. An empty
// rectangle becomes all zeros.
RECT classicRect(const QRect& r)
{
    if (r.isEmpty())
        return {};
    return {static_cast<std::int16_t>(r.left()), static_cast<std::int16_t>(r.top()),
            static_cast<std::int16_t>(r.left() + r.width()), static_cast<std::int16_t>(r.top() + r.height())};
}

QRect clientRect(const Window& w)
{
    return QRect(QPoint(), ClientSizeOf(w));
}

// The context of a window's class when it shares one, else a new one.
HDC takeContext(Window& w)
{
    WindowClass& c = *w.windowClass;
    if ((c.style & CS_CLASSDC) == 0)
        return NewDeviceContext(96, 96);
    // Made on first use and kept in the class; endUse and ReleaseSurfaces detach it but do not
    // delete it.
    if (c.sharedDc == nullptr)
        c.sharedDc = NewDeviceContext(96, 96);
    return c.sharedDc;
}

bool isShared(const Window& w, HDC dc)
{
    return dc != nullptr && dc == w.windowClass->sharedDc;
}

void attach(Window& w, const SurfaceUse& use)
{
    AttachSurface(use.dc, &w.image, QPoint(0, 0), use.clip ? &*use.clip : nullptr, w.pixelRatio);
}

HDC beginUse(Window& w, std::optional<QRegion> clip)
{
    // Comes before attach, which hands out the address of the image and its pixel ratio.
    FitBackingImage(w);
    SurfaceUse use{takeContext(w), std::move(clip)};
    w.surfaces.push_back(use);
    attach(w, use);
    return use.dc;
}

// Ends the latest use of dc; the context then draws as its use before did.
// Returns the clip the use had, or false when dc was not in use here.
bool endUse(Window& w, HDC dc, std::optional<QRegion>* clip)
{
    // Searched from the back because a class context can be in use twice: with GetDC called
    // between BeginPaint and EndPaint, ReleaseDC ends the unclipped use and the paint's clip is
    // attached again.
    auto it = std::find_if(w.surfaces.rbegin(), w.surfaces.rend(),
                           [dc](const SurfaceUse& u) { return u.dc == dc; });
    if (it == w.surfaces.rend())
        return false;
    *clip = it->clip;
    // A reverse iterator's base() lies one element past the one it names, so the step by one is
    // needed to erase the use just found.
    w.surfaces.erase(std::next(it).base());
    auto earlier = std::find_if(w.surfaces.rbegin(), w.surfaces.rend(),
                                [dc](const SurfaceUse& u) { return u.dc == dc; });
    if (earlier != w.surfaces.rend()) {
        attach(w, *earlier);
        return true;
    }
    DetachSurface(dc);
    if (!isShared(w, dc))
        DeleteDeviceContext(dc);
    return true;
}

void eraseNow(HWND window, Window& w, const QRegion& region)
{
    HDC dc = beginUse(w, region);
    SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // The handler may have destroyed the window, so the record is looked up again by handle before
    // it is touched.
    if (Window* still = FindWindowObject(window)) {
        std::optional<QRegion> clip;
        endUse(*still, dc, &clip);
        if (still->client != nullptr)
            still->client->update(region);
    }
}

// Moves the pixels of the image inside a device-pixel rectangle by (dx, dy).
void movePixels(QImage& image, const QRect& destination, int dx, int dy)
{
    // Only the target is trimmed to the image. The caller must see to it that the source, the
    // target shifted back by (dx, dy), lies inside too.
    const QRect target = destination & image.rect();
    if (target.isEmpty())
        return;
    const int bytesPerPixel = image.depth() / 8;
    const std::size_t rowBytes = static_cast<std::size_t>(target.width()) * bytesPerPixel;
    auto copyRow = [&](int y) {
        uchar* to = image.scanLine(y) + static_cast<std::size_t>(target.left()) * bytesPerPixel;
        const uchar* from =
            image.constScanLine(y - dy) + static_cast<std::size_t>(target.left() - dx) * bytesPerPixel;
        // In a purely horizontal move source and target overlap within one row, which memcpy does
        // not allow.
        std::memmove(to, from, rowBytes);
    };
    // Rows are copied in the order that never reads a row already written.
    if (dy > 0) {
        // With dy = 2, row 7 takes row 5 before row 5 is overwritten from row 3.
        for (int y = target.bottom(); y >= target.top(); --y)
            copyRow(y);
    } else {
        for (int y = target.top(); y <= target.bottom(); ++y)
            copyRow(y);
    }
}

QRect scaled(const QRect& r, qreal ratio)
{
    return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                 qRound(r.height() * ratio));
}

bool whole(qreal v)
{
    return std::abs(v - std::round(v)) < 1e-9;
}

}  // namespace

namespace {

// Handles grow as windows are made, so their order is the order of creation.
std::set<HWND>& staleSet()
{
    static std::set<HWND>& stale = *new std::set<HWND>;  // lives to the end, as the windows do
    return stale;
}

// Drops a window that is gone or has nothing left to paint; true when it stays.
bool keepStale(std::set<HWND>::iterator& it)
{
    const Window* w = FindWindowObject(*it);
    if (w == nullptr || w->updateRegion.isEmpty()) {
        // The iterator already stands on the next handle after this, so callers advance it
        // themselves only when the result is true.
        it = staleSet().erase(it);
        return false;
    }
    return true;
}

}  // namespace

std::vector<HWND> StaleWindows()
{
    std::vector<HWND> windows;
    std::set<HWND>& stale = staleSet();
    for (auto it = stale.begin(); it != stale.end();) {
        if (keepStale(it))
            windows.push_back(*it++);
    }
    return windows;
}

HWND NextPaint(HWND window)
{
    std::set<HWND>& stale = staleSet();
    if (window != nullptr) {
        auto it = stale.find(window);
        // The order of the tests matters: keepStale proves the window alive before its record is
        // dereferenced.
        return it != stale.end() && keepStale(it) && NeedsPaint(*FindWindowObject(window)) ? window : nullptr;
    }
    for (auto it = stale.begin(); it != stale.end();) {
        if (!keepStale(it))
            continue;
        // A hidden window is passed over but stays in the set, so its region is still there when
        // it is shown.
        if (NeedsPaint(*FindWindowObject(*it)))
            return *it;
        ++it;
    }
    return nullptr;
}

void Invalidate(Window& window, const QRegion& region, bool erase)
{
    const QRegion clipped = region & clientRect(window);
    if (clipped.isEmpty())
        return;
    window.updateRegion += clipped;
    staleSet().insert(window.handle);
    // An erase once asked for survives later calls that pass false.
    window.erasePending = window.erasePending || erase;
    WakeWaiters();
}

bool NeedsPaint(const Window& window)
{
    return window.client != nullptr && !window.updateRegion.isEmpty() && IsWindowVisible(window.handle);
}

void DetachSurfaces(Window& window)
{
    for (const SurfaceUse& use : window.surfaces)
        DetachSurface(use.dc);
}

void ReattachSurfaces(Window& window)
{
    // Oldest first, so a context with several uses ends up with the clip of its latest one.
    for (const SurfaceUse& use : window.surfaces)
        attach(window, use);
}

void ReleaseSurfaces(Window& window)
{
    for (const SurfaceUse& use : window.surfaces) {
        DetachSurface(use.dc);
        // An unshared context belongs to exactly one use, so it is deleted once; a shared one may
        // come up several times and is only detached.
        if (!isShared(window, use.dc))
            DeleteDeviceContext(use.dc);
    }
    window.surfaces.clear();
}

// Scrolling a 100 x 50 area by dy = -10 gives a destination of rows 0 to 39 and leaves rows 40 to
// 49 uncovered. A shift larger than the area leaves the destination empty and all of it uncovered.
ScrollPlan PlanScroll(const QRect& scroll, const QRect& clip, int dx, int dy)
{
    const QRect area = scroll & clip;
    ScrollPlan plan;
    plan.destination = scroll.translated(dx, dy) & area;
    plan.uncovered = QRegion(area) - QRegion(plan.destination);
    return plan;
}

}  // namespace platform::internal

using namespace platform::internal;

void InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return;
    // Predefined controls have no client area or update region here, so the rectangle and the
    // erase flag are not used for them.
    if (w->client == nullptr) {
        InvalidateControl(*w);
        return;
    }
    Invalidate(*w, rect != nullptr ? QRegion(qtRect(*rect)) : QRegion(clientRect(*w)), erase != FALSE);
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN /*region*/, UINT flags)
{
    // Regions are not used by the program: a region asks for the whole window.
    if (!IsWindow(window))
        return FALSE;
    // Invalidation goes first, since UpdateWindow sends nothing while the update region is empty.
    if ((flags & RDW_INVALIDATE) != 0)
        InvalidateRect(window, rect, (flags & RDW_ERASE) != 0 ? TRUE : FALSE);
    if ((flags & RDW_UPDATENOW) != 0)
        UpdateWindow(window);
    return TRUE;
}

void UpdateWindow(HWND window)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return;
    if (w->client == nullptr) {
        w->widget->repaint();
        return;
    }
    if (NeedsPaint(*w))
        SendPaint(window);
}

void ScrollWindow(HWND window, int dx, int dy, const RECT* scrollRect, const RECT* clipRect)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || w->client == nullptr || (dx == 0 && dy == 0))
        return;
    FitBackingImage(*w);
    const QRect client = clientRect(*w);
    const QRect scroll = scrollRect != nullptr ? qtRect(*scrollRect) & client : client;
    const QRect clip = clipRect != nullptr ? qtRect(*clipRect) & client : client;
    const ScrollPlan plan = PlanScroll(scroll, clip, dx, dy);
    const qreal ratio = w->pixelRatio;
    QRegion invalid = plan.uncovered;
    // At a ratio of 1.25 a scroll by 4 is exactly 5 device pixels and can be copied; a scroll by 3
    // would be 3.75.
    if (whole(dx * ratio) && whole(dy * ratio))
        movePixels(w->image, scaled(plan.destination, ratio), qRound(dx * ratio), qRound(dy * ratio));
    else
        invalid += plan.destination;  // pixels cannot move by a fraction: paint them again
    // What was waiting to be painted in the moved area moves with it.
    const QRegion moved = (w->updateRegion & scroll).translated(dx, dy) & plan.destination;
    // Old damage inside the destination is dropped because moved pixels replaced it. Scrolling up
    // by 10 turns waiting rows 20 to 29 into rows 10 to 19. The window needs no new entry in the
    // stale set: moved is empty unless a region was already waiting.
    w->updateRegion = (w->updateRegion - QRegion(plan.destination)) + moved;
    Invalidate(*w, invalid, true);
    // Children follow only when the whole client area scrolls; with a scroll rectangle they stay
    // in place.
    if (scrollRect == nullptr) {
        for (HWND child : w->children) {
            if (const Window* c = FindWindowObject(child); c != nullptr && c->widget != nullptr)
                c->widget->move(c->widget->pos() + QPoint(dx, dy));
        }
    }
    w->client->update(plan.destination);
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase)
{
    Window* w = FindWindowObject(window);
    if (rect != nullptr)
        *rect = {};
    if (w == nullptr || w->client == nullptr)
        return FALSE;
    const QRegion region = w->updateRegion & clientRect(*w);
    if (region.isEmpty())
        return FALSE;
    if (rect != nullptr)
        *rect = classicRect(region.boundingRect());
    if (erase && w->erasePending) {
        // Cleared before the message goes out, so neither the handler nor the next BeginPaint
        // erases the same request again. The update region itself stays, so the window still needs
        // its paint.
        w->erasePending = false;
        eraseNow(window, *w, region);
    }
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || paint == nullptr || w->client == nullptr)
        return nullptr;
    const QRegion region = w->updateRegion & clientRect(*w);
    const bool erase = w->erasePending;
    // Region and flag are taken before any handler runs, so whatever is invalidated during
    // painting counts towards the next paint.
    w->updateRegion = QRegion();
    w->erasePending = false;
    w->paintValidated = true;
    const HDC dc = beginUse(*w, region);
    paint->hdc = dc;
    paint->rcPaint = classicRect(region.boundingRect());
    paint->fErase = FALSE;
    // A handler that returns 0 did not erase, and fErase then tells the program to do it.
    if (erase)
        paint->fErase =
            SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
    return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || paint == nullptr || paint->hdc == nullptr)
        return;
    std::optional<QRegion> clip;
    if (!endUse(*w, paint->hdc, &clip))
        return;
    // Only the area that BeginPaint clipped to can have changed, so just that part is refreshed.
    if (w->client != nullptr)
        w->client->update(clip ? *clip : QRegion(clientRect(*w)));
}

HDC GetDC(HWND window)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || w->client == nullptr)
        return nullptr;
    // No clip: drawing may cover the whole client area, and the update region is left as it was.
    return beginUse(*w, std::nullopt);
}

int ReleaseDC(HWND window, HDC dc)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr || dc == nullptr)
        return 0;
    std::optional<QRegion> clip;
    if (!endUse(*w, dc, &clip))
        return 0;
    // What was drawn through an unclipped context is not known, so the whole client widget is
    // refreshed.
    if (w->client != nullptr)
        w->client->update();
    return 1;
}
