// Conversion between our 8-bit texts and Qt's strings.
#include "platform/qt/GdiInternal.h"
#include "platform/qt/Text.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

namespace platform::internal {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80–0x9F; the five unassigned
// positions keep their C1 code points so that no byte is lost.
constexpr std::array<char16_t, 32> WINDOWS_1252_HIGH = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString TextFromBytes(const char* text, int length)
{
    if (text == nullptr)
        return {};
    const qsizetype size = length < 0 ? static_cast<qsizetype>(std::strlen(text)) : length;
    const QByteArrayView bytes(text, size);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (!utf8.hasError())
        return decoded;
    QString result;
    result.reserve(size);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        result.append(QChar(b >= 0x80 && b < 0xA0 ? WINDOWS_1252_HIGH[b - 0x80] : char16_t(b)));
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
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < WINDOWS_1252_HIGH.size(); ++i) {
        if (WINDOWS_1252_HIGH[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace platform::internal
