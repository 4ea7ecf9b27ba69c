/*
 * Finds the folder in which the open dialog starts, and stores the folder of a series in the
 * settings file. The two functions meet only in that file, so the choice outlasts the program. A
 * remembered folder is checked each time it is read; when it is gone or was never stored, the
 * choice falls back on folders worked out from the program's own path.
 */
#include "app/SeriesFolder.h"

#include "app/ProgramPath.h"
#include "app/SettingsFile.h"
#include "platform/Kernel.h"

namespace {

constexpr DWORD FOLDER_NAME_SIZE = 4096;

// "/" stays itself; a name without a slash has no folder.
std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // "/a/b.rvk" gives "/a", and "/b.rvk" gives "/" and not an empty text.
    return path.substr(0, slash == 0 ? 1 : slash);
}

bool isFolder(const std::string& path)
{
    return !path.empty() && GetFileAttributes(path.c_str()) == FILE_ATTRIBUTE_DIRECTORY;
}

std::string settingsFile()
{
    char file[FOLDER_NAME_SIZE];
    return settingsFileName(file, sizeof file) ? std::string(file) : std::string();
}

std::string rememberedFolder()
{
    std::string file = settingsFile();
    if (file.empty())
        return {};
    char folder[FOLDER_NAME_SIZE];
    GetPrivateProfileString(FOLDER_SECTION, FOLDER_KEY, "", folder, sizeof folder, file.c_str());
    return folder;
}

}  // namespace

std::string seriesDialogFolder()
{
    std::string remembered = rememberedFolder();
    if (isFolder(remembered))
        return remembered;
    std::string own = folderOf(programPath());
    if (own.empty() || FolderHasFileMatching(own.c_str(), "*.rvk"))
        return own;
    std::string above = folderOf(own);
    // A program in "/usr/bin" looks in "/usr/share/tarmelik/examples". The root is replaced by an
    // empty text, so that for "/bin" the path does not begin with two slashes.
    std::string examples = (above == "/" ? "" : above) + "/" + INSTALLED_EXAMPLES;
    return isFolder(examples) ? examples : own;
}

void rememberSeriesFolder(const char* path)
{
    char full[FOLDER_NAME_SIZE];
    if (path == nullptr || GetFullPathName(path, sizeof full, full) == 0)
        return;
    std::string folder = folderOf(full);
    std::string file = settingsFile();
    // An unchanged folder is not written again.
    if (folder.empty() || file.empty() || folder == rememberedFolder())
        return;
    UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    if (createSettingsFolder(file))
        WritePrivateProfileString(FOLDER_SECTION, FOLDER_KEY, folder.c_str(), file.c_str());
    SetErrorMode(previousMode);
}
