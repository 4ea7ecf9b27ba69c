// Pens, brushes and bitmaps; the stock objects live as long as the program.
#include "platform/qt/GdiObjects.h"

#include "platform/Resources.h"

#include <array>

namespace platform::internal {

namespace {

// Starts from the struct's defaults and sets just the kind and colour; the caller fills in
// whatever else its kind uses and owns the object until DeleteObject.
GdiObject* newObject(GdiObject::Kind kind, COLORREF colour)
{
    auto* object = new GdiObject;
    object->kind = kind;
    object->colour = colour;
    return object;
}

// The stock mark makes DeleteObject leave the object in memory, so one shared instance can be
// handed to every caller.
GdiObject* newStock(GdiObject::Kind kind, COLORREF colour)
{
    GdiObject* object = newObject(kind, colour);
    object->stock = true;
    return object;
}

}  // namespace

HBITMAP StockBitmap()
{
    // Built on the first call and then shared; the lambda lets the image be filled before the
    // pointer is stored.
    static GdiObject* const bitmap = [] {
        GdiObject* b = newStock(GdiObject::Kind::Bitmap, 0);
        b->image = QImage(1, 1, QImage::Format_RGB32);
        b->image.fill(Qt::black);
        return b;
    }();
    return bitmap;
}

}  // namespace platform::internal

HGDIOBJ GetStockObject(int index)
{
    using platform::internal::newStock;
    using Kind = GdiObject::Kind;
    // The array is indexed by the stock constants themselves. Slots without an assignment below
    // stay null from the {} initialiser, so a number inside the range but not listed gives null,
    // just like one outside it.
    static const std::array<GdiObject*, BLACK_PEN + 1> stock = [] {
        std::array<GdiObject*, BLACK_PEN + 1> objects{};
        objects[WHITE_BRUSH] = newStock(Kind::Brush, RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = newStock(Kind::Brush, RGB(192, 192, 192));
        objects[BLACK_BRUSH] = newStock(Kind::Brush, RGB(0, 0, 0));
        objects[WHITE_PEN] = newStock(Kind::Pen, RGB(255, 255, 255));
        objects[BLACK_PEN] = newStock(Kind::Pen, RGB(0, 0, 0));
        return objects;
    }();
    if (index < 0 || index >= static_cast<int>(stock.size()))
        return nullptr;
    return stock[static_cast<std::size_t>(index)];
}

// Styles other than solid and dot are refused with null. A negative width is stored as 0, so a
// width of -3 becomes 0 while 2 stays 2.
HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (style != PS_SOLID && style != PS_DOT)
        return nullptr;
    GdiObject* pen = platform::internal::newObject(GdiObject::Kind::Pen, colour);
    pen->penStyle = style;
    pen->penWidth = width < 0 ? 0 : width;
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return platform::internal::newObject(GdiObject::Kind::Brush, colour);
}

BOOL DeleteObject(HGDIOBJ object)
{
    // A selected object is refused because a device context still points at it; the caller has to
    // select another object first.
    if (object == nullptr || object->selections > 0)
        return FALSE;
    // For an unselected stock object the call reports success but frees nothing, so later
    // GetStockObject calls still return a valid pointer.
    if (!object->stock)
        delete object;
    return TRUE;
}

BOOL UnrealizeObject(HGDIOBJ object)
{
    // Solid brushes have no origin to reset.
    return object != nullptr ? TRUE : FALSE;
}

HBITMAP LoadBitmap(HINSTANCE /*instance*/, const char* name)
{
    const ImageResource* resource = name != nullptr ? FindBitmapResource(name) : nullptr;
    // The pixel count is checked before anything is allocated, as the loops below index up to
    // width × height - 1. Surplus pixels are accepted and ignored.
    if (resource == nullptr || resource->width <= 0 || resource->height <= 0 ||
        resource->pixels.size() <
            static_cast<std::size_t>(resource->width) * static_cast<std::size_t>(resource->height))
        return nullptr;
    GdiObject* bitmap = platform::internal::newObject(GdiObject::Kind::Bitmap, 0);
    bitmap->image = QImage(resource->width, resource->height, QImage::Format_RGB32);
    for (int y = 0; y < resource->height; ++y) {
        // Each row is fetched through scanLine because QImage may pad its rows; the source rows
        // follow one another without gaps. Format_RGB32 expects 0xFF in the top byte, hence the
        // OR.
        auto* line = reinterpret_cast<QRgb*>(bitmap->image.scanLine(y));
        for (int x = 0; x < resource->width; ++x)
            line[x] = resource->pixels[static_cast<std::size_t>(y) * resource->width + x] | 0xFF000000u;
    }
    return bitmap;
}
