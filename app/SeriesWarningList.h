// The series checker's warnings for a series the program has loaded: the
// slips that load but are probably not what the author meant, in the
// checker's own words, so that the author sees them in the program too.
#pragma once

#include <string>

struct SeriesWarningList {
    int count = 0;
    std::string text;  // one "FILE:LINE[:COLUMN]: hoiatus: …" line each, FILE the file's name
};

// Reads the file at path as the checker does, without a box or a change to
// the program's tree; none for a file that does not load.
SeriesWarningList listSeriesWarnings(const char* path);

// The box of the File menu's "Seeria hoiatused…": at most maxShown warnings,
// each cut to about two lines with "…", then how many more there are, so
// that the box fits the screen.
std::string seriesWarningsBoxText(const SeriesWarningList& list, int maxShown = 12);
