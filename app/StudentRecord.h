// The student's record of one variant: the series, the student, the score
// and each numbered question with the answer as typed and how it was judged.
// The same record is saved as CSV and printed as a page.
#pragma once

#include "questions/QuestionItem.h"

#include <string>
#include <vector>

struct RecordRow {
    int number = 0;
    std::string question;  // without markup
    std::string answer;    // as typed; empty when unanswered
    std::string units;     // without markup
    AnswerState state = AnswerState::UNANSWERED;
};

// Every text in UTF-8.
struct StudentRecord {
    std::string seriesName;
    std::string fileName;  // of the series, without its folder
    int variant = 0;
    std::string student;
    std::string time;  // "2026-12-25 21:40"
    bool graded = false;
    int right = 0;
    int total = 0;
    std::vector<RecordRow> rows;
};

// "õige", "vale", "vastamata".
const char* answerStateText(AnswerState state);
// "Kontrolltöö" or "Harjutus".
const char* recordModeText(bool graded);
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
