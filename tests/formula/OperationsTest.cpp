// The operations table against the compiler and the evaluator: each row is
// reached by what it is written as and runs to what its function gives.
#include "formula/Operations.h"

#include "data/MessageCapture.h"
#include "data/Real.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/TestSeries.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class OperationsTest : public ::testing::Test {
protected:
    OperationsTest()
    {
        series.addRow("0.5, 3");
        series.table->handleMessage(UM_SELECTVARIANT, 1, 0);
    }

    // The value and the dump of expression's compiled form.
    std::pair<float, std::string> run(const std::string& expression)
    {
        char form[COMPILED_FORM_SIZE];
        EXPECT_EQ(compile(expression.c_str(), series.pool, form), 0) << expression;
        bool malformed = true;
        const float value = runCompiledForm(form, series.pool, series.table, malformed);
        EXPECT_FALSE(malformed) << expression;
        return {value, dump(form, series.pool)};
    }

    MessageCapture capture;
    TestSeries series;
};

}  // namespace

// Each operand as a step's own and as the stack's top (the *1 keeps it a
// computed value), so that both forms of each step run; an operand that
// failed fails the operation.
TEST_F(OperationsTest, EveryRowCompilesByWhatItIsWrittenAsAndRunsItsFunction)
{
    const std::string x = "#1";  // 0.5: within every function's domain
    const std::string y = "#2";  // 3
    const std::string failed = "(#1/0)";
    for (const Operation& o : OPERATIONS) {
        SCOPED_TRACE(o.name);
        const std::string name = o.name;
        const std::string shown = o.code == OP_NEGATE ? "neg" : name;
        std::vector<std::string> written;
        float expected = 0.0f;
        std::string onFailed;
        if (o.operands == 2) {
            written = {y + name + x, "(" + y + "*1)" + name + x, y + name + "(" + x + "*1)",
                       "(" + y + "*1)" + name + "(" + x + "*1)"};
            expected = o.two(3.0f, 0.5f);
            onFailed = y + name + failed;
        } else if (o.code == OP_NEGATE) {
            written = {"-" + x, "-(" + x + "*1)"};
            expected = o.one(0.5f);
            onFailed = "-" + failed;
        } else {
            written = {name + "(" + x + ")", name + "(" + x + "*1)"};
            expected = o.one(0.5f);
            onFailed = name + failed;
        }
        ASSERT_NE(expected, errorValue);
        for (const std::string& expression : written) {
            const auto [value, dumped] = run(expression);
            EXPECT_EQ(value, expected) << expression;
            EXPECT_NE((" " + dumped + " ").find(" " + shown + " "), std::string::npos) << dumped;
        }
        EXPECT_EQ(run(onFailed).first, errorValue) << onFailed;
    }
    EXPECT_TRUE(capture.messages.empty());
}

// Every entry value past the table's codes, or between them, is no operation.
TEST_F(OperationsTest, ACodeNoRowHasIsAMalformedForm)
{
    for (int code : {0, 6, LAST_OPERATION_CODE + 1, 255}) {
        SCOPED_TRACE(code);
        const char form[] = {static_cast<char>(ENTRY_COLUMN), 1, static_cast<char>(ENTRY_OPERATION),
                             static_cast<char>(code), 0};
        bool malformed = false;
        EXPECT_EQ(runCompiledForm(form, series.pool, series.table, malformed), errorValue);
        EXPECT_TRUE(malformed);
    }
}
