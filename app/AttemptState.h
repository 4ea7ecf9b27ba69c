// Graded work under way, kept in the user's state folder so that a crash, a
// kill or a logout does not lose it: the series (path and digest), the
// variant, the name and class, the start and the texts typed. One file per
// series path, replaced whole after every judged input.
#pragma once

#include <string>
#include <vector>

struct KeptAnswer {
    std::string quantity;  // the line's name
    std::string value;
    std::string exponent;
};

struct KeptAttempt {
    std::string seriesPath;
    std::string seriesSha256;
    int variant = 1;
    std::string student;
    std::string studentClass;  // empty when not given
    std::string started;       // ISO 8601 with offset
    std::vector<KeptAnswer> answers;
};

// The attempt as the file holds it: UTF-8 lines of tab-separated fields,
// ending in a line of its own, so that a file cut short is told apart.
std::string keptAttemptText(const KeptAttempt& attempt);
// False, with the reason for the one line on standard error, for a text
// that is cut short or is not such a file.
bool readKeptAttempt(const std::string& text, KeptAttempt& attempt, std::string& fault);

// $XDG_STATE_HOME/tarmelik (an absolute one only), else ~/.local/state/tarmelik;
// empty without either.
std::string attemptStateFolder();
// The file kept for the series at seriesPath; empty without a folder.
std::string attemptStatePath(const std::string& seriesPath);

// Writes the file, making its folder (private to the user) where missing.
// 0, or the system's error code.
int writeKeptAttempt(const std::string& file, const KeptAttempt& attempt);

enum class KeptRead {
    NONE,     // no file
    READ,     // for this very series file
    IGNORED,  // cut short, unreadable, or for another version of the series: said on standard error
};
KeptRead readKeptAttemptFile(const std::string& file, const std::string& seriesSha256, KeptAttempt& attempt);
void discardKeptAttempt(const std::string& file);
