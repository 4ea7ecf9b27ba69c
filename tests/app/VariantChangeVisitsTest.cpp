// Changing the variant, and asking whether answers were typed, reach each
// formula through the pool a fixed number of times, however many questions the
// series has: a walk from the start for every formula would show as visits
// growing with the number of questions.
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "formula/FormulaPool.h"
#include "questions/QuestionViewFixture.h"

#include <string>

namespace questions_test {
namespace {

class VariantChangeVisitsTest : public SeriesTest {
protected:
    // n questions over one given quantity, in two variants.
    void openQuestions(int n)
    {
        std::string text = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n";
        for (int i = 1; i <= n; ++i)
            text += "q" + std::to_string(i) + "=" + std::to_string(i) + ",Küsimus,q,kg,0,0,m+#1\n";
        openSeriesText(text + "[Andmed]\n2\n3\n");
        ASSERT_NE(window().formulaPool(), nullptr);
        ASSERT_EQ(window().formulaPool()->formulaCount(), n + 1);
    }

    std::uint64_t visits() { return window().formulaPool()->visits(); }
};

TEST_F(VariantChangeVisitsTest, TheTypedAnswerCheckVisitsEachFormulaOnce)
{
    for (int n : {40, 400}) {
        SCOPED_TRACE(n);
        openQuestions(n);
        const std::uint64_t before = visits();
        EXPECT_FALSE(window().hasTypedAnswers());
        EXPECT_EQ(visits() - before, static_cast<std::uint64_t>(n + 1));
    }
}

TEST_F(VariantChangeVisitsTest, AVariantChangeVisitsEachFormulaAsOftenWhateverTheirNumber)
{
    std::uint64_t perFormula[2] = {};
    const int sizes[2] = {40, 400};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(sizes[k]);
        openQuestions(sizes[k]);
        const std::uint64_t before = visits();
        test::ChooseComboItem(header()->variantCombo()->window(), 1);
        test::ProcessPendingMessages();
        ASSERT_EQ(window().variantTable()->currentVariant(), 2);
        const auto formulas = static_cast<std::uint64_t>(sizes[k] + 1);
        const std::uint64_t seen = visits() - before;
        // The check for typed answers, then the formulas in computing order.
        EXPECT_EQ(seen % formulas, 0u) << seen;
        perFormula[k] = seen / formulas;
        EXPECT_GE(perFormula[k], 1u);
        EXPECT_LE(perFormula[k], 3u);
    }
    EXPECT_EQ(perFormula[0], perFormula[1]);
}

}  // namespace
}  // namespace questions_test
