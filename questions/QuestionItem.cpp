#include "questions/QuestionItem.h"

#include "data/Fields.h"
#include "data/ProgramLanguage.h"
#include "data/QuestionLine.h"
#include "elements/EditElement.h"
#include "elements/FontScale.h"
#include "elements/MarkButton.h"
#include "elements/OwnerWindow.h"
#include "formula/AnswerReading.h"
#include "formula/AnswerText.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "platform/Gdi.h"
#include "platform/Translation.h"
#include "questions/TextLabel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::int16_t NUMBER_HIDDEN = -1;
constexpr std::int16_t DIGITS_WIDE = -1;
constexpr std::int16_t DIGITS_NO_EDITS = -2;
constexpr int EXPONENT_RAISE = 6;
constexpr int TEN_POINTS = 14;  // the "·10" between the fields, at the default font size

// Left edges from the area's right edge, numbered question / given quantity,
// at the default font size; they grow with it, as the controls do.
constexpr int TEXT_RIGHT_NUMBERED = 222;
constexpr int TEXT_RIGHT_GIVEN = 134;
constexpr int MARK_LEFT = 216;
constexpr int VALUE_LEFT_NUMBERED = 184;
constexpr int VALUE_LEFT_GIVEN = 128;
constexpr int TEN_LEFT = 136;
constexpr int EXPONENT_LEFT = 104;
constexpr int UNITS_LEFT = 64;
constexpr int FIELD_GAP = 2;
constexpr int LABEL_GAP = 6;
constexpr int EDIT_FRAME = 2;
// A given quantity's value beside "·10": room for four or five characters.
constexpr int GIVEN_POWER_VALUE_WIDTH = 36;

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

std::int16_t QuestionItem::parseLine(const char* line, QuestionLine* lineRecord)
{
    QuestionLine own;
    QuestionLine& record = lineRecord != nullptr ? *lineRecord : own;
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
            tenLabel_ = appendLabel("·10");
            tenLabel_->setFont("Arial", TEN_POINTS);
            exponentEdit_ = new EditElement(EDIT_EXPONENT);
            appendChild(exponentEdit_);
        }
    }
    if (!textLabel_ && heading_) {
        textLabel_ = appendLabel(heading_);
    }
    // A long question takes as many lines as it needs; its row grows.
    if (textLabel_) {
        textLabel_->setWrapping(true);
    }
    if (number_ > 0) {
        markButton_ = new MarkButton(number_);
        appendChild(markButton_);
    }
    const std::int16_t result = VisualElement::create();
    // In graded work the given values are the same for everyone of the variant.
    if (number_ == 0 && gradedWork()) {
        for (EditElement* edit : {valueEdit_, exponentEdit_}) {
            if (edit) {
                edit->setReadOnly(true);
            }
        }
    }
    return result;
}

bool QuestionItem::gradedWork() const
{
    OwnerWindow* window = ownerWindowOf(owner());
    return window && window->gradedWork();
}

bool QuestionItem::verdictsHidden() const
{
    OwnerWindow* window = ownerWindowOf(owner());
    return window && window->verdictsHidden();
}

void QuestionItem::layout(HDC dc, const RECT& area)
{
    if (number_ == NUMBER_HIDDEN) {
        return;
    }
    const bool numbered = number_ > 0;
    const int right = area.right;
    const int top = exponentEdit_ ? area.top + scaledToFontSize(EXPONENT_RAISE) : area.top;
    RECT total;
    SetRectEmpty(&total);

    if (textLabel_) {
        RECT textArea = area;
        textArea.right = static_cast<std::int16_t>(
            right - (numbered ? scaledToFontSize(TEXT_RIGHT_NUMBERED) : scaledToFontSize(TEXT_RIGHT_GIVEN)));
        layoutChild(textLabel_, dc, textArea, area.left, top, total);
    }
    layoutChild(markButton_, dc, area, right - scaledToFontSize(MARK_LEFT), top, total);
    const int valueLeft =
        right - (numbered ? scaledToFontSize(VALUE_LEFT_NUMBERED) : scaledToFontSize(VALUE_LEFT_GIVEN));
    if (valueEdit_) {
        valueEdit_->limitWidth(valueWidthLimit(valueLeft, right));
    }
    if (!numbered && exponentEdit_) {
        layoutGivenPower(dc, area, top, total);
        setRect(total);
        return;
    }
    layoutChild(valueEdit_, dc, area, valueLeft, top, total);
    if (tenLabel_) {
        tenLabel_->setFont("Arial", scaledToFontSize(TEN_POINTS));
    }
    layoutChild(tenLabel_, dc, area, right - scaledToFontSize(TEN_LEFT), top, total);
    layoutChild(exponentEdit_, dc, area, right - scaledToFontSize(EXPONENT_LEFT),
                top - scaledToFontSize(EXPONENT_RAISE), total);
    layoutChild(unitsLabel_, dc, area, right - scaledToFontSize(UNITS_LEFT), top, total);
    setRect(total);
}

int QuestionItem::valueWidthLimit(int valueLeft, int right) const
{
    // The wide field ends before the units; a given quantity's value shares
    // its short slot with "·10" and the exponent.
    if (digits_ == DIGITS_WIDE) {
        return right - scaledToFontSize(UNITS_LEFT) - scaledToFontSize(FIELD_GAP) - valueLeft;
    }
    if (number_ == 0 && exponentEdit_) {
        return scaledToFontSize(GIVEN_POWER_VALUE_WIDTH);
    }
    return right - valueLeft;
}

// A given quantity's slot has no room for the question row's fixed columns:
// value, "·10", the raised exponent and the units follow one another, where
// the other given values start if the units fit so, else further left (but
// not into the label).
void QuestionItem::layoutGivenPower(HDC dc, const RECT& area, int top, RECT& total)
{
    const auto widthOf = [&](VisualElement* child) {
        if (!child) {
            return 0;
        }
        child->layout(dc, area);
        return child->rect().right - child->rect().left;
    };
    const int valueWidth = valueEdit_ ? valueEdit_->width() + 2 * EDIT_FRAME : 0;
    const int needed = valueWidth + widthOf(tenLabel_) + exponentEdit_->width() + 2 * EDIT_FRAME +
                       scaledToFontSize(FIELD_GAP) + widthOf(unitsLabel_);
    const int labelEnd = (textLabel_ ? textLabel_->rect().right : area.left) + scaledToFontSize(LABEL_GAP);
    int x =
        std::max(labelEnd, std::min(area.right - scaledToFontSize(VALUE_LEFT_GIVEN), area.right - needed));
    if (valueEdit_) {
        layoutChild(valueEdit_, dc, area, x, top, total);
        x = valueEdit_->rect().right;
    }
    if (tenLabel_) {
        layoutChild(tenLabel_, dc, area, x, top, total);
        x = std::max<int>(x, tenLabel_->rect().right);
    }
    layoutChild(exponentEdit_, dc, area, x, top - scaledToFontSize(EXPONENT_RAISE), total);
    x = exponentEdit_->rect().right + scaledToFontSize(FIELD_GAP);
    layoutChild(unitsLabel_, dc, area, x, top, total);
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
        if (markButton_ && !verdictsHidden()) {
            markButton_->setMarked(wParam != 0 ? 1 : 0);
        }
        return MESSAGE_HANDLED;
    case UM_SELECTVARIANT:
        typedAnswer_.clear();
        typedUnreadable_ = false;
        // The formula shows nothing in graded work, so the last variant's
        // answers are taken away here.
        if (number_ > 0 && gradedWork()) {
            for (EditElement* edit : {valueEdit_, exponentEdit_}) {
                if (edit) {
                    edit->setText("");
                }
            }
            powerTyped_ = false;
        }
        return VisualElement::handleMessage(message, wParam, lParam);
    default:
        return VisualElement::handleMessage(message, wParam, lParam);
    }
}

std::uint16_t QuestionItem::checkAnswer()
{
    // Whole: a cut would read another number, or a number where there is none.
    const std::string value = valueEdit_ ? valueEdit_->text() : std::string();
    std::string exponent = exponentEdit_ ? exponentEdit_->text() : std::string();
    const AnswerReading reading = readAnswer(value.c_str(), exponent.c_str());
    // A power typed into the value replaces the one the program showed, which
    // the student did not write; a power the student typed in both counts twice.
    powerTyped_ = powerTyped_ || (exponentEdit_ && exponentEdit_->modified());
    const bool replacesShown = reading.ownPower && reading.fieldPower && !powerTyped_;
    if (replacesShown) {
        exponent.clear();
    }
    if (!formula_ || formula_->checkAnswer(value.c_str(), exponent.c_str()) == ANSWER_UNREADABLE) {
        if (gradedWork()) {
            return keepUnreadable();
        }
        tellUnreadable();
        return MESSAGE_HANDLED | REJECTED;
    }
    if (replacesShown) {
        exponentEdit_->setText("");
    }
    typedAnswer_ = typedText();
    typedUnreadable_ = false;
    if (owner()) {
        const bool twice = reading.ownPower && reading.fieldPower && powerTyped_;
        const std::string note = "Arvestatakse mõlemat kümne astet: " + typedAnswer_;
        owner()->handleMessage(UM_UNREADABLE, 0, twice ? reinterpret_cast<LPARAM>(note.c_str()) : 0);
    }
    return MESSAGE_HANDLED;
}

std::uint16_t QuestionItem::keepUnreadable()
{
    typedAnswer_ = typedText();
    // Emptying a field takes the answer back; anything else is a wrong answer.
    typedUnreadable_ = !typedAnswer_.empty();
    if (formula_) {
        formula_->withdrawTypedValue();
    }
    if (markButton_ && !verdictsHidden()) {
        markButton_->setMarked(typedUnreadable_ ? 1 : 0);
    }
    if (typedUnreadable_) {
        tellUnreadable();
    } else if (owner()) {
        owner()->handleMessage(UM_UNREADABLE, 0, 0);
    }
    return MESSAGE_HANDLED;
}

// The student sees the text as typed (with its comma), and the power of ten
// only when one was typed.
std::string QuestionItem::typedText() const
{
    std::string typed = valueEdit_ ? valueEdit_->text() : std::string();
    const std::string power = exponentEdit_ ? exponentEdit_->text() : std::string();
    if (!power.empty()) {
        typed += " · 10^" + power;
    }
    return typed;
}

void QuestionItem::tellUnreadable() const
{
    if (!owner()) {
        return;
    }
    const std::string typed = typedText();
    // In the program's language; what was typed stays as typed.
    const std::string note = TranslatedText(WINDOW_CONTEXT, "Arvu ei saa lugeda:") + " " +
                             (!typed.empty() ? typed : TranslatedText(WINDOW_CONTEXT, "(tühi)")) + " — " +
                             TranslatedText(WINDOW_CONTEXT, unreadableAnswerHint());
    owner()->handleMessage(UM_UNREADABLE, 0, reinterpret_cast<LPARAM>(note.c_str()));
}

AnswerState QuestionItem::answerState() const
{
    if (formula_ && (formula_->flags() & FORMULA_TYPED_PRESENT) != 0) {
        return formula_->typedValueRight() ? AnswerState::RIGHT : AnswerState::WRONG;
    }
    return typedUnreadable_ ? AnswerState::WRONG : AnswerState::UNANSWERED;
}

std::uint16_t QuestionItem::showAnswer()
{
    // In graded work a numbered question's fields hold only what was typed.
    if (number_ < 0 || digits_ < 0 || !formula_ || (number_ > 0 && gradedWork())) {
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
        powerTyped_ = false;
    }
    return MESSAGE_HANDLED;
}

void QuestionItem::showAnswerAgain()
{
    if (formula_ && (formula_->flags() & FORMULA_TYPED_STANDS) == 0) {
        showAnswer();
    }
}

void QuestionItem::showVerdict()
{
    for (EditElement* edit : {valueEdit_, exponentEdit_}) {
        if (edit) {
            edit->setReadOnly(true);
        }
    }
    const AnswerState state = answerState();
    if (markButton_ && state != AnswerState::UNANSWERED) {
        markButton_->setMarked(state == AnswerState::WRONG ? 1 : 0);
    }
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
