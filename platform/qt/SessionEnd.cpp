// The session's end reaches the program through a pipe, since almost nothing
// may be done inside a signal handler: the handler writes the signal's
// number, and the loop, wherever it runs, reads it and ends the program.
#include "platform/SessionEnd.h"

#include "platform/TestSupport.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

int signalPipe[2] = {-1, -1};
void (*sessionEndHandler)() = nullptr;
void (*endProcess)(int) = ::_exit;

void onSignal(int number)
{
    const int saved = errno;
    const char byte = static_cast<char>(number);
    (void)::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void endSession()
{
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    if (sessionEndHandler != nullptr)
        sessionEndHandler();
    // Qt's objects are not torn down: the settings are written, nothing else
    // is owed to anyone, and a window system that is gone must not be asked.
    endProcess(0);
    ending = false;  // only a test's stand-in for the end returns
}

// Qt ends the process with exit() when the display connection breaks; the
// handler runs then too, once, and the exit goes on as Qt asked.
void atProcessExit()
{
    static bool called = false;
    if (called || sessionEndHandler == nullptr)
        return;
    called = true;
    sessionEndHandler();
}

}  // namespace

void SetSessionEndHandler(void (*handler)())
{
    sessionEndHandler = handler;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (handler == nullptr) {
        action.sa_handler = SIG_DFL;
        for (int number : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(number, &action, nullptr);
        return;
    }
    if (signalPipe[0] < 0) {
        std::atexit(atProcessExit);
        if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char byte = 0;
            while (::read(signalPipe[0], &byte, 1) > 0) {
            }
            endSession();
        });
    }
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
}

void platform::test::SetProcessEndForTest(void (*end)(int))
{
    endProcess = end != nullptr ? end : ::_exit;
}
