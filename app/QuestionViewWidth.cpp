// The question view wider than the window (large texts in a narrow window)
// is scrolled sideways with the window's horizontal bar instead of being cut
// at the window's edge; the question list's own bar stays at the right edge.
#include "app/MainWindow.h"
#include "elements/ScrollBarElement.h"
#include "platform/Window.h"
#include "questions/QuestionList.h"

#include <algorithm>

namespace {

constexpr int LINE_STEP = 20;

}  // namespace

void MainWindow::layoutQuestionView(HDC dc, const RECT& client)
{
    auto* list = static_cast<QuestionList*>(questionList_);
    layoutScrollingView(*this, list, dc, client);
    const int width = client.right - client.left;
    const int extent = rect().right - client.left;
    if (extent <= width || firstChild() == nullptr) {
        if (sidewaysExtent_ > 0) {
            sidewaysExtent_ = 0;
            sidewaysPosition_ = 0;
            SetScrollRange(windowHandle_, SB_HORZ, 0, 0, TRUE);  // hidden; its WM_SIZE lays out again
        }
        return;
    }
    const bool shown = sidewaysExtent_ > 0;
    sidewaysExtent_ = extent;
    sidewaysPosition_ = std::clamp(sidewaysPosition_, 0, extent - width);
    SetScrollRange(windowHandle_, SB_HORZ, 0, extent - width, FALSE);
    SetScrollPos(windowHandle_, SB_HORZ, sidewaysPosition_, TRUE);
    if (!shown) {
        // The bar took its height from the client area, whose WM_SIZE laid the view out.
        RECT lower;
        GetClientRect(windowHandle_, &lower);
        if (lower.bottom != client.bottom)
            return;
    }
    RECT wide = client;
    wide.left = static_cast<std::int16_t>(client.left - sidewaysPosition_);
    wide.right = static_cast<std::int16_t>(wide.left + extent);
    layoutScrollingView(*this, list, dc, wide);
    if (list != nullptr && list->scrollBar() != nullptr)
        list->scrollBar()->moveX(client.right - list->scrollBar()->rect().right);
}

bool MainWindow::scrollQuestionViewSideways(WORD code, int position)
{
    if (sidewaysExtent_ <= 0)
        return false;
    RECT client;
    GetClientRect(windowHandle_, &client);
    const int width = client.right - client.left;
    const int last = std::max(0, sidewaysExtent_ - width);
    int p = sidewaysPosition_;
    switch (code) {
    case SB_LINEUP:
        p -= LINE_STEP;
        break;
    case SB_LINEDOWN:
        p += LINE_STEP;
        break;
    case SB_PAGEUP:
        p -= width;
        break;
    case SB_PAGEDOWN:
        p += width;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        p = position;
        break;
    case SB_TOP:
        p = 0;
        break;
    case SB_BOTTOM:
        p = last;
        break;
    default:
        return true;
    }
    p = std::clamp(p, 0, last);
    if (p != sidewaysPosition_) {
        sidewaysPosition_ = p;
        layout(nullptr, rect());
        InvalidateRect(windowHandle_, nullptr, TRUE);
    }
    return true;
}
