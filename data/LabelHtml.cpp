#include "data/LabelHtml.h"

#include "data/Fields.h"
#include "data/LabelMarkup.h"
#include "platform/CodePage.h"
#include "platform/FontSymbol.h"

#include <cstring>

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

// Control characters show nothing in a page, and most may not stand in XML at all.
bool showable(char32_t c)
{
    return c == '\t' || (c >= 0x20 && c < 0x7F) || c >= 0xA0;
}

void appendCharacter(std::string& out, char16_t c, bool& whole)
{
    if (!showable(c)) {
        whole = false;
        c = REPLACEMENT;
    }
    switch (c) {
    case '&':
        out += "&amp;";
        return;
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '{':
        out += "&#123;";
        return;
    case '}':
        out += "&#125;";
        return;
    default:
        AppendUtf8(out, c);
    }
}

// Raised wins over lowered when a run is both, as in the screen reader's text.
const char* shiftTag(std::uint8_t style)
{
    if (style & STYLE_SUPERSCRIPT)
        return "sup";
    if (style & STYLE_SUBSCRIPT)
        return "sub";
    return nullptr;
}

}  // namespace

LabelHtml labelHtml(const char* text)
{
    LabelHtml out;
    if (text == nullptr)
        return out;
    const bool utf8 = isUtf8(text, std::strlen(text));
    LabelRuns runs(text);
    for (LabelRun run; runs.next(run);) {
        const bool italic = (run.style & STYLE_ITALIC) != 0;
        const bool symbol = (run.style & STYLE_SYMBOL) != 0;
        const char* shift = shiftTag(run.style);
        if (italic)
            out.html += "<i>";
        if (shift)
            out.html += std::string("<") + shift + ">";
        for (int i = 0; i < run.length; ++i) {
            const auto byte = static_cast<unsigned char>(run.text[i]);
            // Authors write Symbol letters in ASCII; other bytes belong to a
            // UTF-8 letter or to a Windows-1252 one.
            if (byte < 0x80) {
                appendCharacter(out.html, symbol ? SymbolCharacter(byte) : char16_t(byte), out.whole);
            } else if (!utf8) {
                appendCharacter(out.html, Windows1252Character(byte), out.whole);
            } else if (byte == 0xC2 && i + 1 < run.length &&
                       static_cast<unsigned char>(run.text[i + 1]) < 0xA0) {
                // U+0080 to U+009F: control characters written in UTF-8.
                appendCharacter(out.html, 0x80, out.whole);
                ++i;
            } else {
                out.html += run.text[i];
            }
        }
        if (shift)
            out.html += std::string("</") + shift + ">";
        if (italic)
            out.html += "</i>";
    }
    return out;
}
