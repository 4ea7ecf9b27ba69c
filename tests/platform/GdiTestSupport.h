// Shared by the drawing tests: a Qt application and a context drawing on an image.
#pragma once

#include "platform/Gdi.h"
#include "platform/qt/GdiInternal.h"

#include "platform/WindowTestFixture.h"

#include <QImage>

#include <string>

namespace gdi_test {

// Fonts and painting need the application; the platform starts it once.
inline void EnsureApplication()
{
    windowtest::StartForTest();
}

// A screen context (96 dpi) attached to an image filled with one colour.
class ImageDc {
public:
    explicit ImageDc(int width = 120, int height = 60, COLORREF fill = RGB(255, 255, 255))
        : image(width, height, QImage::Format_RGB32)
    {
        EnsureApplication();
        image.fill(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
        dc = platform::internal::NewDeviceContext(96, 96);
        platform::internal::AttachSurface(dc, &image, {}, nullptr);
    }
    ~ImageDc() { platform::internal::DeleteDeviceContext(dc); }
    ImageDc(const ImageDc&) = delete;
    ImageDc& operator=(const ImageDc&) = delete;

    // Ends drawing so that the image can be read.
    void finish() { platform::internal::DetachSurface(dc); }
    COLORREF pixel(int x, int y) const
    {
        const QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // The pixels of row y from x0 to x1 (exclusive) as '#' where not fill, '.' where fill.
    std::string row(int y, int x0, int x1, COLORREF fill = RGB(255, 255, 255)) const
    {
        std::string out;
        for (int x = x0; x < x1; ++x)
            out += pixel(x, y) == fill ? '.' : '#';
        return out;
    }
    // How many pixels in the rectangle differ from fill.
    int countOther(const QRect& area, COLORREF fill = RGB(255, 255, 255)) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += pixel(x, y) != fill ? 1 : 0;
        return n;
    }

    HDC dc = nullptr;
    QImage image;
};

}  // namespace gdi_test
