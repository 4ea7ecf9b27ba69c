// Wrapping a box's long lines: at a blank within the limit, else at the
// limit, at most ten lines for one, each UTF-8 character counted once.
#include "platform/BoxText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splits at '\n' alone, so a '\r' stays at the end of its line and the tests can see that it was
// kept. There is one line more than there are breaks: empty text gives one empty line, and a final
// '\n' gives an empty last line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return lines;
        begin = end + 1;
    }
}

std::string repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(BoxText, LongLinesAreWrappedShortOnesKept)
{
    const std::string word9 = "sõnasõna ";  // 9 characters, 10 bytes
    // Ten times word9 is 90 characters. Eight words with their blanks make 72, the ninth without
    // its blank fills the line to 80, and the blank after it is dropped. In the long texts the "…"
    // takes the place of the 80th character of the tenth line, hence 79 before it. Bytes of \xF5
    // are not valid UTF-8, so each counts as one character and the ellipsis is the single byte
    // \x85.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"short lines as they are", "Rida 3: viga\r\nteine", {"Rida 3: viga\r", "teine"}},
        {"exactly 80", std::string(80, 'a'), {std::string(80, 'a')}},
        {"81 without a blank: cut at 80", std::string(81, 'a'), {std::string(80, 'a'), "a"}},
        {"at the last blank within 80, the blank dropped",
         repeat(word9, 10),
         {repeat(word9, 8) + "sõnasõna", "sõnasõna "}},
        {"a blank just past 80 breaks there", std::string(80, 'a') + " b", {std::string(80, 'a'), "b"}},
        {"ten lines at most, then …",
         std::string(2000, 'a'),
         {std::string(80, 'a'), std::string(80, 'a'), std::string(80, 'a'), std::string(80, 'a'),
          std::string(80, 'a'), std::string(80, 'a'), std::string(80, 'a'), std::string(80, 'a'),
          std::string(80, 'a'), std::string(79, 'a') + "\xE2\x80\xA6"}},
        {"Windows-1252 bytes, and its own …",
         std::string(900, '\xF5'),
         {std::string(80, '\xF5'), std::string(80, '\xF5'), std::string(80, '\xF5'), std::string(80, '\xF5'),
          std::string(80, '\xF5'), std::string(80, '\xF5'), std::string(80, '\xF5'), std::string(80, '\xF5'),
          std::string(80, '\xF5'), std::string(79, '\xF5') + "\x85"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOf(wrapBoxText(c.text.c_str())), c.lines);
    }
    EXPECT_EQ(wrapBoxText(nullptr), "");
}

TEST(BoxText, EveryLineOfATextIsWrappedOnItsOwn)
{
    // The count starts anew at each break: the 100 letters become 80 and 20, and the lines around
    // them stay whole.
    const std::string text = "Andmed vigased\n" + std::string(100, 'x') + "\nlõpp";
    EXPECT_EQ(
        linesOf(wrapBoxText(text.c_str())),
        (std::vector<std::string>{"Andmed vigased", std::string(80, 'x'), std::string(20, 'x'), "lõpp"}));
}

// A binary file shown as text has lines without end: the box keeps the screen's height.
TEST(BoxText, ABoxOfMoreLinesThanTheScreenTakesEndsInAnEllipsis)
{
    // fits has exactly BOX_MOST_LINES lines. Neither text ends in a break, as that would add an
    // empty line to the count.
    std::string fits;
    std::string many;
    for (int i = 1; i <= 200; ++i) {
        many += "rida " + std::to_string(i) + (i < 200 ? "\r\n" : "");
        if (i <= BOX_MOST_LINES)
            fits += "rida " + std::to_string(i) + (i < BOX_MOST_LINES ? "\r\n" : "");
    }
    EXPECT_EQ(wrapBoxText(fits.c_str()), fits);
    const std::vector<std::string> lines = linesOf(wrapBoxText(many.c_str()));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(BOX_MOST_LINES));
    // The index starts at 0, so this is the last line but one, still with its own text and '\r';
    // the ellipsis replaces just the line after it.
    EXPECT_EQ(lines[BOX_MOST_LINES - 2], "rida " + std::to_string(BOX_MOST_LINES - 1) + "\r");
    EXPECT_EQ(lines.back(), "\xE2\x80\xA6");
    // Wrapped pieces count as lines too, and a Windows-1252 text gets its own "…".
    std::string longLines;
    for (int i = 0; i < 5; ++i)
        longLines += std::string(2000, 'a') + "\n";
    // Each of the five lines alone is cut to ten pieces; together they still pass the box's limit.
    const std::vector<std::string> wrapped = linesOf(wrapBoxText(longLines.c_str()));
    ASSERT_EQ(wrapped.size(), static_cast<std::size_t>(BOX_MOST_LINES));
    EXPECT_EQ(wrapped.back(), "\xE2\x80\xA6");
    const std::string manyBytes = std::string(50, '\n') + "\xF5";
    EXPECT_EQ(linesOf(wrapBoxText(manyBytes.c_str())).back(), "\x85");
}

}  // namespace
