// What pens, brushes, fonts and bitmaps hold inside the layer.
#pragma once

#include "platform/Gdi.h"

#include <QFont>
#include <QImage>

#include <optional>
#include <string>

struct GdiObject {
    enum class Kind {
        Pen,
        Brush,
        Font,
        Bitmap
    };

    struct FontRequest {
        int height = 0;  // < 0: character height; > 0: cell height; 0: the default
        int weight = FW_DONTCARE;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        std::string face;
    };

    Kind kind = Kind::Pen;
    bool stock = false;
    int selections = 0;  // device contexts holding it; a selected object is not deleted
    int penStyle = PS_SOLID;
    int penWidth = 0;
    COLORREF colour = 0;  // pen and brush
    FontRequest font;
    bool symbol = false;            // the font's text is in the Symbol face's positions
    std::optional<QFont> realised;  // made on first use; cell heights need measuring
    QImage image;                   // bitmap, Format_RGB32
};

namespace platform::internal {

// The 1 × 1 bitmap a memory context starts with.
HBITMAP StockBitmap();
// The font the context starts with and controls without WM_SETFONT use.
HFONT SystemFont();
// The Qt font of a font object, made once; null gives the system font.
const QFont& RealisedFont(HFONT font);
// The text as the font shows it: the Symbol face's positions become Unicode.
QString FontText(HFONT font, const char* text, int count);

}  // namespace platform::internal
