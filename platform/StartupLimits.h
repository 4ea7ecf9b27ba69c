// What the program reserves for itself at start-up, kept small so that it
// runs under a tight address-space limit (ulimit -v), and the checks that
// tell it when what it needs cannot be had.
#pragma once

// Before any thread exists (first thing in main): at most two malloc arenas
// (glibc reserves 64 MB for each thread's own) and a thread stack of
// DEFAULT_THREAD_STACK where the shell's limit would give each thread 8 MB.
// Threads that name their own size keep it.
// Also raises the open-file limit (RaiseOpenFileLimit) and ignores SIGXFSZ,
// so that a write past a file-size limit fails instead of killing the program.
inline constexpr unsigned long DEFAULT_THREAD_STACK = 2ul << 20;
void LimitStartupReservations();

// The soft limit of open files up to the hard one, at most MOST_OPEN_FILES
// (file handles are 16 bits): a shell's low soft limit would otherwise leave
// the toolkit without a descriptor for its display connection or a folder
// listing, where it waits for ever. Nothing changes when it cannot be raised.
inline constexpr unsigned long MOST_OPEN_FILES = 16384;
void RaiseOpenFileLimit();
// Fewer open files than this and the toolkit cannot start (it aborts for a
// pipe it cannot make); the program should say so and end instead.
inline constexpr unsigned long LEAST_OPEN_FILES = 20;
// The soft limit of open files now.
unsigned long OpenFileLimit();

// After StartPlatform: the toolkit's drawing threads, made now and kept, so
// that no paint ever waits for a thread that could not be made (it would
// wait forever). False when not even one can be made; the program cannot
// draw then and should end.
bool ReserveDrawingThreads();

// After StartPlatform: false when the fonts the window system offers have no
// glyphs for plain and Estonian letters (no font installed, or none found),
// so that every text would come out as boxes.
bool UsableFontsFound();

// Code that does not check what malloc returns (the toolkit's, in places)
// writes through a null pointer when memory runs out. After this call, a
// segmentation fault or bus error at a moment when the system refuses even a
// few megabytes more writes text to standard error and ends the process with
// status 1 at once, as the program ends for lack of memory itself; any other
// such fault crashes as it would. text must live as long as the program.
void EndForLackOfMemoryOnFault(const char* text);
