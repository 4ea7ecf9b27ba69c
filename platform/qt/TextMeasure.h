// Measuring text without shaping it again: laying out the answers table asks
// for the width of thousands of cells, and a width depends only on the font,
// the resolution it is measured at and the text. So metrics are kept per
// font request and resolution, and widths (and, for paper, the shaped
// glyphs) per (font, text), both bounded.
#pragma once

#include "platform/qt/DeviceContext.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::internal {

// A font as a device context measures it.
struct FontMeasure {
    QFont font;
    QFontMetrics metrics;
    int height = 0;
    int ascent = 0;
    int descent = 0;
    struct Text {
        int width = 0;
        std::optional<QList<QGlyphRun>> glyphs;  // shaped, placed from the baseline's start
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // By the text's bytes, looked up without copying them.
    std::unordered_map<std::string, Text, TextHash, std::equal_to<>> texts;
};

// The selected font of dc at the resolution dc measures with (its printer,
// its surface, or the default one when it has neither).
// Valid until the next call.
FontMeasure& MeasureFont(HDC dc);
// The width of the text in dc's selected font; count < 0: up to its NUL.
// measure is what MeasureFont(dc) returned.
int MeasureText(HDC dc, FontMeasure& measure, const char* text, int count);
// The text's width and its glyphs, shaped once and placed from the start of its
// baseline; a painter draws them as it would draw the text, without shaping it again.
const FontMeasure::Text& ShapedText(HDC dc, FontMeasure& measure, const char* text, int count);

}  // namespace platform::internal
