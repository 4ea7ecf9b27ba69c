// The slips that load without a fault but are probably not what the author
// meant: a decimal comma that split a field, a data line that does not fit
// the formulas, a misspelt section header, a field out of its range. The
// checker hands over each line as it reads it, then what the compiled
// formulas and their values show. Warnings never change what loads.
#pragma once

#include "data/QuestionLine.h"
#include "data/SeriesReader.h"
#include "tools/check/FieldSpans.h"

#include <map>
#include <string>
#include <vector>

struct Warning {
    int line;  // of the series file, from 1
    std::string text;
    int column = 0;  // of what it is about in that line, from 1; 0 for the whole line
};

class SeriesWarnings {
public:
    void add(int line, std::string text, int column = 0);

    void header(int line, const char* text, SeriesSection section);
    void ignoredLine(int line);
    // fields: questionFields of text; column: of text's first character, from 1.
    void questionLine(int line, const char* text, const QuestionLine& record,
                      const std::vector<FieldSpan>& fields, int column = 1);
    // column: of the line's first character (after leading blanks), from 1.
    void dataLine(int line, const char* text, int column = 1);
    // Closes the section read last.
    void endOfFile();
    // For a series that loads: what it lacks for a student to work on.
    void missingContent(int questionLines, int numberedQuestions, int variants);
    // Where that is said: the header of the section that says nothing, else line 1.
    int missingContentLine(int numberedQuestions) const;

    // After the formulas compiled: usedColumns[n] for every column #n the
    // formulas use; the first rows data lines make variants.
    void dataAgainstFormulas(const std::vector<bool>& usedColumns, int rows);
    // dependents: the formulas that fail in every variant only through this one.
    void alwaysFails(int line, const char* quantity, const std::vector<const char*>& dependents);

    // In the order they were found; the caller sorts them by line.
    const std::vector<Warning>& all() const { return warnings_; }

private:
    struct DataLine {
        int line;
        std::string text;
    };
    void closeIgnoredLines();
    void checkDataLine(const DataLine& data, const std::vector<bool>& usedColumns, int widest);

    std::vector<Warning> warnings_;
    std::vector<DataLine> dataLines_;
    std::map<std::string, int> firstLineOfName_;
    bool headerSeen_ = false;
    int questionsHeaderLine_ = 0;
    int dataHeaderLine_ = 0;
    // The warning that the lines ignored since it will be counted into.
    int ignoredWarning_ = -1;
    int ignoredLines_ = 0;
};
