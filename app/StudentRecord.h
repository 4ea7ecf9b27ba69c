// The student's record of one variant: the series, the student, the score
// and each numbered question with the answer as typed and how it was judged,
// and what a teacher needs to trust it: the attempt's times, the series
// file's digest, the tolerance and digits that judged it. The same record is
// saved as CSV and printed as a page.
#pragma once

#include "questions/QuestionItem.h"

#include <ctime>
#include <string>
#include <vector>

struct RecordRow {
    int number = 0;
    std::string question;  // without markup
    std::string answer;    // as typed; empty when unanswered
    std::string units;     // without markup
    AnswerState state = AnswerState::UNANSWERED;
    std::string value;  // the number read from the answer; empty when unanswered or unreadable
};

// Every text in UTF-8.
struct StudentRecord {
    std::string seriesName;
    std::string fileName;  // of the series, without its folder
    int variant = 0;
    std::string student;
    std::string time;  // "2026-12-25 21:40"
    bool graded = false;
    bool handedIn = false;     // graded work only
    std::string shownScore;    // practice: the score as the screen shows it
    int right = 0;             // answered right by typing
    int total = 0;             // numbered questions
    std::string studentClass;  // only when given
    std::string started;       // the attempt's start, ISO 8601 with offset
    std::string handedInTime;  // the same form; empty until handed in
    std::string seriesSha256;
    int tolerance = 0;  // percent
    int digits = 0;
    std::string program;  // "Tarmelik 0.1"
    std::vector<RecordRow> rows;
};

// "õige", "vale", "vastamata".
const char* answerStateText(AnswerState state);
// "Kontrolltöö" or "Harjutus".
const char* recordModeText(bool graded);
// A row's verdict as the record gives it: none before graded work is handed in.
std::string verdictText(const StudentRecord& record, const RecordRow& row);
// The shortest text that reads back to the same value, with '.' (',' with
// the decimal comma on).
std::string recordValueText(float value);
// Local time as ISO 8601 with the offset, "2027-01-05T10:15:03+02:00".
std::string isoLocalTime(std::time_t time);
// A byte-order mark, the header block (one "key,value" line each, a blank
// line), the column names, then one row per question; CRLF line ends, fields
// made safe for spreadsheets and quoted as csvField does.
std::string recordCsv(const StudentRecord& record);
// The lines of the header block as "key: value", for the printed page.
std::vector<std::string> recordHeaderLines(const StudentRecord& record);

// The name as one line: control characters (line breaks among them) become
// blanks, runs of blanks one blank, none at either end. UTF-8 stays whole.
std::string cleanStudentName(const std::string& name);
// "series-name student.csv" from the series file's name and the student's,
// with the characters a file name cannot hold made '_'; in folder when given.
std::string proposedRecordPath(const std::string& seriesPath, const std::string& student);
