// Fonts: the classic faces realised with the faces of this machine, cell
// heights found by measuring, and the Symbol face's text mapped to Unicode.
#include "platform/FontSymbol.h"
#include "platform/TextScale.h"
#include "platform/qt/GdiInternal.h"
#include "platform/qt/GdiObjects.h"
#include "platform/qt/Text.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace platform::internal {

namespace {

struct FaceSubstitute {
    const char* classic;
    QStringList faces;  // the first that has a glyph draws it
};

// The Symbol face's signs come from a serif face; DejaVu has the rest
// (circled operators, large brackets, Hebrew alef).
const std::array<FaceSubstitute, 5>& faceSubstitutes()
{
    static const std::array<FaceSubstitute, 5> faces = {{
        {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
        {"Arial", {"Liberation Sans", "DejaVu Sans"}},
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
        {"Helv", {"Liberation Sans", "DejaVu Sans"}},
        {"Symbol", {"Liberation Serif", "DejaVu Serif", "DejaVu Sans"}},
    }};
    return faces;
}

bool sameFace(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

const FaceSubstitute* substituteOf(std::string_view face)
{
    for (const FaceSubstitute& s : faceSubstitutes()) {
        if (sameFace(face, s.classic))
            return &s;
    }
    return nullptr;
}

// The classic system font: bold, sans serif, 16-pixel cells at 96 dpi.
constexpr int SYSTEM_FONT_CELL = 16;
// A height of 0 asks for the default size.
constexpr int DEFAULT_CHARACTER_HEIGHT = 13;

// Far above any text the program draws (16 points on a 1200-dpi printer is
// 267 pixels). A settings file may still ask for a 30000-point font, and
// realising that would stall the program or exhaust its memory.
constexpr int MAX_FONT_PIXELS = 2048;

// The largest pixel size whose cell is at most cellHeight (at least 1).
int pixelSizeForCell(QFont font, int cellHeight)
{
    cellHeight = std::min(cellHeight, MAX_FONT_PIXELS);
    constexpr int REFERENCE_SIZE = 100;
    font.setPixelSize(REFERENCE_SIZE);
    const int referenceCell = std::max(1, QFontMetrics(font).height());
    int size = std::max(1, (cellHeight * REFERENCE_SIZE + referenceCell / 2) / referenceCell);
    for (;;) {
        font.setPixelSize(size);
        const int cell = QFontMetrics(font).height();
        if (cell > cellHeight && size > 1) {
            --size;
            continue;
        }
        if (cell < cellHeight) {
            font.setPixelSize(size + 1);
            if (QFontMetrics(font).height() <= cellHeight) {
                ++size;
                continue;
            }
        }
        return size;
    }
}

QFont makeFont(const GdiObject::FontRequest& request)
{
    QFont font;
    const FaceSubstitute* substitute = substituteOf(request.face);
    font.setFamilies(substitute != nullptr ? substitute->faces
                                           : QStringList{TextFromBytes(request.face.c_str())});
    const int weight = request.weight == FW_DONTCARE ? FW_NORMAL : std::clamp(request.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeOut);
    if (request.height < 0)
        font.setPixelSize(request.height < -MAX_FONT_PIXELS ? MAX_FONT_PIXELS : -request.height);
    else if (request.height == 0)
        font.setPixelSize(DEFAULT_CHARACTER_HEIGHT);
    else
        font.setPixelSize(pixelSizeForCell(font, request.height));
    return font;
}

GdiObject* newFont(GdiObject::FontRequest request)
{
    auto* font = new GdiObject;
    font->kind = GdiObject::Kind::Font;
    font->symbol = sameFace(request.face, "Symbol");
    font->font = std::move(request);
    return font;
}

}  // namespace

HFONT SystemFont()
{
    static GdiObject* const font = [] {
        GdiObject* f = newFont({SYSTEM_FONT_CELL, FW_BOLD, false, false, false, "MS Sans Serif"});
        f->stock = true;
        return f;
    }();
    return font;
}

const QFont& RealisedFont(HFONT font)
{
    GdiObject* f = font != nullptr && font->kind == GdiObject::Kind::Font ? font : SystemFont();
    if (!f->realised)
        f->realised = makeFont(f->font);
    return *f->realised;
}

QString FontText(HFONT font, const char* text, int count)
{
    QString result = TextFromBytes(text, count);
    if (font == nullptr || !font->symbol)
        return result;
    // A position without a sign of its own keeps the character it was read as.
    for (QChar& c : result) {
        const int position = Windows1252Position(c.unicode());
        if (position < 0)
            continue;
        const char16_t sign = SymbolCharacter(static_cast<unsigned char>(position));
        if (sign != position)
            c = QChar(sign);
    }
    return result;
}

QFont QtFontOf(HFONT font, int logPixelsY)
{
    if (font != nullptr && font != SystemFont())
        return RealisedFont(font);
    // Font heights are device pixels; only the system font follows the resolution.
    GdiObject::FontRequest request = SystemFont()->font;
    // It grows with the texts, as the dialogs built on it do.
    const int scale = GetTextScale();
    request.height = MulDiv(MulDiv(SYSTEM_FONT_CELL, logPixelsY, 96), scale, 100);
    return logPixelsY == 96 && scale == 100 ? RealisedFont(SystemFont()) : makeFont(request);
}

void InstallFontSubstitutions()
{
    for (const FaceSubstitute& s : faceSubstitutes())
        QFont::insertSubstitutions(s.classic, s.faces);
}

}  // namespace platform::internal

HFONT CreateFont(int height, int /*width*/, int /*escapement*/, int /*orientation*/, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE /*charSet*/, BYTE /*outPrecision*/,
                 BYTE /*clipPrecision*/, BYTE /*quality*/, BYTE /*pitchAndFamily*/, const char* face)
{
    return platform::internal::newFont(
        {height, weight, italic != 0, underline != 0, strikeOut != 0, face != nullptr ? face : ""});
}
