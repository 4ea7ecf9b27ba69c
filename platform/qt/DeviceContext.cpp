// Device contexts: attributes for their whole life, a surface for a while.
#include "platform/qt/DeviceContext.h"

#include "platform/qt/GdiInternal.h"
#include "platform/qt/GdiObjects.h"
#include "platform/qt/Print.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace platform::internal {

// Qt allows one painter per device, but a window's image may be drawn on by
// several contexts at once (a paint and an owner-drawn button): they share it.
struct SharedPainter {
    // Painting begins here and lasts until the last context that shares the painter lets go of it.
    explicit SharedPainter(QPaintDevice* device) : device(device) { painter.begin(device); }
    ~SharedPainter();
    QPaintDevice* device;
    QPainter painter;
};

namespace {

// The map holds weak pointers because the contexts own the painters. A strong one here would keep
// a painter active on its device after every context had detached.
std::map<QPaintDevice*, std::weak_ptr<SharedPainter>>& paintersInUse()
{
    static std::map<QPaintDevice*, std::weak_ptr<SharedPainter>> painters;
    return painters;
}

std::shared_ptr<SharedPainter> painterFor(QPaintDevice* device)
{
    auto& painters = paintersInUse();
    if (auto found = painters.find(device); found != painters.end()) {
        if (auto shared = found->second.lock())
            return shared;
    }
    auto shared = std::make_shared<SharedPainter>(device);
    painters[device] = shared;
    return shared;
}

// Selects object into the slot of its kind; stock objects are not counted.
HGDIOBJ replaceIn(HGDIOBJ& slot, HGDIOBJ object)
{
    HGDIOBJ previous = slot;
    // Counting the old object down before the new one up leaves the count unchanged when an object
    // is selected over itself. The slot may be empty, but the new object must not be null.
    if (previous != nullptr && !previous->stock)
        --previous->selections;
    if (!object->stock)
        ++object->selections;
    slot = object;
    return previous;
}

}  // namespace

// Ending the painter still uses the device, so the device must outlive the last context attached
// to it. The entry goes too, since its key is only an address, which a later device may be given
// again.
SharedPainter::~SharedPainter()
{
    if (painter.isActive())
        painter.end();
    paintersInUse().erase(device);
}

// The operation runs first and is moved away afterwards, as a moved-from function could not be
// called. On a printer context it is kept beyond this call, so it must capture what it needs by
// value.
bool Draw(HDC dc, DrawOperation operation, DrawClip clip)
{
    QPainter* painter = PreparedPainter(dc, clip == DrawClip::Replaced);
    if (painter == nullptr)
        return false;
    operation(*painter);
    if (dc->print)
        KeepForCopies(*dc->print, std::move(operation));
    return true;
}

HDC NewDeviceContext(int logPixelsX, int logPixelsY)
{
    auto* dc = new DeviceContextObject;
    dc->logPixelsX = logPixelsX;
    dc->logPixelsY = logPixelsY;
    return dc;
}

void DeleteDeviceContext(HDC dc)
{
    if (dc == nullptr)
        return;
    DetachSurface(dc);
    // Selections are given back so that, for example, a bitmap held by this context can be
    // selected into another one.
    for (HGDIOBJ object : {dc->pen, dc->brush, dc->font, dc->bitmap}) {
        if (object != nullptr && !object->stock)
            --object->selections;
    }
    delete dc;
}

// Any earlier surface is released first, so a null device simply leaves the context detached. The
// clip region is copied and need not outlive the call. A ratio of zero or less becomes 1, since
// LogicalSize divides by it.
void AttachSurface(HDC dc, QPaintDevice* device, QPoint origin, const QRegion* clip, qreal devicePixelRatio)
{
    if (dc == nullptr)
        return;
    DetachSurface(dc);
    if (device == nullptr)
        return;
    dc->device = device;
    dc->painter = painterFor(device);
    dc->origin = origin;
    dc->clip = clip != nullptr ? std::optional<QRegion>(*clip) : std::nullopt;
    dc->devicePixelRatio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
}

void DetachSurface(HDC dc)
{
    if (dc == nullptr)
        return;
    // Dropping the last share ends the painter; while another context still draws on the same
    // device, painting goes on.
    dc->painter.reset();
    dc->device = nullptr;
    dc->clip.reset();
}

QPainter* PainterOf(HDC dc)
{
    return dc != nullptr && dc->painter ? &dc->painter->painter : nullptr;
}

void SetDeviceSize(HDC dc, int width, int height)
{
    if (dc == nullptr)
        return;
    dc->width = width;
    dc->height = height;
}

// The context must not be null. A surface 300 pixels wide with a ratio of 1.5 has a logical width
// of 200.
QSize LogicalSize(HDC dc)
{
    if (dc->device == nullptr)
        return {dc->width, dc->height};
    return {qRound(dc->device->width() / dc->devicePixelRatio),
            qRound(dc->device->height() / dc->devicePixelRatio)};
}

QPainter* PreparedPainter(HDC dc, bool clipReplaced)
{
    if (dc == nullptr)
        return nullptr;
    // A memory context draws on its bitmap, attached when first drawn on.
    if (dc->memory && dc->device == nullptr && dc->bitmap != nullptr && !dc->bitmap->stock)
        AttachSurface(dc, &dc->bitmap->image, {}, nullptr);
    // A context without a surface, or whose device refused the painter, ends here, and Draw then
    // reports false.
    QPainter* painter = PainterOf(dc);
    if (painter == nullptr || !painter->isActive())
        return nullptr;
    // The device may carry a ratio of its own, which Qt applies already.
    const qreal scale = dc->devicePixelRatio / dc->device->devicePixelRatio();
    QTransform transform;
    transform.scale(scale, scale);
    // Scaling comes first, so the origin is scaled as well: with a scale of 2 and an origin of
    // (10, 5), logical (0, 0) falls on pixel (20, 10) and logical (1, 1) on (22, 12).
    transform.translate(dc->origin.x(), dc->origin.y());
    // Setting a state again is not free: a PDF page would restore and save
    // its whole graphics state for each cell of a table.
    if (painter->transform() != transform)
        painter->setTransform(transform);
    // Qt reads a clip region in the painter's current coordinates, so the transform has to be in
    // place before this.
    if (dc->clip)
        painter->setClipRegion(*dc->clip);
    else if (!clipReplaced)
        painter->setClipping(false);
    if (painter->testRenderHint(QPainter::Antialiasing))
        painter->setRenderHint(QPainter::Antialiasing, false);
    // The painter comes back as the last drawing left it, perhaps that of another context:
    // InvertRect leaves an XOR mode and DrawText on paper an opacity below one. Both are reset
    // before each operation.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setOpacity(1.0);
    return painter;
}

}  // namespace platform::internal

DeviceContextObject::DeviceContextObject()
    : pen(GetStockObject(BLACK_PEN)), brush(GetStockObject(WHITE_BRUSH)),
      font(platform::internal::SystemFont())
{}

// Defined here, where SharedPainter and PrintJob are complete types; the header only declares
// them, and a unique_ptr cannot delete an incomplete type.
DeviceContextObject::~DeviceContextObject() = default;

int GetDeviceCaps(HDC dc, int index)
{
    if (dc == nullptr)
        return 0;
    switch (index) {
    case LOGPIXELSX:
        return dc->logPixelsX;
    case LOGPIXELSY:
        return dc->logPixelsY;
    case HORZRES:
        return platform::internal::LogicalSize(dc).width();
    case VERTRES:
        return platform::internal::LogicalSize(dc).height();
    default:
        return 0;
    }
}

// Returns the object that was selected before, which the caller selects again before deleting its
// own. Null means that nothing changed.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (dc == nullptr || object == nullptr)
        return nullptr;
    switch (object->kind) {
    case GdiObject::Kind::Pen:
        return platform::internal::replaceIn(dc->pen, object);
    case GdiObject::Kind::Brush:
        return platform::internal::replaceIn(dc->brush, object);
    case GdiObject::Kind::Font:
        return platform::internal::replaceIn(dc->font, object);
    case GdiObject::Kind::Bitmap:
        break;
    }
    // A bitmap goes only into a memory context, and into one at a time.
    if (!dc->memory || (object->selections > 0 && object != dc->bitmap))
        return nullptr;
    // The surface still points into the old bitmap's image. Once detached, PreparedPainter
    // attaches the new bitmap at the next drawing, and the old one is no longer painted on.
    platform::internal::DetachSurface(dc);
    return platform::internal::replaceIn(dc->bitmap, object);
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    if (dc == nullptr)
        return 0;
    return std::exchange(dc->background, colour);
}

COLORREF GetBkColor(HDC dc)
{
    return dc != nullptr ? dc->background : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    if (dc == nullptr)
        return 0;
    return std::exchange(dc->textColour, colour);
}

HDC CreateCompatibleDC(HDC dc)
{
    HDC memory = platform::internal::NewDeviceContext(dc != nullptr ? dc->logPixelsX : 96,
                                                      dc != nullptr ? dc->logPixelsY : 96);
    memory->memory = true;
    // A stock bitmap only fills the slot: PreparedPainter does not attach it, so drawing fails
    // until the program selects a bitmap of its own.
    memory->bitmap = platform::internal::StockBitmap();
    return memory;
}

BOOL DeleteDC(HDC dc)
{
    if (dc == nullptr)
        return FALSE;
    // Printing is finished while the context still exists, because the job belongs to it and is
    // destroyed with it.
    if (dc->print)
        platform::internal::FinishPrinting(dc);
    platform::internal::DeleteDeviceContext(dc);
    return TRUE;
}
