// The series file named on the command line, as a file manager's "open
// with" gives it: loaded at start-up in place of the first open dialog.
#include "app/MainWindow.h"
#include "data/Fields.h"
#include "data/SeriesReader.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"

void MainWindow::setStartupSeries(const char* path)
{
    freeString(startupSeries_);
    startupSeries_ = path != nullptr && path[0] != '\0' ? dupString(path) : nullptr;
}

int MainWindow::takeStartupSeries()
{
    char* path = startupSeries_;
    startupSeries_ = nullptr;
    if (path == nullptr)
        return 0;
    // The open dialog offers only files that can be read; a name from
    // outside gets the same check, and a word where it fails.
    HFILE file = GetFileAttributes(path) == FILE_ATTRIBUTE_NORMAL ? _lopen(path, OF_READ) : HFILE_ERROR;
    if (file == HFILE_ERROR) {
        MessageBox(windowHandle_, unreadableText(path).c_str(), UNREADABLE_CAPTION,
                   MB_ICONEXCLAMATION | MB_OK);
        freeString(path);
        return 0;
    }
    _lclose(file);
    freeString(seriesPath_);
    seriesPath_ = path;
    return 1;
}
