// Paths, folders and where the settings file lives.
#include "platform/Kernel.h"
#include "platform/KernelPaths.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// upper must be a capital letter from 'A' to 'Z'. The sum gives its small form, so 'E' matches 'E'
// and 'e', whatever the locale.
bool upperCaseIs(char c, char upper)
{
    return c == upper || c == upper - 'A' + 'a';
}

// Today's rule: "EXE" becomes "INI", a name without extension gains ".INI".
std::string besideProgram(const std::string& programPath)
{
    std::size_t slash = programPath.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    // True for an empty path and for one that ends in a slash: there is no program name to build
    // on.
    if (base >= programPath.size())
        return {};
    // The search starts at the name, so a dot in a folder does not count: "/opt/a.d/tool" gives
    // "/opt/a.d/tool.INI".
    if (programPath.find('.', base) == std::string::npos)
        return programPath + ".INI";
    std::size_t n = programPath.size();
    // The length test keeps the four characters compared inside the name. For "/a/X.exe", n is 8
    // and base 3; the first 5 characters, "/a/X.", stay and "INI" follows.
    if (n - base >= 4 && programPath[n - 4] == '.' && upperCaseIs(programPath[n - 3], 'E') &&
        upperCaseIs(programPath[n - 2], 'X') && upperCaseIs(programPath[n - 1], 'E'))
        return programPath.substr(0, n - 3) + "INI";
    // Another extension gives no path at all, and settingsFilePath then returns empty too instead
    // of trying the config folder.
    return {};
}

// Only an absolute $XDG_CONFIG_HOME counts, as the base directory rules say.
std::string userConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return {};
    return std::string(home) + "/.config";
}

// A program in bin/ beside share/FOLDER/ was installed into a prefix, whose
// folders belong to the package, not to whoever runs it.
bool runsFromInstalledPrefix(const std::string& programPath, const char* dataFolder)
{
    const std::string folder = folderOf(programPath);
    const std::size_t slash = folder.rfind('/');
    if (folder.substr(slash == std::string::npos ? 0 : slash + 1) != "bin")
        return false;
    const std::string prefix = folderOf(folder);
    // For "/bin/tool" the prefix is "/"; it is dropped here so that the result starts with
    // "/share/" and not "//share/".
    const std::string share = (prefix == "/" ? std::string() : prefix) + "/share/" + dataFolder;
    return GetFileAttributes(share.c_str()) == FILE_ATTRIBUTE_DIRECTORY;
}

std::string inConfigFolder(const std::string& folder, const SettingsNames& names)
{
    return folder + "/" + names.folder + "/" + names.file;
}

}  // namespace

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// stat follows symbolic links, so a link reports what it points to and a dangling one counts as
// invalid. So does a path that cannot be examined, for instance for lack of permission.
DWORD GetFileAttributes(const char* path)
{
    struct stat status {};
    if (path == nullptr || ::stat(path, &status) != 0)
        return INVALID_FILE_ATTRIBUTES;
    if (S_ISDIR(status.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return S_ISREG(status.st_mode) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_DEVICE;
}

// Gives the length without the final NUL, or 0 on failure, with the buffer left untouched. "." and
// ".." parts and links stay in the path as they are.
DWORD GetFullPathName(const char* file, DWORD size, char* buffer)
{
    if (file == nullptr || file[0] == '\0' || buffer == nullptr || size == 0)
        return 0;
    std::string full = file;
    if (file[0] != '/') {
        // With a null buffer getcwd allocates the result itself, hence the free once it is copied.
        char* current = ::getcwd(nullptr, 0);
        if (current == nullptr)
            return 0;
        std::string folder = current;
        std::free(current);
        full = folder + (folder.back() == '/' ? "" : "/") + full;
    }
    // size counts the NUL as well: a path of 10 characters needs a size of 11. A longer path is
    // refused, never cut.
    if (full.size() >= size)
        return 0;
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return static_cast<DWORD>(full.size());
}

bool FolderHasFileMatching(const char* folder, const char* pattern)
{
    if (folder == nullptr || pattern == nullptr)
        return false;
    DIR* listing = ::opendir(folder);
    if (listing == nullptr)
        return false;
    bool found = false;
    while (dirent* entry = ::readdir(listing)) {
        // FNM_PERIOD keeps a leading dot from matching a wildcard, so "*" finds neither hidden
        // files nor "." and "..".
        if (::fnmatch(pattern, entry->d_name, FNM_CASEFOLD | FNM_PERIOD) != 0)
            continue;
        std::string path = std::string(folder) + "/" + entry->d_name;
        if (GetFileAttributes(path.c_str()) == FILE_ATTRIBUTE_NORMAL) {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

// A file already beside the program wins, even in an installed prefix or a folder that cannot be
// written. Without one, the place beside the program is chosen only outside such a prefix and in a
// writable folder; otherwise the user's config folder is. The path returned may not exist yet, nor
// its folder.
std::string settingsFilePath(const std::string& programPath, const SettingsNames& names)
{
    std::string beside = besideProgram(programPath);
    if (beside.empty())
        return {};
    if (GetFileAttributes(beside.c_str()) != INVALID_FILE_ATTRIBUTES ||
        (!runsFromInstalledPrefix(programPath, names.folder) &&
         ::access(folderOf(beside).c_str(), W_OK) == 0))
        return beside;
    std::string config = userConfigFolder();
    if (config.empty())
        return {};
    return inConfigFolder(config, names);
}

// Only absolute folders of the list count, as the base directory rules say.
std::string settingsDefaultsPath(const SettingsNames& names)
{
    const char* list = std::getenv("XDG_CONFIG_DIRS");
    std::string folders = list != nullptr && list[0] != '\0' ? list : "/etc/xdg";
    std::string first;
    // "/a:/b" has size 5: the first pass ends at the colon, 2, and sets start to 3; the second
    // takes the rest and sets start to 6, which ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t colon = folders.find(':', start);
        if (colon == std::string::npos)
            colon = folders.size();
        std::string folder = folders.substr(start, colon - start);
        start = colon + 1;
        if (folder.empty() || folder[0] != '/')
            continue;
        std::string file = inConfigFolder(folder, names);
        if (GetFileAttributes(file.c_str()) != INVALID_FILE_ATTRIBUTES)
            return file;
        // Kept for the case that no folder holds the file: the caller still gets the path in the
        // first absolute one.
        if (first.empty())
            first = file;
    }
    return first.empty() ? inConfigFolder("/etc/xdg", names) : first;
}

bool createSettingsFolder(const std::string& settingsFile)
{
    std::string folder = folderOf(settingsFile);
    if (GetFileAttributes(folder.c_str()) == FILE_ATTRIBUTE_DIRECTORY)
        return true;
    // Each missing folder from the top down; one made meanwhile by another copy is fine.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        // The search starts at 1 to skip the root slash. "/home/u/.config" gives "/home",
        // "/home/u" and, when find returns npos, the whole path.
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST also comes when a plain file has the name, so only this check proves that the folder
    // is there.
    return GetFileAttributes(folder.c_str()) == FILE_ATTRIBUTE_DIRECTORY;
}
