/*
 * Checks how a text becomes a CSV cell that a spreadsheet shows as text, and how it is read back.
 * A leading formula character earns an apostrophe unless the whole text is a number; csvField adds
 * that mark first and then quotes for the separator in use.
 */
#include "data/CsvText.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvTextTest, FormulaStartsAreMarkedAndNumbersKept)
{
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"Mari", "Mari"},
        {"", ""},
        {"=1+1", "'=1+1"},
        {"+372 555", "'+372 555"},
        {"-kraadi", "'-kraadi"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"-", "'-"},
        {"-3,5", "-3,5"},
        {"-2e-3", "-2e-3"},
        {"+4.25E+2", "+4.25E+2"},
        {"-,5", "-,5"},
        {"-3,5,1", "'-3,5,1"},
        {"-2e", "'-2e"},
        {"-1 · 10^3", "'-1 · 10^3"},
        // Already protected by hand: kept apart from the mark the writer adds.
        {"'=x", "''=x"},
        {"''", "'''"},
        {"'Mari", "'Mari"},
        {"a=b", "a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spreadsheetText(c.text), c.cell);
        // Reading must undo writing exactly, so only an added apostrophe may be removed: "'Mari"
        // is written unchanged and keeps its own.
        EXPECT_EQ(readSpreadsheetText(spreadsheetText(c.text)), c.text);
    }
}

TEST(CsvTextTest, FieldsAreQuotedForTheirSeparator)
{
    // "3,5" needs quotes between commas but not between semicolons; quotes and line breaks need
    // them with either separator.
    const struct {
        const char* text;
        char separator;
        const char* field;
    } cases[] = {
        {"3,5", ',', "\"3,5\""},
        {"3,5", ';', "3,5"},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"Mari \"M\"", ';', "\"Mari \"\"M\"\"\""},
        {"kaks\nrida", ',', "\"kaks\nrida\""},
        {"=A1,B1", ',', "\"'=A1,B1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvField(c.text, c.separator), c.field);
    }
}

}  // namespace
