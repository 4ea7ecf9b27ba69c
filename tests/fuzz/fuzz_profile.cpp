// The settings file's reader and writer on any file content: a write that is
// accepted reads back, keeps every other line, and a refused one changes
// nothing. Input: a flag byte (1: no key, 2: no value), then section, key and
// value each ended by a NUL, then the file.
#include "FuzzSupport.h"

#include "platform/Kernel.h"
#include "tests/support/WholeFile.h"

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Lines as the profile reads them: LF ends a line, a CR just before it goes too.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t newline = bytes.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        std::size_t end = newline > start && bytes[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back(bytes.substr(start, end - start));
        start = newline + 1;
    }
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// A key line of that key, whatever its value.
bool isLineOfKey(const std::string& line, const std::string& key)
{
    std::string rest = trimmed(line);
    if (rest.empty() || rest[0] == ';' || rest[0] == '[')
        return false;
    std::size_t equals = line.find('=');
    return equals != std::string::npos && sameName(trimmed(std::string_view(line).substr(0, equals)), key);
}

// A write changes the file in one place: past the lines both share at the
// start and at the end, at most one old line may go (a line of the key) and
// what comes instead must satisfy mayCome.
template <typename Go, typename Come>
void expectOneChange(const std::vector<std::string>& before, const std::vector<std::string>& after, Go mayGo,
                     Come mayCome)
{
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t gone = before.size() - head - tail;
    if (gone > 1 || (gone == 1 && !mayGo(before[head])))
        fuzz::fail("write: an old line was lost: '" + before[head] + "'");
    for (std::size_t i = head; i < after.size() - tail; ++i) {
        if (!mayCome(after[i]))
            fuzz::fail("write: a line came from nowhere: '" + after[i] + "'");
    }
}

// Deleting only takes lines away: after is before with some lines left out.
void expectOnlyLinesGone(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::size_t j = 0;
    for (const std::string& line : before) {
        if (j < after.size() && after[j] == line)
            ++j;
    }
    if (j != after.size())
        fuzz::fail("delete: a line changed or came from nowhere: '" + after[j] + "'");
}

std::size_t filesInScratch()
{
    std::size_t count = 0;
    DIR* dir = ::opendir(fuzz::scratchPath("").c_str());
    if (dir == nullptr)
        return 0;
    while (dirent* entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            ++count;
    }
    ::closedir(dir);
    return count;
}

// Takes the text up to the next NUL; false when there is none.
bool takeField(std::string_view& rest, std::string& field)
{
    std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos)
        return false;
    field = rest.substr(0, nul);
    rest.remove_prefix(nul + 1);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string section, key, value;
    if (!takeField(rest, section) || !takeField(rest, key) || !takeField(rest, value))
        return 0;
    const bool noKey = (flags & 1) != 0;
    const bool noValue = noKey || (flags & 2) != 0;
    const std::string before(rest);
    const std::string& path = fuzz::writeScratch(
        "settings.INI", reinterpret_cast<const std::uint8_t*>(before.data()), before.size());
    // Whatever the file holds, reading is bounded and terminated.
    char small[4] = "###";
    GetPrivateProfileString(section.c_str(), key.c_str(), "zz", small, 3, path.c_str());
    if (small[2] != '\0' && small[1] != '\0' && small[0] != '\0')
        fuzz::fail("a read left its buffer unterminated");

    const BOOL written = WritePrivateProfileString(section.c_str(), noKey ? nullptr : key.c_str(),
                                                   noValue ? nullptr : value.c_str(), path.c_str());
    const BOOL flushed = WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str());
    const std::string after = readWholeFile(path);
    if (filesInScratch() != 1)
        fuzz::fail("a temporary file was left beside the settings file");
    if (!written || !flushed) {
        if (!written && after != before)
            fuzz::fail("a refused write changed the file");
        return 0;
    }

    const std::vector<std::string> oldLines = linesOf(before);
    const std::vector<std::string> newLines = linesOf(after);
    const std::string name = trimmed(key);
    if (noValue) {
        // Deleting: only lines go, none come.
        expectOnlyLinesGone(oldLines, newLines);
        if (!noKey) {
            char buffer[8];
            GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer, sizeof buffer,
                                    path.c_str());
            if (std::string_view(buffer) != "\x01")
                fuzz::fail("a deleted key still reads");
        }
        return 0;
    }
    const std::string expected = trimmed(value);
    std::string buffer(expected.size() + 2, '#');
    GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer.data(),
                            static_cast<int>(buffer.size()), path.c_str());
    if (std::string_view(buffer.c_str()) != expected)
        fuzz::fail("written '" + expected + "' reads back as '" + buffer.c_str() + "'");
    // Of the old lines only a line of the key may change; new lines are the
    // key's own, its section header or a blank line before it.
    const std::string header = "[" + trimmed(section) + "]";
    expectOneChange(
        oldLines, newLines, [&](const std::string& line) { return isLineOfKey(line, name); },
        [&](const std::string& line) { return line.empty() || line == header || isLineOfKey(line, name); });
    return 0;
}
