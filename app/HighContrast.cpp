/*
 * Settles which look is in force, and from it the colours and the mark button's image.
 */
#include "app/HighContrast.h"

#include "data/Settings.h"
#include "platform/Resources.h"
#include "platform/SystemColours.h"
#include "resources/ProgramImages.h"

namespace {

std::uint32_t pixel(COLORREF colour)
{
    // COLORREF keeps red in its lowest byte, the image wants it above green and blue, with full
    // opacity on top: RGB(70, 110, 170) becomes 0xFF466EAA.
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

bool desktopAsksHighContrast()
{
    HIGHCONTRAST contrast;
    // A failed query counts as no, and the flags are then not read.
    return SystemParametersInfo(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

bool highContrastInForce()
{
    // Negative means not chosen yet; 0 keeps the classic look even on a high-contrast desktop.
    return highContrast >= 0 ? highContrast != 0 : desktopAsksHighContrast();
}

Colours coloursInForce()
{
    return highContrastInForce() ? highContrastColours(GetSysColor(COLOR_WINDOW)) : classicColours();
}

void registerMarkImage(const Colours& chosen)
{
    RegisterBitmapResource("CHKBOX", chosen.highContrast
                                         ? markButtonImage({pixel(chosen.background), pixel(chosen.light),
                                                            pixel(chosen.shadow), pixel(chosen.wrongMark)})
                                         : markButtonImage());
}
