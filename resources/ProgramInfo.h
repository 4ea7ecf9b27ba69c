// What the build knows of the program: its version, its licence and the
// user's guide (docs/kasutusjuhend.md, Markdown), compiled in so that help
// works wherever the program runs.
#pragma once

extern const char* const PROGRAM_VERSION;
// The licence's short name and the copyright line, both from LICENSE.
extern const char* const PROGRAM_LICENCE;
extern const char* const PROGRAM_COPYRIGHT;
// The desktop entry's name, which the running window gives the desktop.
extern const char* const PROGRAM_ID;
extern const char* const GUIDE_TEXT;
