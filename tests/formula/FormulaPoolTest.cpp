/*
 * Checks the pool that holds a series' formulas and their shared number table: lookup by name and
 * position, slot reuse, compiling all formulas, passing on a choice of variant, and clearing.
 * Formulas are added through TestSeries, and their order of adding gives the positions the lookups
 * return. Computed values also depend on the table, which must know the current variant before
 * columns can be read.
 */
#include "formula/FormulaPool.h"

#include "data/MessageCapture.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "formula/TestSeries.h"

#include <gtest/gtest.h>

namespace {

TEST(FormulaPool, FindsQuantitiesByExactName)
{
    TestSeries series;
    series.add("a", "1");
    Formula* nameless = series.add("x", "1");
    // The formula loses its name but keeps position 1, so b stays at 2. A null search must not
    // match it either.
    nameless->setName(nullptr);
    series.add("b", "1");
    series.add("a", "1");
    EXPECT_EQ(series.pool->findQuantity("a"), 0);
    EXPECT_EQ(series.pool->findQuantity("b"), 2);
    EXPECT_EQ(series.pool->findQuantity("A"), -1);
    EXPECT_EQ(series.pool->findQuantity("x"), -1);
    EXPECT_EQ(series.pool->findQuantity(nullptr), -1);
    EXPECT_EQ(series.pool->formulaAt(2)->name(), std::string("b"));
    EXPECT_EQ(series.pool->formulaAt(4), nullptr);
    EXPECT_EQ(series.pool->formulaAt(-1), nullptr);
    EXPECT_EQ(series.pool->formulaCount(), 4);
}

TEST(FormulaPool, ConstantSlotsCompareExactly)
{
    FormulaPool pool;
    EXPECT_EQ(pool.constantSlot(2.0f), 0);
    EXPECT_EQ(pool.constantSlot(0.1f), 1);
    EXPECT_EQ(pool.constantSlot(2.0f), 0);
    // Very close to 0.1 but a different float, so it gets its own slot: there is no tolerance.
    EXPECT_EQ(pool.constantSlot(0.100001f), 2);
    EXPECT_EQ(pool.constantCount(), 3);
    // Values 103 to 163 fill slots 3 to 63, none equal to an earlier one. Once full, the table
    // refuses a new number with -1 but still finds those it has.
    for (int i = 3; i < FormulaPool::MAX_CONSTANTS; ++i)
        pool.constantSlot(static_cast<float>(i + 100));
    EXPECT_EQ(pool.constantSlot(1e6f), -1);
    EXPECT_EQ(pool.constantSlot(2.0f), 0);
    EXPECT_EQ(pool.constantCount(), FormulaPool::MAX_CONSTANTS);
}

TEST(FormulaPool, CreateStopsAtTheFirstFormulaThatDoesNotCompile)
{
    MessageCapture capture;
    TestSeries series;
    Formula* good = series.add("a", "1");
    series.add("b", "a)");
    // Its expression is faulty too, so a second message would show that compiling had gone on past
    // b.
    Formula* never = series.add("c", "(");
    EXPECT_EQ(series.pool->create(), COMPILE_PARENTHESES);
    EXPECT_NE(good->flags() & FORMULA_COMPILED, 0);
    EXPECT_EQ(never->flags() & FORMULA_COMPILED, 0);
    EXPECT_EQ(capture.messages.size(), 1u);
}

TEST(FormulaPool, PassesTheVariantToTheFormulasInLineOrder)
{
    TestSeries series;
    Formula* a = series.add("a", "#1");
    Formula* b = series.add("b", "a*2");
    series.addRow("3");
    // The pool passes the message on yet reports it as not handled.
    EXPECT_EQ(series.pool->handleMessage(UM_SELECTVARIANT, 1, 0), MESSAGE_NOT_HANDLED);
    EXPECT_EQ(a->computedValue(), 0.0f);  // the table was not told: no variant is current
    series.select(1);
    // Column 1 holds 3, so a is 3 and b, computed after it, is 6.
    EXPECT_EQ(b->computedValue(), 6.0f);
}

// The pool's own list of its formulas follows its children: cleared with them,
// so no position names a formula that is gone, and filled again in line order.
TEST(FormulaPool, ClearingForgetsEveryPositionAndANewFormulaStartsAtZero)
{
    TestSeries series;
    series.add("a", "1");
    series.add("b", "a");
    // The name lookup, the positions and the list must all be emptied together; a leftover entry
    // would point to a formula that no longer exists.
    series.pool->clearChildren();
    EXPECT_EQ(series.pool->formulaCount(), 0);
    EXPECT_EQ(series.pool->formulaAt(0), nullptr);
    EXPECT_TRUE(series.pool->formulas().empty());
    EXPECT_EQ(series.pool->findQuantity("a"), -1);
    Formula* c = series.add("c", "2");
    EXPECT_EQ(series.pool->formulaAt(0), c);
    EXPECT_EQ(series.pool->formulaAt(1), nullptr);
    EXPECT_EQ(series.pool->findQuantity("c"), 0);
    EXPECT_EQ(series.create(), 0);
    // The computing order is built anew by create(), so it holds c alone and nothing from before
    // the clearing.
    EXPECT_EQ(series.pool->formulasInOrder(), (std::vector<Formula*>{c}));
}

}  // namespace
