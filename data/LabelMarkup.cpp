/*
 * Cuts a label text into runs of one style at its backslash escapes, sizes them and turns them
 * into plain UTF-8. LabelRuns::next finds each escape with isEscape, updates the style through
 * applyEscape and keeps both position and style between calls. plainLabelText walks those runs and
 * chooses a conversion by style and encoding. Runs point into the label's text, which must outlive
 * them.
 */
#include "data/LabelMarkup.h"

#include "data/Fields.h"
#include "platform/CodePage.h"
#include "platform/FontSymbol.h"

#include <cstring>

bool isEscape(const char* p)
{
    if (p[0] != '\\') {
        return false;
    }
    // A backslash at the end of the text is followed by the NUL, which falls to default, so
    // nothing is read past it.
    switch (p[1]) {
    case 'a':
    case 'i':
    case 'n':
    case 's':
    case 'y':
        return true;
    default:
        return false;
    }
}

std::uint8_t applyEscape(std::uint8_t style, char letter)
{
    // XOR toggles: the first \i turns 0 into 1, the second turns it back to 0. Letters not listed
    // clear the style as 'n' does, so check with isEscape first.
    switch (letter) {
    case 'i':
        return style ^ STYLE_ITALIC;
    case 'y':
        return style ^ STYLE_SUPERSCRIPT;
    case 'a':
        return style ^ STYLE_SUBSCRIPT;
    case 's':
        return style ^ STYLE_SYMBOL;
    default:
        return 0;
    }
}

bool LabelRuns::next(LabelRun& run)
{
    if (!cursor_) {
        return false;
    }
    while (*cursor_) {
        const char* start = cursor_;
        // Saved before the escape that ends this run changes style_ for the next: x\y2 gives "x"
        // plain, then "2" raised.
        const std::uint8_t style = style_;
        const char* end = start;
        while (*end && !isEscape(end)) {
            ++end;
        }
        if (*end) {
            style_ = applyEscape(style_, end[1]);
            cursor_ = end + 2;
        } else {
            cursor_ = end;
        }
        // Adjacent escapes leave nothing between them; the loop goes on with both applied.
        if (end > start) {
            run = LabelRun{start, static_cast<int>(end - start), style};
            return true;
        }
    }
    return false;
}

int runPointSize(int baseSize, std::uint8_t style)
{
    if (style & (STYLE_SUPERSCRIPT | STYLE_SUBSCRIPT)) {
        // Integer division rounds the reduction down: 12 becomes 8, and 10 becomes 7.
        return baseSize - baseSize / 3;
    }
    return baseSize;
}

namespace {

// The superscript or subscript form of a digit or sign, 0 when it has none.
char16_t shiftedCharacter(char c, bool raised)
{
    // Superscript 1, 2 and 3 lie apart from the others in Unicode, hence a table; the subscript
    // digits are consecutive.
    static constexpr char16_t SUPERSCRIPT_DIGITS[10] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                                        0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    if (c >= '0' && c <= '9') {
        return raised ? SUPERSCRIPT_DIGITS[c - '0'] : static_cast<char16_t>(0x2080 + (c - '0'));
    }
    if (c == '-') {
        return raised ? 0x207B : 0x208B;
    }
    if (c == '+') {
        return raised ? 0x207A : 0x208A;
    }
    return 0;
}

bool allShiftable(const LabelRun& run)
{
    // Checking the raised form is enough, as the same characters have both forms.
    for (int i = 0; i < run.length; ++i) {
        if (shiftedCharacter(run.text[i], true) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string plainLabelText(const char* text)
{
    std::string out;
    if (!text) {
        return out;
    }
    // Judged over the whole text, so that all runs are read in the same encoding.
    const bool utf8 = isUtf8(text, std::strlen(text));
    LabelRuns runs(text);
    LabelRun run;
    while (runs.next(run)) {
        const bool raised = (run.style & STYLE_SUPERSCRIPT) != 0;
        const bool lowered = !raised && (run.style & STYLE_SUBSCRIPT) != 0;
        // A run is shifted whole or not at all: raised "-1" becomes superscript characters, while
        // raised "2n" becomes "^2n".
        const bool shifted = (raised || lowered) && allShiftable(run);
        if ((raised || lowered) && !shifted) {
            out += raised ? '^' : '_';
        }
        for (int i = 0; i < run.length; ++i) {
            const auto byte = static_cast<unsigned char>(run.text[i]);
            if (run.style & STYLE_SYMBOL) {
                AppendUtf8(out, SymbolCharacter(byte));
            } else if (shifted) {
                AppendUtf8(out, shiftedCharacter(run.text[i], raised));
            } else if (byte >= 0x80 && !utf8) {
                AppendUtf8(out, Windows1252Character(byte));
            } else {
                // ASCII and the bytes of UTF-8 characters pass unchanged, one at a time.
                out += run.text[i];
            }
        }
    }
    return out;
}
