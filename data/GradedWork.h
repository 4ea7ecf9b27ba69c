// Graded work ("Kontrolltöö"): the key that turns it on, in a series file's
// [Ruvask] section or in the settings file's section RUVASK, and how its
// value reads; and the teacher's own tolerance in a series file.
#pragma once

#include <optional>
#include <string>

inline constexpr const char* GRADED_WORK_KEY = "Kontrolltoo";

enum class GradedWorkValue {
    OFF,
    ON,
    INVALID
};

// "0" or "1", with blanks around it and a ';' remark after it allowed;
// anything else (an empty value or a line without '=' too) is INVALID,
// which counts as OFF.
GradedWorkValue readGradedWork(const char* value);

// text followed by " – Kontrolltöö", in the encoding text already has
// (UTF-8, else Windows-1252); "Kontrolltöö" alone for an empty text.
std::string withGradedWorkMark(const std::string& text);

// Set when a settings file read says 1: every series is then graded work.
// A file that says 0 does not take back what another said.
extern bool gradedWorkForEverySeries;

// A series' [Ruvask] line "Tolerants = N": the teacher's tolerance, which
// holds over the settings in both modes.
inline constexpr const char* SERIES_TOLERANCE_KEY = "Tolerants";
inline constexpr int SERIES_TOLERANCE_MIN = 1;
inline constexpr int SERIES_TOLERANCE_MAX = 50;

// A whole number 1 to 50, with blanks around it and a ';' remark after it
// allowed; none for anything else (the settings' tolerance holds then).
std::optional<int> readSeriesTolerance(const char* value);
