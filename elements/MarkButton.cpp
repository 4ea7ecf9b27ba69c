#include "elements/MarkButton.h"

#include "elements/FontScale.h"
#include "elements/OwnerWindow.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "tree/ElementOwner.h"

namespace {

constexpr int CELL_SIZE = 20;
constexpr int FOCUS_FRAME = 1;

}  // namespace

std::int16_t MarkButton::create()
{
    // BS_NOTIFY: the main window hears when the focus comes, to bring the row into view.
    // In graded work a click does nothing, so Tab goes past the mark.
    const OwnerWindow* ownerWindow = ownerWindowOf(owner());
    createWindow("BUTTON", CELL_SIZE, CELL_SIZE, BS_OWNERDRAW | BS_NOTIFY,
                 !(ownerWindow && ownerWindow->gradedWork()));
    describeState();
    if (owner()) {
        owner()->handleMessage(UM_COUNTQUESTION, 0, 0);
    }
    return 0;
}

void MarkButton::layout(HDC dc, const RECT& area)
{
    const int size = scaledToFontSize(CELL_SIZE);
    if (size != width()) {
        setWindowSize(size, size);
        if (window()) {
            RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE);
        }
    }
    ControlElement::layout(dc, area);
}

void MarkButton::setMarked(int value)
{
    answered_ = true;
    applyMark(value);
    describeState();  // an unchanged mark may still be newly answered
}

void MarkButton::applyMark(int value)
{
    const std::uint16_t next = value != 0 ? 1 : 0;
    if (next == marked_) {
        return;
    }
    marked_ = next;
    if (window() && !isHidden()) {
        RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE);
    }
    describeState();
    if (owner()) {
        owner()->handleMessage(UM_MARKCHANGED, marked_, 0);
    }
}

std::string MarkButton::stateName() const
{
    const std::string question = question_ > 0 ? std::to_string(question_) + ". küsimus: " : "Märk: ";
    if (marked_) {
        return question + "vale";
    }
    return question + (answered_ ? "õige" : "vastamata");
}

void MarkButton::describeState() const
{
    if (!window()) {
        return;
    }
    // The button draws no text, so its text is free to name its state.
    SetWindowText(window(), stateName().c_str());
    SendMessage(window(), BM_SETCHECK, marked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::uint16_t MarkButton::handleMessage(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return HIWORD(lParam) == BN_CLICKED ? onClick() : MESSAGE_NOT_HANDLED;
    case WM_DRAWITEM:
        return lParam ? onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) : MESSAGE_NOT_HANDLED;
    case UM_SELECTVARIANT:
        answered_ = false;
        applyMark(0);
        describeState();
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

std::uint16_t MarkButton::onClick()
{
    // In graded work the mark is the judgement alone: a click would let the
    // student's own value stand or fall.
    OwnerWindow* ownerWindow = ownerWindowOf(owner());
    if (ownerWindow && ownerWindow->gradedWork()) {
        return MESSAGE_HANDLED;
    }
    setMarked(1 - marked_);
    if (parent()) {
        parent()->handleMessage(UM_MARKCHANGED, marked_, 0);
    }
    return MESSAGE_HANDLED;
}

std::uint16_t MarkButton::onDrawItem(const DRAWITEMSTRUCT& item) const
{
    const UINT action = item.itemAction;
    if (action != ODA_DRAWENTIRE && action != ODA_SELECT && action != ODA_FOCUS) {
        return MESSAGE_HANDLED;
    }
    // The cell is copied for a focus change too, so that losing the focus
    // takes the inverted centre away at once and no two inversions cancel.
    OwnerWindow* ownerWindow = ownerWindowOf(owner());
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ previous = SelectObject(memory, ownerWindow ? ownerWindow->markBitmap() : nullptr);
    const int cellX = (item.itemState & ODS_SELECTED) ? CELL_SIZE : 0;
    const int cellY = marked_ ? CELL_SIZE : 0;
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    StretchBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, memory, cellX, cellY, CELL_SIZE,
               CELL_SIZE, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    if (item.itemState & ODS_FOCUS) {
        // A square of inverted pixels along the cell's edge: the ring inside
        // stays whole, and the mark is plain to see from a distance.
        RECT outer;
        SetRect(&outer, item.rcItem.left, item.rcItem.top, item.rcItem.left + width,
                item.rcItem.top + height);
        RECT inner = outer;
        InflateRect(&inner, -FOCUS_FRAME, -FOCUS_FRAME);
        InvertRect(item.hDC, &outer);
        InvertRect(item.hDC, &inner);
    }
    return MESSAGE_HANDLED | 1;
}
