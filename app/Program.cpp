#include "app/Program.h"

#include "app/LanguageChoice.h"
#include "app/MainWindow.h"
#include "app/SettingsFile.h"
#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Gdi.h"
#include "platform/Kernel.h"
#include "platform/SessionEnd.h"
#include "platform/StartupLimits.h"
#include "platform/TextScale.h"
#include "platform/Window.h"
#include "resources/ProgramInfo.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// What a handled result hands back to the system.
constexpr std::uint16_t RESULT_BITS = 0x7FFF;

// The program's end, however it comes: after the loop, at a signal, or when
// the display goes and Qt exits. A window that closed has written the
// settings as it went.
void endOfProgram()
{
    if (mainWindow != nullptr) {
        // A logout or a lost display must not cost graded work under way.
        mainWindow->keepAttempt();
        mainWindow->endSession();
    }
}

}  // namespace

HINSTANCE instanceHandle = nullptr;
MainWindow* mainWindow = nullptr;
bool keyboardNavigation = false;

HINSTANCE startWindowSystem(int& argc, char** argv, void (*noWindowSystem)())
{
    LimitStartupReservations();
    if (OpenFileLimit() < LEAST_OPEN_FILES) {
        std::fprintf(stderr, FEW_FILES_TEXT, OpenFileLimit(), LEAST_OPEN_FILES);
        std::fflush(stderr);
        return nullptr;
    }
    HINSTANCE instance = StartPlatform(argc, argv, noWindowSystem);
    if (instance == nullptr)
        return nullptr;
    if (!ReserveDrawingThreads()) {
        std::fputs(NO_THREADS_TEXT, stderr);
        std::fflush(stderr);
        return nullptr;
    }
    // The menus and dialogs are made in the language in force.
    useProgramLanguage();
    SetDesktopEntryName(PROGRAM_ID);
    // Said once, before any window: every window would show the same boxes.
    if (!UsableFontsFound()) {
        std::fprintf(stderr, "tarmelik: %s\n", NO_FONTS_TEXT);
        std::fflush(stderr);
        MessageBox(nullptr, NO_FONTS_TEXT, NO_FONTS_CAPTION, MB_ICONEXCLAMATION | MB_OK);
    }
    return instance;
}

bool registerMainWindowClass()
{
    WNDCLASS windowClass;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC;
    windowClass.lpfnWndProc = mainWindowProcedure;
    windowClass.hInstance = instanceHandle;
    windowClass.hIcon = LoadIcon(instanceHandle, "SICON");
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;  // the main window paints its own background
    windowClass.lpszMenuName = "MAIN_MENU";
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    return RegisterClass(&windowClass) != 0;
}

bool createMainWindow(int showState, const char* startupSeries)
{
    mainWindow = new (std::nothrow) MainWindow;
    if (mainWindow == nullptr)
        return false;
    mainWindow->setStartupSeries(startupSeries);
    mainWindow->open(showState);
    // A main window the system refused cannot be closed by the user: end at
    // once rather than run a loop nobody can leave.
    if (mainWindow->windowHandle() == nullptr) {
        delete mainWindow;
        mainWindow = nullptr;
        return false;
    }
    return true;
}

LRESULT mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::uint16_t result =
        mainWindow != nullptr ? mainWindow->handleMessage(message, wParam, lParam) : MESSAGE_NOT_HANDLED;
    if ((result & MESSAGE_HANDLED) != 0)
        return result & RESULT_BITS;
    return DefWindowProc(window, message, wParam, lParam);
}

bool startProgram(HINSTANCE instance, HINSTANCE previousInstance, int showState, const char* startupSeries)
{
    instanceHandle = instance;
    keyboardNavigation = false;
    if (previousInstance == nullptr && !registerMainWindowClass())
        return false;
    if (!createMainWindow(showState, startupSeries))
        return false;
    // Before the loop, so the settings are in force when the posted open dialog runs.
    readSettings();
    // The look and the text size the settings ask for, before anything is drawn.
    if (mainWindow != nullptr)
        mainWindow->applyLook();
    SetTextScale(MulDiv(100, fontSize, DEFAULT_FONT_SIZE));
    if (mainWindow != nullptr)
        DrawMenuBar(mainWindow->windowHandle());
    return true;
}

bool takeDialogMessage(MSG& message)
{
    if (mainWindow == nullptr || mainWindow->windowHandle() == nullptr || !keyboardNavigation)
        return false;
    const bool tab = message.message == WM_KEYDOWN && message.wParam == VK_TAB;
    if (tab)
        mainWindow->beforeTab();
    const bool taken = IsDialogMessage(mainWindow->windowHandle(), &message) != 0;
    if (tab && mainWindow != nullptr)
        mainWindow->afterTab();
    return taken;
}

void runMessageLoop()
{
    HACCEL accelerators = LoadAccelerators(instanceHandle, "MAIN_MENU");
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        if (mainWindow != nullptr && mainWindow->windowHandle() != nullptr &&
            TranslateAccelerator(mainWindow->windowHandle(), accelerators, &message))
            continue;
        if (takeDialogMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

void endForLackOfMemory()
{
    std::fputs(NO_MEMORY_TEXT, stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

namespace {

std::terminate_handler previousTerminate = nullptr;

void terminateForLackOfMemory()
{
    if (std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            endForLackOfMemory();
        } catch (...) {
        }
    }
    if (previousTerminate != nullptr)
        previousTerminate();
    std::abort();
}

}  // namespace

void watchForLackOfMemory()
{
    EndForLackOfMemoryOnFault(NO_MEMORY_TEXT);
    std::terminate_handler previous = std::set_terminate(terminateForLackOfMemory);
    if (previous != terminateForLackOfMemory)
        previousTerminate = previous;
}

int programEntry(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showState)
{
    if (!startProgram(instance, previousInstance, showState, commandLine))
        return 0;
    SetSessionEndHandler(endOfProgram);
    // A logout asks about typed work as the window's close does.
    SetSessionQueryHandler([] { return mainWindow == nullptr || mainWindow->mayEndWork(); });
    runMessageLoop();
    endOfProgram();
    return 0;
}

int runWatchedProgram(HINSTANCE instance, const char* commandLine)
{
    watchForLackOfMemory();
    // This system runs every program as a first instance.
    try {
        return programEntry(instance, nullptr, commandLine, SW_SHOWNORMAL);
    } catch (const std::bad_alloc&) {
        endForLackOfMemory();
    }
}
