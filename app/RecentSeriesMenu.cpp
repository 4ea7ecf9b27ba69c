// The File menu's recent series.
#include "app/MainWindow.h"
#include "app/RecentSeries.h"
#include "data/Fields.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"
#include "platform/Window.h"

#include <string>
#include <vector>

// The index counts in the list as read now, not as the menu last showed it; one outside the list
// is ignored.
void MainWindow::openRecentSeries(int index)
{
    const std::vector<std::string> list = recentSeries();
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    const std::string& path = list[static_cast<std::size_t>(index)];
    // Only this exact result passes, so a folder of that name is turned down like a missing file.
    if (GetFileAttributes(path.c_str()) != FILE_ATTRIBUTE_NORMAL) {
        const std::string text =
            "Seeria faili\n" + path + "\nei ole enam.\n\nSee võetakse viimati avatute loetelust välja.";
        MessageBox(windowHandle_, text.c_str(), "Avame ruvask", MB_ICONEXCLAMATION | MB_OK);
        forgetRecentSeries(path);
        showRecentSeries(GetMenu(windowHandle_), CMD_EXIT);
        return;
    }
    // Asked before anything changes: a refusal leaves the open series and its path as they were.
    if (!mayDropAnswers())
        return;
    // Copied before the old path is freed, so a failed copy leaves seriesPath_ usable.
    char* chosen = dupString(path.c_str());
    if (chosen == nullptr)
        return;
    freeString(seriesPath_);
    seriesPath_ = chosen;
    loadChosenSeries(false);
}
