// "Ekspordi Moodle'i…": the loaded series as Moodle questions. The file is
// the checker's --moodle file for the same bytes; no answer is shown.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SaveDialog.h"
#include "data/Fields.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"
#include "platform/Window.h"
#include "tools/check/MoodleExport.h"

#include <string>

namespace {

constexpr const char* MOODLE_CAPTION = "Ekspordi Moodle'i";
constexpr char MOODLE_FILTER[] = "Moodle'i XML (*.xml)\0*.xml\0Kõik failid (*.*)\0*.*\0";

// Beside the series, under its name with .xml in place of its extension.
std::string proposedMoodlePath(const std::string& seriesPath)
{
    const std::size_t slash = seriesPath.rfind('/');
    const std::size_t dot = seriesPath.rfind('.');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (extension ? seriesPath.substr(0, dot) : seriesPath) + ".xml";
}

std::string savedText(const std::string& file, const MoodleExport& exported)
{
    std::string text = "Moodle'i fail on salvestatud:\n\n" + file + "\n\n" + moodleNotice();
    if (exported.warnings.empty())
        return text;
    text += "\n\nMoodle teeb teisiti:";
    for (const Warning& warning : exported.warnings)
        text += "\nRida " + std::to_string(warning.line) + ": " + warning.text + ".";
    return text;
}

}  // namespace

void MainWindow::exportMoodle()
{
    // The menu item is greyed without a series, but the command can still be sent.
    if (variantTable_ == nullptr || seriesPath_ == nullptr)
        return;
    if (loadedBytes_.empty()) {
        MessageBox(windowHandle_, "Seeria faili ei saa enam lugeda, nii et Moodle'i faili ei saa teha.",
                   MOODLE_CAPTION, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    const MoodleExport exported = exportMoodleFromBytes(loadedBytes_, seriesPath_);
    if (!exported.failure.empty()) {
        MessageBox(windowHandle_, exported.failure.c_str(), MOODLE_CAPTION, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    const std::optional<std::string> chosen = askSavePath(
        {windowHandle_, proposedMoodlePath(seriesPath_), "", MOODLE_FILTER, MOODLE_CAPTION, "xml"});
    if (!chosen)
        return;
    const char* file = chosen->c_str();
    // Written whole or not at all.
    if (const int failure = WriteWholeFile(file, exported.xml)) {
        const std::string text = std::string("Moodle'i faili ei saa salvestada:\n\n") + file + "\n\n" +
                                 FileErrorText(failure) + ".";
        MessageBox(windowHandle_, text.c_str(), MOODLE_CAPTION, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    MessageBox(windowHandle_, savedText(file, exported).c_str(), MOODLE_CAPTION,
               (exported.warnings.empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION) | MB_OK);
}
