#include "questions/QuestionItem.h"

#include "data/Fields.h"
#include "data/QuestionLine.h"
#include "elements/EditElement.h"
#include "elements/MarkButton.h"
#include "formula/AnswerText.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "platform/Gdi.h"
#include "questions/TextLabel.h"

#include <cstdio>

namespace {

constexpr std::int16_t NUMBER_HIDDEN = -1;
constexpr std::int16_t DIGITS_WIDE = -1;
constexpr std::int16_t DIGITS_NO_EDITS = -2;
constexpr int EXPONENT_RAISE = 6;

// Left edges from the area's right edge, numbered question / given quantity.
constexpr int TEXT_RIGHT_NUMBERED = 222;
constexpr int TEXT_RIGHT_GIVEN = 134;
constexpr int MARK_LEFT = 216;
constexpr int VALUE_LEFT_NUMBERED = 184;
constexpr int VALUE_LEFT_GIVEN = 128;
constexpr int TEN_LEFT = 136;
constexpr int EXPONENT_LEFT = 104;
constexpr int UNITS_LEFT = 64;

void copyBounded(char* buffer, std::size_t size, const char* text)
{
    if (!buffer || size == 0) {
        return;
    }
    copyText(text, buffer, size);
}

void layoutChild(VisualElement* child, HDC dc, RECT area, int left, int top, RECT& total)
{
    if (!child) {
        return;
    }
    area.left = static_cast<std::int16_t>(left);
    area.top = static_cast<std::int16_t>(top);
    child->layout(dc, area);
    UnionRect(&total, &total, &child->rect());
}

}  // namespace

QuestionItem::~QuestionItem()
{
    freeString(heading_);
}

TextLabel* QuestionItem::appendLabel(const char* text)
{
    auto* label = new TextLabel();
    appendChild(label);
    label->setText(text);
    return label;
}

std::int16_t QuestionItem::parseLine(const char* line)
{
    QuestionLine record;
    const std::int16_t result = parseQuestionLine(line, record);
    FormulaPool* pool = owner() ? owner()->formulaPool() : nullptr;
    if (record.hasEquals && pool) {
        formula_ = new Formula(this);
        pool->appendChild(formula_);
        formula_->setQuestionItem(this);
        formula_->setName(record.name.c_str());
    }
    number_ = record.number;
    if (!record.text.empty()) {
        textLabel_ = appendLabel(record.text.c_str());
    }
    if (!record.heading.empty()) {
        heading_ = dupString(record.heading.c_str());
    }
    if (!record.units.empty()) {
        unitsLabel_ = appendLabel(record.units.c_str());
    }
    exponentForm_ = record.exponentForm;
    digits_ = record.digits;
    // The record's own result says the same for a faulty line (and has shown
    // the message), but cannot tell a line without '=' from the number −1.
    if (!record.hasEquals) {
        return QUESTION_NO_EQUALS;
    }
    if (!formula_ || formula_->setExpression(record.expression.c_str()) != 0) {
        return QUESTION_NO_EXPRESSION;
    }
    return result;
}

std::int16_t QuestionItem::create()
{
    if (number_ == NUMBER_HIDDEN) {
        return 0;
    }
    if (digits_ != DIGITS_NO_EDITS) {
        const std::int16_t mode =
            digits_ == DIGITS_WIDE ? EDIT_WIDE : (exponentForm_ > 0 ? EDIT_MANTISSA : EDIT_NUMBER);
        valueEdit_ = new EditElement(mode);
        appendChild(valueEdit_);
        if (exponentForm_ > 0) {
            if (number_ > 0) {
                tenLabel_ = appendLabel("·10");
                tenLabel_->setFont("Arial", 14);
            }
            exponentEdit_ = new EditElement(EDIT_EXPONENT);
            appendChild(exponentEdit_);
        }
    }
    if (!textLabel_ && heading_) {
        textLabel_ = appendLabel(heading_);
    }
    if (number_ > 0) {
        markButton_ = new MarkButton();
        appendChild(markButton_);
    }
    return VisualElement::create();
}

void QuestionItem::layout(HDC dc, const RECT& area)
{
    if (number_ == NUMBER_HIDDEN) {
        return;
    }
    const bool numbered = number_ > 0;
    const int right = area.right;
    const int top = exponentEdit_ ? area.top + EXPONENT_RAISE : area.top;
    RECT total;
    SetRectEmpty(&total);

    if (textLabel_) {
        RECT textArea = area;
        textArea.right = static_cast<std::int16_t>(right - (numbered ? TEXT_RIGHT_NUMBERED : TEXT_RIGHT_GIVEN));
        layoutChild(textLabel_, dc, textArea, area.left, top, total);
    }
    layoutChild(markButton_, dc, area, right - MARK_LEFT, top, total);
    layoutChild(valueEdit_, dc, area, right - (numbered ? VALUE_LEFT_NUMBERED : VALUE_LEFT_GIVEN), top, total);
    layoutChild(tenLabel_, dc, area, right - TEN_LEFT, top, total);
    layoutChild(exponentEdit_, dc, area, right - EXPONENT_LEFT, top - EXPONENT_RAISE, total);
    layoutChild(unitsLabel_, dc, area, right - UNITS_LEFT, top, total);
    setRect(total);
}

void QuestionItem::show()
{
    VisualElement::show();
    if (answerPending_) {
        showAnswer();
    }
}

std::uint16_t QuestionItem::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_CHECKANSWER:
        return checkAnswer();
    case UM_MARKCHANGED:
        if (formula_ && markButton_) {
            formula_->setTypedValueStands(markButton_->isMarked() ? 1 : 0);
        }
        return MESSAGE_HANDLED;
    case UM_SHOWANSWER:
        return showAnswer();
    case UM_SETMARK:
        if (markButton_) {
            markButton_->setMarked(wParam != 0 ? 1 : 0);
        }
        return MESSAGE_HANDLED;
    default:
        return VisualElement::handleMessage(message, wParam, lParam);
    }
}

std::uint16_t QuestionItem::checkAnswer()
{
    char value[EDIT_TEXT_MAX] = "";
    char exponent[EDIT_TEXT_MAX] = "";
    if (valueEdit_) {
        valueEdit_->getText(value);
    }
    if (exponentEdit_) {
        exponentEdit_->getText(exponent);
    }
    if (!formula_ || formula_->checkAnswer(value, exponent) == ANSWER_UNREADABLE) {
        return MESSAGE_HANDLED | REJECTED;
    }
    return MESSAGE_HANDLED;
}

std::uint16_t QuestionItem::showAnswer()
{
    if (number_ < 0 || digits_ < 0 || !formula_) {
        return MESSAGE_HANDLED;
    }
    if (isHidden()) {
        answerPending_ = true;
        return MESSAGE_HANDLED;
    }
    answerPending_ = false;
    char mantissa[NUMBER_TEXT_SIZE];
    char exponent[NUMBER_TEXT_SIZE];
    formula_->formatValue(mantissa, sizeof mantissa, exponent, sizeof exponent, digits_, exponentForm_);
    if (valueEdit_) {
        valueEdit_->setText(mantissa);
    }
    if (exponentEdit_) {
        exponentEdit_->setText(exponent);
    }
    return MESSAGE_HANDLED;
}

void QuestionItem::getHeading(char* buffer, std::size_t size) const
{
    copyBounded(buffer, size, heading_);
}

void QuestionItem::getUnitsText(char* buffer, std::size_t size) const
{
    if (unitsLabel_) {
        unitsLabel_->getText(buffer, static_cast<int>(size));
        return;
    }
    copyBounded(buffer, size, nullptr);
}

void QuestionItem::getAnswerText(char* buffer, std::size_t size) const
{
    const AnswerText answer = answerText(formula_, number_, exponentForm_, digits_);
    if (!buffer || size == 0) {
        return;
    }
    if (answer.hasExponent) {
        std::snprintf(buffer, size, "%s\\y%s", answer.mantissa, answer.exponent);
        return;
    }
    copyBounded(buffer, size, answer.mantissa);
}
