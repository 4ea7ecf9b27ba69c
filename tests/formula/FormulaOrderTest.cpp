// The order formulas are computed in: each after the quantities it names,
// whatever their lines, for a choice of variant, the sweep and a typed answer;
// and rings of formulas that name each other refused as faulty formulas.
#include "data/MessageCapture.h"
#include "formula/Compiler.h"
#include "formula/FormulaPool.h"
#include "formula/TestSeries.h"
#include "formula/VariantSweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr ItemMessage SHOW{UM_SHOWANSWER, 0};
constexpr ItemMessage RIGHT{UM_SETMARK, 0};

struct Line {
    const char* name;
    const char* expression;
};

class FormulaOrderTest : public ::testing::Test {
protected:
    std::vector<Formula*> addLines(const std::vector<Line>& lines)
    {
        std::vector<Formula*> added;
        for (const Line& line : lines) {
            added.push_back(s.add(line.name, line.expression));
            added.back()->setPlace(static_cast<int>(added.size()) + 10, 0);
        }
        return added;
    }

    MessageCapture capture;
    TestSeries s;
};

// Density above volume: a cube's edge (m) and mass (g) in each variant.
TEST_F(FormulaOrderTest, AFormulaSeesTheCurrentVariantOfALaterLineWhateverWasShownBefore)
{
    s.addRow("0.01, 2.7");
    s.addRow("0.02, 5.1");
    s.addRow("0.05, 0.3");
    const std::vector<Formula*> f = addLines({{"a", "#1"}, {"m", "#2"}, {"rho", "m/V"}, {"V", "a*a*a"}});
    ASSERT_EQ(s.create(), 0);
    const float density[] = {2.7f / (0.01f * 0.01f * 0.01f), 5.1f / (0.02f * 0.02f * 0.02f),
                             0.3f / (0.05f * 0.05f * 0.05f)};
    EXPECT_FLOAT_EQ(density[0], 2700000.0f);
    EXPECT_FLOAT_EQ(density[1], 637500.0f);
    EXPECT_FLOAT_EQ(density[2], 2400.0f);
    for (int variant : {1, 2, 3, 1, 3, 2, 2}) {
        SCOPED_TRACE(variant);
        s.select(variant);
        EXPECT_FLOAT_EQ(f[2]->valueInForce(), density[variant - 1]);
    }
    VariantSweep sweep(s.pool, s.table);
    sweep.start();
    for (int variant : {3, 1, 2}) {
        SCOPED_TRACE(variant);
        sweep.select(variant);
        EXPECT_FLOAT_EQ(f[2]->valueInForce(), density[variant - 1]);
    }
}

TEST_F(FormulaOrderTest, AChainThroughTwoLaterLinesIsComputedFromItsEnd)
{
    s.addRow("3");
    s.addRow("-4");
    const std::vector<Formula*> f = addLines({{"a", "b+1"}, {"b", "c*2"}, {"k", "10"}, {"c", "#1-k"}});
    ASSERT_EQ(s.create(), 0);
    // c, b, a: -7, -14, -13, then -14, -28, -27.
    s.select(1);
    EXPECT_EQ(f[0]->valueInForce(), -13.0f);
    s.select(2);
    EXPECT_EQ(f[0]->valueInForce(), -27.0f);
    EXPECT_EQ(f[1]->valueInForce(), -28.0f);
    // Each after what it names, k too.
    EXPECT_EQ(s.pool->formulasInOrder(), (std::vector<Formula*>{f[2], f[3], f[1], f[0]}));
}

TEST_F(FormulaOrderTest, WithoutReferencesToLaterLinesTheLineOrderStays)
{
    const std::vector<Formula*> f =
        addLines({{"a", "#1"}, {"b", "a*2"}, {"c", "7"}, {"d", "b+a"}, {"a", "d"}, {"e", "a+c"}});
    ASSERT_EQ(s.create(), 0);
    EXPECT_EQ(s.pool->formulasInOrder(), f);
}

TEST_F(FormulaOrderTest, ATypedAnswerOnALaterLineRefreshesTheEarlierLinesThatNeedIt)
{
    s.addRow("2, 10");
    // p needs q through r; u needs nothing typed.
    const std::vector<Formula*> f = addLines({{"p", "r*2"}, {"u", "#2"}, {"r", "q+1"}, {"q", "#1"}});
    ASSERT_EQ(s.create(), 0);
    s.select(1);
    EXPECT_EQ(f[0]->valueInForce(), 6.0f);
    ASSERT_EQ(f[0]->checkAnswer("8", nullptr), 0);  // wrong for now: 6 is right
    for (auto& item : s.items)
        item->received.clear();

    ASSERT_EQ(f[3]->checkAnswer("3", nullptr), 0);
    EXPECT_EQ(f[2]->valueInForce(), 4.0f);
    EXPECT_EQ(s.itemOf(f[2]).received, std::vector<ItemMessage>{SHOW});
    // p's typed 8 now stands against a computed 8: judged again, and right.
    EXPECT_EQ(f[0]->computedValue(), 8.0f);
    EXPECT_EQ(s.itemOf(f[0]).received, std::vector<ItemMessage>{RIGHT});
    EXPECT_TRUE(s.itemOf(f[1]).received.empty());

    // Un-marked, q's computed 2 stands again and p's line follows back.
    f[3]->setTypedValueStands(0);
    EXPECT_EQ(f[2]->valueInForce(), 3.0f);
    EXPECT_EQ(f[0]->computedValue(), 6.0f);
}

TEST_F(FormulaOrderTest, ARingOfFormulasIsAFaultyFormulaNamedFromItsFirstLine)
{
    struct Case {
        std::vector<Line> lines;
        std::string summary;
        int line;  // of the ring's first formula
    };
    const Case cases[] = {
        {{{"m", "#1"}, {"x", "x+1"}}, "Valem viitab iseendale: x → x", 12},
        {{{"x", "y*2"}, {"y", "x+m"}, {"m", "#1"}}, "Valemid viitavad ringiga üksteisele: x → y → x", 11},
        {{{"x", "y+1"}, {"y", "z*2"}, {"z", "x-m"}, {"m", "#1"}},
         "Valemid viitavad ringiga üksteisele: x → y → z → x",
         11},
        // Reached from a line outside it, and in the middle of it.
        {{{"a", "z"}, {"x", "y"}, {"y", "z"}, {"z", "x"}},
         "Valemid viitavad ringiga üksteisele: x → y → z → x",
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        TestSeries series;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            series.add(c.lines[i].name, c.lines[i].expression)->setPlace(static_cast<int>(i) + 11, 0);
        capture.messages.clear();
        EXPECT_EQ(series.create(), COMPILE_CYCLE);
        ASSERT_EQ(capture.messages.size(), 1u);
        const Message& shown = capture.messages[0].message;
        EXPECT_EQ(shown.summary, c.summary);
        EXPECT_EQ(shown.line, c.line);
        EXPECT_EQ(capture.messages[0].caption, "Valem vigane");
        EXPECT_EQ(capture.messages[0].text,
                  "Rida " + std::to_string(c.line) + ", suurus " + shown.quantity + ": " + c.summary);
    }
}

TEST_F(FormulaOrderTest, EveryRingIsShownWhenAsked)
{
    addLines({{"x", "y"}, {"y", "x"}, {"s", "s*2"}});
    EXPECT_EQ(s.pool->create(), COMPILE_CYCLE);
    EXPECT_EQ(capture.messages.size(), 1u);
    capture.messages.clear();
    EXPECT_EQ(s.pool->orderFormulas(true), COMPILE_CYCLE);
    ASSERT_EQ(capture.messages.size(), 2u);
    EXPECT_EQ(capture.messages[0].message.summary, "Valemid viitavad ringiga üksteisele: x → y → x");
    EXPECT_EQ(capture.messages[1].message.summary, "Valem viitab iseendale: s → s");
}

TEST_F(FormulaOrderTest, ANameThatResolvesToAnEarlierLineOfTheSameNameIsNoRing)
{
    s.addRow("4");
    const std::vector<Formula*> f = addLines({{"x", "#1"}, {"x", "x*2"}, {"y", "x+1"}});
    ASSERT_EQ(s.create(), 0);
    EXPECT_TRUE(capture.messages.empty());
    s.select(1);
    EXPECT_EQ(f[1]->valueInForce(), 8.0f);
    EXPECT_EQ(f[2]->valueInForce(), 5.0f);  // the first x
}

}  // namespace
