/*
 * Builds the header's labels, variant chooser and button, lays them out in a title line and a row
 * below it, and keeps the score text up to date. In ordinary work the score comes from two
 * counters fed by messages: questions counted and marks set. In graded work it comes from
 * setGradedCounts, and the marks do not show. Everything that changes the score goes through
 * setScoreText and then invalidates the label where needed. The note beside the score shows either
 * a passing message or, when there is none, the standing note. create() has to run before layout()
 * has any effect.
 */
#include "questions/HeaderPanel.h"

#include "data/GradedWork.h"
#include "data/ProgramLanguage.h"
#include "data/Settings.h"
#include "elements/ComboBoxElement.h"
#include "elements/EditElement.h"
#include "elements/OwnerWindow.h"
#include "elements/PushButtonElement.h"
#include "platform/Gdi.h"
#include "platform/Translation.h"
#include "platform/Window.h"
#include "questions/TextLabel.h"
#include "tree/ElementOwner.h"

#include <cstdio>
#include <string>

namespace {

constexpr int PANEL_MARGIN = 6;
constexpr int TITLE_TOP = 10;
constexpr int TITLE_GAP = 10;
constexpr int SCORE_GAP = 12;
constexpr const char* RIGHT_WORD = "õige";
constexpr const char* ANSWERED_WORD = "Vastatud";

// The header's own words in the program's language.
std::string shownWords(const char* text)
{
    return TranslatedText(WINDOW_CONTEXT, text);
}

// The panel keeps the returned pointer for its own use and deletes nothing itself. The order of
// the calls is the order of the children.
template <typename T>
T* appendNew(Element& parent)
{
    T* child = new T();
    parent.appendChild(child);
    return child;
}

void uniteInto(RECT& total, const VisualElement* element)
{
    if (element) {
        UnionRect(&total, &total, &element->rect());
    }
}

}  // namespace

// Counts what is not marked and rounds down: 8 questions with 3 marked give 5 * 100 / 8 = 62. All
// marked gives 0.
int HeaderPanel::scorePercent(int markable, int marked)
{
    if (markable == 0 || marked <= 0 || marked > markable) {
        return 100;
    }
    // Wider than 16 bits, so that a series of more than 327 questions does not overflow.
    return (markable - marked) * 100 / markable;
}

std::string HeaderPanel::gradedScoreText(int right, int total, const char* rightWord)
{
    // Rounded down, so 2 of 3 is 66; with no questions it is 0 instead of a division by zero.
    const int percent = total > 0 ? right * 100 / total : 0;
    return std::to_string(right) + "/" + std::to_string(total) + " · " + std::to_string(percent) + "% " +
           rightWord;
}

std::string HeaderPanel::gradedProgressText(int answered, int total, const char* answeredWord)
{
    return std::string(answeredWord) + " " + std::to_string(answered) + "/" + std::to_string(total);
}

void HeaderPanel::setGradedCounts(int answered, int right, bool handedIn)
{
    // Unchanged counts cause no repaint, but only once the label has a text to keep.
    if (answered == answered_ && right == rightAnswers_ && handedIn == handedIn_ && scoreLabel_ &&
        scoreLabel_->text()) {
        return;
    }
    answered_ = answered;
    rightAnswers_ = right;
    handedIn_ = handedIn;
    setScoreText();
    HWND window = ownerWindowHandle(owner());
    if (window && scoreLabel_) {
        InvalidateRect(window, &scoreLabel_->rect(), TRUE);
    }
}

void HeaderPanel::setScoreText()
{
    if (!scoreLabel_) {
        return;
    }
    if (graded_) {
        // The temporary strings live to the end of the whole statement, so the pointers stay valid
        // while setText runs.
        scoreLabel_->setText(
            handedIn_
                ? gradedScoreText(rightAnswers_, markableCount_, shownWords(RIGHT_WORD).c_str()).c_str()
                : gradedProgressText(answered_, markableCount_, shownWords(ANSWERED_WORD).c_str()).c_str());
        return;
    }
    const std::string text =
        std::to_string(scorePercent(markableCount_, markedCount_)) + "% " + shownWords(RIGHT_WORD);
    scoreLabel_->setText(text.c_str());
}

void HeaderPanel::setNote(const char* note)
{
    if (!noteLabel_) {
        return;
    }
    // Null does not simply empty the label: it brings back the standing note, and does nothing if
    // that is already what is shown.
    if (!note) {
        const char* standing = standingNote_.empty() ? nullptr : standingNote_.c_str();
        const char* shown = noteLabel_->text();
        if ((!shown && !standing) || (shown && standing && standingNote_ == shown)) {
            return;
        }
        noteLabel_->setText(standing);
    } else {
        // The text as typed, however long.
        noteLabel_->setText(note);
    }
    HWND window = ownerWindowHandle(owner());
    if (!window) {
        return;
    }
    if (HDC dc = GetDC(window)) {
        placeNote(dc);
        ReleaseDC(window, dc);
    }
    // The whole area and not just the label is repainted, since the previous note may have been
    // longer than the new one.
    InvalidateRect(window, &noteArea_, TRUE);
}

void HeaderPanel::setStandingNote(const char* text)
{
    const char* shown = noteLabel_ ? noteLabel_->text() : nullptr;
    // An unreadable text's note stays until the answer reads; this one comes after it.
    const bool unreadableShown = shown && standingNote_ != shown;
    standingNote_ = text ? text : "";
    if (!unreadableShown) {
        setNote(nullptr);
    }
}

void HeaderPanel::placeNote(HDC dc)
{
    // Starts from an empty rectangle at the area's corner, so that the previous note's extent is
    // not carried into the layout.
    noteLabel_->setRect(RECT{noteArea_.left, noteArea_.top, noteArea_.left, noteArea_.top});
    noteLabel_->layout(dc, noteArea_);
}

std::int16_t HeaderPanel::create()
{
    scoreLabel_ = appendNew<TextLabel>(*this);
    setScoreText();
    titleLabel_ = appendNew<TextLabel>(*this);
    OwnerWindow* ownerWindow = ownerWindowOf(owner());
    const char* name = ownerWindow ? ownerWindow->seriesName() : nullptr;
    graded_ = ownerWindow && ownerWindow->gradedWork();
    if (graded_) {
        titleLabel_->setText(withGradedWorkMark(name ? name : "").c_str());
        // The first call ran before graded_ was known and wrote the percentage; this one replaces
        // it with the graded wording.
        setScoreText();
    } else {
        titleLabel_->setText(name);
    }
    variantLabel_ = appendNew<TextLabel>(*this);
    variantLabel_->setText(shownWords("Variant:").c_str());
    variantCombo_ = appendNew<ComboBoxElement>(*this);
    computeButton_ = appendNew<PushButtonElement>(*this);
    noteLabel_ = appendNew<TextLabel>(*this);
    noteLabel_->setNoteColour(true);
    VisualElement::create();
    computeButton_->setText(shownWords("Arvuta").c_str());
    return 0;
}

// Between the score and the button, on the score's line.
void HeaderPanel::layoutNote(HDC dc, const RECT& row)
{
    SetRect(&noteArea_, scoreLabel_->rect().right + SCORE_GAP, row.top,
            computeButton_->rect().left - SCORE_GAP, computeButton_->rect().bottom);
    // In a narrow window the button may stand too close to the score; the area then becomes empty
    // instead of having its right edge left of its left.
    if (noteArea_.right <= noteArea_.left) {
        noteArea_.right = noteArea_.left;
    }
    placeNote(dc);
}

void HeaderPanel::layout(HDC dc, const RECT& area)
{
    if (!titleLabel_) {
        return;  // not created
    }
    RECT f;
    SetRect(&f, area.left + PANEL_MARGIN, area.top + TITLE_TOP, area.right - PANEL_MARGIN, area.bottom);

    // Four thirds of the present font size: 12 gives 16, 18 gives 24.
    titleLabel_->setFont(nullptr, MulDiv(fontSize, 16, 12));
    titleLabel_->layout(dc, f);
    titleLabel_->placeTopCentered(f);
    // From here f is the second row. Its left edge moves past each element in turn, so the
    // elements must be laid out from left to right.
    f.top += (titleLabel_->rect().bottom - titleLabel_->rect().top) + TITLE_GAP;

    variantLabel_->layout(dc, f);
    f.left = variantLabel_->rect().right + PANEL_MARGIN;
    variantCombo_->layout(dc, f);
    f.left = variantCombo_->rect().right + SCORE_GAP;
    scoreLabel_->layout(dc, f);

    // As wide as the widest score at the present font, so that later scores
    // never move the button and a larger font is not cut.
    const std::string score = scoreLabel_->text() ? scoreLabel_->text() : "";
    const std::string widest =
        graded_ ? gradedScoreText(markableCount_, markableCount_, shownWords(RIGHT_WORD).c_str())
                : "100% " + shownWords(RIGHT_WORD);
    scoreLabel_->setText(widest.c_str());
    scoreLabel_->layout(dc, f);
    scoreWidth_ = static_cast<std::int16_t>(scoreLabel_->rect().right - scoreLabel_->rect().left);
    // Only the text goes back; the rectangle keeps the widest size, so invalidating it covers any
    // score written later.
    scoreLabel_->setText(score.c_str());

    f.left += scoreWidth_ + SCORE_GAP;
    computeButton_->layout(dc, f);
    // The first layout serves to learn the button's width. If its right edge falls at 500 in an
    // area ending at 640, it moves by 634 - 500 = 134. It is never moved left, where it would
    // cover the score.
    const int shift = (area.right - PANEL_MARGIN) - computeButton_->rect().right;
    if (shift > 0) {
        RECT moved = computeButton_->rect();
        OffsetRect(&moved, shift, 0);
        computeButton_->layout(dc, moved);
    }
    // Needs the final places of both the score and the button. The note is left out of the union
    // below, so it does not change the panel's size.
    layoutNote(dc, f);

    RECT total;
    SetRectEmpty(&total);
    uniteInto(total, titleLabel_);
    uniteInto(total, variantLabel_);
    uniteInto(total, variantCombo_);
    uniteInto(total, scoreLabel_);
    uniteInto(total, computeButton_);
    setRect(total);
}

std::uint16_t HeaderPanel::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case UM_SELECTVARIANT:
        // A new variant starts with no marks, while markableCount_ stays. The message then goes on
        // to the children, which no other case does.
        markedCount_ = 0;
        setScoreText();
        setNote(nullptr);
        VisualElement::handleMessage(message, wParam, lParam);
        return MESSAGE_HANDLED;
    case UM_MARKCHANGED:
        onMarkChanged(wParam != 0);
        return MESSAGE_HANDLED;
    case UM_COUNTQUESTION:
        ++markableCount_;
        return MESSAGE_HANDLED;
    case UM_UNREADABLE:
        // QuestionItem passes the buffer of a local string, so the pointer is good only during
        // this call; 0 brings back the standing note.
        setNote(reinterpret_cast<const char*>(lParam));
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

void HeaderPanel::onMarkChanged(bool marked)
{
    // The count is held between 0 and markableCount_, so a surplus report in either direction
    // changes nothing.
    if (marked && markedCount_ < markableCount_) {
        ++markedCount_;
    } else if (!marked && markedCount_ > 0) {
        --markedCount_;
    }
    setScoreText();
    HWND window = ownerWindowHandle(owner());
    if (window && scoreLabel_) {
        InvalidateRect(window, &scoreLabel_->rect(), TRUE);
    }
}
