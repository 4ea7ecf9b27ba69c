// Showing and closing the answers table. Until the table itself exists, this
// only refuses a series without variants, as the table will.
#include "app/MainWindow.h"
#include "data/VariantTable.h"
#include "platform/Dialogs.h"

void MainWindow::toggleAnswersTable()
{
    if (variantTable_ == nullptr || variantTable_->count() == 0) {
        MessageBox(windowHandle_, "Pole andmeid!", "Tabel", MB_ICONINFORMATION | MB_OK);
        return;
    }
}
