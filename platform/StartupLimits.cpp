#include "platform/StartupLimits.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>  // names the C library, for the test below
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif

void RaiseOpenFileLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return;
    const rlim_t wanted = files.rlim_max == RLIM_INFINITY || files.rlim_max > MOST_OPEN_FILES
                              ? static_cast<rlim_t>(MOST_OPEN_FILES)
                              : files.rlim_max;
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
        files.rlim_cur = wanted;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

unsigned long OpenFileLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return MOST_OPEN_FILES;
    return static_cast<unsigned long>(files.rlim_cur);
}

void LimitStartupReservations()
{
    RaiseOpenFileLimit();
    // Under a file-size limit (ulimit -f) a write past it would kill the
    // program with everything typed; ignored, the write fails and says so.
    ::signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    std::size_t stack = 0;
    if (pthread_attr_getstacksize(&attributes, &stack) == 0 && stack > DEFAULT_THREAD_STACK &&
        pthread_attr_setstacksize(&attributes, DEFAULT_THREAD_STACK) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
#endif
}

namespace {

// What the fault handler may read: set once before it is installed.
const char* lackOfMemoryText = nullptr;
// The handler's own stack: the fault may come from a stack that is spent.
alignas(16) char faultStack[64 * 1024];
// What tells a lack of memory from another fault: room for this is refused too.
constexpr std::size_t PROBE_BYTES = 8u << 20;

void onFault(int number)
{
    void* probe = ::mmap(nullptr, PROBE_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) {
        const ssize_t ignored = ::write(STDERR_FILENO, lackOfMemoryText, std::strlen(lackOfMemoryText));
        (void)ignored;
        ::_exit(1);
    }
    ::munmap(probe, PROBE_BYTES);
    // Any other fault: as without the handler, once the instruction runs again.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(number, &standard, nullptr);
}

}  // namespace

void EndForLackOfMemoryOnFault(const char* text)
{
    if (text == nullptr)
        return;
    lackOfMemoryText = text;
    stack_t stack{};
    stack.ss_sp = faultStack;
    stack.ss_size = sizeof faultStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFault;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGSEGV, SIGBUS})
        ::sigaction(number, &action, nullptr);
}
