#include "app/InformationText.h"

#include "data/Fields.h"
#include "data/LineReader.h"

#include <cstring>

namespace {

// A cut through a UTF-8 character would turn the whole text into another
// encoding on screen; a cut through CR LF would leave a stray CR. The text is
// longer than limit. An ellipsis in the text's own encoding tells the reader
// that the file goes on.
void cutAt(std::string& text, std::size_t limit)
{
    text.resize(characterCut(text.c_str(), limit));
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && text.back() == '\r')
        text.pop_back();
    text += isUtf8(text.c_str(), text.size()) ? "\xE2\x80\xA6" : "\x85";
}

}  // namespace

std::string readInformationText(const char* path, std::size_t limit)
{
    LineReader reader(path);
    std::string text;
    bool first = true;
    for (const char* line = reader.nextLine(); line != nullptr; line = reader.nextLine()) {
        if (!first)
            text += "\r\n";
        first = false;
        text += line;
        if (text.size() > limit) {
            cutAt(text, limit);
            break;
        }
    }
    return text;
}
