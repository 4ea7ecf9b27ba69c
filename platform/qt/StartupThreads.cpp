// The toolkit's drawing threads. Qt's raster painter splits a large fill
// among the threads of the global pool and waits for every part; a pool
// thread that cannot be made (no address space left for its stack) is never
// noticed, its part never runs, and the window hangs in its next paint. So
// the pool gets a small, fixed set of threads with small stacks, made and
// checked here, which never expire and are never added to.
#include "platform/StartupLimits.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <pthread.h>

#include <algorithm>
#include <vector>

namespace {

// Enough to share a window's fill; more only reserve address space.
constexpr int MOST_DRAWING_THREADS = 4;
// A fill part needs a few kilobytes of stack.
constexpr unsigned DRAWING_THREAD_STACK = 256u << 10;
// How long start-up waits for a thread the pool has made; a hang guard only.
constexpr int THREAD_START_WAIT_MS = 10000;

void* idle(void*)
{
    return nullptr;
}

// How many of wanted threads of the drawing stack size can live at once:
// tried with threads of our own, since a pool thread that fails to start
// stays counted in the pool and takes its work with it.
int threadsThatFit(int wanted)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return 0;
    pthread_attr_setstacksize(&attributes, DRAWING_THREAD_STACK);
    std::vector<pthread_t> made;
    for (int i = 0; i < wanted; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, &attributes, idle, nullptr) != 0)
            break;
        made.push_back(thread);
    }
    pthread_attr_destroy(&attributes);
    for (pthread_t thread : made)
        pthread_join(thread, nullptr);
    return static_cast<int>(made.size());
}

}  // namespace

bool ReserveDrawingThreads()
{
    static int reserved = 0;
    if (reserved > 0)
        return true;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int count = threadsThatFit(std::clamp(QThread::idealThreadCount(), 1, MOST_DRAWING_THREADS));
    if (count == 0)
        return false;
    pool->setStackSize(DRAWING_THREAD_STACK);
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(count);
    // Each task holds its thread until all have started, so the pool makes
    // count threads of its own; they stay, waiting for the painter's work.
    // The semaphores live as long as the program: a task may still be
    // inside one when start-up goes on, or reach it late after a give-up.
    static QSemaphore started;
    static QSemaphore release;
    static QSemaphore finished;
    for (int i = 0; i < count; ++i)
        pool->start([] {
            started.release();
            release.acquire();
            finished.release();
        });
    const bool allStarted = started.tryAcquire(count, THREAD_START_WAIT_MS);
    release.release(count);
    if (!allStarted || !finished.tryAcquire(count, THREAD_START_WAIT_MS))
        return false;
    reserved = count;
    return true;
}
