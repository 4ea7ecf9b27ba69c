// The file-level rules of a series file: sections, comments, the name line.
// The loader and the checker both walk a file with it, so they read it alike.
#pragma once

#include "platform/Kernel.h"

#include <cstdint>
#include <string>

enum class SeriesSection : std::uint8_t {
    NONE,
    SERIES,
    QUESTIONS,
    DATA
};

// Each call comes inside a SourceScope of the line, so a visitor learns the
// line's number there and the messages it shows name the line.
class SeriesVisitor {
public:
    // A RuvaskNimi line of [Ruvask]: the text after its '=' (blanks after it
    // skipped, the rest unchanged), or null when the line has no '='.
    virtual void onSeriesName(const char* value) = 0;
    // A Kontrolltoo line of [Ruvask]: as onSeriesName.
    virtual void onGradedWork(const char* /*value*/) {}
    // A Tolerants line of [Ruvask]: as onSeriesName.
    virtual void onSeriesTolerance(const char* /*value*/) {}
    // A line of [Kysimused] / [Andmed], leading blanks skipped.
    virtual void onQuestionLine(const char* line) = 0;
    virtual void onDataLine(const char* line) = 0;
    // Every header line (leading blanks skipped), with the section it opens:
    // NONE for one that is none of the three.
    virtual void onHeader(const char* /*line*/, SeriesSection /*section*/) {}
    // A line outside every known section: before the first header or under
    // an unknown one. The program ignores it.
    virtual void onIgnoredLine(const char* /*line*/) {}

protected:
    ~SeriesVisitor() = default;
};

class SeriesReader {
public:
    explicit SeriesReader(SeriesVisitor& visitor) : visitor_(visitor) {}

    // One line as the line reader hands it out; lines are counted from 1. A
    // line too long to be held whole goes to no visitor: where its section
    // would use it, it is shown as a faulty line and counted; so is a line
    // that a NUL byte cut (cutAtNul), with the NUL's column.
    void readLine(const char* line, bool tooLong = false, bool cutAtNul = false);
    SeriesSection section() const { return section_; }
    int lineNumber() const { return lineNumber_; }
    int faultyLines() const { return faultyLines_; }
    // Lines the file holds but no section takes, and whether any header came.
    int ignoredLines() const { return ignoredLines_; }
    bool headerSeen() const { return headerSeen_; }

private:
    void handOut(const char* line, bool tooLong);
    bool nulInUse(const char* rest) const;

    SeriesVisitor& visitor_;
    SeriesSection section_ = SeriesSection::NONE;
    int lineNumber_ = 0;
    int faultyLines_ = 0;
    int ignoredLines_ = 0;
    bool headerSeen_ = false;
};

// How a walk over a file went.
struct SeriesFileRead {
    bool readable = true;  // false: it could not be opened or a read failed, and walked as empty
    int tooLongLines = 0;  // lines too long to read, each shown once
    // A UTF-32 or UTF-16 file without its mark: told, and no line was walked.
    bool wideEncoding = false;
    // Lines but no section header at all: some other file (a CSV record), not a series.
    bool notASeries = false;

    // The faults told while reading, which make the load fail.
    int faults() const { return tooLongLines + (wideEncoding ? 1 : 0); }
};

// Walks the whole file; a file that cannot be read walks as an empty one.
SeriesFileRead readSeriesFile(const char* path, SeriesVisitor& visitor);
// The same from a handle the caller opened and closes (a pipe too).
SeriesFileRead readSeriesFile(HFILE file, SeriesVisitor& visitor);

// The message for a series file that cannot be read, and its caption: the
// program's box and the checker say the same.
inline constexpr const char* UNREADABLE_CAPTION = "Avame ruvask";
std::string unreadableText(const char* path);

// What a series that loads lacks for a student to work on, in one line:
// empty when it has numbered questions and variants.
std::string missingContentText(int questionLines, int numberedQuestions, int variants);
// The same for a file that holds lines but no section header.
std::string notASeriesText();

// True when text equals header, ignoring the case of ASCII letters only; a y
// of the header may be written ü or Ü (UTF-8 or Windows-1252), so that
// [Küsimused] opens the questions.
bool matchesHeader(const char* text, const char* header);
