#include "questions/HeaderPanel.h"

#include "data/Settings.h"
#include "elements/ComboBoxElement.h"
#include "elements/ElementOwner.h"
#include "elements/OwnerWindow.h"
#include "elements/PushButtonElement.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "questions/TextLabel.h"

#include <cstdio>

namespace {

constexpr int PANEL_MARGIN = 6;
constexpr int TITLE_TOP = 10;
constexpr int TITLE_GAP = 10;
constexpr int SCORE_GAP = 12;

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

int HeaderPanel::scorePercent(int markable, int marked)
{
    if (markable == 0 || marked <= 0 || marked > markable) {
        return 100;
    }
    // Wider than 16 bits, so that a series of more than 327 questions does not overflow.
    return (markable - marked) * 100 / markable;
}

void HeaderPanel::setScoreText()
{
    if (!scoreLabel_) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d%% õige", scorePercent(markableCount_, markedCount_));
    scoreLabel_->setText(text);
}

std::int16_t HeaderPanel::create()
{
    scoreLabel_ = appendNew<TextLabel>(*this);
    setScoreText();
    titleLabel_ = appendNew<TextLabel>(*this);
    OwnerWindow* ownerWindow = ownerWindowOf(owner());
    titleLabel_->setText(ownerWindow ? ownerWindow->seriesName() : nullptr);
    variantLabel_ = appendNew<TextLabel>(*this);
    variantLabel_->setText("Variant:");
    variantCombo_ = appendNew<ComboBoxElement>(*this);
    computeButton_ = appendNew<PushButtonElement>(*this);
    VisualElement::create();
    computeButton_->setText("Arvuta");
    return 0;
}

void HeaderPanel::layout(HDC dc, const RECT& area)
{
    if (!titleLabel_) {
        return;  // not created
    }
    RECT f;
    SetRect(&f, area.left + PANEL_MARGIN, area.top + TITLE_TOP, area.right - PANEL_MARGIN, area.bottom);

    titleLabel_->setFont(nullptr, MulDiv(fontSize, 16, 12));
    titleLabel_->layout(dc, f);
    titleLabel_->placeTopCentered(f);
    f.top += (titleLabel_->rect().bottom - titleLabel_->rect().top) + TITLE_GAP;

    variantLabel_->layout(dc, f);
    f.left = variantLabel_->rect().right + PANEL_MARGIN;
    variantCombo_->layout(dc, f);
    f.left = variantCombo_->rect().right + SCORE_GAP;
    scoreLabel_->layout(dc, f);

    RECT score = scoreLabel_->rect();
    if (scoreWidth_ == 0) {
        scoreWidth_ = static_cast<std::int16_t>(score.right - score.left);
    } else {
        score.right = static_cast<std::int16_t>(score.left + scoreWidth_);
        scoreLabel_->setRect(score);
    }

    f.left += scoreWidth_ + SCORE_GAP;
    computeButton_->layout(dc, f);
    const int shift = (area.right - PANEL_MARGIN) - computeButton_->rect().right;
    if (shift > 0) {
        RECT moved = computeButton_->rect();
        OffsetRect(&moved, shift, 0);
        computeButton_->layout(dc, moved);
    }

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
        markedCount_ = 0;
        setScoreText();
        VisualElement::handleMessage(message, wParam, lParam);
        return MESSAGE_HANDLED;
    case UM_MARKCHANGED:
        onMarkChanged(wParam != 0);
        return MESSAGE_HANDLED;
    case UM_COUNTQUESTION:
        ++markableCount_;
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

void HeaderPanel::onMarkChanged(bool marked)
{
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
