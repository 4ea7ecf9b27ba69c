/*
 * Writes an image resource to a PNG file by copying its packed pixels into a QImage row by row,
 * and returns false for inconsistent dimensions or a failed save.
 */
#include "platform/ImageFile.h"

#include <QImage>
#include <QString>

bool SaveImageAsPng(const ImageResource& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    // The top byte of each pixel is kept as alpha here, unlike in LoadBitmap, which forces it to
    // 0xFF.
    QImage picture(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < image.width; ++x)
            row[x] = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                  static_cast<std::size_t>(x)];
    }
    return picture.save(QString::fromUtf8(path.c_str()), "PNG");
}
