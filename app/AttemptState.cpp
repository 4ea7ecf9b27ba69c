/*
 * Writes a graded attempt as lines of text and reads it back. keptAttemptText and readKeptAttempt
 * go by the same first and last line, field words and escapes, so a change to one needs the same
 * change in the other. attemptStatePath gives the file name that the write, read and discard
 * functions take, and an empty name passes through all three without touching the disk. A file
 * that is there but cannot be used is told of on standard error and ignored.
 */
#include "app/AttemptState.h"

#include "data/Sha256.h"
#include "platform/Kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* FIRST_LINE = "Tarmelik: pooleliolev kontrolltöö 1";
constexpr const char* LAST_LINE = "Lõpp";
// A name's digest is long enough when cut to this many hex digits.
constexpr std::size_t NAME_DIGITS = 24;

// Tabs, line breaks and backslashes would break the lines apart.
std::string escaped(const std::string& text)
{
    // The backslash is doubled too, so that a typed backslash and t come back as two characters
    // and not as a tab.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Undoes escaped. A backslash at the very end or before an unknown letter gives false, with out
// filled up to that point.
bool unescaped(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Gives one part more than there are separators: an empty text is one empty part, and a text
// ending in the separator has an empty last part. readKeptAttempt relies on both.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

void addLine(std::string& out, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += '\t';
        out += escaped(field);
        first = false;
    }
    out += '\n';
}

// Takes 1 to 9999: "0012" is 12, while "0" and "-3" are refused. Four digits at most keep the sum
// far from int's limit. variant may be changed even when the result is false.
bool readVariant(const std::string& text, int& variant)
{
    if (text.empty() || text.size() > 4)
        return false;
    variant = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        variant = variant * 10 + (c - '0');
    }
    return variant >= 1;
}

int readWhole(const std::string& file, std::string& bytes)
{
    errno = 0;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        return errno != 0 ? errno : ENOENT;
    bytes.clear();
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0)
        bytes.append(block, got);
    // fread gives 0 both at the end and on an error; ferror tells which. The code is taken before
    // fclose, which may change errno.
    const int failure = std::ferror(in) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(in);
    return failure;
}

void tellIgnored(const std::string& file, const std::string& why)
{
    std::fprintf(stderr, "tarmelik: pooleliolevat tööd failis %s ei arvestata: %s.\n", file.c_str(),
                 why.c_str());
    std::fflush(stderr);
}

}  // namespace

std::string keptAttemptText(const KeptAttempt& attempt)
{
    std::string out = std::string(FIRST_LINE) + "\n";
    addLine(out, {"Seeria", attempt.seriesPath});
    addLine(out, {"SHA-256", attempt.seriesSha256});
    addLine(out, {"Variant", std::to_string(attempt.variant)});
    addLine(out, {"Õpilane", attempt.student});
    // Only when given, as in the record.
    if (!attempt.studentClass.empty())
        addLine(out, {"Klass", attempt.studentClass});
    addLine(out, {"Algus", attempt.started});
    for (const KeptAnswer& answer : attempt.answers)
        addLine(out, {"Vastus", answer.quantity, answer.value, answer.exponent});
    out += std::string(LAST_LINE) + "\n";
    return out;
}

bool readKeptAttempt(const std::string& text, KeptAttempt& attempt, std::string& fault)
{
    // Starts from a fresh attempt, so nothing of an earlier one shows through; after a false
    // result it may be half filled.
    attempt = KeptAttempt{};
    std::vector<std::string> lines = splitAt(text, '\n');
    if (lines.empty() || lines.front() != FIRST_LINE) {
        fault = "see pole pooleli töö fail";
        return false;
    }
    // The file ends with the last line and its line break: anything short of that was cut.
    if (lines.size() < 3 || !lines.back().empty() || lines[lines.size() - 2] != LAST_LINE) {
        fault = "fail on poolik";
        return false;
    }
    bool variantRead = false;
    // The lines between the first and the last: with 5 parts, i is 1 and 2, part 3 is the last
    // line and part 4 the empty rest after its break.
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
        std::vector<std::string> fields;
        // Split first, unescaped afterwards: a tab inside a field is still written as \t here and
        // does not divide it.
        for (const std::string& part : splitAt(lines[i], '\t')) {
            std::string field;
            if (!unescaped(part, field)) {
                fault = "rida " + std::to_string(i + 1) + " on vigane";
                return false;
            }
            fields.push_back(std::move(field));
        }
        const std::string& key = fields[0];
        const bool pair = fields.size() == 2;
        // A known word with the wrong number of fields, or a variant out of range, ends in the
        // last branch as a faulty line. Of a repeated word the later line wins, except that
        // answers add up in order.
        if (key == "Seeria" && pair) {
            attempt.seriesPath = fields[1];
        } else if (key == "SHA-256" && pair) {
            attempt.seriesSha256 = fields[1];
        } else if (key == "Variant" && pair && readVariant(fields[1], attempt.variant)) {
            variantRead = true;
        } else if (key == "Õpilane" && pair) {
            attempt.student = fields[1];
        } else if (key == "Klass" && pair) {
            attempt.studentClass = fields[1];
        } else if (key == "Algus" && pair) {
            attempt.started = fields[1];
        } else if (key == "Vastus" && fields.size() == 4) {
            attempt.answers.push_back({fields[1], fields[2], fields[3]});
        } else {
            fault = "rida " + std::to_string(i + 1) + " on vigane";
            return false;
        }
    }
    // These two are demanded; a missing path, name, start or answer passes.
    if (!variantRead || attempt.seriesSha256.empty()) {
        fault = "failist puudub variant või seeria kontrollsumma";
        return false;
    }
    return true;
}

std::string attemptStateFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/')
        return std::string(state) + "/tarmelik";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return {};
    return std::string(home) + "/.local/state/tarmelik";
}

std::string attemptStatePath(const std::string& seriesPath)
{
    // The digest below is of the path as given: the same series under another spelling of its path
    // gets another file.
    const std::string folder = attemptStateFolder();
    if (folder.empty())
        return {};
    // The path's digest names the file: any path fits, and none reaches outside the folder.
    return folder + "/katse-" + sha256Hex(seriesPath).substr(0, NAME_DIGITS) + ".txt";
}

int writeKeptAttempt(const std::string& file, const KeptAttempt& attempt)
{
    if (file.empty())
        return ENOENT;
    errno = 0;
    if (!createSettingsFolder(file))
        return errno != 0 ? errno : ENOENT;
    return WriteWholeFile(file.c_str(), keptAttemptText(attempt));
}

KeptRead readKeptAttemptFile(const std::string& file, const std::string& seriesSha256, KeptAttempt& attempt)
{
    const DWORD kind = file.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(file.c_str());
    if (kind == INVALID_FILE_ATTRIBUTES)
        return KeptRead::NONE;
    // A folder or a FIFO under the name is no kept work, and a FIFO's read would wait.
    if (kind != FILE_ATTRIBUTE_NORMAL) {
        tellIgnored(file, "see pole tavaline fail");
        return KeptRead::IGNORED;
    }
    std::string bytes;
    if (const int failure = readWhole(file, bytes)) {
        tellIgnored(file, std::strerror(failure));
        return KeptRead::IGNORED;
    }
    std::string fault;
    // attempt is written to before the checks are over, so callers may use it on READ alone.
    if (!readKeptAttempt(bytes, attempt, fault)) {
        tellIgnored(file, fault);
        return KeptRead::IGNORED;
    }
    // The same path can hold a changed series by now, whose questions the typed texts need not
    // fit.
    if (attempt.seriesSha256 != seriesSha256) {
        tellIgnored(file, "see on seeria teisest versioonist");
        return KeptRead::IGNORED;
    }
    return KeptRead::READ;
}

void discardKeptAttempt(const std::string& file)
{
    if (!file.empty())
        std::remove(file.c_str());
}
