#include "sheets/MarkupLines.h"

#include <gtest/gtest.h>

namespace {

// One unit per character that is drawn: escapes and UTF-8 continuation bytes take none.
int visibleCharacters(const std::string& text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() &&
            std::string("iyasn").find(text[i + 1]) != std::string::npos)
            ++i;
        else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
};

TEST(MarkupLines, BreaksAtBlanksAndCarriesTheStylesOntoTheNextLine)
{
    const Case cases[] = {
        {nullptr, 10, {}},
        {"", 10, {}},
        {"   ", 10, {}},
        {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 11, {"aaa bbb ccc"}},
        {"aaa  bbb", 3, {"aaa", "bbb"}},
        // Italic from the first word on: the second line turns it on again, and it ends where the text ends
        // it.
        {"\\iab cd ef\\n gh", 5, {"\\iab cd", "\\ief\\n gh"}},
        // Raised and lowered and the Symbol face at once.
        {"x\\y2 \\a1 \\sD\\s z", 2, {"x\\y2", "\\y\\a1", "\\y\\a\\sD\\s", "\\y\\az"}},
        // A word longer than a line: as much as fits on each line, whole characters only.
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"õõõõõõ", 4, {"õõõõ", "õõ"}},
        {"ab\\icdefg", 3, {"ab\\ic", "\\idef", "\\ig"}},
        {"ab cdefgh", 3, {"ab", "cde", "fgh"}},
        // No room at all: still one character a line, nothing lost.
        {"abc", 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text != nullptr ? c.text : "(null)") + " in " + std::to_string(c.width));
        EXPECT_EQ(breakMarkupLines(c.text, c.width, visibleCharacters), c.lines);
    }
}

}  // namespace
