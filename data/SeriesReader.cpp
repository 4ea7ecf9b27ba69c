#include "data/SeriesReader.h"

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

void SeriesReader::readLine(const char* line)
{
    if (line == nullptr)
        return;
    line = skipBlanks(line);
    if (*line == '\0' || *line == ';')
        return;
    if (*line == '[') {
        section_ = SeriesSection::NONE;
        for (const Header& h : HEADERS) {
            if (matchesHeader(line, h.text))
                section_ = h.section;
        }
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

namespace {

bool readAllLines(LineReader& reader, SeriesVisitor& visitor)
{
    SeriesReader series(visitor);
    series.readLine(withoutByteOrderMark(reader.nextLine()));
    while (const char* line = reader.nextLine())
        series.readLine(line);
    return !reader.failed();
}

}  // namespace

bool readSeriesFile(const char* path, SeriesVisitor& visitor)
{
    LineReader reader(path);
    return readAllLines(reader, visitor);
}

bool readSeriesFile(HFILE file, SeriesVisitor& visitor)
{
    LineReader reader(file);
    return readAllLines(reader, visitor);
}
