/*
 * Builds the title from the series name, its text runs joined and the blanks around it trimmed,
 * falling back to the part of the path after the last slash, then to the program's title alone.
 */
#include "app/WindowTitle.h"

#include "data/Fields.h"
#include "data/LabelMarkup.h"

#include <cstring>

namespace {

constexpr const char* DASH_UTF8 = "\xE2\x80\x93";
constexpr const char* DASH_WINDOWS_1252 = "\x96";

// The label's style codes say how to draw, not what to read.
std::string withoutMarkup(const char* text)
{
    std::string plain;
    LabelRuns runs(text);
    LabelRun run;
    while (runs.next(run))
        plain.append(run.text, static_cast<std::size_t>(run.length));
    return plain;
}

std::string trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone gives an empty string, which sends windowTitle on to the file name.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string windowTitle(const char* seriesName, const char* seriesPath)
{
    std::string name = seriesName != nullptr ? trimmed(withoutMarkup(seriesName)) : std::string();
    if (name.empty() && seriesPath != nullptr) {
        const char* slash = std::strrchr(seriesPath, '/');
        name = slash != nullptr ? slash + 1 : seriesPath;
    }
    if (name.empty())
        return PROGRAM_TITLE;
    // A dash in the other encoding would leave two encodings in one title, so that neither reading
    // shows it whole.
    return name + " " + (isUtf8(name.c_str(), name.size()) ? DASH_UTF8 : DASH_WINDOWS_1252) + " " +
           PROGRAM_TITLE;
}
