#include "data/VariantTable.h"

#include "data/Real.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A table with the given rows, variant 1 selected.
struct Table {
    explicit Table(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows)
            table.addLine(row);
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
    Table t{"4,,9"};
    EXPECT_STREQ(t.table.columnText(1), "4");
    EXPECT_EQ(t.table.columnText(2), nullptr);
    EXPECT_EQ(t.table.columnText(3), nullptr);
}

TEST(VariantTable, QuotesAndComments)
{
    Table t{"\"1,5\", 2 ; 3, 4"};
    EXPECT_STREQ(t.table.columnText(1), "1,5");
    EXPECT_EQ(t.table.columnReal(1), 1.0f);
    EXPECT_EQ(t.table.columnReal(2), 2.0f);
    EXPECT_EQ(t.table.columnText(3), nullptr);
}

TEST(VariantTable, AColumnReadsItsNumericBeginningRoundedToFloat)
{
    struct {
        const char* text;
        float value;
    } const cases[] = {
        {"0.1", 0.1f},      {"abc", 0.0f},       {"12abc", 12.0f},    {"1e", 1.0f},       {"-.5", -0.5f},
        {"+2.5E+1x", 25.0f}, {"1.", 1.0f},        {".", 0.0f},         {"-", 0.0f},        {"1e39", errorValue},
        {"-1e39", errorValue}, {"1e400", errorValue}, {"1e-50", 0.0f}, {"1e-400", 0.0f}, {"0x10", 0.0f},
        {"inf", 0.0f},      {"nan", 0.0f},       {"3.4e38", 3.4e38f},
        // Exponents beyond any integer type still tell huge from tiny.
        {"1e99999999999999999999", errorValue}, {"-0.001e99999999999999999999", errorValue},
        {"1e-99999999999999999999", 0.0f},      {"0.001e-9223372036854775807", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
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
    for (int variant : {4, 0, -1}) {
        SCOPED_TRACE(variant);
        t.table.handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
        EXPECT_EQ(t.table.currentVariant(), variant);
        EXPECT_EQ(t.table.columnText(1), nullptr);
        EXPECT_EQ(t.table.columnReal(1), 0.0f);
    }
    EXPECT_EQ(t.table.handleMessage(UM_SETMARK, 1, 0), MESSAGE_NOT_HANDLED);
}

TEST(VariantTable, NothingIsSelectedAtFirst)
{
    VariantTable table;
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

    table.clearChildren();
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.columnText(1), nullptr);
    EXPECT_EQ(table.addLine("again"), VARIANT_ROW_STORED);
}

TEST(VariantTable, LinesWithoutFieldsAreRows)
{
    Table t{",", "", "; only a comment", "7"};
    EXPECT_EQ(t.table.count(), 4);
    EXPECT_EQ(t.table.columnText(1), nullptr);
    t.table.handleMessage(UM_SELECTVARIANT, 4, 0);
    EXPECT_EQ(t.table.columnReal(1), 7.0f);
}

TEST(VariantTable, OversizedFieldsAndRowsAreCut)
{
    Table longField{(std::string(300, '9') + ",1").c_str()};
    EXPECT_EQ(std::string(longField.table.columnText(1)), std::string(255, '9'));
    EXPECT_STREQ(longField.table.columnText(2), "1");

    // 170 fields of 5 characters pack into 1020 bytes and the end; the 171st does not fit.
    std::string wide;
    for (int i = 0; i < 200; ++i)
        wide += "12345,";
    Table t{wide.c_str()};
    EXPECT_STREQ(t.table.columnText(170), "12345");
    EXPECT_EQ(t.table.columnText(171), nullptr);
}

// The values formulas read are kept per selection; they must follow every
// change of the selection and of the rows.
TEST(VariantTable, KeptColumnValuesFollowSelectionAndRows)
{
    VariantTable table;
    table.handleMessage(UM_SELECTVARIANT, 2, 0);
    table.addLine("1.5, 8");
    EXPECT_EQ(table.columnReal(1), 0.0f);  // variant 2 has no row yet
    table.addLine("2.5, 7");
    EXPECT_EQ(table.columnReal(1), 2.5f);
    EXPECT_EQ(table.columnValues()[2], 7.0f);
    EXPECT_EQ(table.columnValues()[0], 0.0f);
    EXPECT_EQ(table.columnValues()[3], 0.0f);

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
    for (int column = 1; column <= 300; ++column)
        line += std::to_string(column % 9 + 1) + ",";
    Table t{line.c_str()};
    ASSERT_EQ(VariantTable::KEPT_COLUMNS, 255);
    EXPECT_EQ(t.table.columnReal(254), 3.0f);  // 254 = 28 · 9 + 2
    EXPECT_EQ(t.table.columnValues()[254], 3.0f);
    EXPECT_EQ(t.table.columnReal(255), 4.0f);
    EXPECT_EQ(t.table.columnReal(300), 4.0f);  // 300 = 33 · 9 + 3
    EXPECT_EQ(t.table.columnReal(301), 0.0f);
}

}  // namespace
