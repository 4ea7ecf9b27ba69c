#include "app/AnswersTableSwitch.h"

#include "platform/Window.h"
#include "table/AnswersTable.h"
#include "tree/ElementOwner.h"

namespace {

// The visual elements of the tree under element that are hidden now.
void collectHidden(const Element& element, std::vector<VisualElement*>& hidden)
{
    for (VisualElement* child : visualChildren(element)) {
        if (child->isHidden())
            hidden.push_back(child);
        collectHidden(*child, hidden);
    }
}

}  // namespace

AnswersTableSwitch::~AnswersTableSwitch()
{
    delete table_;
}

void AnswersTableSwitch::open(VisualElement& view, TableOwner& owner, ElementOwner& registrar, HWND window)
{
    shown_ = true;
    focusInView_ = GetFocus();
    hiddenInView_.clear();
    collectHidden(view, hiddenInView_);
    view.hide();
    make(owner, registrar, window);
}

void AnswersTableSwitch::close(VisualElement& view, HWND window)
{
    HDC dc = GetDC(window);
    delete table_;
    table_ = nullptr;
    shown_ = false;
    if (dc != nullptr)
        ReleaseDC(window, dc);
    view.show();
    // Questions scrolled off the top of their list stay out of sight.
    for (VisualElement* element : hiddenInView_)
        element->hide();
    hiddenInView_.clear();
    if (focusInView_ != nullptr && IsWindow(focusInView_))
        SetFocus(focusInView_);
    focusInView_ = nullptr;
}

void AnswersTableSwitch::remake(TableOwner& owner, ElementOwner& registrar, HWND window)
{
    if (!inView())
        return;
    delete table_;
    table_ = nullptr;
    make(owner, registrar, window);
}

void AnswersTableSwitch::forget()
{
    delete table_;
    table_ = nullptr;
    hiddenInView_.clear();
}

void AnswersTableSwitch::make(TableOwner& owner, ElementOwner& registrar, HWND window)
{
    HDC dc = GetDC(window);
    // Registration is refused while the table is shown.
    currentOwner = &registrar;
    table_ = new AnswersTable(owner);
    table_->create();
    RECT client{};
    GetClientRect(window, &client);
    // The table's layout sets the scroll bars: shown in a direction where it does not fit.
    table_->layout(dc, client);
    if (dc != nullptr)
        ReleaseDC(window, dc);
}
