/*
 * Text goes line by line from wrapBoxText through appendWrapped, and the joined result goes
 * through cutToMostLines, so the line limit counts the breaks that wrapping added as well as those
 * in the input. One encoding decision, made on the whole text, is handed to each step and settles
 * both where characters begin and which bytes form the ellipsis.
 */
#include "platform/BoxText.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace {

// Only the shapes of UTF-8 sequences; the text is shown, not decoded here.
bool isUtf8Text(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII. The length test keeps the loop
        // below from reading past the end of a sequence cut short.
        if (length == 0 || lead == 0xC0 || lead == 0xC1 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// Byte offsets where each character of line starts, and the line's end.
std::vector<std::size_t> characterStarts(std::string_view line, bool utf8)
{
    // For n characters this holds n + 1 offsets, so starts[b] - starts[a] is a byte length even
    // when b is the end; an empty line gives just {0}.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!utf8 || (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(line.size());
    return starts;
}

void appendWrapped(std::string& out, std::string_view line, bool utf8)
{
    const std::vector<std::size_t> starts = characterStarts(line, utf8);
    const std::size_t characters = starts.size() - 1;
    const std::string_view ellipsis = utf8 ? "\xE2\x80\xA6" : "\x85";
    std::size_t from = 0;  // in characters
    for (int piece = 1; characters - from > BOX_LINE_CHARACTERS; ++piece) {
        // The tenth piece takes 79 characters, leaving the eightieth place for the ellipsis; the
        // rest of the line is dropped.
        if (piece == BOX_LINES_PER_LINE) {
            const std::size_t end = from + BOX_LINE_CHARACTERS - 1;
            out.append(line.substr(starts[from], starts[end] - starts[from]));
            out.append(ellipsis);
            return;
        }
        std::size_t end = from + BOX_LINE_CHARACTERS;
        // The search starts at the character just past the limit, so 80 characters followed by a
        // blank stay whole. The blank at the break is skipped, not printed.
        std::size_t next = end;
        // A blank within the limit takes the break, so words stay whole.
        for (std::size_t k = end; k > from + 1; --k) {
            if (line[starts[k]] == ' ') {
                end = k;
                next = k + 1;
                break;
            }
        }
        out.append(line.substr(starts[from], starts[end] - starts[from]));
        out.push_back('\n');
        from = next;
    }
    out.append(line.substr(starts[from]));
}

std::string cutToMostLines(std::string text, bool utf8)
{
    std::size_t at = 0;
    for (int line = 1; line < BOX_MOST_LINES; ++line) {
        at = text.find('\n', at);
        if (at == std::string::npos)
            return text;
        ++at;
    }
    if (text.find('\n', at) == std::string::npos)
        return text;
    text.resize(at);
    text.append(utf8 ? "\xE2\x80\xA6" : "\x85");
    return text;
}

}  // namespace

std::string wrapBoxText(const char* text)
{
    if (text == nullptr)
        return {};
    const std::string_view all(text);
    const bool utf8 = isUtf8Text(all);
    std::string out;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = all.find('\n', begin);
        std::string_view line =
            all.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        // The carriage return is set aside so that it doesn't count as a character of the line,
        // and goes back with the line's own break.
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        if (carriageReturn)
            line.remove_suffix(1);
        appendWrapped(out, line, utf8);
        if (end == std::string_view::npos)
            return cutToMostLines(out, utf8);
        out.append(carriageReturn ? "\r\n" : "\n");
        begin = end + 1;
    }
}
