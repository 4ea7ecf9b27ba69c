// Drawing on a device context: text, lines, fills and bitmap copies.
// Lines are set pixel by pixel so that the pictures match the classic ones
// exactly; Qt's own line drawing places end points differently.
#include "platform/qt/DeviceContext.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/GdiObjects.h"
#include "platform/qt/Print.h"
#include "platform/qt/TextMeasure.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform::internal {

namespace {

QColor colourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The pixels of the line from a to b without b, each run of neighbours along
// a row or a column merged into one rectangle. A dotted pen sets every other pixel.
std::vector<QRect> linePixels(QPoint a, QPoint b, bool dotted)
{
    std::vector<QRect> pixels;
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int stepX = a.x() < b.x() ? 1 : -1;
    const int stepY = a.y() < b.y() ? 1 : -1;
    // A solid line along a row or a column is one run: stepping through its pixels to find
    // that was the most of printing a table's rules.
    if (!dotted && a != b && (dx == 0 || dy == 0)) {
        const QPoint last = b - QPoint(dx != 0 ? stepX : 0, dy != 0 ? stepY : 0);
        return {QRect(QPoint(std::min(a.x(), last.x()), std::min(a.y(), last.y())),
                      QPoint(std::max(a.x(), last.x()), std::max(a.y(), last.y())))};
    }
    int error = dx + dy;
    QPoint p = a;
    for (int index = 0; p != b; ++index) {
        if (!dotted || index % 2 == 0) {
            QRect pixel(p, QSize(1, 1));
            if (!pixels.empty()) {
                QRect& last = pixels.back();
                const bool alongRow = last.height() == 1 && p.y() == last.y() &&
                                      (p.x() == last.right() + 1 || p.x() == last.left() - 1);
                const bool alongColumn = last.width() == 1 && p.x() == last.x() &&
                                         (p.y() == last.bottom() + 1 || p.y() == last.top() - 1);
                if (alongRow || alongColumn) {
                    last = last.united(pixel);
                    pixel = QRect();
                }
            }
            if (!pixel.isNull())
                pixels.push_back(pixel);
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.rx() += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            p.ry() += stepY;
        }
    }
    return pixels;
}

QRect rectOf(const RECT& rect)
{
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// Opaque as far as a PDF page writes it: it rounds every alpha times this to the alpha
// itself. Below one, though, its painter takes no pen for a simple one, and so writes
// neither the pen's colour, width, caps and dashes nor a restore and save of its state
// each time a pen is set after none. Only fills and glyphs may be drawn under it: a
// stroke under a pen that is not simple goes as an outline of its own.
constexpr qreal PAPER_OPACITY = 1.0 - 1.0 / 1024;

// A text's box as clip and its background on paper, in as few bytes of a PDF page as draw
// the same. A PDF page writes its pen and brush again after every clip change: with the
// fill's set first, that is the one state written before the fill, where fillRect would
// also switch to no pen and back. The box goes as its four corners, the path the page
// would close itself, rather than as a rectangle, which it writes with a fifth closing one.
void fillOnPaper(QPainter& painter, QRect box, Qt::ClipOperation clipping, QRect fill, QColor colour)
{
    painter.setOpacity(PAPER_OPACITY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    QPainterPath outline;
    outline.moveTo(box.topLeft());
    outline.lineTo(box.left() + box.width(), box.top());
    outline.lineTo(box.left() + box.width(), box.top() + box.height());
    outline.lineTo(box.left(), box.top() + box.height());
    painter.setClipPath(outline, clipping);
    painter.drawRect(fill);
    painter.setBrush(Qt::NoBrush);
}

// The image a context shows and the place of its logical (0, 0) on it.
const QImage* sourceImage(HDC dc, QPoint* origin, qreal* ratio)
{
    *origin = {};
    *ratio = 1.0;
    if (dc->memory)
        return dc->bitmap != nullptr ? &dc->bitmap->image : nullptr;
    if (dc->device == nullptr || dc->device->devType() != QInternal::Image)
        return nullptr;
    *origin = dc->origin;
    *ratio = dc->devicePixelRatio;
    return static_cast<const QImage*>(dc->device);
}

}  // namespace

}  // namespace platform::internal

DWORD GetTextExtent(HDC dc, const char* text, int count)
{
    using namespace platform::internal;
    if (dc == nullptr || text == nullptr)
        return 0;
    FontMeasure& measure = MeasureFont(dc);
    const int width = MeasureText(dc, measure, text, count);
    return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(measure.height)));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
    using namespace platform::internal;
    if (dc == nullptr || metrics == nullptr)
        return FALSE;
    const FontMeasure& font = MeasureFont(dc);
    metrics->tmHeight = font.height;
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.descent;
    return TRUE;
}

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format)
{
    using namespace platform::internal;
    if (dc == nullptr || text == nullptr || rect == nullptr)
        return 0;
    FontMeasure& measure = MeasureFont(dc);
    const QFont font = measure.font;
    // Paper takes the text shaped when it was measured: shaping it again was most of printing.
    // A text drawn from its glyphs needs no string of its own.
    const bool shaped = dc->print != nullptr && !font.underline() && !font.strikeOut();
    const FontMeasure::Text* measured = shaped ? &ShapedText(dc, measure, text, count) : nullptr;
    const QList<QGlyphRun> glyphs = shaped ? *measured->glyphs : QList<QGlyphRun>();
    const QString line = shaped ? QString() : FontText(dc->font, text, count);
    const int width = shaped ? measured->width : MeasureText(dc, measure, text, count);
    const int height = measure.height;
    const int ascent = measure.ascent;
    const QRect box = rectOf(*rect);
    int x = box.left();
    if ((format & DT_CENTER) != 0)
        x += (box.width() - width) / 2;
    else if ((format & DT_RIGHT) != 0)
        x = box.left() + box.width() - width;
    const QRect cell(x, box.top(), width, height);
    const QPoint baseline(x, box.top() + ascent);
    const QColor background = colourOf(dc->background);
    const QColor foreground = colourOf(dc->textColour);
    // Without a clip of the context's own, the box replaces the clip the last drawing left,
    // which saves a PDF page switching its clip off and on again for every cell.
    const bool ownClip = !dc->clip;
    const Qt::ClipOperation clipping = ownClip ? Qt::ReplaceClip : Qt::IntersectClip;
    const bool paper = dc->print != nullptr;
    const bool drawn = Draw(
        dc,
        [=](QPainter& painter) {
            if (paper) {
                fillOnPaper(painter, box, clipping, cell & box, background);
            } else {
                painter.setClipRect(box, clipping);
                painter.fillRect(cell & box, background);
            }
            painter.setPen(foreground);
            // Glyphs carry their font; setting the painter's would resolve it again for every run.
            if (!shaped) {
                // An underline or a strike-out is stroked.
                painter.setOpacity(1.0);
                painter.setFont(font);
                painter.drawText(baseline, line);
                return;
            }
            for (const QGlyphRun& run : glyphs)
                painter.drawGlyphRun(baseline, run);
        },
        ownClip ? DrawClip::Replaced : DrawClip::Kept);
    return drawn ? height : 0;
}

DWORD MoveTo(HDC dc, int x, int y)
{
    if (dc == nullptr)
        return 0;
    const QPoint previous = std::exchange(dc->position, QPoint(x, y));
    return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(previous.x()), static_cast<WORD>(previous.y())));
}

BOOL LineTo(HDC dc, int x, int y)
{
    using namespace platform::internal;
    if (dc == nullptr)
        return FALSE;
    const QPoint from = std::exchange(dc->position, QPoint(x, y));
    const QPoint to(x, y);
    const HPEN pen = dc->pen;
    const QColor colour = colourOf(pen->colour);
    if (pen->penWidth > 1) {
        QPen wide(colour, pen->penWidth, pen->penStyle == PS_DOT ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
        return Draw(dc, [=](QPainter& painter) {
            painter.setPen(wide);
            painter.drawLine(from, to);
        });
    }
    const std::vector<QRect> pixels = linePixels(from, to, pen->penStyle == PS_DOT);
    return Draw(dc, [=](QPainter& painter) {
        for (const QRect& run : pixels)
            painter.fillRect(run, colour);
    });
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    using namespace platform::internal;
    if (dc == nullptr || rop != PATCOPY)
        return FALSE;
    const QRect area = QRect(x, y, width, height).normalized();
    const QColor colour = colourOf(dc->brush->colour);
    return Draw(dc, [=](QPainter& painter) { painter.fillRect(area, colour); });
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    using namespace platform::internal;
    if (dc == nullptr || rect == nullptr)
        return FALSE;
    const QRect area = rectOf(*rect);
    return Draw(dc, [=](QPainter& painter) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(area, Qt::white);
    });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop)
{
    return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sourceWidth,
                int sourceHeight, DWORD rop)
{
    using namespace platform::internal;
    if (dest == nullptr || source == nullptr || rop != SRCCOPY || width <= 0 || height <= 0 ||
        sourceWidth <= 0 || sourceHeight <= 0)
        return FALSE;
    QPoint origin;
    qreal ratio = 1.0;
    const QImage* image = sourceImage(source, &origin, &ratio);
    if (image == nullptr)
        return FALSE;
    const QRectF logical(QPointF(origin + QPoint(sx, sy)) * ratio, QSizeF(sourceWidth, sourceHeight) * ratio);
    // A copy, so that a copy within one image reads what was there before.
    const QImage part = image->copy(logical.toAlignedRect());
    const QRect target(x, y, width, height);
    return Draw(dest, [=](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target, part);
    });
}
