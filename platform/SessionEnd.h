// The end of the session under the program: the desktop logging out or
// shutting down (SIGTERM, SIGHUP), Ctrl+C in a terminal (SIGINT), or the
// display connection going away. The program gets one call to end as its
// own Exit would, and then ends with exit code 0.
#pragma once

// Installs the handler for the three signals; called at most once, from the
// loop or a modal loop inside it, never inside the signal itself. A null
// handler leaves the signals as the system has them.
void SetSessionEndHandler(void (*handler)());
