#include "questions/QuestionList.h"

#include "elements/ControlElement.h"
#include "elements/FontScale.h"
#include "elements/OwnerWindow.h"
#include "elements/ScrollBarElement.h"
#include "elements/ScrollPages.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "tree/ElementOwner.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int MIN_LIST_WIDTH = 256;
constexpr int LIST_MARGIN_LEFT = 6;
constexpr int LIST_MARGIN_RIGHT = 18;
constexpr int ROW_HEIGHT = 256;
constexpr int ROW_GAP = 6;
constexpr int WHEEL_NOTCH = 120;
constexpr int WHEEL_LINES = 3;
// One step of the view above the list: about one given quantity's row.
constexpr int VIEW_STEP = 20;
// A page of the view above the list: this share of the window.
constexpr int VIEW_PAGE_NUMERATOR = 3;
constexpr int VIEW_PAGE_DENOMINATOR = 4;

int ceilDivide(int a, int b)
{
    return a <= 0 ? 0 : (a + b - 1) / b;
}

bool isItem(const Element* element)
{
    return element->kind() == KIND_QUESTION_ITEM;
}

// A row's controls with a window, in tab order (the order they were made in).
std::vector<ControlElement*> controlsOf(const VisualElement& item)
{
    std::vector<ControlElement*> controls;
    for (VisualElement* child : visualChildren(item)) {
        if (child->kind() != KIND_EDIT && child->kind() != KIND_MARK_BUTTON) {
            continue;
        }
        auto* control = static_cast<ControlElement*>(child);
        if (control->window()) {
            controls.push_back(control);
        }
    }
    return controls;
}

}  // namespace

void QuestionList::clearChildren()
{
    items_.clear();
    VisualElement::clearChildren();
}

std::int16_t QuestionList::create()
{
    scrollBar_ = new ScrollBarElement();
    appendChild(scrollBar_);
    items_.clear();
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        if (isItem(child)) {
            items_.push_back(static_cast<VisualElement*>(child));
        }
    }
    itemCount_ = static_cast<std::int16_t>(items_.size());
    const std::int16_t result = VisualElement::create();
    lastTop_ = std::max(0, itemCount_ - 1);
    scrollBar_->setRange(0, lastTop_);
    return result;
}

int QuestionList::position() const
{
    return scrollBar_ ? scrollBar_->position() - viewStep_ : 0;
}

VisualElement* QuestionList::itemAt(int index) const
{
    // Measuring and paging ask for rows by position, row after row.
    if (!items_.empty() && static_cast<int>(items_.size()) == itemCount_) {
        return index >= 0 && index < itemCount_ ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        if (isItem(child) && index-- == 0) {
            return static_cast<VisualElement*>(child);
        }
    }
    return nullptr;
}

int QuestionList::indexOfRowHolding(const Element* element) const
{
    while (element && element->parent() != this) {
        element = element->parent();
    }
    if (!element || !isItem(element)) {
        return -1;
    }
    int index = 0;
    for (Element* child = firstChild(); child && child != element; child = child->nextSibling()) {
        index += isItem(child);
    }
    return index;
}

void QuestionList::layout(HDC dc, const RECT& area)
{
    RECT w = area;
    if (w.right - w.left < MIN_LIST_WIDTH) {
        w.right = static_cast<std::int16_t>(w.left + MIN_LIST_WIDTH);
    }
    RECT bar = w;
    w.left += LIST_MARGIN_LEFT;
    w.right -= LIST_MARGIN_RIGHT;
    setRect(w);
    area_ = w;
    area_.top = area.top;
    if (scrollBar_) {
        fitViewAbove(dc);
        // While the view scrolls, the bar is the whole view's.
        if (viewSteps_ > 0) {
            bar.top = static_cast<std::int16_t>(viewTop_);
        }
        scrollBar_->layout(dc, bar);
    }
    keepLastPage(dc);
    layoutRows(dc);
}

void QuestionList::scrollViewFrom(VisualElement* view, int top)
{
    view_ = view;
    viewTop_ = top;
}

int QuestionList::viewShift() const
{
    return viewSteps_ > 0 ? std::min(viewStep_ * viewStepHeight(), viewAbove_) : 0;
}

int QuestionList::viewStepHeight() const
{
    return scaledToFontSize(VIEW_STEP);
}

void QuestionList::fitViewAbove(HDC dc)
{
    const int top = position();
    // A question other than the first at the top: the view above is gone and stays gone.
    const bool gone = viewSteps_ > 0 ? viewStep_ >= viewSteps_ : top > 0;
    const int naturalTop = area_.top + viewShift();
    viewAbove_ = 0;
    viewSteps_ = 0;
    const int room = area_.bottom - naturalTop;
    const int viewHeight = area_.bottom - viewTop_;
    // Rows are measured only when the room is short: in a window with room
    // the rows above the view stay where they were.
    if (view_ != nullptr && itemCount_ > 0 && room < viewHeight / 3 && room < roomWanted(dc, viewHeight)) {
        viewAbove_ = naturalTop - viewTop_;
        viewSteps_ = ceilDivide(viewAbove_, viewStepHeight());
    }
    viewStep_ = gone ? viewSteps_ : std::min(viewStep_, viewSteps_);
    scrollBar_->setPosition(viewStep_ + top);
}

int QuestionList::roomWanted(HDC dc, int viewHeight)
{
    const int wanted = viewHeight / 3;
    int total = -ROW_GAP;
    for (int row = 0; row < itemCount_ && total < wanted; ++row) {
        total += rowHeight(dc, row) + ROW_GAP;
    }
    return std::min(total, wanted);
}

void QuestionList::scrollViewToShow(const RECT& r)
{
    if (viewSteps_ == 0 || !scrollBar_) {
        return;
    }
    const int shift = viewShift();
    const int step = viewStepHeight();
    int m = 0;
    if (r.top < viewTop_) {
        m = std::max(0, shift - (viewTop_ - r.top)) / step;
    } else if (r.bottom > area_.bottom && viewStep_ < viewSteps_) {
        m = std::min(viewSteps_, ceilDivide(shift + r.bottom - area_.bottom, step));
    } else {
        return;
    }
    scrollTo(SB_THUMBPOSITION, m);
}

void QuestionList::scrollToRow(int row)
{
    scrollTo(SB_THUMBPOSITION, viewSteps_ + row);
}

// The view's layout lays this list out again, where the view above now ends.
void QuestionList::layoutViewAgain()
{
    view_->layout(nullptr, view_->rect());
    if (HWND window = ownerWindowHandle(owner())) {
        InvalidateRect(window, nullptr, TRUE);
    }
}

// Everything but the list keeps clear of the bar while the view scrolls: it
// spans the window then. A narrower view above only grows taller, so the
// list's choice holds once the passes agree.
void layoutScrollingView(VisualElement& view, QuestionList* list, HDC dc, const RECT& client)
{
    if (list != nullptr) {
        list->scrollViewFrom(&view, client.top);
    }
    constexpr int MOST_PASSES = 4;
    for (int pass = 0; pass < MOST_PASSES; ++pass) {
        const int shift = list != nullptr ? list->viewShift() : 0;
        const bool scrolls = list != nullptr && list->scrollsView();
        RECT united{};
        RECT working = client;
        working.top = static_cast<std::int16_t>(client.top - shift);
        for (VisualElement* child : visualChildren(view)) {
            RECT area = working;
            if (scrolls && child != list) {
                const RECT& bar = list->scrollBar()->rect();
                area.right = static_cast<std::int16_t>(area.right - (bar.right - bar.left));
            }
            child->layout(dc, area);
            UnionRect(&united, &united, &child->rect());
            working.top = static_cast<std::int16_t>(child->rect().bottom + LAYOUT_GAP);
        }
        view.setRect(united);
        if (list == nullptr || (list->viewShift() == shift && list->scrollsView() == scrolls)) {
            return;
        }
    }
}

// A larger window shows more rows at the end: the position comes up so that
// no space is left blank below the last row while rows above are hidden.
void QuestionList::keepLastPage(HDC dc)
{
    if (!scrollBar_) {
        return;
    }
    const int top = position();
    lastTop_ =
        lastPageRow(0, itemCount_, room(), [this, dc](int row) { return rowHeight(dc, row) + ROW_GAP; });
    scrollBar_->setRange(0, viewSteps_ + lastTop_);
    scrollBar_->setPosition(viewStep_ + std::min(top, lastTop_));
}

int QuestionList::room() const
{
    return area_.bottom - (viewSteps_ > 0 ? viewTop_ : area_.top) + ROW_GAP;
}

void QuestionList::layoutRows(HDC dc)
{
    const int top = position();
    const int bottom = area_.bottom;
    int y = area_.top;
    bool laidOutAll = true;
    bool pastView = false;  // the one row below the view is laid out
    int j = 0;
    for (Element* child = firstChild(); child; child = child->nextSibling()) {
        if (!isItem(child)) {
            continue;
        }
        auto* item = static_cast<VisualElement*>(child);
        const int index = j++;
        if (index < top) {
            item->hide();
            continue;
        }
        if (pastView) {
            item->hide();
            laidOutAll = false;
            continue;
        }
        RECT row;
        SetRect(&row, area_.left, y, area_.right, y + ROW_HEIGHT);
        item->layout(dc, row);
        item->show();
        pastView = item->rect().bottom > bottom;
        laidOutAll = laidOutAll && !pastView;
        y = item->rect().bottom + ROW_GAP;
    }
    if (!scrollBar_) {
        return;
    }
    // Nothing to scroll to: no bar.
    if (top == 0 && laidOutAll && viewSteps_ == 0) {
        scrollBar_->hide();
    } else {
        scrollBar_->show();
    }
}

void QuestionList::show()
{
    clearFlags(FLAG_HIDDEN);
    if (IsRectEmpty(&area_)) {
        VisualElement::show();  // not laid out yet: no window is placed to show
        return;
    }
    layoutRowsNow();
}

void QuestionList::layoutRowsNow()
{
    HWND window = ownerWindowHandle(owner());
    HDC dc = window ? GetDC(window) : nullptr;
    if (!dc) {
        return;
    }
    layoutRows(dc);
    ReleaseDC(window, dc);
    InvalidateRect(window, &rect(), TRUE);
}

int QuestionList::rowHeight(HDC dc, int index)
{
    VisualElement* item = itemAt(index);
    if (!item) {
        return 0;
    }
    RECT row;
    SetRect(&row, area_.left, area_.top, area_.right, area_.top + ROW_HEIGHT);
    item->layout(dc, row);
    return item->rect().bottom - item->rect().top;
}

std::uint16_t QuestionList::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_VSCROLL:
        scrollTo(static_cast<WORD>(wParam), static_cast<std::int16_t>(LOWORD(lParam)));
        return MESSAGE_HANDLED;
    case WM_MOUSEWHEEL:
        // A sideways turn (or Shift, which asks for one) has no columns to move here.
        if ((LOWORD(wParam) & MK_SHIFT) == 0) {
            scrollByWheel(static_cast<std::int16_t>(HIWORD(wParam)));
        }
        return MESSAGE_HANDLED;
    case WM_KEYDOWN:
        if (wParam == VK_PRIOR || wParam == VK_NEXT) {
            scrollByPage(wParam == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
            return MESSAGE_HANDLED;
        }
        return VisualElement::handleMessage(message, wParam, lParam);
    default:
        return VisualElement::handleMessage(message, wParam, lParam);
    }
}

void QuestionList::scrollByWheel(int distance)
{
    if (!scrollBar_ || scrollBar_->isHidden()) {
        return;  // everything is in sight
    }
    // Fine-grained wheels send parts of a notch; whole lines are scrolled.
    wheelDistance_ += distance;
    const int lines = wheelDistance_ * WHEEL_LINES / WHEEL_NOTCH;
    if (lines == 0) {
        return;
    }
    wheelDistance_ -= lines * WHEEL_NOTCH / WHEEL_LINES;
    scrollTo(SB_THUMBPOSITION, scrollBar_->position() - lines);
}

void QuestionList::scrollByPage(WORD code)
{
    if (!scrollBar_ || scrollBar_->isHidden()) {
        return;
    }
    const HWND focus = GetFocus();
    scrollTo(code, 0);
    // The field the key was typed in may be above the view now: the
    // keyboard stays in the list, in the row now at the top.
    if (focus == GetFocus() || itemCount_ == 0) {
        return;
    }
    VisualElement* top = itemAt(position());
    for (VisualElement* child : visualChildren(*top)) {
        if (child->kind() == KIND_EDIT) {
            SetFocus(static_cast<ControlElement*>(child)->window());
            return;
        }
    }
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
    case SB_PAGEDOWN:
        m = pageFrom(code, n);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        m = thumbPosition;
        break;
    case SB_TOP:
        m = 0;
        break;
    case SB_BOTTOM:
        m = viewSteps_ + lastTop_;
        break;
    case SB_ENDSCROLL:
        scrollBar_->setPosition(n);
        break;
    default:
        break;
    }
    m = std::min(m, viewSteps_ + lastTop_);
    m = std::max(m, 0);
    if (m == n) {
        return;
    }
    const int shift = viewShift();
    scrollBar_->setPosition(m);
    viewStep_ = std::min(m, viewSteps_);
    if (viewShift() != shift) {
        layoutViewAgain();
    } else {
        layoutRowsNow();
    }
}

// By what is in sight: the first row not wholly shown comes to the top, or
// the rows above fill the view down to the one that was at the top.
int QuestionList::pageFrom(WORD code, int n)
{
    // Within the view above the list a page is most of the window, and the
    // first page down stops where the list has the whole window.
    if (n < viewSteps_ || (n == viewSteps_ && n > 0 && code == SB_PAGEUP)) {
        const int page = std::max(1, (area_.bottom - viewTop_) * VIEW_PAGE_NUMERATOR / VIEW_PAGE_DENOMINATOR /
                                         viewStepHeight());
        return code == SB_PAGEDOWN ? std::min(n + page, viewSteps_) : std::max(n - page, 0);
    }
    return viewSteps_ + pageFromRow(code, n - viewSteps_);
}

int QuestionList::pageFromRow(WORD code, int n)
{
    if (code == SB_PAGEDOWN) {
        // The rows from n down are laid out where they stand; the first one
        // past the view ends the count before any row not laid out is reached.
        return pageDownRow(n, itemCount_, room(), [this](int row) {
            const RECT& r = itemAt(row)->rect();
            return r.bottom - r.top + ROW_GAP;
        });
    }
    HWND window = ownerWindowHandle(owner());
    HDC dc = window ? GetDC(window) : nullptr;
    if (!dc) {
        return n;
    }
    // The rows above are hidden, so measuring them moves nothing in sight.
    const int m = pageUpRow(n, 0, room(), [this, dc](int row) { return rowHeight(dc, row) + ROW_GAP; });
    ReleaseDC(window, dc);
    return m;
}

bool QuestionList::revealRowAbove(HWND focus)
{
    const int top = position();
    if (top == 0 || !focus) {
        return false;
    }
    const std::vector<ControlElement*> topRow = controlsOf(*itemAt(top));
    if (topRow.empty() || topRow.front()->window() != focus) {
        return false;
    }
    scrollToRow(top - 1);
    return true;
}

void QuestionList::concealRowAbove(HWND focus)
{
    for (const ControlElement* control : controlsOf(*itemAt(position()))) {
        if (control->window() == focus) {
            return;
        }
    }
    scrollToRow(position() + 1);
}

void QuestionList::scrollIntoView(const Element* element)
{
    const int k = indexOfRowHolding(element);
    if (!scrollBar_) {
        return;
    }
    if (k < 0) {
        // A control of the view above the list.
        if (element != nullptr && element->kind() >= KIND_EDIT && element->kind() <= KIND_COMBO_BOX) {
            scrollViewToShow(static_cast<const VisualElement*>(element)->rect());
        }
        return;
    }
    const int top = position();
    if (k < top) {
        scrollToRow(k);
        return;
    }
    const VisualElement* item = itemAt(k);
    if (!item->isHidden() && item->rect().bottom <= area_.bottom) {
        return;
    }
    if (viewStep_ < viewSteps_) {
        // The view above moves up the least that shows the row, or is gone
        // and the list scrolls as it does on its own.
        if (!item->isHidden()) {
            const int m = ceilDivide(viewShift() + item->rect().bottom - area_.bottom, viewStepHeight());
            if (m < viewSteps_) {
                scrollTo(SB_THUMBPOSITION, m);
                return;
            }
        }
        scrollTo(SB_THUMBPOSITION, viewSteps_);
        scrollIntoView(element);
        return;
    }
    HWND window = ownerWindowHandle(owner());
    HDC dc = window ? GetDC(window) : nullptr;
    if (!dc) {
        return;
    }
    // The first row m from which rows m to k all fit; a row taller than the
    // list stands at the top.
    const int room = area_.bottom - area_.top;
    int m = k;
    int used = rowHeight(dc, k);
    while (m > top) {
        const int more = rowHeight(dc, m - 1) + ROW_GAP;
        if (used + more > room) {
            break;
        }
        used += more;
        --m;
    }
    ReleaseDC(window, dc);
    if (m == top) {
        layoutRowsNow();  // the measuring moved rows that were in place
        return;
    }
    scrollToRow(m);
}
