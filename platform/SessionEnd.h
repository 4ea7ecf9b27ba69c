// The end of the session under the program: the desktop logging out or
// shutting down (SIGTERM, SIGHUP), Ctrl+C in a terminal (SIGINT), or the
// display connection going away. The program gets one call to end as its
// own Exit would, and then ends with exit code 0.
#pragma once

// Installs the handler for the three signals. It is called once, from the
// loop or a modal loop inside it, never inside the signal itself, and also
// when the process exits otherwise (Qt exits when the display goes). A null
// handler gives the signals back to the system.
void SetSessionEndHandler(void (*handler)());

// Asked when the desktop's session manager asks the program before a logout
// and lets it ask the user: false keeps the session (the logout is cancelled).
// Without a session manager, or without leave to ask, it is never called.
void SetSessionQueryHandler(bool (*mayEnd)());
