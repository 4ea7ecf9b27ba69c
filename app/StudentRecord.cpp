#include "app/StudentRecord.h"

#include "questions/HeaderPanel.h"

#include <cstring>

namespace {

constexpr const char* LINE_END = "\r\n";

bool needsQuotes(const std::string& field)
{
    return field.find_first_of(",\"\r\n") != std::string::npos;
}

std::string csvField(const std::string& field)
{
    if (!needsQuotes(field))
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void addLine(std::string& out, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += ',';
        out += csvField(field);
        first = false;
    }
    out += LINE_END;
}

struct HeaderField {
    const char* key;
    std::string value;
};

std::vector<HeaderField> headerFields(const StudentRecord& record)
{
    return {
        {"Sari", record.seriesName},
        {"Fail", record.fileName},
        {"Variant", std::to_string(record.variant)},
        {"Õpilane", record.student},
        {"Aeg", record.time},
        {"Režiim", recordModeText(record.graded)},
        {"Tulemus", HeaderPanel::gradedScoreText(record.right, record.total)},
    };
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
    case AnswerState::UNANSWERED:
        break;
    }
    return "vastamata";
}

const char* recordModeText(bool graded)
{
    return graded ? "Kontrolltöö" : "Harjutus";
}

std::string recordCsv(const StudentRecord& record)
{
    std::string out;
    for (const HeaderField& field : headerFields(record))
        addLine(out, {field.key, field.value});
    out += LINE_END;
    addLine(out, {"Nr", "Küsimus", "Vastus", "Ühik", "Hinnang"});
    for (const RecordRow& row : record.rows)
        addLine(out, {std::to_string(row.number), row.question, row.answer, row.units,
                      answerStateText(row.state)});
    return out;
}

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
    bool blank = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // U+0085, U+2028 and U+2029 break lines too.
        const bool nextLine =
            c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x85;
        const bool separator = c == 0xE2 && i + 2 < name.size() &&
                               static_cast<unsigned char>(name[i + 1]) == 0x80 &&
                               (static_cast<unsigned char>(name[i + 2]) == 0xA8 ||
                                static_cast<unsigned char>(name[i + 2]) == 0xA9);
        if (isControl(c) || c == ' ' || nextLine || separator) {
            blank = !clean.empty();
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
    if (dot != std::string::npos && dot > 0)
        stem.erase(dot);
    std::string name = stem + (student.empty() ? "" : " " + student);
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
            c == '|')
            c = '_';
    }
    if (name.empty() || name == "." || name == "..")
        name = "tulemused";
    return folder + name + ".csv";
}
