/*
 * Reads a saved results file back and refuses whatever departs from the form the program writes.
 * readRecordFile loads the bytes under a size limit, and parseRecord leads one CsvLines reader
 * through the header of keys and values, the blank line, the column names and the question rows.
 * These steps share the reader's position, so their order is the order of the file. The first
 * fault ends the reading with its line and an Estonian explanation, and the record may then hold
 * the part read before it.
 */
#include "data/RecordFile.h"

#include "data/CsvText.h"
#include "data/Fields.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

// Every key the program writes; a record with another has been changed.
constexpr std::array<std::string_view, 16> KNOWN_KEYS = {
    "Sari", "Fail",  "Variant", "Õpilane",  "Aeg",     "Režiim",    "Tulemus",  "Õigesti vastatud",
    "Olek", "Klass", "Algus",   "Esitatud", "SHA-256", "Tolerants", "Numbreid", "Programm",
};
// The other known keys may be missing; a header without one of these is refused.
constexpr std::array<std::string_view, 7> REQUIRED_KEYS = {"Sari", "Fail",   "Variant", "Õpilane",
                                                           "Aeg",  "Režiim", "Tulemus"};
constexpr std::array<std::string_view, 5> COLUMNS = {"Nr", "Küsimus", "Vastus", "Ühik", "Hinnang"};
// The sixth column, which may be absent; readColumns notes whether it is there and readRow counts
// its cells by that.
constexpr std::string_view VALUE_COLUMN = "Väärtus";

using Fields = std::vector<std::string>;

// One CSV line (a quoted field may span lines) taken off the front of text.
class CsvLines {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit CsvLines(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    int line() const { return line_; }  // where the next line starts
    // False with a fault for a quote that never closes or stray text after one.
    bool next(Fields& fields, int& start, std::string& fault)
    {
        // Starting with one empty field makes a blank line come out as exactly one empty field,
        // the form the callers test for.
        fields.assign(1, std::string());
        start = line_;
        bool quoted = false;
        bool afterQuote = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (quoted) {
                if (c == '\n')
                    ++line_;
                if (c != '"') {
                    fields.back() += c;
                    continue;
                }
                // A doubled quote inside a quoted field stands for one: `"a""b"` gives a"b. A
                // single one closes the field.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    fields.back() += '"';
                    ++pos_;
                    continue;
                }
                quoted = false;
                afterQuote = true;
                continue;
            }
            // The CR of a CR LF is dropped before the test for stray text, or a line ending in a
            // quoted field would be refused. Inside quotes, and without an LF after it, a CR is
            // kept as text or tested like other characters.
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
                continue;
            if (c == '\n') {
                ++line_;
                return true;
            }
            if (c == ',') {
                fields.emplace_back();
                afterQuote = false;
                continue;
            }
            // A quote opens a quoted field only as its first character; in a"b it is an ordinary
            // character.
            if (c == '"' && fields.back().empty() && !afterQuote) {
                quoted = true;
                continue;
            }
            if (afterQuote) {
                fault = "pärast jutumärkides välja on veel teksti";
                return false;
            }
            fields.back() += c;
        }
        // The text may end without a line end, and its last line still counts, unless a quote is
        // open.
        if (quoted) {
            fault = "jutumärk jääb sulgemata";
            return false;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

bool isKnownKey(std::string_view key)
{
    for (std::string_view k : KNOWN_KEYS) {
        if (k == key)
            return true;
    }
    return false;
}

bool readWhole(std::string_view text, int& value)
{
    // Nine digits always fit an int, so no number here can overflow. The whole text must be used
    // up: "12a" is refused, though value may have been written by then.
    if (text.empty() || text.size() > 9)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// "1.5", "-1,5", "2e-3": what the value column holds, with either decimal mark.
bool readValue(std::string_view text, double& value)
{
    if (!readsAsNumber(text) || text.size() > 64)
        return false;
    std::string plain(text);
    // from_chars knows only the point as its decimal mark, whatever the locale.
    for (char& c : plain) {
        if (c == ',')
            c = '.';
    }
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars takes no '+'.
    if (error != std::errc() && plain[0] == '+')
        return readValue(text.substr(1), value);
    // The end is compared as well, so a number followed by anything else is refused. "+1,5" fails
    // at its sign, is read again as "1,5" and gives 1.5.
    return error == std::errc() && end == plain.data() + plain.size();
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A cell the program would have marked with "'" (it writes none such), so
// that a spreadsheet would run it.
bool unmarkedFormula(std::string_view cell)
{
    // If spreadsheetText would change the cell, the cell still lacks its mark. One that begins
    // with the apostrophe is let through.
    return !cell.empty() && spreadsheetText(cell) != cell && cell[0] != '\'';
}

// Text bytes: UTF-8 without NUL or other control characters than tab and line ends.
bool isText(const std::string& field)
{
    // The bytes are taken as unsigned: as signed chars, the bytes of letters such as õ would be
    // negative and pass for control characters.
    for (unsigned char c : field) {
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return isUtf8(field.c_str(), field.size());
}

std::string unreadable(int error)
{
    if (error == ENOENT)
        return "sellist faili pole";
    if (error == EACCES || error == EPERM)
        return "faili lugemiseks pole õigust";
    if (error == EISDIR)
        return "see on kaust";
    return std::string("faili ei saa lugeda (") + std::strerror(error) + ")";
}

bool fail(RecordFault& fault, int line, std::string text)
{
    fault.line = line;
    fault.text = std::move(text);
    return false;
}

std::string quoted(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

// Takes lines up to and including the blank one that ends the header, then checks what can only be
// judged on the whole: that no required key is missing and that the variant is a number from 1.
bool readHeader(CsvLines& lines, RecordFile& record, RecordFault& fault)
{
    Fields fields;
    int start = 0;
    int variantLine = 0;
    std::string csvFault;
    for (;;) {
        if (lines.atEnd())
            return fail(fault, lines.line(), "päise järel puudub tühi rida ja küsimuste tabel");
        if (!lines.next(fields, start, csvFault))
            return fail(fault, start, csvFault);
        // The bytes are checked before any field is compared or quoted in a fault, so a fault's
        // text never repeats bytes that failed this check.
        for (const std::string& f : fields) {
            if (!isText(f))
                return fail(fault, start, "ei ole tulemuste fail (rida ei ole UTF-8 tekst)");
        }
        if (fields.size() == 1 && fields[0].empty())
            break;
        // Comes before the tests of count and key, so that some other CSV file is told to be no
        // results file instead of having an unknown key.
        if (record.header.empty() && (fields.size() != 2 || fields[0] != "Sari"))
            return fail(fault, start, "ei ole tulemuste fail (esimene rida peab olema „Sari,…“)");
        if (fields.size() != 2)
            return fail(fault, start,
                        "päise reas peab olema võti ja väärtus, leitud " + std::to_string(fields.size()) +
                            " välja");
        if (!isKnownKey(fields[0]))
            return fail(fault, start, "tundmatu võti " + quoted(fields[0]));
        // Keys stay unique, so find, which stops at the first match, has only one to find.
        if (record.find(fields[0]) != nullptr)
            return fail(fault, start, "võti " + quoted(fields[0]) + " on teist korda");
        // The line break is looked for in the value with the spreadsheet mark taken off, but
        // unmarkedFormula needs the cell as written, since only there can the mark be seen.
        const std::string value = readSpreadsheetText(fields[1]);
        if ((fields[0] == "Õpilane" || fields[0] == "Klass") && hasLineBreak(value))
            return fail(fault, start, "väärtuses " + quoted(fields[0]) + " on reavahetus");
        if (fields[0] == "Õpilane" && unmarkedFormula(fields[1]))
            return fail(fault, start,
                        "nimi algab märgiga " + quoted(fields[1].substr(0, 1)) +
                            ", mida programm ilma ülakomata ei kirjuta");
        // Remembered for the check after the loop, when start has moved on to the blank line.
        if (fields[0] == "Variant")
            variantLine = start;
        record.header.emplace_back(fields[0], value);
    }
    for (std::string_view key : REQUIRED_KEYS) {
        if (record.find(key) == nullptr)
            return fail(fault, start, "päises puudub võti " + quoted(key));
    }
    int variant = 0;
    // readWhole accepts 0, so the lower bound needs its own test. The key itself is present by
    // now, and variantLine is set with it.
    if (!readWhole(record.value("Variant"), variant) || variant < 1)
        return fail(fault, variantLine,
                    "variant " + quoted(record.value("Variant")) + " ei ole arv 1 või suurem");
    return true;
}

bool readColumns(CsvLines& lines, RecordFile& record, RecordFault& fault)
{
    Fields fields;
    int start = lines.line();
    std::string csvFault;
    if (lines.atEnd())
        return fail(fault, start, "küsimuste tabel puudub");
    if (!lines.next(fields, start, csvFault))
        return fail(fault, start, csvFault);
    // Either the five names alone or the five followed by the value column; the loop then compares
    // the five that both forms share, in their order.
    const bool old = fields.size() == COLUMNS.size();
    const bool current = fields.size() == COLUMNS.size() + 1 && fields.back() == VALUE_COLUMN;
    bool same = old || current;
    for (std::size_t i = 0; same && i < COLUMNS.size(); ++i)
        same = fields[i] == COLUMNS[i];
    if (!same)
        return fail(fault, start, "veergude nimed peavad olema Nr,Küsimus,Vastus,Ühik,Hinnang[,Väärtus]");
    record.hasValueColumn = current;
    return true;
}

bool readRow(const Fields& fields, int start, RecordFile& record, RecordFault& fault)
{
    const std::size_t columns = COLUMNS.size() + (record.hasValueColumn ? 1 : 0);
    // This count is what allows the fixed indexes below, fields[5] among them when the value
    // column is there.
    if (fields.size() != columns)
        return fail(fault, start,
                    "reas on " + std::to_string(fields.size()) + " välja, veerge on " +
                        std::to_string(columns));
    for (const std::string& f : fields) {
        if (!isText(f))
            return fail(fault, start, "ei ole tulemuste fail (rida ei ole UTF-8 tekst)");
    }
    RecordFileRow row;
    row.line = start;
    if (!readWhole(fields[0], row.number) || row.number < 1)
        return fail(fault, start, "küsimuse number " + quoted(fields[0]) + " ei ole arv 1 või suurem");
    row.question = readSpreadsheetText(fields[1]);
    row.answer = readSpreadsheetText(fields[2]);
    row.units = readSpreadsheetText(fields[3]);
    // Taken as written, without removing a spreadsheet mark: only the three exact words or an
    // empty cell pass.
    row.verdict = fields[4];
    if (!row.verdict.empty() && row.verdict != "õige" && row.verdict != "vale" && row.verdict != "vastamata")
        return fail(fault, start, "hinnang " + quoted(row.verdict) + " ei ole õige, vale ega vastamata");
    // An empty cell is no fault; the row's value is then not set.
    if (record.hasValueColumn && !fields[5].empty()) {
        double value = 0;
        if (!readValue(fields[5], value))
            return fail(fault, start, "väärtus " + quoted(fields[5]) + " ei ole arv");
        row.value = value;
    }
    record.rows.push_back(std::move(row));
    return true;
}

}  // namespace

// The pointer leads into the header, so it is good only as long as the header is not changed.
const std::string* RecordFile::find(std::string_view key) const
{
    for (const auto& [k, v] : header) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

// A missing key and an empty value both give an empty string; find tells them apart.
std::string RecordFile::value(std::string_view key) const
{
    const std::string* v = find(key);
    return v != nullptr ? *v : std::string();
}

bool parseRecord(std::string_view bytes, RecordFile& record, RecordFault& fault)
{
    record = RecordFile();
    // The mark has to go first, or the first key would not equal "Sari". A file with nothing but
    // the mark then counts as empty.
    if (bytes.substr(0, UTF8_BOM.size()) == UTF8_BOM)
        bytes.remove_prefix(UTF8_BOM.size());
    if (bytes.empty())
        return fail(fault, 0, "fail on tühi");
    CsvLines lines(bytes);
    if (!readHeader(lines, record, fault) || !readColumns(lines, record, fault))
        return false;
    Fields fields;
    int start = 0;
    std::string csvFault;
    // A table with column names and no rows is accepted.
    while (!lines.atEnd()) {
        if (!lines.next(fields, start, csvFault))
            return fail(fault, start, csvFault);
        if (fields.size() == 1 && fields[0].empty()) {
            // Blank lines may end the file, but stand nowhere else.
            while (!lines.atEnd()) {
                // A line with broken quotes counts as content too, so it gets the same fault as
                // any other line after the blank one.
                if (!lines.next(fields, start, csvFault) || fields.size() != 1 || !fields[0].empty())
                    return fail(fault, start, "pärast tühja rida on veel ridu");
            }
            break;
        }
        if (!readRow(fields, start, record, fault))
            return false;
    }
    return true;
}

bool readRecordFile(const char* path, RecordFile& record, RecordFault& fault)
{
    record = RecordFile();
    // Not blocking: a FIFO is refused, not waited for.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(fault, 0, unreadable(errno));
    struct stat status {};
    // Asked of the open descriptor, not of the path, so the answer is about the very file that
    // will be read. A directory can be opened for reading and is turned away here.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(fault, 0, "ei ole tavaline fail");
    }
    // Refuses a large file before any of it is read; the loop below checks again, because the size
    // may change meanwhile.
    if (static_cast<unsigned long long>(status.st_size) > MAX_RECORD_BYTES) {
        ::close(fd);
        return fail(fault, 0,
                    "fail on liiga suur tulemuste failiks (üle " +
                        std::to_string(MAX_RECORD_BYTES / (1024 * 1024)) + " MB)");
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // A read may give fewer bytes than asked for, so only 0 means the end. One interrupted by
        // a signal is simply repeated.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, as close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return fail(fault, 0, unreadable(error));
        }
        if (n == 0)
            break;
        // A file that grows while read is cut where the limit says.
        if (bytes.size() + static_cast<std::size_t>(n) > MAX_RECORD_BYTES) {
            ::close(fd);
            return fail(fault, 0, "fail on liiga suur tulemuste failiks");
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return parseRecord(bytes, record, fault);
}

// Reads "7/10" and lets other text follow the total: "7/10 (70%)" gives 7 and 10. Before the slash
// only digits may stand, so "7 /10" is refused. With "7/" the result is false, but right has
// already become 7, so the numbers count only when true comes back.
bool readRightOfTotal(std::string_view text, int& right, int& total)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return false;
    std::size_t end = slash + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return readWhole(text.substr(0, slash), right) &&
           readWhole(text.substr(slash + 1, end - slash - 1), total);
}
