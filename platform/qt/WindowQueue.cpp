// The queue of posted messages, GetMessage and DispatchMessage, and the
// dispatching of posted messages inside modal loops.
#include "platform/qt/WindowQueue.h"

#include "platform/Window.h"
#include "platform/qt/WindowKeyboard.h"
#include "platform/qt/WindowObjects.h"
#include "platform/qt/WindowPainting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

#include <deque>
#include <memory>
#include <vector>

namespace platform::internal {

namespace {

// The number is registered once, on the first call, and then kept, so the event posted by
// requestWake and the test in Dispatcher::event agree on one type.
QEvent::Type wakeType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// A GetMessage waiting in its own event loop, entered at level.
struct Waiter {
    int level = 0;
    QEventLoop* loop = nullptr;
};

// Receives the wake-up events. It carries no data: what a wake-up means is decided from the
// queue's state and the loop level at the time of delivery.
class Dispatcher : public QObject {
public:
    bool event(QEvent* event) override;
};

// All state of the message queue. Nothing here is locked, so the functions that use it count on
// being called on one thread.
struct Queue {
    std::deque<MSG> posted;
    // True from posting a wake-up event until it is handled, so a hundred posts in a row cost one
    // event.
    bool wakePending = false;
    // The quit request is a flag and not a queued message, which lets everything posted before or
    // after it be fetched first.
    bool quitPending = false;
    int quitCode = 0;
    DWORD serial = 0;
    // Innermost wait last. Entries are pushed and popped in strict nesting, by wait() and by
    // QueuePump.
    std::vector<Waiter> waiters;
    std::unique_ptr<Dispatcher> dispatcher;
};

Queue& queue()
{
    static Queue& q = *new Queue;  // lives to the end, as the windows do
    return q;
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// Without an application object nothing is marked as pending, so a later call can still post the
// event; the messages themselves stay in the queue.
void requestWake()
{
    Queue& q = queue();
    if (q.wakePending || QCoreApplication::instance() == nullptr)
        return;
    if (!q.dispatcher)
        q.dispatcher = std::make_unique<Dispatcher>();
    q.wakePending = true;
    QCoreApplication::postEvent(q.dispatcher.get(), new QEvent(wakeType()), Qt::HighEventPriority);
}

bool Dispatcher::event(QEvent* event)
{
    if (event->type() != wakeType())
        return QObject::event(event);
    Queue& q = queue();
    // Cleared before anything is dispatched, so that a message posted by a handler below gets a
    // wake-up of its own.
    q.wakePending = false;
    if (!q.waiters.empty()) {
        const Waiter innermost = q.waiters.back();
        // The level was noted before exec(), so the wait's own loop runs one deeper: a GetMessage
        // called at level 1 waits at level 2. A wake-up handled at level 3 belongs to a loop
        // opened on top of it and falls through to DispatchQueued.
        if (innermost.loop != nullptr && loopLevel() == innermost.level + 1) {
            innermost.loop->quit();
            return true;
        }
        if (innermost.loop == nullptr && loopLevel() == innermost.level)
            return true;
    }
    // Handled in a deeper loop than any waiting GetMessage: a modal loop runs.
    DispatchQueued();
    return true;
}

bool matches(const MSG& msg, HWND window, UINT first, UINT last)
{
    if (window != nullptr && msg.hwnd != window)
        return false;
    if (first == 0 && last == 0)
        return true;
    return msg.message >= first && msg.message <= last;
}

// Takes the oldest match and leaves the others in their order, so a filtered fetch may overtake
// earlier messages that it does not want.
bool takePosted(MSG& msg, HWND window, UINT first, UINT last)
{
    auto& posted = queue().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (matches(*it, window, first, last)) {
            msg = *it;
            posted.erase(it);
            return true;
        }
    }
    return false;
}

void wait()
{
    QEventLoop loop;
    Queue& q = queue();
    q.waiters.push_back(Waiter{loopLevel(), &loop});
    loop.exec();
    q.waiters.pop_back();
}

}  // namespace

// Each round tries the sources in a fixed order: stop, posted messages, quit, paint. Waiting comes
// last, and after a wake-up everything is asked again, since the wake-up does not say what has
// changed.
FetchResult FetchMessage(MSG& msg, HWND window, UINT first, UINT last, const std::function<bool()>& stop)
{
    Queue& q = queue();
    for (;;) {
        if (stop && stop())
            return FetchResult::Stopped;
        if (takePosted(msg, window, first, last))
            return FetchResult::Message;
        // Only a fetch for any window takes the quit, whatever its message range, and taking it
        // clears the flag, so one PostQuitMessage ends one loop.
        if (q.quitPending && window == nullptr) {
            q.quitPending = false;
            msg = MSG{};
            msg.message = WM_QUIT;
            msg.wParam = static_cast<WPARAM>(q.quitCode);
            return FetchResult::Quit;
        }
        if ((first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last)) {
            if (HWND h = NextPaint(window)) {
                msg = MSG{};
                msg.hwnd = h;
                msg.message = WM_PAINT;
                return FetchResult::Message;
            }
        }
        if (QCoreApplication::instance() == nullptr)
            return FetchResult::Quit;
        wait();
    }
}

DWORD PostSerialMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && !IsWindow(window))
        return 0;
    Queue& q = queue();
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = ++q.serial;
    // 0 means failure to the caller, so the serial steps over it when it wraps: after 4294967295
    // comes 1.
    if (q.serial == 0)
        msg.time = ++q.serial;
    q.posted.push_back(msg);
    requestWake();
    return msg.time;
}

void WakeWaiters()
{
    requestWake();
}

void PurgeMessagesOf(HWND window)
{
    auto& posted = queue().posted;
    std::erase_if(posted, [window](const MSG& m) { return m.hwnd == window; });
}

bool IsQuitPending()
{
    return queue().quitPending;
}

int DispatchQueued(const std::function<bool(MSG&)>& skip)
{
    Queue& q = queue();
    int count = 0;
    // Only what is queued now: messages posted meanwhile wait for the next
    // wake-up, so that Qt's own events keep flowing in between.
    for (std::size_t budget = q.posted.size(); budget > 0 && !q.posted.empty(); --budget) {
        MSG msg = q.posted.front();
        // Removed before the dispatch, so that a modal loop opened by the handler does not find
        // the same message again.
        q.posted.pop_front();
        if (skip && skip(msg))
            continue;
        DispatchMessage(&msg);
        ++count;
    }
    for (HWND h : StaleWindows()) {
        // Looked up afresh for each handle, as painting an earlier window may have destroyed this
        // one or left it with nothing to paint.
        const Window* w = FindWindowObject(h);
        if (w != nullptr && NeedsPaint(*w)) {
            SendPaint(h);
            ++count;
        }
    }
    // What was posted during the dispatch, or still needs painting, has to ask for the next
    // wake-up here, or it could lie until something else posts.
    if (!q.posted.empty() || NextPaint(nullptr) != nullptr)
        requestWake();
    return count;
}

// An entry without a loop marks a pump at the present level. The destructor removes the last
// entry, so pumps must end in the reverse order of their making.
QueuePump::QueuePump()
{
    queue().waiters.push_back(Waiter{loopLevel(), nullptr});
}

QueuePump::~QueuePump()
{
    queue().waiters.pop_back();
}

void SendPaint(HWND window)
{
    Window* w = FindWindowObject(window);
    if (w == nullptr)
        return;
    w->paintValidated = false;
    SendMessage(window, WM_PAINT, 0, 0);
    // The window procedure may have destroyed the window, so the earlier pointer is not used after
    // SendMessage.
    w = FindWindowObject(window);
    if (w != nullptr && !w->paintValidated) {
        w->updateRegion = QRegion();
        w->erasePending = false;
    }
}

}  // namespace platform::internal

using namespace platform::internal;

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostSerialMessage(window, message, wParam, lParam) != 0 ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last)
{
    if (msg == nullptr)
        return FALSE;
    // No stop condition is given, so Stopped cannot come back and everything but Quit is a
    // message.
    return FetchMessage(*msg, window, first, last) == FetchResult::Quit ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    // Typed characters travel with the key itself (ReplayInput), so there is
    // no WM_CHAR to make here.
    return msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    // A window may be gone between the posting and the dispatch; its message is then dropped with
    // result 0.
    if (msg == nullptr || msg->hwnd == nullptr || !IsWindow(msg->hwnd))
        return 0;
    if (msg->message == WM_PAINT) {
        SendPaint(msg->hwnd);
        return 0;
    }
    InputDispatch input(*msg);
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// A second call before the quit is fetched replaces the exit code; the loop still ends once.
void PostQuitMessage(int exitCode)
{
    Queue& q = queue();
    q.quitPending = true;
    q.quitCode = exitCode;
    requestWake();
}
