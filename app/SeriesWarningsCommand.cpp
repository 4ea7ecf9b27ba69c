// The File menu's "Seeria hoiatused…": what the series checker would tell
// the author about the series now shown.
#include "app/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/Translation.h"
#include "platform/Window.h"
#include "resources/ProgramResources.h"

void MainWindow::noteSeriesWarnings(bool loaded)
{
    seriesWarnings_ = loaded ? listSeriesWarnings(seriesPath_) : SeriesWarningList{};
    HMENU menu = windowHandle_ != nullptr ? GetMenu(windowHandle_) : nullptr;
    if (menu == nullptr)
        return;
    // Where there is nothing to tell the menu stays as it was.
    DeleteMenu(menu, CMD_SERIES_WARNINGS, MF_BYCOMMAND);
    if (seriesWarnings_.count > 0)
        InsertMenu(menu, CMD_ANSWERS_TABLE, MF_BYCOMMAND | MF_STRING, CMD_SERIES_WARNINGS,
                   TranslatedText(MENU_CONTEXT, "Seeria &hoiatused…").c_str());
}

void MainWindow::showSeriesWarnings()
{
    if (seriesWarnings_.count == 0)
        return;
    MessageBox(windowHandle_, seriesWarningsBoxText(seriesWarnings_).c_str(), "Seeria hoiatused",
               MB_ICONINFORMATION | MB_OK);
}
