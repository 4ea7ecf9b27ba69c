#include "sheets/MarkupLines.h"

#include "data/LabelMarkup.h"

#include <cstdint>

namespace {

// The escapes of LabelMarkup.h: two bytes, a backslash and one of its letters.
bool isEscapeAt(const std::string& text, std::size_t at)
{
    return at + 1 < text.size() && isEscape(text.c_str() + at);
}

// The escapes that turn on style from the plain one.
std::string styleOpening(std::uint8_t style)
{
    std::string opening;
    if (style & STYLE_ITALIC)
        opening += "\\i";
    if (style & STYLE_SUPERSCRIPT)
        opening += "\\y";
    if (style & STYLE_SUBSCRIPT)
        opening += "\\a";
    if (style & STYLE_SYMBOL)
        opening += "\\s";
    return opening;
}

// A word of the text and the style in force where it starts.
struct Word {
    std::string text;
    std::uint8_t style = 0;
};

std::vector<Word> wordsOf(const std::string& text)
{
    std::vector<Word> words;
    std::uint8_t style = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        Word word{{}, style};
        while (at < text.size() && text[at] != ' ') {
            if (isEscapeAt(text, at)) {
                style = applyEscape(style, text[at + 1]);
                word.text.append(text, at, 2);
                at += 2;
            } else {
                word.text += text[at++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Where the piece of word that follows from starts: after one whole character, or an
// escape and the character behind it, so that no break falls inside either.
std::size_t nextBreak(const std::string& word, std::size_t from)
{
    std::size_t at = from;
    while (isEscapeAt(word, at))
        at += 2;
    if (at < word.size())
        ++at;
    while (at < word.size() && (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80)
        ++at;
    // An escape that closes the piece stays with it.
    while (isEscapeAt(word, at) && at + 2 == word.size())
        at += 2;
    return at;
}

std::uint8_t styleAfter(const std::string& word, std::size_t end, std::uint8_t style)
{
    for (std::size_t at = 0; at < end; ++at) {
        if (isEscapeAt(word, at)) {
            style = applyEscape(style, word[at + 1]);
            ++at;
        }
    }
    return style;
}

}  // namespace

std::vector<std::string> breakMarkupLines(const char* text, int width, const MarkupMeasure& measure)
{
    std::vector<std::string> lines;
    if (text == nullptr)
        return lines;
    std::string line;  // empty: no word on it yet
    for (Word word : wordsOf(text)) {
        if (!line.empty()) {
            const std::string longer = line + " " + word.text;
            if (measure(longer) <= width) {
                line = longer;
                continue;
            }
            lines.push_back(line);
        }
        line = styleOpening(word.style) + word.text;
        // Too long for a line of its own: as many characters on each line as fit, at least one.
        while (measure(line) > width) {
            const std::size_t opening = styleOpening(word.style).size();
            std::size_t fits = nextBreak(word.text, 0);
            for (std::size_t next = nextBreak(word.text, fits); next > fits && next < word.text.size();
                 next = nextBreak(word.text, fits)) {
                if (measure(line.substr(0, opening + next)) > width)
                    break;
                fits = next;
            }
            if (fits >= word.text.size())
                break;
            lines.push_back(line.substr(0, opening + fits));
            word.style = styleAfter(word.text, fits, word.style);
            word.text.erase(0, fits);
            line = styleOpening(word.style) + word.text;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
