#include "data/SeriesReader.h"

#include "data/FaultyLine.h"
#include "data/Fields.h"
#include "data/LineReader.h"

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct Header {
    const char* text;
    SeriesSection section;
};

constexpr Header HEADERS[] = {
    {"[Ruvask]", SeriesSection::SERIES},
    {"[Kysimused]", SeriesSection::QUESTIONS},
    {"[Andmed]", SeriesSection::DATA},
};

}  // namespace

bool matchesHeader(const char* text, const char* header)
{
    for (; *header != '\0'; ++text, ++header) {
        if (lowerAscii(*text) != lowerAscii(*header))
            return false;
    }
    return *text == '\0';
}

void SeriesReader::readLine(const char* line, bool tooLong)
{
    if (line == nullptr)
        return;
    line = skipBlanks(line);
    if (*line == '\0' || *line == ';')
        return;
    if (*line == '[') {
        section_ = SeriesSection::NONE;
        for (const Header& h : HEADERS) {
            if (!tooLong && matchesHeader(line, h.text))
                section_ = h.section;
        }
        return;
    }
    const bool used = section_ == SeriesSection::QUESTIONS || section_ == SeriesSection::DATA
        || (section_ == SeriesSection::SERIES && matchesKeyword(line, "RuvaskNimi"));
    if (tooLong && used) {
        showFaultyLine(line, lineTooLongReason(LineReader::BUFFER_SIZE));
        ++faultyLines_;
        return;
    }
    switch (section_) {
    case SeriesSection::NONE:
        return;
    case SeriesSection::SERIES:
        if (matchesKeyword(line, "RuvaskNimi"))
            visitor_.onSeriesName(valueAfterEquals(line));
        return;
    case SeriesSection::QUESTIONS:
        visitor_.onQuestionLine(line);
        return;
    case SeriesSection::DATA:
        visitor_.onDataLine(line);
        return;
    }
}

// Editors on Windows save UTF-8 with a byte-order mark; left in place it
// would hide the first section header and with it a whole section.
const char* withoutByteOrderMark(const char* line)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line);
    if (line != nullptr && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return line + 3;
    return line;
}

int readSeriesFile(const char* path, SeriesVisitor& visitor)
{
    LineReader reader(path);
    SeriesReader series(visitor);
    series.readLine(withoutByteOrderMark(reader.nextLine()), reader.lineTooLong());
    while (const char* line = reader.nextLine())
        series.readLine(line, reader.lineTooLong());
    return series.faultyLines();
}
