#include "formula/Evaluator.h"

#include "data/MessageCapture.h"
#include "data/Real.h"
#include "formula/Compiler.h"
#include "formula/TestSeries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EvaluatorTest : public ::testing::Test {
protected:
    EvaluatorTest()
    {
        series.addRow("2, 3, 4, 5, 6");
        series.table->handleMessage(UM_SELECTVARIANT, 1, 0);
    }

    float value(const char* expression)
    {
        char form[COMPILED_FORM_SIZE];
        EXPECT_EQ(compile(expression, series.pool, form), 0) << expression;
        bool malformed = true;
        const float result = runCompiledForm(form, series.pool, series.table, malformed);
        EXPECT_FALSE(malformed) << expression;
        return result;
    }

    MessageCapture capture;
    TestSeries series;
};

TEST_F(EvaluatorTest, Operations)
{
    struct {
        const char* expression;
        float expected;
    } const cases[] = {
        {"#1*#2^2/2", 9.0f},
        {"0/5", 0.0f},
        {"sqrt(0)", 0.0f},
        {"sqrt(16)", 4.0f},
        {"sqr 3", 9.0f},
        {"lg(100)", 2.0f},
        {"ln(exp(1))", 1.0f},
        {"exp(1)", 2.7182817f},
        {"asin(1)", 1.5707964f},
        {"asin(-1)", -1.5707964f},
        {"acos(1)", 0.0f},
        {"acos(-1)", 3.1415927f},
        {"atan(1)", 0.7853982f},
        {"sin(30)", -0.98803162f},
        {"cos(0)", 1.0f},
        {"tan(0)", 0.0f},
        {"2^3", 8.0f},
        {"2^3^2", 64.0f},
        {"2^-1", 0.5f},
        {"-2^2", 4.0f},
        {"-(2^2)", -4.0f},
        {"10-4-3", 3.0f},
        {"10-4+3", 9.0f},
        {"2+6-4", 4.0f},  // 2 + (6 − 4)
        {"12/2*3", 18.0f},
        {"12*2/3", 8.0f},  // 12 · (2 / 3)
        {"#9", 0.0f},      // beyond the line's five fields
        // Each step is rounded to a float: in doubles this would be 1.
        {"(16777216+1)-16777216", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_FLOAT_EQ(value(c.expression), c.expected);
    }
}

TEST_F(EvaluatorTest, FailedOperationsGiveTheErrorValue)
{
    for (const char* expression : {"1/0",
                                   "1/(2-2)",
                                   "sqrt(-1)",
                                   "ln(0)",
                                   "ln(-2)",
                                   "lg(0)",
                                   "lg(-1)",
                                   "asin(1.0001)",
                                   "acos(-1.0001)",
                                   "sqrt(-1)*0",
                                   "0*sqrt(-1)",
                                   "-sqrt(-1)",
                                   "(-8)^(1/3)",
                                   "10^39",
                                   "0^-1",
                                   "exp(100)",
                                   "3e38*10",
                                   "-3e38*10",
                                   "(1e30*1e30)/1e30",
                                   "tan(1/0)"}) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(value(expression), errorValue);
    }
}

TEST(Evaluator, MalformedFormsAreCaught)
{
    TestSeries series;
    series.pool->constantSlot(1.0f);
    std::string tooDeep;
    for (int i = 0; i < EVALUATION_STACK_SIZE + 1; ++i)
        tooDeep += "\x06\x01";
    const std::string cases[] = {
        {"\x02\x01", 2},          // + without operands
        {"\x06\x01\x02\x01", 4},  // + with one operand
        {"\x02\x08", 2},          // sqrt of nothing
        {"\x05\x09", 2},          // a quantity beyond the pool
        {"\x06\x05", 2},          // a constant beyond the table
        {"\x03\x01", 2},          // an entry of no known kind
        {"\x06\x01\x02\x06", 4},  // operation code 6 does not exist
        {"\x06\x01\x02\x13", 4},  // nor does 19
        {"\x06", 1},              // cut inside an entry
        tooDeep,
    };
    for (const std::string& form : cases) {
        SCOPED_TRACE(form.size());
        bool malformed = false;
        EXPECT_EQ(runCompiledForm(form.c_str(), series.pool, series.table, malformed), errorValue);
        EXPECT_TRUE(malformed);
    }
    // The most the stack holds.
    std::string full;
    for (int i = 0; i < EVALUATION_STACK_SIZE; ++i)
        full += "\x06\x01";
    bool malformed = true;
    EXPECT_EQ(runCompiledForm(full.c_str(), series.pool, series.table, malformed), 1.0f);
    EXPECT_FALSE(malformed);
}

TEST(Evaluator, ColumnsWithoutAVariantReadAsZero)
{
    TestSeries series;
    series.addRow("7");
    const char form[] = {ENTRY_COLUMN, 2, 0};
    bool malformed = true;
    EXPECT_EQ(runCompiledForm(form, series.pool, series.table, malformed), 0.0f);
    EXPECT_EQ(runCompiledForm(form, series.pool, nullptr, malformed), 0.0f);
    series.table->handleMessage(UM_SELECTVARIANT, 1, 0);
    EXPECT_EQ(runCompiledForm(form, series.pool, series.table, malformed), 7.0f);
    EXPECT_FALSE(malformed);
}

// The bound form shows what fused: an operand read by the operation that takes it,
// a square as one step, an operation on two operands at once, one of + − × ÷ twice.
TEST(Evaluator, BoundFormsDumpTheirSteps)
{
    MessageCapture capture;
    TestSeries series;
    series.add("m", "#1");
    series.add("v", "#2");
    const struct {
        const char* expression;
        const char* steps;
    } cases[] = {
        {"m*v^2/2", "sqr v | / 2 | * m"},  // m · (v² / 2)
        {"#1*#2+#2/#1", "#1 * #2 | #2 / #1 | +"},
        {"-sqrt(m)", "sqrt m | neg"},
        {"(m+1)^2", "m + 1 | sqr"},
        {"m^3", "m ^ 3"},
        {"2", "push 2"},
        // An operand before a longer subexpression comes last for + and ×, not for − and ÷.
        {"m*(v-1)", "v - 1 | * m"},
        {"m/(v-1)", "push m | v - 1 | /"},
        {"#1*(#2*(#3-#4))+#5", "#3 - #4 | * #2 * #1 | + #5"},
        {"#1-(#2+(#3-#4))", "push #1 | #3 - #4 | + #2 | -"},
        {"#1-(#2+(#3-#4))*#5", "push #1 | #3 - #4 | + #2 | * #5 | -"},
        // Two pushes are one step.
        {"#1-(#2-(#3-(#4-#5)))", "push #1 | push #2 #3 | - (#4 - #5) | - | -"},
        // One of + − × ÷ twice on the top: in turn, or on the result for two operands.
        {"#1*#2*#3*#4", "#1 * #2 | * #3 * #4"},
        {"#1-#2-#3-#4", "#1 - #2 | - #3 - #4"},
        {"#1+#2+#3+#4+#5", "#1 + #2 | + #3 + #4 | + #5"},
        {"#1*#2-(#3-#4)", "#1 * #2 | - (#3 - #4)"},
        {"sqrt(3*m*v/(m/1000))", "3 * m | push v | / (m / 1000) | * | sqrt"},
        // Not for two different operations, a power, or an operand that is squared first.
        {"#1/#2*#3/#4", "#1 / #2 | #3 / #4 | *"},
        {"(#1^#2)^#3", "#1 ^ #2 | ^ #3"},
        {"#1^(#2^#3)", "push #1 | #2 ^ #3 | ^"},
        {"#1/#2/#3^2", "#1 / #2 | sqr #3 | /"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        char form[COMPILED_FORM_SIZE];
        ASSERT_EQ(compile(c.expression, series.pool, form), 0);
        ResolvedForm resolved;
        resolved.resolve(form, series.pool, series.table);
        EXPECT_EQ(resolved.dump(series.pool), c.steps);
    }
    ResolvedForm resolved;
    EXPECT_EQ(resolved.dump(series.pool), "unbound");
    EXPECT_EQ(resolved.run(), errorValue);
    resolved.resolve("\x02\x01", series.pool, series.table);
    EXPECT_EQ(resolved.dump(series.pool), "malformed");
}

}  // namespace
