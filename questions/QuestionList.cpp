#include "questions/QuestionList.h"

#include "elements/ElementOwner.h"
#include "elements/OwnerWindow.h"
#include "elements/ScrollBarElement.h"
#include "platform/Gdi.h"
#include "platform/Window.h"

#include <algorithm>

namespace {

constexpr int MIN_LIST_WIDTH = 256;
constexpr int LIST_MARGIN_LEFT = 6;
constexpr int LIST_MARGIN_RIGHT = 18;
constexpr int ROW_HEIGHT = 256;
constexpr int ROW_GAP = 6;
constexpr int PAGE_QUESTIONS = 10;

bool isItem(const Element* element)
{
    return element->kind() == KIND_QUESTION_ITEM;
}

}  // namespace

std::int16_t QuestionList::create()
{
    scrollBar_ = new ScrollBarElement();
    appendChild(scrollBar_);
    itemCount_ = 0;
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        itemCount_ += isItem(child);
    }
    const std::int16_t result = VisualElement::create();
    scrollBar_->setRange(0, itemCount_ - 1);
    return result;
}

int QuestionList::position() const
{
    return scrollBar_ ? scrollBar_->position() : 0;
}

VisualElement* QuestionList::itemAt(int index) const
{
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        if (isItem(child) && index-- == 0) {
            return static_cast<VisualElement*>(child);
        }
    }
    return nullptr;
}

void QuestionList::layout(HDC dc, const RECT& area)
{
    RECT w = area;
    if (w.right - w.left < MIN_LIST_WIDTH) {
        w.right = static_cast<std::int16_t>(w.left + MIN_LIST_WIDTH);
    }
    if (scrollBar_) {
        scrollBar_->layout(dc, w);
    }
    w.left += LIST_MARGIN_LEFT;
    w.right -= LIST_MARGIN_RIGHT;
    setRect(w);

    int y = area.top;
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        if (!isItem(child)) {
            continue;
        }
        auto* item = static_cast<VisualElement*>(child);
        RECT row;
        SetRect(&row, w.left, y, w.right, y + ROW_HEIGHT);
        item->layout(dc, row);
        y = item->rect().bottom + ROW_GAP;
    }

    if (!scrollBar_) {
        return;
    }
    const int top = scrollBar_->position();
    scrollBar_->setPosition(0);
    scrollTo(SB_THUMBPOSITION, top);
}

std::uint16_t QuestionList::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL) {
        scrollTo(static_cast<WORD>(wParam), static_cast<std::int16_t>(LOWORD(lParam)));
        return MESSAGE_HANDLED;
    }
    return VisualElement::handleMessage(message, wParam, lParam);
}

void QuestionList::scrollTo(WORD code, int thumbPosition)
{
    if (!scrollBar_) {
        return;
    }
    const int n = scrollBar_->position();
    int m = n;
    switch (code) {
    case SB_LINEUP:
        m = n - 1;
        break;
    case SB_LINEDOWN:
        m = n + 1;
        break;
    case SB_PAGEUP:
        m = n - PAGE_QUESTIONS;
        break;
    case SB_PAGEDOWN:
        m = n + PAGE_QUESTIONS;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        m = thumbPosition;
        break;
    case SB_TOP:
        m = 0;
        break;
    case SB_BOTTOM:
        m = itemCount_ - 1;
        break;
    case SB_ENDSCROLL:
        scrollBar_->setPosition(n);
        break;
    default:
        break;
    }
    m = std::min(m, itemCount_ - 1);
    m = std::max(m, 0);
    if (m == n) {
        return;
    }
    VisualElement* from = itemAt(n);
    VisualElement* to = itemAt(m);
    if (!from || !to) {
        return;
    }
    const int d = from->rect().top - to->rect().top;
    scrollBar_->setPosition(m);

    if (HWND window = ownerWindowHandle(owner())) {
        ScrollWindow(window, 0, d, &rect(), &rect());
    }
    int j = 0;
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        if (!isItem(child)) {
            continue;
        }
        auto* item = static_cast<VisualElement*>(child);
        if (n <= j && j < m) {
            item->hide();
        }
        item->moveY(d);
        if (m <= j && j < n) {
            item->show();
        }
        ++j;
    }
}
