/*
 * Builds the two outward forms of a record, CSV text and page lines, and tidies the names that go
 * with them. Both forms take their header from headerFields, so a field added there appears in the
 * file and on the page alike. The graded and handedIn flags together choose the wording of result,
 * state and verdicts. The functions return text and write no file themselves.
 */
#include "app/StudentRecord.h"

#include "data/Settings.h"

#include "data/CsvText.h"
#include "questions/HeaderPanel.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr const char* LINE_END = "\r\n";

// Each field passes through csvField with the same comma that joins them, so a comma inside a
// value does not shift the columns after it.
void addLine(std::string& out, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += ',';
        out += csvField(field, ',');
        first = false;
    }
    out += LINE_END;
}

// The key is only pointed to, so it must outlive the field, as the string literals in headerFields
// do.
struct HeaderField {
    const char* key;
    std::string value;
};

constexpr const char* UNFINISHED = "pooleli";

std::string resultText(const StudentRecord& record)
{
    if (!record.graded)
        return record.shownScore;
    // Graded work gets its score text from the two counts, not from shownScore, which only
    // practice uses.
    return record.handedIn ? HeaderPanel::gradedScoreText(record.right, record.total) : UNFINISHED;
}

std::string stateText(const StudentRecord& record)
{
    if (!record.graded)
        return "harjutus";
    return record.handedIn ? "esitatud" : UNFINISHED;
}

std::vector<HeaderField> headerFields(const StudentRecord& record)
{
    std::vector<HeaderField> fields = {
        {"Sari", record.seriesName},
        {"Fail", record.fileName},
        {"Variant", std::to_string(record.variant)},
        {"Õpilane", record.student},
        {"Aeg", record.time},
        {"Režiim", recordModeText(record.graded)},
        {"Tulemus", resultText(record)},
        {"Õigesti vastatud", std::to_string(record.right) + "/" + std::to_string(record.total)},
        {"Olek", stateText(record)},
    };
    // The class comes between "Olek" and "Algus", so the header has 15 lines without it and 16
    // with it; readers cannot go by line number.
    if (!record.studentClass.empty())
        fields.push_back({"Klass", record.studentClass});
    const std::vector<HeaderField> attempt = {
        {"Algus", record.started},
        {"Esitatud", record.handedInTime},
        {"SHA-256", record.seriesSha256},
        {"Tolerants", std::to_string(record.tolerance)},
        {"Numbreid", std::to_string(record.digits)},
        {"Programm", record.program},
    };
    fields.insert(fields.end(), attempt.begin(), attempt.end());
    return fields;
}

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

}  // namespace

const char* answerStateText(AnswerState state)
{
    switch (state) {
    case AnswerState::RIGHT:
        return "õige";
    case AnswerState::WRONG:
        return "vale";
    // Leaves the switch for the shared return, which also catches a value outside the enum.
    case AnswerState::UNANSWERED:
        break;
    }
    return "vastamata";
}

const char* recordModeText(bool graded)
{
    return graded ? "Kontrolltöö" : "Harjutus";
}

std::string verdictText(const StudentRecord& record, const RecordRow& row)
{
    // An empty verdict still fills its place in recordCsv, so the row keeps its six fields.
    if (record.graded && !record.handedIn)
        return {};
    return answerStateText(row.state);
}

std::string recordValueText(float value)
{
    char text[64];
    // Without a format or precision, to_chars gives the shortest form that reads back and uses '.'
    // in any locale: 0.1f becomes "0.1". It writes no terminating null, so the string is built up
    // to end.ptr.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    std::string written(text, end.ptr);
    // As every number the program writes; its readers take either.
    if (decimalComma != 0)
        std::replace(written.begin(), written.end(), '.', ',');
    return written;
}

std::string isoLocalTime(std::time_t time)
{
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[40] = "";
    // strftime writes the offset as +0200; the form with a colon is the one readers expect.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &parts);
    std::string iso = text;
    // The colon goes before the last two digits: "+0200" becomes "+02:00". The length test keeps
    // size() - 2 from wrapping round when strftime gave nothing.
    if (iso.size() >= 5)
        iso.insert(iso.size() - 2, ":");
    return iso;
}

std::string recordCsv(const StudentRecord& record)
{
    // The mark lets spreadsheet programs recognise the text as UTF-8.
    std::string out(UTF8_BOM);
    for (const HeaderField& field : headerFields(record))
        addLine(out, {field.key, field.value});
    // The blank line ends a header of varying length.
    out += LINE_END;
    // These names and the fields of the rows below must stay in the same order.
    addLine(out, {"Nr", "Küsimus", "Vastus", "Ühik", "Hinnang", "Väärtus"});
    for (const RecordRow& row : record.rows)
        addLine(out, {std::to_string(row.number), row.question, row.answer, row.units,
                      verdictText(record, row), row.value});
    return out;
}

// Values are not passed through csvField here, so one with a comma or a quote stands as it is.
std::vector<std::string> recordHeaderLines(const StudentRecord& record)
{
    std::vector<std::string> lines;
    for (const HeaderField& field : headerFields(record)) {
        // The file keeps the key its readers know; the page says "Seeria".
        const char* label = std::strcmp(field.key, "Sari") == 0 ? "Seeria" : field.key;
        lines.push_back(std::string(label) + ": " + field.value);
    }
    return lines;
}

std::string cleanStudentName(const std::string& name)
{
    std::string clean;
    // A blank waits here until another kept byte follows, so a run becomes one space and a
    // trailing run is never written: "  A \t B " gives "A B".
    bool blank = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // U+0085, U+2028 and U+2029 break lines too.
        const bool nextLine =
            c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x85;
        // The lead byte and the bounds are tested first: 0x85 alone may be the end of a letter (C3
        // 85 is "Å"), and a sequence cut off at the end of the name is copied as it stands.
        const bool separator = c == 0xE2 && i + 2 < name.size() &&
                               static_cast<unsigned char>(name[i + 1]) == 0x80 &&
                               (static_cast<unsigned char>(name[i + 2]) == 0xA8 ||
                                static_cast<unsigned char>(name[i + 2]) == 0xA9);
        if (isControl(c) || c == ' ' || nextLine || separator) {
            blank = !clean.empty();
            // Skips the rest of the sequence; the loop's own step passes its first byte.
            i += nextLine ? 1 : separator ? 2 : 0;
            continue;
        }
        if (blank)
            clean += ' ';
        blank = false;
        clean += static_cast<char>(c);
    }
    return clean;
}

std::string proposedRecordPath(const std::string& seriesPath, const std::string& student)
{
    const std::size_t slash = seriesPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : seriesPath.substr(0, slash + 1);
    std::string stem = slash == std::string::npos ? seriesPath : seriesPath.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    // Only the last extension goes, "a.b.rvk" giving "a.b", and a name whose only dot comes first,
    // such as ".rvk", stays whole.
    if (dot != std::string::npos && dot > 0)
        stem.erase(dot);
    std::string name = stem + (student.empty() ? "" : " " + student);
    // The folder is kept apart from this replacement, so its slashes survive while one in the
    // student's name becomes '_'.
    for (char& c : name) {
        // A line break or another control character would make a name no dialog shows whole.
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
        if (control || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            c = '_';
    }
    // The name is empty when the path is empty or ends in a slash and no student is given.
    if (name.empty() || name == "." || name == "..")
        name = "tulemused";
    // A name longer than the file system takes would leave the save dialog
    // with a name it cannot save under; the record itself keeps the whole name.
    constexpr std::size_t MOST_NAME_BYTES = 255 - 4;  // with ".csv"
    if (name.size() > MOST_NAME_BYTES) {
        std::size_t cut = MOST_NAME_BYTES;
        // name[cut] is the first byte to go. If it continues a letter, the cut moves back to that
        // letter's lead byte: a two-byte letter at 250 and 251 is dropped whole, leaving 250
        // bytes.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a letter of several bytes
        name.erase(cut);
    }
    return folder + name + ".csv";
}
