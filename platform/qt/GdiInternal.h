// Inside the layer only: how the window part and the drawing part meet.
// A device context holds its attributes (selected pen, brush, font, bitmap,
// background colour, current position, resolution) for its whole life and
// draws on a surface that is attached for a while and detached again; the
// window part attaches its backing image for GetDC and BeginPaint and detaches
// it on ReleaseDC and EndPaint.
#pragma once

#include "platform/Hooks.h"
#include "platform/Types.h"

#include <QFont>
#include <QPoint>
#include <QRegion>
#include <QString>

#include <string>

class QPaintDevice;
class QPainter;

namespace platform::internal {

// A context without a surface; resolution in dots per inch.
HDC NewDeviceContext(int logPixelsX, int logPixelsY);
void DeleteDeviceContext(HDC dc);

// Starts drawing on device; origin is where logical (0, 0) lies on the
// device in device-independent pixels; clip, when given, limits drawing.
// devicePixelRatio scales from logical to device pixels.
void AttachSurface(HDC dc, QPaintDevice* device, QPoint origin, const QRegion* clip,
                   qreal devicePixelRatio = 1.0);
void DetachSurface(HDC dc);
QPainter* PainterOf(HDC dc);  // null while detached

// HORZRES and VERTRES of the context when no surface says otherwise.
void SetDeviceSize(HDC dc, int width, int height);

// The Qt font a font handle stands for, at the given vertical resolution
// (for controls given a font with WM_SETFONT). Null handle: the system font.
QFont QtFontOf(HFONT font, int logPixelsY = 96);

// Our texts are UTF-8; text that is not valid UTF-8 is taken as Windows-1252.
QString TextFromBytes(const char* text, int length = -1);
// Qt text back to our bytes (UTF-8).
std::string BytesFromText(const QString& text);

// Called once by StartPlatform: maps the classic faces to the faces here.
void InstallFontSubstitutions();

// True when a test's modal handler is set; it then answers the request
// (platform/Hooks.h).
bool AskModalHandler(const platform::hooks::ModalRequest& request, platform::hooks::ModalReply* reply);

}  // namespace platform::internal
