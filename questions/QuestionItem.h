// One quantity line of a series as a row of the question view: its text
// label, answer fields, "·10" label, units and, for a numbered question,
// its mark button. It hands typed answers to the line's formula and shows
// the answers the formula sends.
#pragma once

#include "data/QuestionLine.h"
#include "tree/Element.h"

#include <cstddef>
#include <string>

class EditElement;
class Formula;
class MarkButton;
class TextLabel;

// How a numbered question stands for the student's record and the graded score.
enum class AnswerState {
    UNANSWERED,
    RIGHT,
    WRONG
};

class QuestionItem : public VisualElement {
public:
    QuestionItem() : VisualElement(KIND_QUESTION_ITEM) {}
    ~QuestionItem() override;  // frees the heading

    // Reads one question line into this empty item and appends the line's
    // formula to the owner's pool. Returns the number, or −1 (no '=') or −3
    // (no expression) after showing "Andmed vigased". record, when given,
    // receives the line's fields as parseQuestionLine read them.
    std::int16_t parseLine(const char* line, QuestionLine* record = nullptr);

    // Makes the fields and the mark button the line asks for, then creates
    // all children. Number −1: nothing, 0.
    std::int16_t create() override;
    // One row aligned to the area's right edge; the exponent field stands 6 pixels higher.
    void layout(HDC dc, const RECT& area) override;
    // Shows the answer if the formula sent one while the item was hidden.
    void show() override;
    // UM_CHECKANSWER, UM_MARKCHANGED, UM_SHOWANSWER, UM_SETMARK; the rest goes to the children.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::int16_t questionNumber() const override { return number_; }
    // The answer written anew (new digits), unless a typed answer stands.
    void showAnswerAgain();
    // Graded work handed in: the mark shows the verdict, and the fields are read-only.
    void showVerdict();

    // Since the variant was chosen: a judged answer by its judgement now;
    // in graded work a text that is no number counts as wrong.
    AnswerState answerState() const;
    // The last answer judged (or, in graded work, refused), as the student
    // typed it: "3,6", or "3,92 · 10^1" with a power of ten; empty for none.
    const std::string& typedAnswer() const { return typedAnswer_; }

    // The three texts of the answers table; empty when there is nothing to show.
    void getHeading(char* buffer, std::size_t size) const;
    void getUnitsText(char* buffer, std::size_t size) const;
    // The mantissa, then "\y" and the exponent when the row has an exponent field.
    void getAnswerText(char* buffer, std::size_t size) const;

    std::int16_t number() const { return number_; }
    std::int16_t exponentForm() const { return exponentForm_; }
    std::int16_t digits() const { return digits_; }
    const char* heading() const { return heading_; }
    Formula* formula() const { return formula_; }
    TextLabel* textLabel() const { return textLabel_; }
    TextLabel* unitsLabel() const { return unitsLabel_; }
    TextLabel* tenLabel() const { return tenLabel_; }
    EditElement* valueEdit() const { return valueEdit_; }
    EditElement* exponentEdit() const { return exponentEdit_; }
    MarkButton* markButton() const { return markButton_; }

private:
    TextLabel* appendLabel(const char* text);
    // The widest the value field may be laid out at valueLeft.
    int valueWidthLimit(int valueLeft, int right) const;
    void layoutGivenPower(HDC dc, const RECT& area, int top, RECT& total);
    std::uint16_t checkAnswer();
    // Graded work keeps a text that is no number in the field and drops the
    // answer judged before, so that no earlier answer counts for it.
    std::uint16_t keepUnreadable();
    // What the fields hold, as the note and the record show it.
    std::string typedText() const;
    bool gradedWork() const;
    bool verdictsHidden() const;
    // Asks for the note "Arvu ei saa lugeda: …" (with the forms that read) beside the score.
    void tellUnreadable() const;
    std::uint16_t showAnswer();

    TextLabel* textLabel_ = nullptr;
    TextLabel* unitsLabel_ = nullptr;
    TextLabel* tenLabel_ = nullptr;
    char* heading_ = nullptr;
    EditElement* valueEdit_ = nullptr;
    EditElement* exponentEdit_ = nullptr;
    MarkButton* markButton_ = nullptr;
    Formula* formula_ = nullptr;
    std::int16_t number_ = 0;
    std::int16_t exponentForm_ = 0;
    std::int16_t digits_ = 0;
    // An answer arrived while hidden (scrolled off the top): show it when shown again.
    bool answerPending_ = false;
    std::string typedAnswer_;
    bool typedUnreadable_ = false;
    // The power field holds what the student typed, not what the program wrote.
    bool powerTyped_ = false;
};
