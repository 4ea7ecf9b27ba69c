/*
 * Walks a label's runs and joins them without their markup. Runs in the Symbol face have their
 * ASCII letters translated to Unicode and encoded by appendUtf8; other runs are copied byte for
 * byte.
 */
#include "tools/check/PlainText.h"

#include "platform/FontSymbol.h"
#include "questions/LabelMarkup.h"

namespace {

void appendUtf8(std::string& out, char16_t c)
{
    // One, two or three bytes, by the size of the character. U+03B1 takes the middle branch: 0xC0
    // | 0x0E gives CE and 0x80 | 0x31 gives B1.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string plainText(const char* text)
{
    std::string out;
    LabelRuns runs(text);
    for (LabelRun run; runs.next(run);) {
        // The length is passed on because a run is a stretch of the label, not a string of its
        // own.
        if ((run.style & STYLE_SYMBOL) == 0) {
            out.append(run.text, static_cast<std::size_t>(run.length));
            continue;
        }
        // Authors write Symbol letters in ASCII; other bytes belong to a
        // UTF-8 or Windows-1252 letter and are kept as they are.
        for (int i = 0; i < run.length; ++i) {
            const auto byte = static_cast<unsigned char>(run.text[i]);
            if (byte < 0x80)
                appendUtf8(out, SymbolCharacter(byte));
            else
                out += static_cast<char>(byte);
        }
    }
    return out;
}
