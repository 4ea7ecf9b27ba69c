#include "data/LabelHtml.h"

#include <gtest/gtest.h>

namespace {

struct HtmlCase {
    const char* text;
    const char* html;
    bool whole;
};

TEST(LabelHtml, WritesTheMarkupAsHtml)
{
    const HtmlCase cases[] = {
        {"Kui suur on kiirus?", "Kui suur on kiirus?", true},
        {"\\iv\\n =", "<i>v</i> =", true},
        {"v\\a0\\n", "v<sub>0</sub>", true},
        {"m/s\\y2", "m/s<sup>2</sup>", true},
        {"1,6·10\\y-19\\n C", "1,6·10<sup>-19</sup> C", true},
        {"\\iE\\n\\ak\\n", "<i>E</i><sub>k</sub>", true},
        {"\\i\\aab\\n", "<i><sub>ab</sub></i>", true},
        // A run both raised and lowered is drawn raised.
        {"\\y\\ax", "<sup>x</sup>", true},
        // Symbol letters are the Greek ones the face shows.
        {"\\sD\\s\\ip\\n", "Δ<i>p</i>", true},
        {"\\sl\\s = 500 nm", "λ = 500 nm", true},
        // What HTML and a quiz's placeholders would read as their own.
        {"a < b & c > d", "a &lt; b &amp; c &gt; d", true},
        {"{m} ja {=1+1}", "&#123;m&#125; ja &#123;=1+1&#125;", true},
        // Not an escape: the backslash is a character.
        {"C:\\temp", "C:\\temp", true},
        {"rõhk", "rõhk", true},
        // An older file in Windows-1252.
        {"r\xF5hk \x80", "rõhk €", true},
        {"a\x01"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         false},
        {"a\xC2\x85"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         false},
        {"", "", true},
    };
    for (const HtmlCase& c : cases) {
        SCOPED_TRACE(c.text);
        const LabelHtml out = labelHtml(c.text);
        EXPECT_EQ(out.html, c.html);
        EXPECT_EQ(out.whole, c.whole);
    }
    EXPECT_EQ(labelHtml(nullptr).html, "");
}

}  // namespace
