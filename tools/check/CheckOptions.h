// The checker's command line: tarmelik-check [VALIKUD] SARI.rvk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CheckOptions {
    std::string path;
    bool results = false;              // --tulemused: path is the series, records follow
    std::vector<std::string> records;  // with --tulemused
    std::string xlsx;                  // --xlsx FILE
    std::string csv;                   // --csv FILE
    std::string pdf;                   // --pdf FILE
    bool help = false;
    bool quiet = false;                     // -q: no warnings at all
    bool werror = false;                    // --werror: a warning fails the check
    bool plain = false;                     // --plain: headings and units without markup
    bool comma = false;                     // --koma: numbers with a decimal comma
    std::optional<std::int16_t> digits;     // --digits N
    std::optional<std::int16_t> tolerance;  // --tolerance P
    std::string moodle;                     // --moodle OUT.xml: the series as Moodle questions
};

// False for a wrong call, with what is wrong in error (one line).
bool parseOptions(int argc, const char* const* argv, CheckOptions& options, std::string& error);

inline constexpr const char* USAGE = "Kasutus: tarmelik-check [VALIKUD] SEERIA.rvk\n";

// settingsFile: the settings file the program would use (empty for none);
// present: whether it is there; the same for the administrator's defaults,
// which stand under it.
std::string helpText(const std::string& settingsFile, bool present, const std::string& defaultsFile = {},
                     bool defaultsPresent = false);
