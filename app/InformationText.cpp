#include "app/InformationText.h"

#include "data/LineReader.h"

#include <cstring>

namespace {

// A cut through a UTF-8 character would turn the whole text into another
// encoding on screen; a cut through CR LF would leave a stray CR.
void cutAt(std::string& text, std::size_t limit)
{
    text.resize(limit);
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0) {
        auto byte = static_cast<unsigned char>(text[lead - 1]);
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (text.size() - (lead - 1) < length)
            text.resize(lead - 1);
    }
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && text.back() == '\r')
        text.pop_back();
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
