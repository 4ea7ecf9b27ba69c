/*
 * Runs the whole program inside a test process, with scratch folders and scripted answers in place
 * of the user's files and dialogs. The platform is started once per process, while SetUp and
 * TearDown give each test its own folders, environment and modal handler and put the global
 * settings back. Each modal request is recorded in requests and then passed to answer, which a
 * test may replace at any time. A test opens the program with start and ends it with finish;
 * TearDown closes a window still open before it takes the handler and folders away.
 */
#include "ProgramFixture.h"

#include "app/SettingsFile.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "elements/Colours.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"
#include "platform/SystemColours.h"
#include "platform/TextScale.h"
#include "platform/Unprivileged.h"
#include "platform/Window.h"
#include "resources/ProgramResources.h"
#include "support/WholeFile.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The count and the null-terminated list have the shape that main receives. They stand at
// namespace scope so that they last as long as the process, and the name is a writable array
// because the list holds plain char pointers.
int argumentCount = 1;
char programName[] = "tests_ui";
char* arguments[] = {programName, nullptr};

}  // namespace

HINSTANCE ProgramTest::instance()
{
    // The initializer of a local static runs on the first call only, so the resources and the
    // window class are registered once however many tests follow.
    static HINSTANCE started = [] {
        HINSTANCE handle = StartPlatform(argumentCount, arguments);
        RegisterProgramResources();
        instanceHandle = handle;
        registerMainWindowClass();
        return handle;
    }();
    return started;
}

void ProgramTest::SetUp()
{
    instance();
    // Whatever an earlier test left in the queue, a pending quit included, goes now.
    PostQuitMessage(0);
    // The quit just posted makes the loop return after it has worked off the older messages.
    runMessageLoop();
    keyboardNavigation = false;
    // The settings are globals shared by all tests in the process. Their values are kept here and
    // written back in TearDown, so a test may change them freely.
    for (std::size_t i = 0; i < settingFields.size(); ++i)
        savedSettings_[i] = *settingFields[i].value;
    // The process id keeps test processes running side by side apart, the test name the tests
    // within one. Process 4711 running a test named Proov gets tarmelik-app-4711-Proov, and the
    // same with "-kaust" as its current directory. Because the two differ, a file written to the
    // current directory by mistake does not land beside the program.
    directory = std::filesystem::temp_directory_path() /
                ("tarmelik-app-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    currentDirectory = directory.string() + "-kaust";
    for (const std::filesystem::path& dir : {directory, currentDirectory}) {
        // Removed first, so that the test starts with empty folders even if an earlier run left
        // some under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(currentDirectory);
    platform::test::SetModuleFileNameForTest(programFile());
    // A settings file that falls back to the user's folder stays in the scratch directory.
    ::setenv("XDG_CONFIG_HOME", (directory / "config").c_str(), 1);
    // The machine's own administrator's defaults are not the test's.
    ::setenv("XDG_CONFIG_DIRS", (directory / "xdg").c_str(), 1);
    // Graded work under way is kept here, not in the user's own state folder.
    ::setenv("XDG_STATE_HOME", (directory / "state").c_str(), 1);
    answer = [](const Request& request) {
        Reply reply;
        reply.cancel = request.kind == platform::test::ModalKind::OpenFile;
        return reply;
    };
    // The request is recorded before it is answered, so a list read from within answer already
    // holds it. The handler refers to this fixture and must be cleared before the fixture goes,
    // which TearDown does.
    platform::test::SetModalHandler([this](const Request& request) {
        requests.push_back(request);
        return answer(request);
    });
}

void ProgramTest::TearDown()
{
    // The window is closed while the handler is still installed, since closing may bring up
    // questions. A test that has already ended the program leaves mainWindow null and skips this.
    if (mainWindow != nullptr) {
        // The window goes whatever was typed: a question about the work is answered "let it go".
        answer = [](const Request& request) {
            Reply reply;
            reply.cancel = request.kind == platform::test::ModalKind::OpenFile;
            if (request.kind == platform::test::ModalKind::MessageBox)
                reply.result = IDYES;
            // The LOPETA dialog is let go with No, whereas a plain message box above is answered
            // with Yes.
            if (request.kind == platform::test::ModalKind::DialogBox && request.templateName == "LOPETA")
                platform::test::PressDialogButton(request.dialog, IDNO);
            return reply;
        };
        finish();
    }
    platform::test::ClearModalHandler();
    platform::test::SetModuleFileNameForTest("");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_CONFIG_DIRS");
    ::unsetenv("XDG_STATE_HOME");
    // The process has to step out of currentDirectory before that folder is removed. The removals
    // use the overload with an error code, so a folder that cannot be deleted throws nothing.
    std::filesystem::current_path(previousDirectory_);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    std::filesystem::remove_all(currentDirectory, ignored);
    // Restored only after finish, so that nothing the program does while closing can change the
    // values again.
    for (std::size_t i = 0; i < settingFields.size(); ++i)
        *settingFields[i].value = savedSettings_[i];
    // The texts' size and the look belong to the window that is gone.
    SetTextScale(100);
    highContrast = -1;
    useColours(classicColours());
    UseDesktopPalette(FALSE);
}

bool ProgramTest::start()
{
    // The class was registered once for the whole run: every start is a later instance.
    if (!startProgram(instance(), instance(), SW_SHOWNORMAL))
        return false;
    // Works off what start-up has posted, so the caller finds the window in its settled state.
    platform::test::ProcessPendingMessages();
    return true;
}

// The close is posted, so the program's own loop handles it and returns on the quit that the
// closed window posts. If the close were refused, no quit would come and the loop would go on
// waiting. Without a window a quit must already be pending.
void ProgramTest::finish()
{
    if (mainWindow != nullptr && mainWindow->windowHandle() != nullptr)
        PostMessage(mainWindow->windowHandle(), WM_CLOSE, 0, 0);
    runMessageLoop();
}

// Runs body twice, first as the current user and then through expectBodyAsUnprivilegedUser in
// another folder. The second run is skipped after a fatal failure. body has to take its paths from
// directory and currentDirectory, which change between the runs, and must not count on fresh
// settings, as only the requests are cleared.
void ProgramTest::alsoAsUnprivilegedUser(const std::function<void()>& body)
{
    body();
    if (HasFatalFailure())
        return;
    const std::filesystem::path ownDirectory = directory;
    const std::filesystem::path ownCurrent = currentDirectory;
    requests.clear();
    expectBodyAsUnprivilegedUser([&](const std::filesystem::path& folder) {
        directory = folder / "programm";
        currentDirectory = folder / "kaust";
        std::filesystem::create_directories(directory);
        std::filesystem::create_directories(currentDirectory);
        std::filesystem::current_path(currentDirectory);
        platform::test::SetModuleFileNameForTest(programFile());
        ::setenv("XDG_CONFIG_HOME", (directory / "config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (directory / "xdg").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (directory / "state").c_str(), 1);
        body();
        // Leaves the helper's folder before handing control back, so it is no longer the current
        // directory when the helper is done with it.
        std::filesystem::current_path(ownCurrent);
    });
    // Where the body ran here (not as root), the fixture's own folders come back.
    directory = ownDirectory;
    currentDirectory = ownCurrent;
    std::filesystem::current_path(currentDirectory);
    platform::test::SetModuleFileNameForTest(programFile());
    ::setenv("XDG_CONFIG_HOME", (directory / "config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (directory / "xdg").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (directory / "state").c_str(), 1);
}

std::string ProgramTest::settingsBeforeWindowPlace() const
{
    const std::string text = readFile(settingsFile());
    // The search includes the newline before the heading and the result keeps it:
    // "A=1\n[AKEN]\nB=2\n" gives "A=1\n". A heading on the very first line is not found, and the
    // text then comes back whole.
    const std::size_t place = text.find("\n[AKEN]\n");
    return place == std::string::npos ? text : text.substr(0, place + 1);
}

void ProgramTest::writeFile(const std::string& name, const std::string& content) const
{
    // Binary mode writes the bytes as given. The stream is a temporary, closed at the end of the
    // statement, so the file is complete when the method returns.
    std::ofstream(directory / name, std::ios::binary) << content;
}

std::string ProgramTest::readFile(const std::string& path) const
{
    return readWholeFile(path);
}

// Returns all the state flags of the item, so callers mask out the one they want, such as
// MF_GRAYED. The main window must exist.
UINT menuState(UINT command)
{
    return GetMenuState(GetMenu(mainWindow->windowHandle()), command, MF_BYCOMMAND);
}

::testing::AssertionResult isMessageBox(const platform::test::ModalRequest& request, const std::string& text,
                                        const std::string& caption, UINT flags, HWND owner)
{
    // The parts are compared one by one and the first difference is reported. The flags must match
    // exactly, so an extra button or another icon fails too.
    if (request.kind != platform::test::ModalKind::MessageBox)
        return ::testing::AssertionFailure() << "not a message box";
    if (request.text != text || request.caption != caption)
        return ::testing::AssertionFailure()
               << "\"" << request.text << "\" captioned \"" << request.caption << "\"";
    if (request.flags != flags)
        return ::testing::AssertionFailure() << "flags " << request.flags;
    if (request.owner != owner)
        return ::testing::AssertionFailure() << "another owner";
    return ::testing::AssertionSuccess();
}
