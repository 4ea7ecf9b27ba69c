// Each setting read from a settings file at the edges of its range: the last
// value inside stands, the first one outside gives the default.
#include "data/SettingFields.h"

#include "data/Settings.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SettingRangeEdges, TheLastValueInsideStandsTheFirstOutsideGivesTheDefault)
{
    struct Range {
        const char* key;
        std::int16_t* setting;
        int minimum;
        int maximum;
        std::int16_t fallback;
    };
    const Range ranges[] = {
        {"TyveNumbreid", &significantDigits, 1, 10, DEFAULT_SIGNIFICANT_DIGITS},
        {"KirjaSuurus", &fontSize, 8, 24, DEFAULT_FONT_SIZE},
        {"JoonteTihedus", &tableRuleInterval, 0, 50, DEFAULT_TABLE_RULE_INTERVAL},
        {"Tolerants", &tolerancePercent, 0, 50, DEFAULT_TOLERANCE_PERCENT},
    };
    for (const Range& r : ranges) {
        const struct {
            int value;
            int expected;
        } edges[] = {
            {r.minimum - 1, r.fallback},
            {r.minimum, r.minimum},
            {r.maximum, r.maximum},
            {r.maximum + 1, r.fallback},
        };
        const std::int16_t before = *r.setting;
        for (const auto& e : edges) {
            SCOPED_TRACE(std::string(r.key) + "=" + std::to_string(e.value));
            // Neither the default nor any edge, so that a value left alone shows.
            *r.setting = 4 == r.fallback ? 6 : 4;
            TempFile file("[RUVASK]\n" + std::string(r.key) + "=" + std::to_string(e.value) + "\n");
            readSettingsFrom(file.path());
            EXPECT_EQ(*r.setting, e.expected);
        }
        *r.setting = before;
    }
}

}  // namespace
