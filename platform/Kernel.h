// Kernel services: start-up, the program's path, file access, global
// memory, the error mode and the private profile (INI) file.
// None of this needs a window system.
#pragma once

#include "platform/Types.h"

// Starts the window system and returns the program's instance handle.
// Called once by main() before anything else of the layer.
HINSTANCE StartPlatform(int& argc, char** argv);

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

HGLOBAL GlobalFree(HGLOBAL memory);  // null on success

constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;
UINT SetErrorMode(UINT mode);  // returns the previous mode

// Section and key names compare without regard to ASCII case; blanks around
// keys and values are dropped; a missing file, section or key gives the
// default. Returns the length copied (cut to size − 1).
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file);
// Creates the file and the section when missing and keeps every other line.
// FALSE when it cannot be written. The file named last is held in memory:
// reads of it read the disk again only when it changed there, and writes
// gather until the cache is flushed, by a call with null section, key and
// value (FALSE when the flush failed: the file is then as it was, and what
// gathered is gone), by naming another file, or at the program's exit. The
// file is replaced atomically.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);
