#include "data/Fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> fieldsOf(const char* line, std::size_t size = 256)
{
    std::vector<std::string> fields;
    std::vector<char> out(size);
    for (const char* f = nextField(line, out.data(), size); f != nullptr;
         f = nextField(nullptr, out.data(), size))
        fields.emplace_back(f);
    EXPECT_EQ(out[0], '\0') << "the buffer is empty when the list ends";
    EXPECT_EQ(fieldCursor, nullptr);
    return fields;
}

struct FieldCase {
    const char* line;
    std::vector<std::string> fields;
};

TEST(Fields, NextFieldSplitsAtCommasAndStopsAtComments)
{
    const FieldCase cases[] = {
        {"a, b ,c", {"a", "b", "c"}},
        {"a,,c", {"a", "", "c"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {"", {}},
        {"  ; x", {}},
        {"a ; b", {"a"}},
        {"\ta\t,\tb\t", {"a", "b"}},
        {"a\r, b", {"a\r", "b"}},  // only space and tab are blanks
        {"\"x, y; z\" , w", {"x, y; z", "w"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"\"ab", {"ab"}},
        {"\" a \"", {" a "}},
        {"\"\",b", {"", "b"}},
        {"\"a\" ; c", {"a"}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(fieldsOf(c.line), c.fields);
    }
}

TEST(Fields, CopiesAreCutToTheBufferAndTheWalkGoesOn)
{
    EXPECT_EQ(fieldsOf("abcdef,gh, \"quoted long\" ,x", 4),
              (std::vector<std::string>{"abc", "gh", "quo", "x"}));

    char guarded[8];
    std::memset(guarded, '#', sizeof guarded);
    ASSERT_NE(keyBeforeEquals("longkey = 1", guarded, 4), nullptr);
    EXPECT_STREQ(guarded, "lon");
    EXPECT_EQ(std::string(guarded + 4, 4), "####");
    ASSERT_NE(nextField(nullptr, guarded, 4), nullptr);
    EXPECT_STREQ(guarded, "1");
}

// "ä" is C3 A4, "€" E2 82 AC, "𝑥" F0 9D 91 A5; B4 alone is "´" in Windows-1252.
TEST(Fields, CutsNeverSplitACharacter)
{
    struct {
        const char* text;
        std::size_t limit;
        std::size_t cut;
    } const cases[] = {
        {"abc", 2, 2},
        {"a\xC3\xA4", 2, 1},  // inside ä: before it
        {"a\xC3\xA4"
         "b",
         3, 3},                       // after ä
        {"\xE2\x82\xAC", 1, 0},       // inside €, after its first byte
        {"\xE2\x82\xAC", 2, 0},       // and after its second
        {"\xF0\x9D\x91\xA5z", 3, 0},  // inside a four-byte character
        {"\xF0\x9D\x91\xA5z", 4, 4},
        {"a\xB4\xB4\xB4", 2, 2},  // Windows-1252 bytes are cut anywhere
        {"\xC3\xA4\xA4", 2, 2},   // a stray continuation byte after ä
        {"\xA4\xA4", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.limit));
        EXPECT_EQ(characterCut(c.text, c.limit), c.cut);
    }

    char out[4];
    EXPECT_EQ(copyText("a\xE2\x82\xAC", out, sizeof out), 1u);
    EXPECT_STREQ(out, "a");
    EXPECT_EQ(copyText("\xE2\x82\xAC", out, sizeof out), 3u);
    EXPECT_STREQ(out, "\xE2\x82\xAC");
    EXPECT_EQ(copyText(nullptr, out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
}

// What is not whole UTF-8 is read as Windows-1252, as the screen reads it.
TEST(Fields, TextIsUtf8OnlyWhenEveryCharacterIsWhole)
{
    struct {
        const char* text;
        std::size_t bytes;
        bool utf8;
    } const cases[] = {
        {"", 0, true},
        {"abc", 3, true},
        {"t\xC3\xB5us", 5, true},   // tõus
        {"t\xC3\xB5us", 2, false},  // õ without its second byte
        {"t\xF5us", 4, false},      // Windows-1252 õ
        {"\xE4", 1, false},         // Windows-1252 ä
        {"\xB0"
         "C",
         2, false},              // a lone continuation byte (Windows-1252 °)
        {"\xC0\x80", 2, false},  // no character is written with C0 or C1
        {"\xC1\xBF", 2, false},
        {"\xE2\x80\x93", 3, true},  // a dash
        {"\xE2\x80"
         "a",
         3, false},                      // a three-byte lead with one continuation
        {"\xF4\x8F\xBF\xBF", 4, true},   // the last character there is
        {"\xF5\x80\x80\x80", 4, false},  // past it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.bytes));
        EXPECT_EQ(isUtf8(c.text, c.bytes), c.utf8);
    }
}

// The length judged is the field's own: trailing blanks and quotes do not count.
TEST(Fields, AFieldLongerThanTheBufferIsMarked)
{
    struct {
        std::string line;
        std::vector<std::string> fields;
        std::vector<bool> tooLong;
    } const cases[] = {
        {"abc,abcd,\"abc\",\"abcd\"", {"abc", "abc", "abc", "abc"}, {false, true, false, true}},
        {"abc      ,x", {"abc", "x"}, {false, false}},
        {"a" + std::string(510, ' ') + "*2", {"a  "}, {true}},  // blanks inside a field count
        {"ab\xC3\xA4", {"ab"}, {true}},
        {"\"\xE2\x82\xAC\"", {"\xE2\x82\xAC"}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        char out[4];
        std::vector<std::string> fields;
        std::vector<bool> tooLong;
        bool cut = true;
        for (const char* f = nextField(c.line.c_str(), out, sizeof out, &cut); f != nullptr;
             f = nextField(nullptr, out, sizeof out, &cut)) {
            fields.emplace_back(f);
            tooLong.push_back(cut);
        }
        EXPECT_FALSE(cut) << "the end of the list";
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(tooLong, c.tooLong);
    }

    char key[4];
    bool cut = false;
    ASSERT_NE(keyBeforeEquals("abcd = 1", key, sizeof key, &cut), nullptr);
    EXPECT_TRUE(cut);
    ASSERT_NE(keyBeforeEquals("abc    = 1", key, sizeof key, &cut), nullptr);
    EXPECT_FALSE(cut);
    EXPECT_STREQ(key, "abc");
    cut = true;
    EXPECT_EQ(keyBeforeEquals("abcdef", key, sizeof key, &cut), nullptr);
    EXPECT_FALSE(cut);
}

TEST(Fields, ValueAfterEquals)
{
    const char* line = "RuvaskNimi =   Mechanics 1 ";
    EXPECT_EQ(valueAfterEquals(line), line + 15);
    EXPECT_STREQ(valueAfterEquals("k= \t v ; x"), "v ; x");
    EXPECT_STREQ(valueAfterEquals("a=b=c"), "b=c");
    EXPECT_STREQ(valueAfterEquals("a="), "");
    EXPECT_EQ(valueAfterEquals("no equals"), nullptr);
    EXPECT_EQ(valueAfterEquals(nullptr), nullptr);
}

TEST(Fields, KeyBeforeEqualsKeepsLeadingBlanksAndSetsTheCursor)
{
    char key[32];
    EXPECT_STREQ(keyBeforeEquals("  key \t= 5, 6", key, sizeof key), "  key");
    EXPECT_STREQ(nextField(nullptr, key, sizeof key), "5");
    EXPECT_STREQ(nextField(nullptr, key, sizeof key), "6");

    EXPECT_STREQ(keyBeforeEquals("=x", key, sizeof key), "");
    EXPECT_STREQ(nextField(nullptr, key, sizeof key), "x");

    // Without '=' the walk of the fields ends at once.
    std::strcpy(key, "old");
    EXPECT_EQ(keyBeforeEquals("novalue, 1", key, sizeof key), nullptr);
    EXPECT_STREQ(key, "");
    EXPECT_EQ(nextField(nullptr, key, sizeof key), nullptr);
}

TEST(Fields, MatchesKeywordByPrefixWithBit5Cleared)
{
    struct {
        const char* line;
        bool matches;
    } const cases[] = {
        {"ruvasknimi=x", true},
        {"RUVASKNIMI x", true},
        {"RuvaskNimiXYZ=1", true},
        {"RuvaskNimi", true},
        {"RuvaskNim", false},
        {"RuvaskNimo=x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(matchesKeyword(c.line, "RuvaskNimi"), c.matches);
    }
    EXPECT_TRUE(matchesKeyword("{ruvask}", "[Ruvask]"));  // pairs apart by bit 5 alone match too
    // A line ending early does not match a keyword's blank (both clear to 0).
    EXPECT_FALSE(matchesKeyword("a", "a "));
}

TEST(Fields, HeapStrings)
{
    EXPECT_EQ(dupString(nullptr), nullptr);
    char* copy = dupString("abc");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abc");

    char* old = dupString("fives");
    char* kept = assignString(old, "xyz");
    EXPECT_EQ(kept, old);
    EXPECT_STREQ(kept, "xyz");
    char* grown = assignString(kept, "eightchr");
    EXPECT_STREQ(grown, "eightchr");
    EXPECT_EQ(assignString(grown, nullptr), nullptr);

    char* fresh = assignString(nullptr, "new");
    EXPECT_STREQ(fresh, "new");
    EXPECT_EQ(assignString(nullptr, nullptr), nullptr);

    // An empty string is a string, not none.
    char* empty = dupString("");
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");

    freeString(copy);
    freeString(fresh);
    freeString(empty);
    freeString(nullptr);
}

}  // namespace
