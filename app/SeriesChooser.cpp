// Choosing the series file in the open dialog.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SeriesFolder.h"
#include "data/Fields.h"
#include "platform/Dialogs.h"
#include "platform/Translation.h"
#include "resources/ProgramResources.h"

#include <string>
#include <utility>

namespace {

// Pairs of text, in the program's language, and pattern, each ended by a
// NUL; one more ends the list.
std::string seriesFilter()
{
    std::string list;
    for (const auto& [text, pattern] :
         {std::pair{"Ülesanded (*.rvk)", "*.rvk"}, std::pair{"Kõik failid (*.*)", "*.*"}}) {
        list += TranslatedText(DIALOG_CONTEXT, text);
        list += '\0';
        list += pattern;
        list += '\0';
    }
    return list;
}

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
    const std::string filter = seriesFilter();
    request.lpstrFilter = filter.c_str();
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
