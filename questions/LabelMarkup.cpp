/*
 * Cuts marked-up label text into runs of one style, each call of next() resuming where the last
 * stopped with the style the escapes have left.
 */
#include "questions/LabelMarkup.h"

namespace {

// A backslash before any other letter, or at the text's end, stays ordinary text.
bool isEscape(const char* p)
{
    if (p[0] != '\\') {
        return false;
    }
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

// Letters toggle, so a second \y ends the first; \n clears every style.
std::uint8_t applyEscape(std::uint8_t style, char letter)
{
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

}  // namespace

bool LabelRuns::next(LabelRun& run)
{
    if (!cursor_) {
        return false;
    }
    while (*cursor_) {
        const char* start = cursor_;
        // Taken before the escape changes style_, which counts only for later text.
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
        // Adjacent escapes leave nothing between them; both still apply.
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
        // Whole-number division: 14 gives 10.
        return baseSize - baseSize / 3;
    }
    return baseSize;
}
