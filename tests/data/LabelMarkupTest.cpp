/*
 * Checks how backslash escapes in label text become styled runs, point sizes and plain Unicode
 * text. Escapes change a set of style bits and are not part of the text themselves; a run is the
 * text between them together with the bits then in force. The letters a, y, s and i each flip one
 * bit, and n clears them all.
 */
#include "data/LabelMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Run {
    std::string text;
    std::uint8_t style;
    bool operator==(const Run&) const = default;
};

std::vector<Run> runsOf(const char* text)
{
    std::vector<Run> runs;
    LabelRuns walk(text);
    LabelRun run;
    while (walk.next(run)) {
        // A run is given as a start and a length, so the copy takes both and does not count on a
        // NUL at the run's end.
        runs.push_back({std::string(run.text, run.length), run.style});
    }
    return runs;
}

struct MarkupCase {
    const char* text;
    std::vector<Run> runs;
};

TEST(LabelMarkup, SplitsTextIntoStyledRuns)
{
    // In the text \\i the first backslash has no escape letter behind it and stays as text; the
    // second forms \i, which has nothing after it to style and so adds no run.
    const MarkupCase cases[] = {
        {"v\\a0", {{"v", 0}, {"0", STYLE_SUBSCRIPT}}},
        {"10\\y-3", {{"10", 0}, {"-3", STYLE_SUPERSCRIPT}}},
        {"\\sa\\s=", {{"a", STYLE_SYMBOL}, {"=", 0}}},
        // Two toggles cancel and leave no empty run behind.
        {"\\i\\ix", {{"x", 0}}},
        {"\\i\\y\\sab\\nc", {{"ab", STYLE_ITALIC | STYLE_SUPERSCRIPT | STYLE_SYMBOL}, {"c", 0}}},
        {"m\\ai\\a\\y2", {{"m", 0}, {"i", STYLE_SUBSCRIPT}, {"2", STYLE_SUPERSCRIPT}}},
        // Only the five lower-case letters make an escape.
        {"a\\tb", {{"a\\tb", 0}}},
        {"a\\I", {{"a\\I", 0}}},
        {"end\\", {{"end\\", 0}}},
        {"\\\\i", {{"\\", 0}}},
        {"", {}},
        {"\\i", {}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(runsOf(c.text), c.runs);
    }
}

TEST(LabelMarkup, NullTextHasNoRuns)
{
    EXPECT_TRUE(runsOf(nullptr).empty());
}

TEST(LabelMarkup, RaisedAndLoweredRunsAreAThirdSmallerOnce)
{
    // The size is the base less base / 3 in whole numbers: 14 - 4 = 10, while 2 - 0 stays 2. With
    // both bits set the third still comes off once: 13 - 4 = 9.
    const struct {
        int base;
        std::uint8_t style;
        int size;
    } cases[] = {
        {12, 0, 12},
        {12, STYLE_SUPERSCRIPT, 8},
        {14, STYLE_SUBSCRIPT, 10},
        {13, STYLE_SUPERSCRIPT | STYLE_SUBSCRIPT, 9},
        {12, STYLE_ITALIC | STYLE_SYMBOL, 12},
        {2, STYLE_SUBSCRIPT, 2},
    };
    for (const auto& c : cases) {
        // The style is a byte type, which a stream would print as a character, so it is converted
        // to int.
        SCOPED_TRACE(testing::Message() << c.base << " style " << int(c.style));
        EXPECT_EQ(runPointSize(c.base, c.style), c.size);
    }
}

// What a screen reader is given: the words as they are seen.
TEST(PlainLabelText, MarkupBecomesTheSignsItShows)
{
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"Kui suur on kiirus \\iv\\n?", "Kui suur on kiirus v?"},
        {"m/s\\y2\\n", "m/s\u00B2"},
        {"\\sD\\sp", "\u0394p"},
        {"v\\a0\\n", "v\u2080"},
        // Windows-1252, not Latin-1: the euro sign and the quotes of 0x80-0x9F.
        {"\x80 ja \x84t\x93", "\u20AC ja \u201Et\u201C"},
        {"p\xE4"
         "ev",
         "p\u00E4ev"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plainLabelText(c.text), c.plain);
    }
}

}  // namespace
