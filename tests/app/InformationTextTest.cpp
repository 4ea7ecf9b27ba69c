// The information file's text: lines joined by CR LF, bounded.
#include "app/InformationText.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::string textOf(const std::string& content, std::size_t limit = INFORMATION_TEXT_LIMIT)
{
    const TempFile file(content);
    return readInformationText(file.path(), limit);
}

}  // namespace

TEST(InformationTextTest, LinesAreJoinedByCrLf)
{
    struct Case {
        const char* content;
        const char* text;
    };
    const Case cases[] = {
        {"yks\nkaks\r\nkolm\n", "yks\r\nkaks\r\nkolm"},
        {"yks\n\nkolm", "yks\r\n\r\nkolm"},
        {"", ""},
        {"\n", ""},
        {"\n\n", "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(c.content), c.text) << c.content;
}

TEST(InformationTextTest, AMissingFileGivesNoText)
{
    EXPECT_EQ(readInformationText("/nonexistent/ruvaskpr.inf"), "");
}

TEST(InformationTextTest, ALongTextIsCutWithoutSplittingACharacterOrALineEnd)
{
    struct Case {
        const char* content;
        std::size_t limit;
        const char* text;
    };
    const Case cases[] = {
        {"abcdef", 4, "abcd…"},
        {"ab\ncd", 3, "ab…"},  // the cut would fall in the CR LF
        {"ab\ncd", 4, "ab…"},
        {"ab\ncd", 5, "ab\r\nc…"},
        {"a\xC3\xB5z", 2, "a…"},  // õ would lose its second byte
        {"a\xC3\xB5z", 3, "a\xC3\xB5…"},
        {"a\xE2\x82\xAC", 3, "a…"},  // € needs three
        {"a\xE4z", 2, "a\xE4\x85"},  // a Windows-1252 ä is one whole byte, and so is its "…"
        {"abc", 3, "abc"},           // what fits is not cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(c.content, c.limit), c.text) << c.content << " " << c.limit;
}

TEST(InformationTextTest, AFileLongerThanTheMessageBoxHoldsIsCutAtItsLimit)
{
    std::string content;
    for (int i = 0; i < 200; ++i)
        content += "Rida number " + std::to_string(i) + " õpetajale\n";
    std::string text = textOf(content);
    EXPECT_LE(text.size(), INFORMATION_TEXT_LIMIT + 3);
    EXPECT_GT(text.size(), INFORMATION_TEXT_LIMIT - 40);
    EXPECT_EQ(text.substr(text.size() - 3), "…");
    EXPECT_EQ(text.compare(0, 27, "Rida number 0 õpetajale\r\nR"), 0);
}
