// The desktop's colours, whether they ask for high contrast, and which of
// the two faces the native controls wear: the program's classic grey or the
// desktop's own palette.
#pragma once

#include "platform/Types.h"

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNTEXT = 18;

// The desktop palette's colour, whichever face the controls wear; black for
// an index not listed above.
COLORREF GetSysColor(int index);

constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;

struct HIGHCONTRAST {
    UINT cbSize = sizeof(HIGHCONTRAST);
    DWORD dwFlags = 0;
    const char* lpszDefaultScheme = nullptr;
};

// SPI_GETHIGHCONTRAST alone: data is a HIGHCONTRAST whose cbSize is right;
// HCF_HIGHCONTRASTON is set when the desktop's palette is a high-contrast one.
BOOL SystemParametersInfo(UINT action, UINT param, void* data, UINT winIni);

// The layer's own: TRUE dresses the controls, dialogs and boxes in the
// desktop's palette, FALSE in the classic grey face they start with.
void UseDesktopPalette(BOOL desktop);

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(COLORREF first, COLORREF second);
// A palette whose window, field and button texts all stand out from their
// grounds by 15:1 and whose window is black or white, as high-contrast themes
// are; a merely light or dark theme is not.
bool IsHighContrastPalette(COLORREF window, COLORREF windowText, COLORREF base, COLORREF text,
                           COLORREF button, COLORREF buttonText);
