/*
 * Caps malloc arenas and lowers the default thread stack through glibc's own calls; with another C
 * library it does nothing.
 */
#include "platform/StartupLimits.h"

#include <cstddef>  // names the C library, for the test below

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif

void LimitStartupReservations()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    std::size_t stack = 0;
    // The stack is only ever lowered: a default of 2 MB or less stays.
    if (pthread_attr_getstacksize(&attributes, &stack) == 0 && stack > DEFAULT_THREAD_STACK &&
        pthread_attr_setstacksize(&attributes, DEFAULT_THREAD_STACK) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
#endif
}
