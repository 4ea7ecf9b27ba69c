// Kernel services: start-up, the program's path, file access, global
// memory, the error mode, the private profile (INI) file, paths and folders,
// and where the settings file lives.
// None of this needs a window system.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

// Starts the window system and returns the program's instance handle.
// Called once by main() before anything else of the layer. When no window
// system answers (none is named, or its server refuses), noWindowSystem is
// called instead of the toolkit's own message and abort; it should end the
// program. Null then, if it returns.
HINSTANCE StartPlatform(int& argc, char** argv, void (*noWindowSystem)() = nullptr);
// The desktop entry (its file name without ".desktop") the program's windows belong to,
// so that a taskbar shows the entry's name and icon for them.
void SetDesktopEntryName(const char* name);

// The running program's full path; returns its length (cut to size − 1).
int GetModuleFileName(HINSTANCE instance, char* buffer, int size);

// File access. A handle is −1 (HFILE_ERROR) when the open failed. Only a
// regular file (or a link to one) opens: a FIFO, a device or a directory
// fails at once, and no open ever waits.
using HFILE = std::int16_t;
constexpr HFILE HFILE_ERROR = -1;
constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
HFILE _lopen(const char* path, int mode);
HFILE _lcreat(const char* path, int attributes);  // creates or truncates
// Fewer than count bytes only at the end, 0 there; (UINT) HFILE_ERROR on
// failure. Works on any descriptor given as a handle, a pipe's too.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
HFILE _lclose(HFILE file);

// What tells one state of a file from another: the file under the name
// (a replacement by rename is another) and its size and time of change.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// False, with the stamp left as it was, when nothing can be found under path.
bool GetFileStamp(const char* path, FileStamp& stamp);

HGLOBAL GlobalFree(HGLOBAL memory);  // null on success

constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
UINT SetErrorMode(UINT mode);  // returns the previous mode

// Section and key names compare without regard to ASCII case; blanks around
// keys and values are dropped; a missing file, section or key gives the
// default. Returns the length copied (cut to size − 1).
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file);
// Creates the file and the section when missing and keeps every other line.
// FALSE when it cannot be written. The file named last is held in memory:
// reads of it read the disk again only when it changed there, and writes
// gather until the cache is flushed, by a call with null section, key and
// value (FALSE when the flush failed: the file is then as it was, and what
// gathered is gone), by naming another file, or at the program's exit. The
// file is replaced atomically: a file that changed on disk since it was read
// is read again and only this program's writes are made to it; the
// replacement keeps the file's mode and owner, and a new file gets 0600.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// A list of values under the keys keyPrefix1 … keyPrefixN of section,
// newest first, merged as the other keys are: at the flush, under the
// folder's lock, the list in the file as it is then is read again, the
// values of removed leave it, those of first go before it in their order,
// repeats and values with line breaks are dropped, and the result is cut to
// count. So copies of the program that add to it at once all keep theirs.
// FALSE as WritePrivateProfileString.
BOOL WritePrivateProfileList(const char* section, const char* keyPrefix, int count,
                             const std::vector<std::string>& first, const std::vector<std::string>& removed,
                             const char* file);

// Every file the program writes for the user (records, overviews, exports)
// goes through here. Writes bytes as the whole new content of path,
// atomically: a copy beside it, written and synced, is renamed over it, so
// that the file is either as it was or holds all of bytes. A symbolic link
// named path is replaced, never followed; a folder, a FIFO, a device and a
// file marked read-only are refused. On failure nothing changed and no copy
// is left. 0, or the system's error code for FileErrorText.
int WriteWholeFile(const char* path, const std::string& bytes);
// The same for a writer that opens its output by name (a library that writes
// a workbook): fill writes the copy named by its argument and gives 0 or an
// errno; the copy replaces path only when fill succeeded.
int WriteWholeFileBy(const char* path, const std::function<int(const char* copy)>& fill);
// Why a file could not be written, as a short Estonian phrase.
std::string FileErrorText(int code);

// Paths and folders.
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x40;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
// After links: FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL
// for a plain file, FILE_ATTRIBUTE_DEVICE for anything else (a FIFO, a
// device), INVALID_FILE_ATTRIBUTES when there is nothing under the name.
DWORD GetFileAttributes(const char* path);
// The absolute form of file (against the current folder), "." and ".." left
// as they are; returns its length, or 0 when it does not fit in size − 1.
DWORD GetFullPathName(const char* file, DWORD size, char* buffer);
// True when folder holds a file whose name matches pattern ("*.rvk"),
// letters compared without regard to case.
bool FolderHasFileMatching(const char* folder, const char* pattern);

// What a program names its settings by: its folder in the configuration
// folders and under share/ of an installed prefix, and the file there.
struct SettingsNames {
    const char* folder;  // "tarmelik"
    const char* file;    // "tarmelik.ini"
};
// The settings file of a program at programPath: the program's path with
// "INI" for an "EXE" extension (".INI" added when there is none) while that
// file exists, or while the program runs from a folder of its own (not the
// bin/ of an installed prefix, beside share/FOLDER/) that can be written;
// otherwise FOLDER/FILE in $XDG_CONFIG_HOME (else ~/.config), so that an
// installed copy never writes beside itself, whoever runs it. Empty when
// neither can be named: another extension, or no home for the fallback.
std::string settingsFilePath(const std::string& programPath, const SettingsNames& names);
// The administrator's defaults: FOLDER/FILE in the first folder of
// $XDG_CONFIG_DIRS (else /etc/xdg) that holds one, else in the first folder.
std::string settingsDefaultsPath(const SettingsNames& names);
// Makes the folders above a settings file that are missing, private to the
// user as configuration folders are; true when the file's folder exists.
bool createSettingsFolder(const std::string& settingsFile);

// Reads of file that find no value for a key there take defaultsFile's
// value, which is read like any profile and never written. An empty or null
// defaultsFile ends it. One file has defaults at a time.
void SetPrivateProfileDefaults(const char* file, const char* defaultsFile);
