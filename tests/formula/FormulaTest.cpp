/*
 * Drives formulas through a windowless TestSeries and checks both the values they hold and the
 * messages their question items receive. A test adds lines in order, optionally a variant row,
 * then selects a variant, which evaluates the formulas and shows their answers. checkAnswer then
 * stores a typed value, marks it and refreshes later lines that depend on it. Each formula thus
 * has a computed and a typed value, and flags decide which of them is in force for the formulas
 * that name it. Message lists are compared whole, so an extra message fails a test just as a lost
 * one does.
 */
#include "formula/Formula.h"

#include "data/MessageCapture.h"
#include "data/Real.h"
#include "data/Settings.h"
#include "formula/Compiler.h"
#include "formula/NumberText.h"
#include "formula/TestSeries.h"
#include "formula/VariantSweep.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Restores the settings a test changes.
class SettingsGuard {
public:
    // Runs even when an ASSERT leaves the test body early, so a changed tolerance or digit count
    // can't leak into the next test.
    ~SettingsGuard()
    {
        tolerancePercent = tolerance_;
        significantDigits = digits_;
    }

private:
    // The member initialisers take the copy when the guard is built, so it must exist before a
    // test body assigns either setting.
    std::int16_t tolerance_ = tolerancePercent;
    std::int16_t digits_ = significantDigits;
};

// In UM_SETMARK the wParam is the verdict: 0 for right, 1 for wrong. UM_SHOWANSWER carries 0.
constexpr ItemMessage SHOW_ANSWER{UM_SHOWANSWER, 0};
constexpr ItemMessage MARK_RIGHT{UM_SETMARK, 0};
constexpr ItemMessage WRONG{UM_SETMARK, 1};

class FormulaTest : public ::testing::Test {
protected:
    // Forgets the messages of the setup steps, so that a following comparison sees just what the
    // step under test sent. lastMark() gives -1 after this until a new mark comes.
    void clearReceived()
    {
        for (auto& item : series.items)
            item->received.clear();
    }

    // Members are destroyed in reverse order: the series goes first, while the capture still
    // exists, and the settings are put back last.
    SettingsGuard settings;
    MessageCapture capture;
    TestSeries series;
};

TEST_F(FormulaTest, TheAnswerCheckingExample)
{
    Formula* m = series.add("m", "#1");
    Formula* e = series.add("E", "m*9.81");
    series.addRow("2.0");
    ASSERT_EQ(series.create(), 0);
    series.select(1);
    EXPECT_EQ(m->computedValue(), 2.0f);
    EXPECT_FLOAT_EQ(e->computedValue(), 19.62f);
    // Creating and selecting together sent one message per item: the answer is shown once and
    // nothing is marked before the student types.
    EXPECT_EQ(series.itemOf(m).received, std::vector<ItemMessage>{SHOW_ANSWER});
    EXPECT_EQ(series.itemOf(e).received, std::vector<ItemMessage>{SHOW_ANSWER});

    // E typed first, then m: E is judged again against 20.601 and stays right.
    ASSERT_EQ(e->checkAnswer("19.6", ""), 0);
    EXPECT_EQ(series.itemOf(e).lastMark(), 0);
    clearReceived();
    ASSERT_EQ(m->checkAnswer("2.1", nullptr), 0);
    EXPECT_EQ(m->valueInForce(), 2.1f);
    EXPECT_EQ(series.itemOf(m).received, std::vector<ItemMessage>{MARK_RIGHT});
    // The typed m is in force, so E is recomputed as 2.1 × 9.81 = 20.601. The typed 19.6 is 1.001
    // away, about 4.9 %, which the tolerance allows. E's item therefore gets a mark and no
    // UM_SHOWANSWER, which would be sent for a line without a typed answer.
    EXPECT_FLOAT_EQ(e->computedValue(), 20.601f);
    EXPECT_EQ(e->valueInForce(), 19.6f);
    EXPECT_EQ(series.itemOf(e).received, std::vector<ItemMessage>{MARK_RIGHT});
}

TEST_F(FormulaTest, WithoutATypedAnswerALaterLineFollows)
{
    Formula* m = series.add("m", "#1");
    Formula* e = series.add("E", "m*9.81");
    series.addRow("2.0");
    series.select(1);
    clearReceived();
    m->checkAnswer("2.1", nullptr);
    EXPECT_FLOAT_EQ(e->valueInForce(), 20.601f);
    // With nothing typed the typed value mirrors the computed one, so reading either gives 20.601.
    EXPECT_EQ(e->typedValue(), e->computedValue());
    EXPECT_EQ(series.itemOf(e).received, std::vector<ItemMessage>{SHOW_ANSWER});
}

// The margin is a share of the computed value and its edge counts as right: against 10, both 9 and
// 11 pass while 8.9 and 11.2 fail. A computed 0 leaves no margin, so 0.001 is wrong. The separate
// exponent is applied before judging: 1 with exponent 1 is 10.
TEST_F(FormulaTest, JudgingWithTheTolerance)
{
    struct {
        const char* computed;
        const char* typed;
        const char* exponent;
        int mark;
    } const cases[] = {
        {"10", "9.5", "", 0},  {"10", "10.8", "", 0},
        {"10", "8.9", "", 1},  {"10", "11.2", "", 1},
        {"10", "1", "1", 0},   {"10", "11", "", 0},
        {"10", "9", "", 0},    {"0", "0", "", 0},
        {"0", "0.001", "", 1}, {"-10", "-10.5", "", 0},
        {"-10", "10", "", 1},  {"1/0", "5", "", 1},  // against errorValue every ordinary answer is wrong
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.computed) + " vs " + c.typed);
        // A fresh series for each case keeps typed values and marks apart. It becomes currentOwner
        // while it lives and hands that back to the fixture's series at the end of the pass.
        TestSeries s;
        Formula* f = s.add("q", c.computed);
        s.select(1);
        ASSERT_EQ(f->checkAnswer(c.typed, c.exponent), 0);
        EXPECT_EQ(s.itemOf(f).lastMark(), c.mark);
        // A wrong answer stands just like a right one: the mark doesn't decide which value later
        // lines use.
        EXPECT_EQ(f->flags() & (FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS),
                  FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS);
    }
}

TEST_F(FormulaTest, AnUnreadableAnswerChangesNothing)
{
    Formula* a = series.add("a", "3");
    Formula* b = series.add("b", "a*2");
    series.select(1);
    ASSERT_EQ(a->checkAnswer("4", nullptr), 0);
    clearReceived();
    // Taken after the readable 4, so the comparison below shows that a rejected text neither
    // clears the earlier answer nor changes how it stands.
    const std::uint16_t flags = a->flags();
    for (const char* text : {"abc", "", "1,5,0"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(a->checkAnswer(text, nullptr), ANSWER_UNREADABLE);
    }
    // A readable value doesn't rescue a bad exponent: the answer is rejected as a whole.
    EXPECT_EQ(a->checkAnswer("1", "x"), ANSWER_UNREADABLE);
    EXPECT_EQ(a->typedValue(), 4.0f);
    EXPECT_EQ(a->flags(), flags);
    EXPECT_EQ(b->computedValue(), 8.0f);
    EXPECT_TRUE(series.itemOf(a).received.empty());
    EXPECT_TRUE(series.itemOf(b).received.empty());
}

// A refresh judges with the same tolerance as checkAnswer, not a fixed 10 %:
// checking an earlier line must not turn a wrong later answer right.
TEST_F(FormulaTest, RefreshJudgesWithTheToleranceSetting)
{
    struct {
        std::int16_t tolerance;
        const char* typed;  // against a computed 100
        int mark;
    } const cases[] = {
        {5, "107", 1},  {5, "104", 0},   {10, "107", 0}, {10, "112", 1},
        {20, "115", 0}, {0, "100.5", 1}, {0, "100", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tolerance) + "% typed " + c.typed);
        // Set before anything is judged, since both the direct check and the later refresh have to
        // use this case's value.
        tolerancePercent = c.tolerance;
        TestSeries s;
        Formula* earlier = s.add("a", "#1");
        Formula* later = s.add("b", "#2");
        s.addRow("1, 100");
        s.select(1);
        later->checkAnswer(c.typed, nullptr);
        EXPECT_EQ(s.itemOf(later).lastMark(), c.mark);
        s.itemOf(later).received.clear();
        // The typed 1 equals the computed 1 and b reads its own column, so b's computed 100 stays
        // put. The refresh must repeat the same mark: at 5 % a typed 107 stays wrong, though a
        // fixed 10 % would turn it right.
        earlier->checkAnswer("1", nullptr);
        EXPECT_EQ(s.itemOf(later).received,
                  (std::vector<ItemMessage>{{UM_SETMARK, static_cast<WPARAM>(c.mark)}}));
    }
}

TEST_F(FormulaTest, ChoosingAVariantDropsTypedAnswers)
{
    Formula* a = series.add("a", "#1");
    Formula* b = series.add("b", "a+1");
    series.addRow("1");
    series.addRow("5");
    series.select(1);
    a->checkAnswer("3", nullptr);
    b->checkAnswer("9", nullptr);
    clearReceived();
    series.select(2);
    for (Formula* f : {a, b}) {
        EXPECT_EQ(f->flags() & (FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS), 0);
        EXPECT_EQ(f->typedValue(), f->computedValue());
        EXPECT_EQ(series.itemOf(f).received, std::vector<ItemMessage>{SHOW_ANSWER});
    }
    // Computed from variant 2's a, 5 + 1; the typed 3 and 9 no longer count.
    EXPECT_EQ(b->valueInForce(), 6.0f);
    EXPECT_EQ(a->handleMessage(UM_SELECTVARIANT, 2, 0), MESSAGE_HANDLED);
    EXPECT_EQ(a->handleMessage(UM_SHOWANSWER, 0, 0), MESSAGE_NOT_HANDLED);
}

TEST_F(FormulaTest, ClickingTheMarkChoosesWhichValueStands)
{
    Formula* a = series.add("a", "2");
    Formula* b = series.add("b", "a*10");
    series.select(1);
    a->checkAnswer("3", nullptr);  // wrong; b follows it
    EXPECT_EQ(b->valueInForce(), 30.0f);
    clearReceived();

    // Marked wrong again: the typed value already stands, the edits stay.
    a->setTypedValueStands(1);
    EXPECT_TRUE(series.itemOf(a).received.empty());
    EXPECT_EQ(a->valueInForce(), 3.0f);

    // Un-marked: the computed answer goes into the edits and b follows it.
    a->setTypedValueStands(0);
    EXPECT_EQ(series.itemOf(a).received, std::vector<ItemMessage>{SHOW_ANSWER});
    EXPECT_EQ(a->valueInForce(), 2.0f);
    EXPECT_EQ(b->valueInForce(), 20.0f);
    EXPECT_EQ(series.itemOf(b).received, std::vector<ItemMessage>{SHOW_ANSWER});

    // With equal values nothing needs showing.
    clearReceived();
    // The typed 2 equals the computed 2, so switching between them would leave the edits as they
    // are.
    a->checkAnswer("2", nullptr);
    clearReceived();
    a->setTypedValueStands(0);
    EXPECT_TRUE(series.itemOf(a).received.empty());
}

TEST_F(FormulaTest, FormatValueUsesTheDigitsSettingForZero)
{
    Formula* f = series.add("f", "123.456");
    series.select(1);
    significantDigits = 5;
    char mantissa[NUMBER_TEXT_SIZE];
    char exponent[NUMBER_TEXT_SIZE];
    // The last two arguments are the digit count and the form of the power of ten. A count of 0
    // falls back on significantDigits, read at the call, hence five digits here; the next call
    // asks for two digits in form 1 and gets 1.2 with exponent 2.
    f->formatValue(mantissa, sizeof mantissa, exponent, sizeof exponent, 0, 0);
    EXPECT_STREQ(mantissa, "123.46");
    f->formatValue(mantissa, sizeof mantissa, exponent, sizeof exponent, 2, 1);
    EXPECT_STREQ(mantissa, "1.2");
    EXPECT_STREQ(exponent, "2");
    f->checkAnswer("7", nullptr);
    // It is the value in force that gets formatted: the typed 7, padded to five digits.
    f->formatValue(mantissa, sizeof mantissa, exponent, sizeof exponent, 0, 0);
    EXPECT_STREQ(mantissa, "7.0000");
}

TEST_F(FormulaTest, ExpressionsAndCompiling)
{
    Formula f;
    EXPECT_EQ(f.setExpression(""), 1);
    EXPECT_EQ(f.setExpression(nullptr), 1);
    EXPECT_EQ(f.setExpression("1"), 0);
    EXPECT_EQ(f.setName("x"), 0);
    EXPECT_STREQ(f.name(), "x");

    // Compiled at the first evaluation when not created; the form replaces the text.
    Formula* lazy = series.add("lazy", "2+3");
    lazy->evaluate();
    EXPECT_EQ(lazy->computedValue(), 5.0f);
    EXPECT_NE(lazy->flags() & FORMULA_COMPILED, 0);
    // The compiled form is postfix, operands before their operator.
    EXPECT_EQ(dump(lazy->expression(), series.pool), "2 3 +");
    lazy->setExpression("4");
    // New text must drop the compiled flag, or the next evaluation would run the old form and give
    // 5 again.
    EXPECT_EQ(lazy->flags() & FORMULA_COMPILED, 0);
    lazy->evaluate();
    EXPECT_EQ(lazy->computedValue(), 4.0f);
}

TEST_F(FormulaTest, AFailedCompileMakesTheFormulaInvalid)
{
    Formula* bad = series.add("bad", "1+");
    EXPECT_EQ(bad->create(), COMPILE_NO_OPERAND);
    // Both flags are set: the compiled one stops further attempts, so the second create() returns
    // 0 and the error is reported once, while the invalid one records that there is no usable
    // form.
    EXPECT_EQ(bad->flags() & (FORMULA_COMPILED | FORMULA_INVALID), FORMULA_COMPILED | FORMULA_INVALID);
    EXPECT_EQ(bad->create(), 0);  // compiled already
    series.select(1);
    // An invalid formula computes 0, not errorValue, and its answer is still shown.
    EXPECT_EQ(bad->computedValue(), 0.0f);
    EXPECT_EQ(series.itemOf(bad).received, std::vector<ItemMessage>{SHOW_ANSWER});
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].text, "Vale märk: valemi lõpus puudub arv või nimi\n\nValem:\n1+");
}

// The place its line gave it: the message names line and quantity, and the
// column counts on from where the expression starts in the line.
TEST_F(FormulaTest, AFailedCompileNamesItsLineAndQuantity)
{
    series.add("m", "1");
    Formula* bad = series.add("v", "m*epsilon");
    bad->setPlace(12, 21);
    EXPECT_EQ(bad->create(), COMPILE_BAD_OPERAND);
    ASSERT_EQ(capture.messages.size(), 1u);
    const Message& m = capture.messages[0].message;
    EXPECT_EQ(m.line, 12);
    EXPECT_EQ(m.column, 23);  // 'e' is the third character, the expression starts at 21
    EXPECT_EQ(m.quantity, "v");
    EXPECT_EQ(capture.messages[0].text,
              "Rida 12, suurus v: Vigane muutuja: tundmatu nimi „epsilon“\n\nValem:\nm*epsilon");
}

TEST_F(FormulaTest, AnErrorValueIsForOneVariantOnly)
{
    Formula* f = series.add("f", "1/#1");
    series.addRow("0");
    series.addRow("4");
    series.select(1);
    EXPECT_EQ(f->computedValue(), errorValue);
    series.select(2);
    EXPECT_EQ(f->computedValue(), 0.25f);
    // Division by zero spoils the value, not the formula. Were it flagged invalid, variant 2 could
    // not give 1/4 = 0.25.
    EXPECT_EQ(f->flags() & FORMULA_INVALID, 0);
}

// A formula keeps its operands bound between evaluations; the binding must
// not outlive the pool or table it was made against.
// The pool keeps its formulas bound: a selection or a sweep step binds them again when the
// owner's table is another, and formulas made anew after clearChildren bind when they compile.
TEST_F(FormulaTest, ThePoolBindsItsFormulasToTheTableAndFormulasInForce)
{
    series.addRow("3");
    Formula* a = series.add("a", "#1");
    Formula* b = series.add("b", "a*2+#1");
    ASSERT_EQ(series.create(), 0);
    series.select(1);
    EXPECT_EQ(b->valueInForce(), 9.0f);

    VariantTable other;
    other.addLine("10");
    // This table is outside the root's tree, so series.select() doesn't reach it and its variant
    // has to be chosen directly.
    other.handleMessage(UM_SELECTVARIANT, 1, 0);
    VariantTable* first = std::exchange(series.table, &other);
    series.select(1);
    EXPECT_EQ(a->valueInForce(), 10.0f);
    // 10 × 2 + 10: both the column read through a and b's own #1 come from the new table.
    EXPECT_EQ(b->valueInForce(), 30.0f);
    series.table = nullptr;
    series.select(1);
    EXPECT_EQ(b->valueInForce(), 0.0f);  // no table: columns read 0
    series.table = &other;
    {
        // The block ends the sweep before the series gets its first table back.
        VariantSweep sweep(series.pool, series.table);
        sweep.select(1);
        EXPECT_EQ(b->valueInForce(), 30.0f);
    }
    series.table = first;
    series.select(1);
    EXPECT_EQ(b->valueInForce(), 9.0f);

    // The pool's formulas replaced: the new lines at the same positions.
    series.pool->clearChildren();
    series.add("a", "5");
    Formula* again = series.add("b", "a*2+#1");
    ASSERT_EQ(series.create(), 0);
    series.select(1);
    // 5 × 2 + 3: the name a now leads to the new constant line, while #1 still reads the first
    // table's 3.
    EXPECT_EQ(again->valueInForce(), 13.0f);
    EXPECT_EQ(again->flags() & FORMULA_INVALID, 0);
}

}  // namespace
