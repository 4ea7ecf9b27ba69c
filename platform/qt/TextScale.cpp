/*
 * Scales the application's font by a percentage and lays out a window's frame again on request.
 * Every size is computed from the desktop font saved at the first change, so scales do not
 * compound.
 */
#include "platform/TextScale.h"

#include "platform/qt/WindowFrame.h"
#include "platform/qt/WindowObjects.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

struct Scale {
    std::optional<QFont> desktopFont;  // as the desktop gave it, before the first scale
    int percent = 100;
};

Scale& scale()
{
    static Scale s;
    return s;
}

}  // namespace

void SetTextScale(int percent)
{
    Scale& s = scale();
    percent = std::clamp(percent, TEXT_SCALE_MIN, TEXT_SCALE_MAX);
    if (QCoreApplication::instance() == nullptr || percent == s.percent)
        return;
    if (!s.desktopFont)
        s.desktopFont = QApplication::font();
    QFont font = *s.desktopFont;
    // A font sized in pixels reports a point size of -1. 10 points at 120 percent become 12; 13
    // pixels at 110 become 14, rounded down.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    else
        font.setPixelSize(std::max(1, font.pixelSize() * percent / 100));
    QApplication::setFont(font);
    s.percent = percent;
}

int GetTextScale()
{
    return scale().percent;
}

BOOL DrawMenuBar(HWND window)
{
    if (platform::internal::FindWindowObject(window) == nullptr)
        return FALSE;
    platform::internal::LayoutFrame(window);
    // The bar takes its new font's measure once its own events are handled.
    QTimer::singleShot(0, [window] {
        // The window may be destroyed before the timer fires, so its handle is checked again.
        if (platform::internal::FindWindowObject(window) != nullptr)
            platform::internal::LayoutFrame(window);
    });
    return TRUE;
}
