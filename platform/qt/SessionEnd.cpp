// The session's end reaches the program through a pipe, since almost nothing
// may be done inside a signal handler: the handler writes the signal's
// number, and the loop, wherever it runs, reads it and ends the program.
#include "platform/SessionEnd.h"

#include "platform/Hooks.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

// Constant-initialized, so that the signal handler reads the pipe without a guard.
struct SessionEndState {
    int signalPipe[2] = {-1, -1};
    void (*handler)() = nullptr;
    void (*endProcess)(int) = ::_exit;
    bool ending = false;
    bool endedAtExit = false;
    bool (*mayEnd)() = nullptr;
    bool queryConnected = false;
};

constinit SessionEndState session;

void onSignal(int number)
{
    const int saved = errno;
    const char byte = static_cast<char>(number);
    (void)::write(session.signalPipe[1], &byte, 1);
    errno = saved;
}

void endSession()
{
    if (session.ending)
        return;
    session.ending = true;
    if (session.handler != nullptr)
        session.handler();
    // Qt's objects are not torn down: the settings are written, nothing else
    // is owed to anyone, and a window system that is gone must not be asked.
    session.endProcess(0);
    session.ending = false;  // only a test's stand-in for the end returns
}

// Qt ends the process with exit() when the display connection breaks; the
// handler runs then too, once, and the exit goes on as Qt asked.
void atProcessExit()
{
    if (session.endedAtExit || session.handler == nullptr)
        return;
    session.endedAtExit = true;
    session.handler();
}

}  // namespace

void SetSessionEndHandler(void (*handler)())
{
    session.handler = handler;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (handler == nullptr) {
        action.sa_handler = SIG_DFL;
        for (int number : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(number, &action, nullptr);
        return;
    }
    if (session.signalPipe[0] < 0) {
        std::atexit(atProcessExit);
        if (::pipe2(session.signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* notifier = new QSocketNotifier(session.signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char byte = 0;
            while (::read(session.signalPipe[0], &byte, 1) > 0) {
            }
            endSession();
        });
    }
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
}

void SetSessionQueryHandler(bool (*mayEnd)())
{
    session.mayEnd = mayEnd;
    if (session.queryConnected || qGuiApp == nullptr)
        return;
    session.queryConnected = true;
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp, [](QSessionManager& manager) {
        if (session.mayEnd == nullptr || !manager.allowsInteraction())
            return;
        const bool mayEnd = session.mayEnd();
        manager.release();
        if (!mayEnd)
            manager.cancel();
    });
}

void platform::hooks::SetProcessEnd(void (*end)(int))
{
    session.endProcess = end != nullptr ? end : ::_exit;
}
