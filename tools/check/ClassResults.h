// A class's records of one series brought together: each record read,
// judged again from the series with its own variant, tolerance and digits,
// and kept as one row of the class table, or refused with a line that names
// the file and the fault.
#pragma once

#include "data/RecordFile.h"
#include "tools/check/SeriesCheck.h"

#include <string>
#include <vector>

struct ClassRow {
    std::string file;
    std::string student;
    std::string className;  // empty when not given
    int variant = 0;
    std::string started;   // empty in a record that does not say
    std::string handedIn;  // the save time in a record that has no hand-in time
    int right = 0;
    int total = 0;
    std::vector<Verdict> verdicts;  // as judged again, one per numbered question
    bool otherVersion = false;      // judged against a series file with other bytes
    bool changed = false;           // verdicts or score differ from the judged ones
    bool scoreChanged = false;
    std::vector<int> changedQuestions;  // their numbers
};

struct ClassQuestion {
    AskedQuestion asked;
    int right = 0;  // rows that answered it right
};

class ClassResults {
public:
    // series: loaded (SeriesCheck::load) and shown; bytes: the series file's
    // bytes as read, for the version a record names.
    ClassResults(SeriesCheck& series, const std::string& bytes);

    // Reads, checks and judges the record at path: a row, or a fault.
    void addRecord(const std::string& path);
    // The same for a record already read (the window reads its own files).
    void addRecord(const std::string& path, const RecordFile& record);

    const std::string& seriesName() const { return seriesName_; }
    const std::vector<ClassRow>& rows() const { return rows_; }
    // One per numbered question, with the share of right answers over rows.
    std::vector<ClassQuestion> questions() const;
    // "FILE: viga: …" or "FILE:LINE: viga: …", one per refused record.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    bool refuse(const std::string& path, int line, const std::string& text);

    SeriesCheck& series_;
    std::string seriesName_;
    std::string digest_;
    std::vector<AskedQuestion> asked_;
    std::vector<ClassRow> rows_;
    std::vector<std::string> faults_;
};

// The series file's bytes as read, for the version a record names: a plain
// file only, since it is read again to be loaded. False when it cannot be read.
bool readSeriesBytes(const char* path, std::string& bytes);

// "õige", "vale", "vastamata".
const char* verdictText(Verdict verdict);
// "teine versioon", "muudetud: 2, 5", both, or empty.
std::string rowRemark(const ClassRow& row);
