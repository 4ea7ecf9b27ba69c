// "Ülesannete lehed…": the students' sheets of the loaded series.
#include "app/MainWindow.h"
#include "data/VariantTable.h"
#include "platform/Window.h"
#include "sheets/Worksheets.h"

void MainWindow::printWorksheets()
{
    // The menu item is greyed then, but the command can still be sent.
    if (variantTable_ == nullptr || tableSwitch_.shown())
        return;
    Worksheets(*this, *this).print();
}

void MainWindow::updateWorksheetsItem()
{
    setMenuItem(CMD_WORKSHEETS, variantTable_ != nullptr && !tableSwitch_.shown() ? MF_ENABLED : MF_GRAYED);
}
