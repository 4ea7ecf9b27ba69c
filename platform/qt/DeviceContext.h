// What a device context holds inside the layer.
#pragma once

#include "platform/Gdi.h"

#include <QPoint>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;

namespace platform::internal {
struct PrintJob;
struct SharedPainter;
}  // namespace platform::internal

struct DeviceContextObject {
    DeviceContextObject();
    ~DeviceContextObject();

    int logPixelsX = 96;
    int logPixelsY = 96;
    int width = 0;  // HORZRES and VERTRES when no surface is attached
    int height = 0;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;  // memory contexts: the bitmap drawn on
    bool memory = false;
    COLORREF background = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    QPoint position;

    // The attached surface; logical (0, 0) lies at origin, in device-independent pixels.
    QPaintDevice* device = nullptr;
    std::shared_ptr<platform::internal::SharedPainter> painter;
    QPoint origin;
    std::optional<QRegion> clip;
    qreal devicePixelRatio = 1.0;

    std::unique_ptr<platform::internal::PrintJob> print;  // printer contexts only
};

namespace platform::internal {

// The context's painter set up for drawing in its logical coordinates (pen,
// brush and font left to the caller); null when there is nothing to draw on.
QPainter* PreparedPainter(HDC dc, bool clipReplaced = false);
// Draws on the context's surface; a printer context also keeps the drawing
// for the copies its printer cannot make. False when there is no surface.
// An operation that replaces the clip itself finds the last one's still set.
using DrawOperation = std::function<void(QPainter&)>;
enum class DrawClip {
    Kept,
    Replaced
};
bool Draw(HDC dc, DrawOperation operation, DrawClip clip = DrawClip::Kept);
// The logical size of the attached surface, or the size set for the context.
QSize LogicalSize(HDC dc);

}  // namespace platform::internal
