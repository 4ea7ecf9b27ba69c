#include "data/PlainText.h"

#include "data/Fields.h"
#include "data/LabelMarkup.h"
#include "platform/CodePage.h"
#include "platform/FontSymbol.h"

#include <cstring>

std::string plainText(const char* text)
{
    // An older file's Windows-1252 letters are written in UTF-8, as every other text out.
    const bool utf8 = isUtf8(text, std::strlen(text));
    std::string out;
    LabelRuns runs(text);
    for (LabelRun run; runs.next(run);) {
        const bool symbol = (run.style & STYLE_SYMBOL) != 0;
        if (!symbol && utf8) {
            out.append(run.text, static_cast<std::size_t>(run.length));
            continue;
        }
        // Authors write Symbol letters in ASCII; other bytes belong to a
        // UTF-8 letter, kept as it is, or to a Windows-1252 one.
        for (int i = 0; i < run.length; ++i) {
            const auto byte = static_cast<unsigned char>(run.text[i]);
            if (byte < 0x80)
                AppendUtf8(out, symbol ? SymbolCharacter(byte) : char16_t(byte));
            else if (utf8)
                out += static_cast<char>(byte);
            else
                AppendUtf8(out, Windows1252Character(byte));
        }
    }
    return out;
}
