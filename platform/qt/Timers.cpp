// Window timers on Qt's: each one posts WM_TIMER through our queue, so that
// it reaches the window procedure in order with every other message.
#include "platform/Window.h"

#include <QCoreApplication>
#include <QTimer>

#include <map>
#include <utility>

namespace {

std::map<std::pair<HWND, UINT>, QTimer*>& timers()
{
    static std::map<std::pair<HWND, UINT>, QTimer*> all;
    return all;
}

}  // namespace

UINT SetTimer(HWND window, UINT id, UINT interval)
{
    if (window == nullptr || !IsWindow(window))
        return 0;
    KillTimer(window, id);
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(static_cast<int>(interval));
    timer->callOnTimeout([window, id]() {
        if (!IsWindow(window)) {
            KillTimer(window, id);
            return;
        }
        PostMessage(window, WM_TIMER, id, 0);
    });
    timers()[{window, id}] = timer;
    timer->start();
    return id;
}

BOOL KillTimer(HWND window, UINT id)
{
    auto found = timers().find({window, id});
    if (found == timers().end())
        return FALSE;
    found->second->stop();
    found->second->deleteLater();
    timers().erase(found);
    return TRUE;
}
