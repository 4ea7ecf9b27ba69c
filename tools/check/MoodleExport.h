// A series as Moodle questions: one category named after the series and
// the version of its file, then one calculated question per numbered
// question whose wildcards hold the values this program computes for every
// variant, shared across the category so that one quiz attempt takes one
// variant throughout.
#pragma once

#include "tools/check/SeriesWarnings.h"

#include <string>
#include <vector>

class SeriesCheck;

struct MoodleExport {
    std::string xml;                // UTF-8; empty when there is nothing to write
    std::vector<Warning> warnings;  // what Moodle will do otherwise than the program, by line
    std::string failure;            // why nothing was made, one sentence; empty on success
};

// check: a series that loaded and has variants; bytes: its file as read;
// seriesPath: its file ("-" for standard input), whose name stands for a
// series name the file does not give.
MoodleExport exportMoodle(SeriesCheck& check, const std::string& bytes, const std::string& seriesPath);

// For the program: the bytes loaded again without any window, as the
// checker loads them, and exported. failure is set when they do not load.
MoodleExport exportMoodleFromBytes(const std::string& bytes, const std::string& seriesPath);

// What does not carry over into Moodle, in a few plain sentences.
std::string moodleNotice();
