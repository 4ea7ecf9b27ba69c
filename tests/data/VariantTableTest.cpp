/*
 * Fills a VariantTable with data lines, selects a variant by message and reads the chosen row's
 * columns as text or as floats. Rows and columns count from 1, and a column that isn't there reads
 * as null text and as 0. The selection is a plain number kept apart from the rows: it may name a
 * row that doesn't exist yet, and it outlasts clearing. The later tests cover the byte limits of a
 * line and the column values kept for the current selection.
 */
#include "data/VariantTable.h"

#include "data/MessageCapture.h"
#include "data/Real.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace {

// A table with the given rows, variant 1 selected.
struct Table {
    explicit Table(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows)
            table.addLine(row);
        // Without this message no row is selected, and reading a column would give null or 0.
        table.handleMessage(UM_SELECTVARIANT, 1, 0);
    }
    VariantTable table;
};

TEST(VariantTable, ColumnsOfADataLine)
{
    Table t{"1.5, 2e3, 7"};
    EXPECT_EQ(t.table.columnReal(1), 1.5f);
    EXPECT_EQ(t.table.columnReal(2), 2000.0f);
    EXPECT_EQ(t.table.columnReal(3), 7.0f);
    EXPECT_EQ(t.table.columnText(4), nullptr);
    EXPECT_EQ(t.table.columnReal(4), 0.0f);
    EXPECT_EQ(t.table.columnText(0), nullptr);
    EXPECT_EQ(t.table.columnText(-1), nullptr);
}

TEST(VariantTable, AnEmptyFieldEndsTheRow)
{
    // The 9 after the empty field is lost, not moved up to column 2.
    Table t{"4,,9"};
    EXPECT_STREQ(t.table.columnText(1), "4");
    EXPECT_EQ(t.table.columnText(2), nullptr);
    EXPECT_EQ(t.table.columnText(3), nullptr);
}

TEST(VariantTable, QuotesAndComments)
{
    // Quotes keep the comma inside the field, but the number stops at it, so the text `1,5` reads
    // as 1. The unquoted `;` ends the row, which leaves two columns.
    Table t{"\"1,5\", 2 ; 3, 4"};
    EXPECT_STREQ(t.table.columnText(1), "1,5");
    EXPECT_EQ(t.table.columnReal(1), 1.0f);
    EXPECT_EQ(t.table.columnReal(2), 2.0f);
    EXPECT_EQ(t.table.columnText(3), nullptr);
}

TEST(VariantTable, AColumnReadsItsNumericBeginningRoundedToFloat)
{
    // Reading stops at the first character that can't continue a decimal number, so `0x10` gives 0
    // and `1e` gives 1. A value too large for a float gives errorValue with either sign, while one
    // too small gives 0. In the last case the digits 0.001 lower the exponent by 3 more, to
    // -9223372036854775810, which no longer fits in 64 bits: adding the two without a check would
    // overflow.
    struct {
        const char* text;
        float value;
    } const cases[] = {
        {"0.1", 0.1f},
        {"abc", 0.0f},
        {"12abc", 12.0f},
        {"1e", 1.0f},
        {"-.5", -0.5f},
        {"+2.5E+1x", 25.0f},
        {"1.", 1.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"1e39", errorValue},
        {"-1e39", errorValue},
        {"1e400", errorValue},
        {"1e-50", 0.0f},
        {"1e-400", 0.0f},
        {"0x10", 0.0f},
        {"inf", 0.0f},
        {"nan", 0.0f},
        {"3.4e38", 3.4e38f},
        // The top of the float range: what rounds to the largest float is that float.
        {"3.4028234e38", FLT_MAX},
        {"3.40282356e38", FLT_MAX},
        {"-3.40282356e38", -FLT_MAX},
        {"3.40282357e38", errorValue},
        {"3.35e38", 3.35e38f},
        // Half a unit past it, 2^128 - 2^103, and the double below that.
        {"340282356779733661637539395458142568448", errorValue},
        {"340282356779733623858607532500980858880", FLT_MAX},
        // Exponents beyond any integer type still tell huge from tiny.
        {"1e99999999999999999999", errorValue},
        {"-0.001e99999999999999999999", errorValue},
        {"1e-99999999999999999999", 0.0f},
        {"0.001e-9223372036854775807", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The quotes make the whole text one field, whatever characters it holds.
        Table t{("\"" + std::string(c.text) + "\"").c_str()};
        EXPECT_EQ(t.table.columnReal(1), c.value);
    }
}

TEST(VariantTable, SelectionPicksTheRow)
{
    Table t{"1", "2", "3"};
    EXPECT_EQ(t.table.count(), 3);
    for (int variant : {1, 2, 3}) {
        EXPECT_EQ(t.table.handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0), MESSAGE_HANDLED);
        EXPECT_EQ(t.table.columnReal(1), static_cast<float>(variant));
    }
    // Numbers without a row are accepted and reported back as they were sent, -1 included despite
    // the cast to WPARAM; the columns just read as missing.
    for (int variant : {4, 0, -1}) {
        SCOPED_TRACE(variant);
        t.table.handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
        EXPECT_EQ(t.table.currentVariant(), variant);
        EXPECT_EQ(t.table.columnText(1), nullptr);
        EXPECT_EQ(t.table.columnReal(1), 0.0f);
    }
    // A message the table doesn't deal with is reported as not handled.
    EXPECT_EQ(t.table.handleMessage(UM_SETMARK, 1, 0), MESSAGE_NOT_HANDLED);
}

TEST(VariantTable, NothingIsSelectedAtFirst)
{
    VariantTable table;
    // Adding a row doesn't select it: the variant stays 0.
    table.addLine("5");
    EXPECT_EQ(table.currentVariant(), 0);
    EXPECT_EQ(table.columnText(1), nullptr);
}

TEST(VariantTable, KeepsAtMost64Rows)
{
    VariantTable table;
    for (int i = 1; i <= 64; ++i)
        ASSERT_EQ(table.addLine(std::to_string(i).c_str()), VARIANT_ROW_STORED);
    EXPECT_EQ(table.addLine("65"), VARIANT_TABLE_FULL);
    EXPECT_EQ(table.addLine("66"), VARIANT_TABLE_FULL);
    EXPECT_EQ(table.count(), 64);
    table.handleMessage(UM_SELECTVARIANT, 64, 0);
    EXPECT_STREQ(table.columnText(1), "64");

    // Clearing makes room again, so the full table takes a new row afterwards.
    table.clearChildren();
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.columnText(1), nullptr);
    EXPECT_EQ(table.addLine("again"), VARIANT_ROW_STORED);
}

TEST(VariantTable, LinesWithoutFieldsAreRows)
{
    // Lines without fields still take up a row, so the `7` is variant 4 and variants stay in step
    // with the data lines.
    Table t{",", "", "; only a comment", "7"};
    EXPECT_EQ(t.table.count(), 4);
    EXPECT_EQ(t.table.columnText(1), nullptr);
    t.table.handleMessage(UM_SELECTVARIANT, 4, 0);
    EXPECT_EQ(t.table.columnReal(1), 7.0f);
}

// A field may hold 255 bytes, and the fields joined by single commas 1022:
// each packs with its NUL, and one more NUL ends the 1024 bytes.
TEST(VariantTable, AFieldOrRowPastItsLimitIsAFaultyLine)
{
    const std::string field =
        "Mingi viga on andmete reas:\n\nVäli on liiga pikk: pikim lubatud on 255 baiti.\n\n";
    const std::string row = "Mingi viga on andmete reas:\n\nRida on liiga pikk: väljad komadega kokku võivad "
                            "olla kuni 1022 baiti.\n\n";
    // 3 + 252 = 255 bytes, and the trailing zeros leave the value at 2.5.
    const std::string field255 = "2.5" + std::string(252, '0');
    std::string euro85;  // 255 bytes of three-byte characters
    // 85 characters of three bytes make 255, so the limit is seen to count bytes, not characters.
    for (int i = 0; i < 85; ++i)
        euro85 += "\xE2\x82\xAC";
    // Joined length is the fields plus the commas between them: 169 fields of five bytes make 845
    // + 168 = 1013, and a comma with eight more bytes reaches 1022. One byte more is refused.
    // Blanks around a field and text after an empty field don't count towards the limits.
    struct {
        const char* name;
        std::string line;
        const std::string* message;  // null: stored
        int columns;
        std::string last;  // the text of the last column, when stored
    } const cases[] = {
        {"field of 255", field255 + ",1", nullptr, 2, "1"},
        {"field of 256", field255 + "0,1", &field, 0, ""},
        {"quoted field of 256", "1,\"" + std::string(256, 'q') + "\"", &field, 0, ""},
        {"three-byte characters, 255 bytes", euro85, nullptr, 1, euro85},
        {"three-byte characters, 258 bytes", euro85 + "\xE2\x82\xAC", &field, 0, ""},
        {"blanks after a field do not count", "1" + std::string(400, ' ') + ",2", nullptr, 2, "2"},
        // 170 fields of five bytes join to 1019 bytes, 171 to 1025.
        {"170 fields", fives(170), nullptr, 170, "12345"},
        {"171 fields", fives(171), &row, 0, ""},
        {"joined to 1022", fives(169) + ",12345678", nullptr, 170, "12345678"},
        {"joined to 1023", fives(169) + ",123456789", &row, 0, ""},
        {"past an empty field nothing counts", "1,," + std::string(300, 'x') + "," + fives(200), nullptr, 1,
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        VariantTable table;
        EXPECT_EQ(table.addLine(c.line.c_str()),
                  c.message != nullptr ? VARIANT_LINE_FAULTY : VARIANT_ROW_STORED);
        if (c.message == nullptr) {
            EXPECT_TRUE(capture.messages.empty());
            ASSERT_EQ(table.count(), 1);
            table.handleMessage(UM_SELECTVARIANT, 1, 0);
            EXPECT_NE(table.columnText(c.columns), nullptr);
            // EXPECT_NE doesn't stop the test, so the pointer is checked again before a string is
            // built from it.
            if (const char* last = table.columnText(c.columns)) {
                EXPECT_EQ(std::string(last), c.last);
            }
            EXPECT_EQ(table.columnText(c.columns + 1), nullptr);
            continue;
        }
        // A refused line leaves no row behind, not even a shortened one.
        EXPECT_EQ(table.count(), 0);
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].caption, "Andmed vigased");
        const std::string whole = *c.message + c.line;
        // Past 767 bytes the text is cut to 764 and a three-byte ellipsis is added. The lines long
        // enough for that are plain ASCII, so the cut doesn't split a character.
        EXPECT_EQ(capture.messages[0].text, whole.size() > 767 ? whole.substr(0, 764) + "…" : whole);
    }

    // The fields are kept whole, up to their last byte.
    Table t{(field255 + "," + euro85 + "," + fives(80)).c_str()};
    // The three parts join to 255 + 1 + 255 + 1 + 479 = 991 bytes, within the row limit.
    EXPECT_EQ(std::string(t.table.columnText(1)), field255);
    EXPECT_EQ(std::string(t.table.columnText(2)), euro85);
    EXPECT_EQ(t.table.columnReal(1), 2.5f);
}

// The values formulas read are kept per selection; they must follow every
// change of the selection and of the rows.
TEST(VariantTable, KeptColumnValuesFollowSelectionAndRows)
{
    VariantTable table;
    // Selecting before any row exists means that the zero read below must not be kept once row 2
    // arrives.
    table.handleMessage(UM_SELECTVARIANT, 2, 0);
    table.addLine("1.5, 8");
    EXPECT_EQ(table.columnReal(1), 0.0f);  // variant 2 has no row yet
    table.addLine("2.5, 7");
    EXPECT_EQ(table.columnReal(1), 2.5f);
    EXPECT_EQ(table.columnValues()[2], 7.0f);
    // Index 0 is no column, as columns count from 1, and index 3 lies past the row's two fields;
    // both hold 0.
    EXPECT_EQ(table.columnValues()[0], 0.0f);
    EXPECT_EQ(table.columnValues()[3], 0.0f);

    // Variant 3 has no row, so the values of variant 2 must be replaced by zeros, not left
    // standing.
    table.handleMessage(UM_SELECTVARIANT, 3, 0);
    EXPECT_EQ(table.columnValues()[1], 0.0f);
    table.handleMessage(UM_SELECTVARIANT, 1, 0);
    EXPECT_EQ(table.columnValues()[1], 1.5f);
    EXPECT_EQ(table.columnValues()[2], 8.0f);

    table.clearChildren();
    EXPECT_EQ(table.columnValues()[1], 0.0f);
    EXPECT_EQ(table.columnValues()[2], 0.0f);
    table.addLine("4");  // row 1 again, and variant 1 still selected
    EXPECT_EQ(table.columnReal(1), 4.0f);
}

TEST(VariantTable, ColumnsBeyondTheKeptOnesAreReadFromTheText)
{
    // 300 one-digit fields: 1 to 9 over and over.
    std::string line;
    // The line has 300 digits and 299 commas between them, 599 bytes, well within the limit. The
    // comma at the end opens an empty field, which ends the row, so column 301 reads as 0.
    for (int column = 1; column <= 300; ++column)
        line += std::to_string(column % 9 + 1) + ",";
    Table t{line.c_str()};
    ASSERT_EQ(VariantTable::KEPT_COLUMNS, 255);
    EXPECT_EQ(t.table.columnReal(254), 3.0f);  // 254 = 28 · 9 + 2
    // The index into the kept values stays below KEPT_COLUMNS; for higher columns such as 300 the
    // test goes through columnReal.
    EXPECT_EQ(t.table.columnValues()[254], 3.0f);
    EXPECT_EQ(t.table.columnReal(255), 4.0f);
    EXPECT_EQ(t.table.columnReal(300), 4.0f);  // 300 = 33 · 9 + 3
    EXPECT_EQ(t.table.columnReal(301), 0.0f);
}

}  // namespace
