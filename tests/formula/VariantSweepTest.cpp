// Stepping the formulas through the variants for the answers table, without
// the question items and with everything put back afterwards.
#include "formula/VariantSweep.h"
#include "formula/TestSeries.h"

#include <gtest/gtest.h>

namespace {

class VariantSweepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.addRow("2");
        s.addRow("3");
        s.addRow("5");
        a = s.add("a", "#1");
        b = s.add("b", "a*10");
        c = s.add("c", "d+1");  // refers to a later line
        d = s.add("d", "a*2");
        ASSERT_EQ(s.create(), 0);
    }

    TestSeries s;
    Formula* a = nullptr;
    Formula* b = nullptr;
    Formula* c = nullptr;
    Formula* d = nullptr;
};

TEST_F(VariantSweepTest, StepsLikeTheTableFromTheLoadedStateAndTellsNoItem)
{
    // The student chose variant 2 and typed a wrong b.
    s.select(2);
    ASSERT_EQ(b->checkAnswer("7", ""), 0);
    std::vector<std::size_t> heard;
    for (const auto& item : s.items)
        heard.push_back(item->received.size());

    struct Step {
        int variant;
        float a, b, c, d;
    };
    // c is computed after the later d it names, in every step. Typed values play no part.
    const Step steps[] = {{1, 2, 20, 5, 4}, {2, 3, 30, 7, 6}, {3, 5, 50, 11, 10}};
    {
        VariantSweep sweep(s.pool, s.table);
        sweep.start();
        EXPECT_EQ(c->valueInForce(), 5.0f);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.variant);
            sweep.select(step.variant);
            EXPECT_EQ(s.table->currentVariant(), step.variant);
            EXPECT_EQ(a->valueInForce(), step.a);
            EXPECT_EQ(b->valueInForce(), step.b);
            EXPECT_EQ(c->valueInForce(), step.c);
            EXPECT_EQ(d->valueInForce(), step.d);
            EXPECT_EQ(b->flags() & (FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS), 0);
        }
    }
    for (std::size_t i = 0; i < s.items.size(); ++i)
        EXPECT_EQ(s.items[i]->received.size(), heard[i]) << "item " << i;

    // Everything as before: variant 2, and b's typed 7 still standing against its computed 30.
    EXPECT_EQ(s.table->currentVariant(), 2);
    EXPECT_EQ(a->valueInForce(), 3.0f);
    EXPECT_EQ(b->valueInForce(), 7.0f);
    EXPECT_EQ(b->computedValue(), 30.0f);
    EXPECT_NE(b->flags() & FORMULA_TYPED_STANDS, 0);
    EXPECT_EQ(d->valueInForce(), 6.0f);
}

TEST_F(VariantSweepTest, WithoutPoolOrVariantsNothingHappens)
{
    s.select(3);
    {
        VariantSweep sweep(nullptr, s.table);
        sweep.start();
        sweep.select(1);
        EXPECT_EQ(a->valueInForce(), 5.0f);
    }
    EXPECT_EQ(s.table->currentVariant(), 3);
    VariantSweep none(nullptr, nullptr);
    none.start();
    none.select(2);
}

}  // namespace
