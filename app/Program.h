// The program's entry, its message loop and the main window's procedure,
// with the three program-wide values they share.
#pragma once

#include "platform/Types.h"

class MainWindow;

// The running instance, for resources and windows.
extern HINSTANCE instanceHandle;
// The one main window; null before it is created and after it was closed.
extern MainWindow* mainWindow;
// On: the loop offers each message to the dialog manager first, so Tab moves
// between the controls. Off at start-up and while the answers table is shown.
extern bool keyboardNavigation;

inline constexpr const char* MAIN_WINDOW_CLASS = "RuvaskAken";

// What start-up says on standard error when the window system cannot get
// the threads it draws with, and the program ends.
inline constexpr const char* NO_THREADS_TEXT =
    "tarmelik: Mälu ei jätku: aknaid joonistavaid lõimi ei saa luua, programm ei käivitu.\n";
// What start-up says on standard error when the system lets it open too few
// files to start (ulimit -n), and the program ends; %lu: the limit, the least.
inline constexpr const char* FEW_FILES_TEXT =
    "tarmelik: Avatud failide lubatud arv (ulimit -n) on %lu, programmil on vaja vähemalt %lu; programm "
    "ei käivitu.\n";
// What the program says on standard error when memory runs out on its way.
inline constexpr const char* NO_MEMORY_TEXT = "tarmelik: Mälu ei jätku, programm lõpetab.\n";
// What start-up says once, in a box and on standard error, when the system
// offers no font with plain and Estonian letters; the program goes on.
inline constexpr const char* NO_FONTS_TEXT =
    "Süsteemist ei leitud kasutatavaid kirjatüüpe: tähtede asemel võib näha kastikesi. Paigaldage mõni "
    "kirjatüüp (näiteks pakett fonts-dejavu-core).";
inline constexpr const char* NO_FONTS_CAPTION = "Kirjatüübid";

// The window system as main starts it: small reservations first (threads,
// malloc arenas), the layer, its drawing threads, the resources, and a word
// when no usable font is found. Null when the program must end; it said why
// on standard error (noWindowSystem says it when no display answers).
HINSTANCE startWindowSystem(int& argc, char** argv, void (*noWindowSystem)());

bool registerMainWindowClass();
// False only when the main window cannot be made; it is then shown, has
// shown the information text and has posted the command that opens a series,
// which loads startupSeries when one is given.
bool createMainWindow(int showState, const char* startupSeries = nullptr);
// Hands every message to the main window; what it leaves goes to DefWindowProc.
LRESULT mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Start-up up to the message loop (instance, class, main window, settings);
// false when the program must end at once.
bool startProgram(HINSTANCE instance, HINSTANCE previousInstance, int showState,
                  const char* startupSeries = nullptr);
// The dialog manager's part of the loop: true when it took message.
bool takeDialogMessage(MSG& message);
// Runs until the quit message; the menu's keys work wherever the focus is.
void runMessageLoop();
// Memory that cannot be had ends the program with NO_MEMORY_TEXT and exit
// status 1, at once: no exit handler runs, so the settings file (and
// anything else half done) stays as it was, and nothing aborts or dumps a
// core. endForLackOfMemory does it; after watchForLackOfMemory, so does an
// allocation failure that reaches std::terminate (through a noexcept
// function or the toolkit's code).
[[noreturn]] void endForLackOfMemory();
void watchForLackOfMemory();
// What main runs once the window system stands: programEntry, watched for
// lack of memory (endForLackOfMemory). Returns programEntry's result.
int runWatchedProgram(HINSTANCE instance, const char* commandLine);
// The whole program; a command line names a series file to open, and the
// result is always 0.
int programEntry(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showState);
