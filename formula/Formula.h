// One question line's quantity: its expression, computed value and typed
// value, and the judging of typed answers. A child of the FormulaPool; reaches
// the pool and the variant table through its owner.
#pragma once

#include "formula/Evaluator.h"
#include "tree/Element.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::uint16_t FORMULA_COMPILED = 0x1;
inline constexpr std::uint16_t FORMULA_INVALID = 0x2;
inline constexpr std::uint16_t FORMULA_TYPED_PRESENT = 0x4;
inline constexpr std::uint16_t FORMULA_TYPED_STANDS = 0x8;

inline constexpr std::int16_t ANSWER_UNREADABLE = 2;  // checkAnswer: texts are no number

class FormulaPool;
class VariantTable;

// What a formula holds between two selections of a variant.
struct FormulaState {
    float computedValue = 0.0f;
    float typedValue = 0.0f;
    std::uint16_t flags = 0;
};

class Formula : public Element {
public:
    // questionItem (not owned, may be null) receives UM_SETMARK and UM_SHOWANSWER.
    explicit Formula(Element* questionItem = nullptr) : Element(KIND_FORMULA), questionItem_(questionItem) {}
    ~Formula() override;

    // Compiles unless already compiled: the error set, 0 for success.
    std::int16_t create() override;
    // UM_SELECTVARIANT: recompute, drop the typed value, show the answer.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void setQuestionItem(Element* item) { questionItem_ = item; }
    Element* questionItem() const { return questionItem_; }
    std::int16_t setName(const char* text);        // 0
    std::int16_t setExpression(const char* text);  // 1 when text is null or empty
    const char* name() const { return name_; }
    // The series line the formula comes from and the column its expression
    // starts at there (0: not known); a failed compile names them.
    void setPlace(int line, int column)
    {
        line_ = line;
        column_ = column;
    }
    int line() const { return line_; }
    int column() const { return column_; }
    // The expression text, or after a good compile the compiled form.
    const char* expression() const { return expression_; }

    // valueInForce written by formatNumber; digits 0 means significantDigits.
    // With the setting decimalComma the point is a comma.
    void formatValue(char* mantissaText, std::size_t mantissaSize, char* exponentText,
                     std::size_t exponentSize, std::int16_t digits, std::int16_t exponentForm) const;
    // The texts read as readAnswer reads them. 0, or ANSWER_UNREADABLE with
    // nothing changed; judges with tolerancePercent.
    std::int16_t checkAnswer(const char* valueText, const char* exponentText);
    // Nonzero: the typed value is in force; 0: the computed one.
    void setTypedValueStands(int state);
    // The typed value is dropped (the computed one is in force again) and
    // the later lines are recomputed; nothing is sent to the question item.
    void withdrawTypedValue();
    // A typed value is present and judged right with tolerancePercent.
    bool typedValueRight() const;

    // Compiles first if needed; an invalid formula keeps its computed value. Runs the
    // binding as it stands: the pool keeps it current (FormulaPool::bindFormulas).
    void evaluate();
    // Binds the compiled form's operands to the values of formulas and the columns of
    // table, as compiling does against the owner's pool and table; nothing for a formula
    // that is not compiled or invalid.
    void bind(const FormulaPool* formulas, const VariantTable* table);
    // The bound form's steps (ResolvedForm::dump), beside expression()'s compiled form.
    std::string boundForm() const;
    // Recomputes and re-judges after a formula before it in the pool's computing order
    // changed its value in force.
    void refresh();

    float computedValue() const { return computedValue_; }
    float typedValue() const { return typedValue_; }
    // Kept in one place, so that forms bound to this quantity read it directly.
    const float& valueInForce() const { return valueInForce_; }
    std::uint16_t flags() const { return flags_; }

    // For stepping through the variants without the question view, and putting it all back.
    FormulaState state() const { return FormulaState{computedValue_, typedValue_, flags_}; }
    void restoreState(const FormulaState& state)
    {
        computedValue_ = state.computedValue;
        typedValue_ = state.typedValue;
        flags_ = state.flags;
        settleValueInForce();
    }

    FormulaPool* pool() const;
    VariantTable* variants() const;

private:
    std::int16_t compileNow();
    bool judge(double tolerance) const;  // true when the typed value is right
    void sendToItem(UINT message, WPARAM wParam) const;
    void refreshLater() const;
    void settleValueInForce();  // after every change of the values or of FORMULA_TYPED_STANDS

    Element* questionItem_;
    char* expression_ = nullptr;
    char* name_ = nullptr;
    float computedValue_ = 0.0f;
    float typedValue_ = 0.0f;
    float valueInForce_ = 0.0f;
    std::uint16_t flags_ = 0;
    ResolvedForm resolved_;
    int line_ = 0;
    int column_ = 0;
};
