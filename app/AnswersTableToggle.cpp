// Showing and closing the answers table, which replaces the question view
// while it is shown. The question view is left exactly as it was: the table
// computes its answers without it, and what was hidden or focused before
// is hidden or focused again afterwards.
#include "app/AccessibleView.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "data/VariantTable.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "table/AnswersTable.h"

static_assert(CMD_PRINT == CMD_PRINT_TABLE, "the table prints on the menu's print command");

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

HINSTANCE MainWindow::programInstance() const
{
    return instanceHandle;
}

void MainWindow::toggleAnswersTable()
{
    if (answersTableShown_) {
        HDC dc = GetDC(windowHandle_);
        delete answersTable_;
        answersTable_ = nullptr;
        answersTableShown_ = false;
        keyboardNavigation = true;
        if (dc != nullptr)
            ReleaseDC(windowHandle_, dc);
        // Printing goes on: in the question view it prints the student's record.
        CheckMenuItem(GetMenu(windowHandle_), CMD_ANSWERS_TABLE, MF_BYCOMMAND | MF_UNCHECKED);
        updateWorksheetsItem();
        show();
        // Questions scrolled off the top of their list stay out of sight.
        for (VisualElement* element : hiddenInQuestionView_)
            element->hide();
        hiddenInQuestionView_.clear();
        if (focusInQuestionView_ != nullptr && IsWindow(focusInQuestionView_))
            SetFocus(focusInQuestionView_);
        focusInQuestionView_ = nullptr;
        // Where the client area changes size, WM_SIZE lays the window out and it is repainted;
        // a table that fitted had no scroll bars to take away.
        RECT before{};
        GetClientRect(windowHandle_, &before);
        ShowScrollBar(windowHandle_, SB_BOTH, FALSE);
        RECT after{};
        GetClientRect(windowHandle_, &after);
        if (before.right == after.right && before.bottom == after.bottom) {
            layout(nullptr, rect());
            InvalidateRect(windowHandle_, nullptr, TRUE);
        }
        publishAccessibleView(*this);
        return;
    }
    // Its key in the menu is greyed; any other way in does nothing either.
    if (gradedWork_) {
        return;
    }
    if (variantTable_ == nullptr || variantTable_->count() == 0) {
        MessageBox(windowHandle_, "Pole andmeid!", "Tabel", MB_ICONINFORMATION | MB_OK);
        return;
    }
    answersTableShown_ = true;
    keyboardNavigation = false;
    focusInQuestionView_ = GetFocus();
    hiddenInQuestionView_.clear();
    collectHidden(*this, hiddenInQuestionView_);
    hide();
    makeAnswersTable();
    setMenuItem(CMD_PRINT, MF_ENABLED);
    CheckMenuItem(GetMenu(windowHandle_), CMD_ANSWERS_TABLE, MF_BYCOMMAND | MF_CHECKED);
    updateWorksheetsItem();
    InvalidateRect(windowHandle_, nullptr, TRUE);
    publishAccessibleView(*this);
}

void MainWindow::makeAnswersTable()
{
    HDC dc = GetDC(windowHandle_);
    // Registration is refused while the table is shown.
    currentOwner = this;
    auto* table = new AnswersTable(*this);
    answersTable_ = table;
    table->create();
    RECT client{};
    GetClientRect(windowHandle_, &client);
    // The table's layout sets the scroll bars: shown in a direction where it does not fit.
    table->layout(dc, client);
    if (dc != nullptr)
        ReleaseDC(windowHandle_, dc);
}
