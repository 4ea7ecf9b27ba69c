/*
 * Runs the series checker over a file, keeps its warnings as a count and a text, and shortens that
 * text for a message box. The message sink is emptied and the current owner saved while the check
 * runs; both are put back before the list is returned.
 */
#include "app/SeriesWarningList.h"

#include "data/Fields.h"
#include "data/MessageSink.h"
#include "tools/check/Diagnostics.h"
#include "tools/check/SeriesCheck.h"
#include "tree/ElementOwner.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t LINE_LIMIT = 160;

}  // namespace

SeriesWarningList listSeriesWarnings(const char* path)
{
    SeriesWarningList list;
    if (path == nullptr)
        return list;
    // The check builds a tree of its own: the program's owner and boxes stay as they are.
    ElementOwner* owner = currentOwner;
    MessageSink sink = setMessageSink({});
    {
        // The inner block destroys the check before the sink and owner are put back, so its
        // teardown still runs under the empty sink.
        SeriesCheck check;
        if (check.load(path) && check.shown()) {
            check.checkValues();
            const char* slash = std::strrchr(path, '/');
            Diagnostics diagnostics(slash != nullptr ? slash + 1 : path);
            diagnostics.addWarnings(check.warnings());
            list.count = static_cast<int>(check.warnings().size());
            list.text = diagnostics.text(true);
        }
    }
    setMessageSink(std::move(sink));
    currentOwner = owner;
    return list;
}

std::string seriesWarningsBoxText(const SeriesWarningList& list, int maxShown)
{
    std::string text;
    std::size_t start = 0;
    int shown = 0;
    while (start < list.text.size() && shown < maxShown) {
        const std::size_t end = list.text.find('\n', start);
        // On a last line without a newline end is npos: substr stops at the text's end, and start
        // moves there to finish the loop.
        std::string line = list.text.substr(start, end - start);
        // A warning may quote a data field of 255 bytes.
        if (line.size() > LINE_LIMIT)
            line = line.substr(0, characterCut(line.c_str(), LINE_LIMIT)) + "…";
        text += line + "\n";
        start = end == std::string::npos ? list.text.size() : end + 1;
        ++shown;
    }
    // With 15 warnings and maxShown 12, the closing line counts 3 more.
    if (list.count > shown)
        text += "… ja veel " + std::to_string(list.count - shown) +
                " hoiatust. Kõik näitab käsk tarmelik-check.\n";
    return text;
}
