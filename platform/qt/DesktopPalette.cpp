/*
 * Keeps one copy of the desktop's palette and answers the classic colour and high-contrast queries
 * from it, whichever palette the application wears at the time. The copy and its flag are
 * function-local statics shared by the whole file. KeepDesktopPalette fills them, or
 * DesktopPalette does so on first use once an application exists. UseDesktopPalette then switches
 * the application between that copy and a fixed grey palette, so the copy has to be taken before
 * the grey one is first put on.
 */
#include "platform/qt/DesktopPalette.h"

#include "platform/SystemColours.h"

#include <QApplication>
#include <QStyle>

namespace {

QPalette& kept()
{
    static QPalette palette;
    return palette;
}

bool& keptOnce()
{
    static bool once = false;
    return once;
}

COLORREF colourRef(const QColor& colour)
{
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
               static_cast<BYTE>(colour.blue()));
}

// Reads the Active group, so the answer does not change with the window's focus.
COLORREF role(QPalette::ColorRole which)
{
    return colourRef(platform::internal::DesktopPalette().color(QPalette::Active, which));
}

}  // namespace

namespace platform::internal {

QPalette ClassicPalette()
{
    const QColor face(192, 192, 192);
    const QColor shadow(128, 128, 128);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, face);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Dark, shadow);
    // setColor without a group writes all groups, so the disabled colours must come after the
    // general ones or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

void KeepDesktopPalette(const QPalette& palette)
{
    kept() = palette;
    keptOnce() = true;
}

const QPalette& DesktopPalette()
{
    // Before the application exists the default palette is returned and the flag stays false, so a
    // later call can still take the real one.
    if (!keptOnce() && QCoreApplication::instance() != nullptr)
        KeepDesktopPalette(QApplication::palette());
    return kept();
}

}  // namespace platform::internal

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_WINDOW:
        return role(QPalette::Window);
    case COLOR_WINDOWTEXT:
        return role(QPalette::WindowText);
    case COLOR_HIGHLIGHT:
        return role(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
        return role(QPalette::HighlightedText);
    case COLOR_BTNFACE:
        return role(QPalette::Button);
    case COLOR_BTNTEXT:
        return role(QPalette::ButtonText);
    default:
        return RGB(0, 0, 0);
    }
}

BOOL SystemParametersInfo(UINT action, UINT /*param*/, void* data, UINT /*winIni*/)
{
    if (action != SPI_GETHIGHCONTRAST || data == nullptr)
        return FALSE;
    auto* contrast = static_cast<HIGHCONTRAST*>(data);
    // The caller must fill in cbSize beforehand; another size is refused and nothing is written.
    if (contrast->cbSize != sizeof(HIGHCONTRAST))
        return FALSE;
    // Qt tells no high-contrast setting of its own on this desktop; the
    // palette the theme hands over shows it.
    const bool high =
        IsHighContrastPalette(role(QPalette::Window), role(QPalette::WindowText), role(QPalette::Base),
                              role(QPalette::Text), role(QPalette::Button), role(QPalette::ButtonText));
    contrast->dwFlags = high ? HCF_HIGHCONTRASTON : 0;
    contrast->lpszDefaultScheme = nullptr;
    return TRUE;
}

void UseDesktopPalette(BOOL desktop)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    // The classic branch does not touch the kept copy. If none was taken before it, the next
    // DesktopPalette call would keep the grey palette as the desktop's.
    QApplication::setPalette(desktop ? platform::internal::DesktopPalette()
                                     : platform::internal::ClassicPalette());
}
