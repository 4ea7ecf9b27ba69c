// The strip at the top of the question view: the series title, centred,
// and below it "Variant:", the variant chooser, the score and "Arvuta".
// It keeps the score from the mark buttons' reports.
#pragma once

#include "tree/Element.h"

#include <string>

class ComboBoxElement;
class PushButtonElement;
class TextLabel;

class HeaderPanel : public VisualElement {
public:
    HeaderPanel() : VisualElement(KIND_HEADER_PANEL) {}

    // Builds the five children and their windows; always 0.
    std::int16_t create() override;
    void layout(HDC dc, const RECT& area) override;
    // UM_SELECTVARIANT, UM_MARKCHANGED, UM_COUNTQUESTION and UM_UNREADABLE; nothing else is passed on.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Writes the share of questions not marked wrong, "…% õige", into the
    // score label; in graded work the answers judged right of all, "3/10 · 30% õige",
    // once handed in, and until then only how many are answered, "Vastatud 3/10".
    void setScoreText();
    // Graded work: how many numbered questions are answered and how many right now.
    void setGradedCounts(int answered, int right, bool handedIn);
    // The words are the record's Estonian unless the header gives its language's.
    static std::string gradedScoreText(int right, int total, const char* rightWord = "õige");
    static std::string gradedProgressText(int answered, int total, const char* answeredWord = "Vastatud");
    // A note beside the score, as "Arvu ei saa lugeda: …"; null takes it away.
    void setNote(const char* note);
    // A note that stands where no other is shown ("the variant is locked"); null for none.
    void setStandingNote(const char* text);
    // The score's value: 100 unless 0 < marked ≤ markable.
    static int scorePercent(int markable, int marked);

    std::int16_t markableCount() const { return markableCount_; }
    std::int16_t markedCount() const { return markedCount_; }
    TextLabel* titleLabel() const { return titleLabel_; }
    TextLabel* variantLabel() const { return variantLabel_; }
    TextLabel* scoreLabel() const { return scoreLabel_; }
    ComboBoxElement* variantCombo() const { return variantCombo_; }
    PushButtonElement* computeButton() const { return computeButton_; }
    TextLabel* noteLabel() const { return noteLabel_; }

private:
    void onMarkChanged(bool marked);
    void layoutNote(HDC dc, const RECT& row);
    void placeNote(HDC dc);

    TextLabel* titleLabel_ = nullptr;
    TextLabel* variantLabel_ = nullptr;
    ComboBoxElement* variantCombo_ = nullptr;
    TextLabel* scoreLabel_ = nullptr;
    PushButtonElement* computeButton_ = nullptr;
    TextLabel* noteLabel_ = nullptr;
    RECT noteArea_{};  // where the note may stand, repainted when it changes
    std::int16_t scoreWidth_ = 0;
    std::int16_t markableCount_ = 0;
    std::int16_t markedCount_ = 0;
    bool graded_ = false;
    bool handedIn_ = false;
    int answered_ = 0;
    int rightAnswers_ = 0;
    std::string standingNote_;
};
