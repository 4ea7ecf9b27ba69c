// Showing and closing the answers table, which replaces the question view
// while it is shown.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "data/VariantTable.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "table/AnswersTable.h"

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
        setMenuItem(CMD_PRINT, MF_GRAYED);
        CheckMenuItem(GetMenu(windowHandle_), CMD_ANSWERS_TABLE, MF_BYCOMMAND | MF_UNCHECKED);
        show();
        // Building the table left the last variant selected.
        handleMessage(UM_SELECTVARIANT, 1, 0);
        // The client area changes size: WM_SIZE lays the window out and it is repainted.
        ShowScrollBar(windowHandle_, SB_BOTH, FALSE);
        return;
    }
    if (variantTable_ == nullptr || variantTable_->count() == 0) {
        MessageBox(windowHandle_, "Pole andmeid!", "Tabel", MB_ICONINFORMATION | MB_OK);
        return;
    }
    HDC dc = GetDC(windowHandle_);
    answersTableShown_ = true;
    keyboardNavigation = false;
    hide();
    // Registration is refused while the table is shown.
    currentOwner = this;
    auto* table = new AnswersTable(*this);
    answersTable_ = table;
    table->create();
    RECT client{};
    GetClientRect(windowHandle_, &client);
    table->layout(dc, client);
    if (dc != nullptr)
        ReleaseDC(windowHandle_, dc);
    setMenuItem(CMD_PRINT, MF_ENABLED);
    CheckMenuItem(GetMenu(windowHandle_), CMD_ANSWERS_TABLE, MF_BYCOMMAND | MF_CHECKED);
    ShowScrollBar(windowHandle_, SB_BOTH, TRUE);
}
