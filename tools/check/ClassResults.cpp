/*
 * Checks each student's record against one series, judges its answers again and collects either a
 * row or a fault line. A record passes from the file reader to the second addRecord, which
 * compares it with the series, puts the record's tolerance and digits into the program-wide
 * settings, has the series judge the typed answers and compares the outcome with what the record
 * claims. Those settings are shared state, so SettingsFor puts them back on leaving. questions()
 * then counts right answers over the rows kept so far.
 */
#include "tools/check/ClassResults.h"

#include "data/Real.h"
#include "data/Settings.h"
#include "data/Sha256.h"
#include "data/VariantTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

namespace {

const char* const GRADED = "Kontrolltöö";
const char* const UNFINISHED = "pooleli";

// The whole text must be the number: "5%" stops at the percent sign and is refused, as are a
// leading blank and a plus sign. A number too big for int comes back as an error, and value
// changes only on success.
bool readSetting(const std::string& text, int low, int high, std::int16_t& value)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return false;
    value = static_cast<std::int16_t>(number);
    return true;
}

// The settings a record was judged with stand while it is judged again.
class SettingsFor {
public:
    // Remembers both program-wide settings and puts them back when the scope ends, by whichever
    // return that happens.
    SettingsFor() : tolerance_(tolerancePercent), digits_(significantDigits) {}
    ~SettingsFor()
    {
        tolerancePercent = tolerance_;
        significantDigits = digits_;
    }
    // A copy would write the remembered values back a second time, at the end of its own life.
    SettingsFor(const SettingsFor&) = delete;
    SettingsFor& operator=(const SettingsFor&) = delete;

private:
    std::int16_t tolerance_;
    std::int16_t digits_;
};

// Reads back the words of verdictText. Any other word counts as unanswered, which is why addRecord
// turns away an empty verdict beforehand.
Verdict verdictOf(const std::string& text)
{
    if (text == "õige")
        return Verdict::RIGHT;
    if (text == "vale")
        return Verdict::WRONG;
    return Verdict::UNANSWERED;
}

}  // namespace

const char* verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::RIGHT:
        return "õige";
    case Verdict::WRONG:
        return "vale";
    case Verdict::UNANSWERED:
        // Leaves the switch for the return below, so the function gives a text on every path.
        // Without a default label, a compiler can warn when a new verdict is not handled.
        break;
    }
    return "vastamata";
}

std::string rowRemark(const ClassRow& row)
{
    std::string remark = row.otherVersion ? "teine versioon" : "";
    if (!row.changed)
        return remark;
    if (!remark.empty())
        remark += "; ";
    remark += "muudetud:";
    // The separator is a blank after the colon and a comma from the second item on. Another
    // version with questions 2 and 5 and the score changed gives "teine versioon; muudetud: 2, 5,
    // tulemus", and a changed score alone gives "muudetud: tulemus".
    const char* separator = " ";
    for (int number : row.changedQuestions) {
        remark += separator + std::to_string(number);
        separator = ", ";
    }
    if (row.scoreChanged)
        remark += std::string(separator) + "tulemus";
    return remark;
}

// The series is kept by reference and must outlive this object. Its name and question list are
// taken once, here, so it has to be loaded beforehand. Of bytes only the digest is kept.
ClassResults::ClassResults(SeriesCheck& series, const std::string& bytes)
    : series_(series), seriesName_(series.seriesNameText()), digest_(sha256Hex(bytes)),
      asked_(series.askedQuestions())
{}

bool ClassResults::refuse(const std::string& path, int line, const std::string& text)
{
    faults_.push_back(path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": viga: " + text);
    return false;
}

void ClassResults::addRecord(const std::string& path)
{
    RecordFile record;
    RecordFault fault;
    if (!readRecordFile(path.c_str(), record, fault)) {
        refuse(path, fault.line, fault.text);
        return;
    }
    addRecord(path, record);
}

void ClassResults::addRecord(const std::string& path, const RecordFile& record)
{
    if (record.value("Sari") != seriesName_) {
        refuse(path, 0, "teise seeria „" + record.value("Sari") + "“ tulemused, mitte „" + seriesName_ + "“");
        return;
    }
    const bool graded = record.value("Režiim") == GRADED;
    if (record.value("Olek") == UNFINISHED || (graded && record.value("Tulemus") == UNFINISHED)) {
        refuse(path, 0, "töö on pooleli, esitamata");
        return;
    }
    // The counts must agree before the loop below may use one index for both lists. Numbers and
    // order must agree too, since answers and verdicts are matched with questions by position from
    // here on.
    if (record.rows.size() != asked_.size()) {
        refuse(path, 0,
               "küsimusi on " + std::to_string(record.rows.size()) + ", seerias " +
                   std::to_string(asked_.size()));
        return;
    }
    for (std::size_t i = 0; i < asked_.size(); ++i) {
        const RecordFileRow& row = record.rows[i];
        if (row.number != asked_[i].number) {
            refuse(path, row.line,
                   "küsimuse number " + std::to_string(row.number) + ", seerias on siin " +
                       std::to_string(asked_[i].number));
            return;
        }
        if (row.verdict.empty()) {
            refuse(path, row.line, "küsimuse " + std::to_string(row.number) + " hinnang puudub");
            return;
        }
    }
    ClassRow out;
    out.file = path;
    out.student = record.value("Õpilane");
    out.className = record.value("Klass");
    // Name and class together identify a student, so the same name in another class is accepted.
    // The record added first keeps its row.
    for (const ClassRow& other : rows_) {
        if (other.student == out.student && other.className == out.className) {
            refuse(path, 0, "sama nimi „" + out.student + "“ on juba failis " + other.file);
            return;
        }
    }
    out.variant = std::stoi(record.value("Variant"));
    if (out.variant > series_.variantTable()->count()) {
        refuse(path, 0,
               "variant " + std::to_string(out.variant) + ", seerias on variante " +
                   std::to_string(series_.variantTable()->count()));
        return;
    }
    // Must be constructed before the next two tests, which write straight into the program-wide
    // settings. If the digits are refused after the tolerance was set, both still return to their
    // former values. A record that lacks one of the entries is judged with the current setting.
    SettingsFor keep;
    if (const std::string* t = record.find("Tolerants");
        t != nullptr && !readSetting(*t, 0, 50, tolerancePercent)) {
        refuse(path, 0, "tolerants „" + *t + "“ ei ole arv 0 kuni 50");
        return;
    }
    if (const std::string* d = record.find("Numbreid");
        d != nullptr && !readSetting(*d, 1, 10, significantDigits)) {
        refuse(path, 0, "tüvenumbreid „" + *d + "“ ei ole arv 1 kuni 10");
        return;
    }
    out.started = record.value("Algus");
    // Practice hands nothing in, and older records say only when they were saved.
    out.handedIn = !record.value("Esitatud").empty() ? record.value("Esitatud") : record.value("Aeg");
    const std::string* digest = record.find("SHA-256");
    // A record without a digest is not called another version. One with a different digest is
    // still judged, by the series loaded now, and only gets the remark.
    out.otherVersion = digest != nullptr && *digest != digest_;

    std::vector<std::string> typed;
    for (const RecordFileRow& row : record.rows)
        typed.push_back(row.answer);
    const std::vector<TypedVerdict> judged = series_.judgeTyped(out.variant, typed);
    for (std::size_t i = 0; i < judged.size(); ++i) {
        const RecordFileRow& row = record.rows[i];
        out.verdicts.push_back(judged[i].verdict);
        if (judged[i].verdict == Verdict::RIGHT)
            ++out.right;
        // The value column must be what the typed text reads as.
        bool differs = verdictOf(row.verdict) != judged[i].verdict;
        if (record.hasValueColumn) {
            // errorValue stands for an answer that did not read as a number, and then the record
            // must have no value either. A right verdict with no value beside a readable answer is
            // therefore listed as changed.
            const bool read = judged[i].value != errorValue;
            differs =
                differs || row.value.has_value() != read || (read && toReal(*row.value) != judged[i].value);
        }
        if (differs)
            out.changedQuestions.push_back(row.number);
    }
    out.total = static_cast<int>(asked_.size());
    int right = 0;
    int total = 0;
    // A score that cannot be read counts as changed. The parsing comes first in the condition
    // because right and total are filled by it.
    if (const std::string* counted = record.find("Õigesti vastatud")) {
        out.scoreChanged =
            !readRightOfTotal(*counted, right, total) || right != out.right || total != out.total;
    }
    // A graded score is the count of right answers; practice shows another share.
    if (graded) {
        out.scoreChanged = out.scoreChanged || !readRightOfTotal(record.value("Tulemus"), right, total) ||
                           right != out.right || total != out.total;
    }
    out.changed = out.scoreChanged || !out.changedQuestions.empty();
    rows_.push_back(std::move(out));
}

// Indexing verdicts by question relies on addRecord keeping only records with as many rows as the
// series has questions. The counts are made afresh on each call.
std::vector<ClassQuestion> ClassResults::questions() const
{
    std::vector<ClassQuestion> questions;
    for (std::size_t i = 0; i < asked_.size(); ++i) {
        ClassQuestion q{asked_[i], 0};
        for (const ClassRow& row : rows_) {
            if (row.verdicts[i] == Verdict::RIGHT)
                ++q.right;
        }
        questions.push_back(std::move(q));
    }
    return questions;
}

bool readSeriesBytes(const char* path, std::string& bytes)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the check for a regular
    // file then refuses it. That check uses the descriptor, so it concerns the very file that is
    // read.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    // read ends with 0 at the end of the file and -1 on an error. After an error bytes may hold
    // the part read so far, and the content is appended to whatever the caller had in it.
    return n == 0;
}
