// Conversion between our 8-bit texts and Qt's strings.
#include "platform/qt/Text.h"
#include "platform/CodePage.h"
#include "platform/qt/GdiInternal.h"

#include <QStringDecoder>

#include <cstring>

namespace platform::internal {

// A negative length means that text ends with a zero byte. The bytes are tried as UTF-8 as a
// whole, and a single error makes all of them be read as Windows-1252, so the two are never mixed
// in one result.
QString TextFromBytes(const char* text, int length)
{
    if (text == nullptr)
        return {};
    const qsizetype size = length < 0 ? static_cast<qsizetype>(std::strlen(text)) : length;
    const QByteArrayView bytes(text, size);
    // Stateless makes a sequence cut off at the end an error instead of a remainder kept for a
    // next call. A lone byte E4 thus falls through to Windows-1252 and becomes "ä", as the pair C3
    // A4 does in UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (!utf8.hasError())
        return decoded;
    QString result;
    result.reserve(size);
    for (const char c : bytes) {
        result.append(QChar(Windows1252Character(static_cast<unsigned char>(c))));
    }
    return result;
}

std::string BytesFromText(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform::internal

std::string TextAsUtf8(const char* text)
{
    return platform::internal::BytesFromText(platform::internal::TextFromBytes(text));
}

namespace platform::internal {

int Windows1252Position(char16_t c)
{
    // In these ranges the byte equals the character's code; only 0x80 to 0x9F differ and need the
    // search, which finds "€" (U+20AC) at 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int b = 0x80; b < 0xA0; ++b) {
        if (Windows1252Character(static_cast<unsigned char>(b)) == c)
            return b;
    }
    return -1;
}

}  // namespace platform::internal
