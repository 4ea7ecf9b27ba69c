// What the program reserves for itself at start-up, kept small so that it
// runs under a tight address-space limit (ulimit -v), and the checks that
// tell it when what it needs cannot be had.
#pragma once

// Before any thread exists (first thing in main): at most two malloc arenas
// (glibc reserves 64 MB for each thread's own) and a thread stack of
// DEFAULT_THREAD_STACK where the shell's limit would give each thread 8 MB.
// Threads that name their own size keep it.
inline constexpr unsigned long DEFAULT_THREAD_STACK = 2ul << 20;
void LimitStartupReservations();

// After StartPlatform: the toolkit's drawing threads, made now and kept, so
// that no paint ever waits for a thread that could not be made (it would
// wait forever). False when not even one can be made; the program cannot
// draw then and should end.
bool ReserveDrawingThreads();

// After StartPlatform: false when the fonts the window system offers have no
// glyphs for plain and Estonian letters (no font installed, or none found),
// so that every text would come out as boxes.
bool UsableFontsFound();
