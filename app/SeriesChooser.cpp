// Choosing the series file in the open dialog.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SeriesFolder.h"
#include "data/Fields.h"
#include "platform/Dialogs.h"

#include <string>

namespace {

// Pairs of text and pattern; the literal's own NUL ends the list.
constexpr char SERIES_FILTER[] = "Ülesanded (*.rvk)\0*.rvk\0Kõik failid (*.*)\0*.*\0";

}  // namespace

int MainWindow::chooseSeriesFile()
{
    // Any path the system opens, however deep the folder.
    char file[FILE_PATH_SIZE] = "";
    // Where the user was last, else where series are to be found.
    std::string directory = seriesDialogFolder();

    OPENFILENAME request;
    request.lStructSize = sizeof request;
    request.hwndOwner = windowHandle_;
    request.hInstance = instanceHandle;
    request.lpstrFilter = SERIES_FILTER;
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    request.Flags = OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    request.lpTemplateName = "#1536";
    if (!GetOpenFileName(&request))
        return 0;
    char* chosen = dupString(file);
    if (chosen == nullptr)
        return 0;
    freeString(seriesPath_);
    seriesPath_ = chosen;
    return 1;
}
