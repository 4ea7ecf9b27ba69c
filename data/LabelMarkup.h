// The markup of label texts: \i italic, \y raised, \a lowered and \s the
// Symbol face each toggle their style; \n clears all four. Any other
// backslash is an ordinary character.
#pragma once

#include <cstdint>
#include <string>

constexpr std::uint8_t STYLE_ITALIC = 0x1;
constexpr std::uint8_t STYLE_SUPERSCRIPT = 0x2;
constexpr std::uint8_t STYLE_SUBSCRIPT = 0x4;
constexpr std::uint8_t STYLE_SYMBOL = 0x8;

// A stretch of text drawn in one style; points into the label's text.
struct LabelRun {
    const char* text = nullptr;
    int length = 0;
    std::uint8_t style = 0;
};

// Walks the runs of a text in order, skipping empty ones; a null text has none.
class LabelRuns {
public:
    explicit LabelRuns(const char* text) : cursor_(text) {}
    bool next(LabelRun& run);  // false once the text is used up

private:
    const char* cursor_;
    std::uint8_t style_ = 0;
};

// Point size of a run of the given base size: raised and lowered runs are a
// third smaller (once, even when both).
int runPointSize(int baseSize, std::uint8_t style);

// The text as words for a screen reader, in UTF-8: Symbol runs in Unicode,
// raised and lowered digits as superscript and subscript digits (other
// raised or lowered text after "^" or "_"); text that is not UTF-8 is read
// as Windows-1252, as the program shows it.
std::string plainLabelText(const char* text);

// Whether p starts one of the escapes above: a backslash and one of i, y, a, s, n.
bool isEscape(const char* p);
// The style after the escape of letter (0 for \n, which ends every style).
std::uint8_t applyEscape(std::uint8_t style, char letter);
