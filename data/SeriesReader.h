// The file-level rules of a series file: sections, comments, the name line.
// The loader and the checker both walk a file with it, so they read it alike.
#pragma once

#include "platform/Kernel.h"

#include <cstdint>

class SeriesVisitor {
public:
    // A RuvaskNimi line of [Ruvask]: the text after its '=' (blanks after it
    // skipped, the rest unchanged), or null when the line has no '='.
    virtual void onSeriesName(const char* value) = 0;
    // A line of [Kysimused] / [Andmed], leading blanks skipped.
    virtual void onQuestionLine(const char* line) = 0;
    virtual void onDataLine(const char* line) = 0;

protected:
    ~SeriesVisitor() = default;
};

enum class SeriesSection : std::uint8_t { NONE, SERIES, QUESTIONS, DATA };

class SeriesReader {
public:
    explicit SeriesReader(SeriesVisitor& visitor) : visitor_(visitor) {}

    // One line as the line reader hands it out.
    void readLine(const char* line);
    SeriesSection section() const { return section_; }

private:
    SeriesVisitor& visitor_;
    SeriesSection section_ = SeriesSection::NONE;
};

// Walks the whole file; a file that cannot be read walks as an empty one,
// and false tells it apart from one that was read to its end.
bool readSeriesFile(const char* path, SeriesVisitor& visitor);
// The same from a handle the caller opened and closes (a pipe too).
bool readSeriesFile(HFILE file, SeriesVisitor& visitor);

// True when text equals header, ignoring the case of ASCII letters only.
bool matchesHeader(const char* text, const char* header);
