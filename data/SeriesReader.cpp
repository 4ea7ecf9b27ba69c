#include "data/SeriesReader.h"

#include "data/FaultyLine.h"
#include "data/Fields.h"
#include "data/GradedWork.h"
#include "data/LineReader.h"
#include "data/MessageSink.h"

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

namespace {

// The y of [Kysimused] is the ü Estonians type, in UTF-8 or Windows-1252;
// the bytes it took, 0 for none.
int umlautU(const char* text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (bytes[0] == 0xC3 && (bytes[1] == 0xBC || bytes[1] == 0x9C))
        return 2;
    return bytes[0] == 0xFC || bytes[0] == 0xDC ? 1 : 0;
}

}  // namespace

bool matchesHeader(const char* text, const char* header)
{
    for (; *header != '\0'; ++header) {
        if (lowerAscii(*header) == 'y') {
            if (const int taken = umlautU(text)) {
                text += taken;
                continue;
            }
        }
        if (lowerAscii(*text) != lowerAscii(*header))
            return false;
        ++text;
    }
    return *text == '\0';
}

void SeriesReader::readLine(const char* line, bool tooLong, bool cutAtNul)
{
    if (line == nullptr)
        return;
    ++lineNumber_;
    const char* rest = skipBlanks(line);
    // Blanks are one byte each, so the rest starts that many characters in.
    SourceScope scope({lineNumber_, static_cast<int>(rest - line) + 1, nullptr});
    if (cutAtNul && !tooLong && nulInUse(rest)) {
        // The text behind the NUL would be lost without a word: v0+a<NUL>*t would compute v0+a.
        showNulByte(rest);
        ++faultyLines_;
        if (*rest == '[')
            section_ = SeriesSection::NONE;
        return;
    }
    handOut(rest, tooLong);
}

// Whether a line cut at a NUL byte is one the program would read: a header,
// or a line its section uses (an empty rest there too, as the NUL may lead).
bool SeriesReader::nulInUse(const char* rest) const
{
    if (*rest == ';')
        return false;
    if (*rest == '[')
        return true;
    return section_ == SeriesSection::QUESTIONS || section_ == SeriesSection::DATA ||
           (section_ == SeriesSection::SERIES && matchesKeyword(rest, "RuvaskNimi"));
}

void SeriesReader::handOut(const char* line, bool tooLong)
{
    if (*line == '\0' || *line == ';')
        return;
    if (*line == '[') {
        headerSeen_ = true;
        section_ = SeriesSection::NONE;
        for (const Header& h : HEADERS) {
            if (!tooLong && matchesHeader(line, h.text))
                section_ = h.section;
        }
        visitor_.onHeader(line, section_);
        return;
    }
    const bool used = section_ == SeriesSection::QUESTIONS || section_ == SeriesSection::DATA ||
                      (section_ == SeriesSection::SERIES &&
                       (matchesKeyword(line, "RuvaskNimi") || matchesKeyword(line, GRADED_WORK_KEY) ||
                        matchesKeyword(line, SERIES_TOLERANCE_KEY)));
    if (tooLong && used) {
        showFaultyLine(line, lineTooLongReason(LineReader::BUFFER_SIZE));
        ++faultyLines_;
        return;
    }
    switch (section_) {
    case SeriesSection::NONE:
        ++ignoredLines_;
        visitor_.onIgnoredLine(line);
        return;
    case SeriesSection::SERIES:
        if (matchesKeyword(line, "RuvaskNimi"))
            visitor_.onSeriesName(valueAfterEquals(line));
        else if (matchesKeyword(line, GRADED_WORK_KEY))
            visitor_.onGradedWork(valueAfterEquals(line));
        else if (matchesKeyword(line, SERIES_TOLERANCE_KEY))
            visitor_.onSeriesTolerance(valueAfterEquals(line));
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

SeriesFileRead readAllLines(LineReader& reader, SeriesVisitor& visitor)
{
    SeriesReader series(visitor);
    const char* first = reader.nextLine();
    if (const char* encoding = reader.wideEncoding()) {
        // Read as bytes its lines would be NULs and letters apart, and the
        // file would open as a series without questions or variants. It is
        // the whole file's fault, as an unreadable file's is.
        Message message;
        message.caption = "Andmed vigased";
        message.summary = std::string("Fail on ") + encoding + ", salvestage UTF-8-na";
        message.text = message.summary + ".";
        showMessage(std::move(message));
        SeriesFileRead read{!reader.failed(), 0};
        read.wideEncoding = true;
        return read;
    }
    series.readLine(withoutByteOrderMark(first), reader.lineTooLong(), reader.nulOffset() >= 0);
    while (const char* line = reader.nextLine())
        series.readLine(line, reader.lineTooLong(), reader.nulOffset() >= 0);
    SeriesFileRead read{!reader.failed(), series.faultyLines()};
    read.notASeries = !series.headerSeen() && series.ignoredLines() > 0;
    return read;
}

}  // namespace

SeriesFileRead readSeriesFile(const char* path, SeriesVisitor& visitor)
{
    LineReader reader(path);
    return readAllLines(reader, visitor);
}

SeriesFileRead readSeriesFile(HFILE file, SeriesVisitor& visitor)
{
    LineReader reader(file);
    return readAllLines(reader, visitor);
}

std::string unreadableText(const char* path)
{
    return std::string("Faili ei saa lugeda:\n\n") + (path != nullptr ? path : "");
}

std::string notASeriesText()
{
    return "Fail pole seeria: selles pole ühtegi jaotise päist ([Ruvask], [Kysimused], [Andmed])";
}

std::string missingContentText(int questionLines, int numberedQuestions, int variants)
{
    const char* questions = nullptr;
    if (numberedQuestions <= 0)
        questions = questionLines <= 0 ? "jaotis [Kysimused] puudub või on tühi"
                                       : "kõigi [Kysimused] ridade number on 0";
    const char* data = variants <= 0 ? "jaotis [Andmed] puudub või on tühi" : nullptr;
    if (questions != nullptr && data != nullptr)
        return std::string("Seerias pole küsimusi (") + questions + ") ega variante (" + data + ")";
    if (questions != nullptr)
        return std::string("Seerias pole küsimusi (") + questions + ")";
    if (data != nullptr)
        return std::string("Seerias pole variante (") + data + ")";
    return {};
}
