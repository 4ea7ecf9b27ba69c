// Inside the layer only: our own queue of posted messages and the waiting
// for them.
//
// PostMessage appends to a FIFO and posts one wake-up event to Qt. A wake-up
// handled inside the event loop of a waiting GetMessage ends the wait; one
// handled inside any other, deeper loop (a message box, a Qt dialog, a menu)
// means a modal loop runs, and the handler dispatches the queue itself, as
// the classic modal loops do. WM_PAINT is made up when nothing is queued and
// a visible window has an update region; WM_QUIT when the queue is empty.
#pragma once

#include "platform/Types.h"

#include <functional>

namespace platform::internal {

enum class FetchResult {
    Message,
    Quit,
    Stopped
};

// Waits for the next message for window (null: any) in first … last (0, 0:
// all); stop, when given, is asked before each wait and ends the wait early.
FetchResult FetchMessage(MSG& msg, HWND window, UINT first, UINT last,
                         const std::function<bool()>& stop = {});
// Posts and returns the message's serial (carried in MSG::time); 0 on failure.
DWORD PostSerialMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ends the current wait so that its stop condition is asked again.
void WakeWaiters();
// Drops the queued messages of a window that is going away.
void PurgeMessagesOf(HWND window);
bool IsQuitPending();
// Dispatches what is queued now and the paints that are due; messages for
// which skip returns true are taken without dispatch. Returns the count.
int DispatchQueued(const std::function<bool(MSG&)>& skip = {});
// While alive, wake-ups handled at the present loop level leave the queue to
// the code that made it, which dispatches with a filter of its own.
class QueuePump {
public:
    QueuePump();
    ~QueuePump();
    QueuePump(const QueuePump&) = delete;
    QueuePump& operator=(const QueuePump&) = delete;
};

// Sends WM_PAINT to the window; an update region the procedure left
// unvalidated is dropped so that painting cannot go round forever.
void SendPaint(HWND window);

}  // namespace platform::internal
