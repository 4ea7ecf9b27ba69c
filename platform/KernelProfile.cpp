// The private profile (INI) file. A write edits only the lines it must and
// replaces the whole file atomically, so the file is always either the old
// one or the new one, never a half-written mixture.
#include "platform/Kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmedStart(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trimmed(std::string_view s)
{
    s = trimmedStart(s);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char foldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n" or "\n"; empty only for a last line without one
};

std::vector<Line> splitLines(const std::string& bytes)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t newline = bytes.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
        std::size_t textEnd = newline > start && bytes[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back({bytes.substr(start, textEnd - start), bytes.substr(textEnd, newline + 1 - textEnd)});
        start = newline + 1;
    }
    return lines;
}

std::string joined(const std::vector<Line>& lines)
{
    std::string bytes;
    for (const Line& line : lines)
        bytes += line.text + line.end;
    return bytes;
}

// "[name]" gives the name, blanks inside the brackets dropped; anything after
// the closing bracket is ignored.
std::optional<std::string_view> sectionName(std::string_view text)
{
    std::string_view rest = trimmedStart(text);
    if (rest.empty() || rest.front() != '[')
        return std::nullopt;
    rest.remove_prefix(1);
    return trimmed(rest.substr(0, rest.find(']')));
}

// The position of the '=' of a key line; none for blank, comment and header lines.
std::optional<std::size_t> equalsOf(std::string_view text)
{
    std::string_view rest = trimmedStart(text);
    if (rest.empty() || rest.front() == ';' || rest.front() == '[')
        return std::nullopt;
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return equals;
}

bool isContent(std::string_view text)
{
    std::string_view rest = trimmedStart(text);
    return !rest.empty() && rest.front() != ';';
}

// Lines [header, end): the header line and its body up to the next header.
struct Section {
    std::size_t header = 0;
    std::size_t end = 0;
};

// The first section of that name; later ones of the same name are not read.
std::optional<Section> findSection(const std::vector<Line>& lines, std::string_view name)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string_view> found = sectionName(lines[i].text);
        if (!found || !sameName(*found, name))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionName(lines[end].text))
            ++end;
        return Section{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, Section section, std::string_view key)
{
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        std::optional<std::size_t> equals = equalsOf(lines[i].text);
        if (equals && sameName(trimmed(std::string_view(lines[i].text).substr(0, *equals)), key))
            return i;
    }
    return std::nullopt;
}

bool readOpenFile(int fd, std::string& bytes, mode_t& mode)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    mode = status.st_mode & 07777;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

enum class FileState { Read, Missing, Failed };

struct FileContent {
    FileState state = FileState::Missing;
    std::string bytes;
    mode_t mode = 0;  // permission bits of a file read
};

// Only a regular file counts; a FIFO or device under that name must not block or be replaced.
FileContent readFile(const std::string& path)
{
    FileContent content;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        content.state = errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Failed;
        return content;
    }
    content.state = readOpenFile(fd, content.bytes, content.mode) ? FileState::Read : FileState::Failed;
    ::close(fd);
    return content;
}

int copyBounded(std::string_view text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::size_t length = text.size() < static_cast<std::size_t>(size - 1) ? text.size() : static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

std::string lineEndOf(const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        if (!line.end.empty())
            return line.end;
    }
    return "\n";
}

// New lines take the file's own line end; a last line without one gets it.
void insertLine(std::vector<Line>& lines, std::size_t at, std::string text)
{
    std::string end = lineEndOf(lines);
    if (at > 0 && lines[at - 1].end.empty())
        lines[at - 1].end = end;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), end});
}

std::string keyLine(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + std::string(value);
}

// After the section's last line that is neither blank nor a comment, so that
// a blank line or a comment that leads into the next section stays with it.
void insertKey(std::vector<Line>& lines, Section section, std::string_view key, std::string_view value)
{
    std::size_t at = section.header + 1;
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        if (isContent(lines[i].text))
            at = i + 1;
    }
    insertLine(lines, at, keyLine(key, value));
}

void appendSection(std::vector<Line>& lines, std::string_view section, std::string_view key, std::string_view value)
{
    if (!lines.empty() && !trimmed(lines.back().text).empty())
        insertLine(lines, lines.size(), "");
    insertLine(lines, lines.size(), "[" + std::string(section) + "]");
    insertLine(lines, lines.size(), keyLine(key, value));
}

// The key's own spelling and the blanks after its '=' stay.
void replaceValue(Line& line, std::string_view value)
{
    std::size_t start = *equalsOf(line.text) + 1;
    while (start < line.text.size() && isBlank(line.text[start]))
        ++start;
    line.text = line.text.substr(0, start) + std::string(value);
}

void eraseSections(std::vector<Line>& lines, std::string_view name)
{
    while (std::optional<Section> section = findSection(lines, name)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(section->header),
                    lines.begin() + static_cast<std::ptrdiff_t>(section->end));
    }
}

// Every line of the key in the first section goes, so that no duplicate surfaces.
void eraseKey(std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    for (;;) {
        std::optional<Section> found = findSection(lines, section);
        std::optional<std::size_t> at = found ? findKey(lines, *found, key) : std::nullopt;
        if (!at)
            return;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
    }
}

// Null key: the section goes; null value: the key goes.
void applyWrite(std::vector<Line>& lines, std::string_view section, const char* key, const char* value)
{
    if (key == nullptr) {
        eraseSections(lines, section);
        return;
    }
    std::string_view name = trimmed(key);
    if (value == nullptr) {
        eraseKey(lines, section, name);
        return;
    }
    std::string_view text = trimmed(value);
    std::optional<Section> found = findSection(lines, section);
    if (!found) {
        appendSection(lines, section, name, text);
        return;
    }
    if (std::optional<std::size_t> at = findKey(lines, *found, name)) {
        replaceValue(lines[*at], text);
        return;
    }
    insertKey(lines, *found, name, text);
}

bool hasLineBreak(const char* text)
{
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

// A line break would smuggle in other lines; a ']' in a section name or an
// '=' in a key would be written but never read back.
bool readsBack(const char* section, const char* key, const char* value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    if (std::strchr(section, ']') != nullptr)
        return false;
    if (key == nullptr)
        return true;
    std::string_view name = trimmed(key);
    if (name.find('=') != std::string_view::npos)
        return false;
    return name.empty() || (name.front() != ';' && name.front() != '[');
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link stays a link: the file it points to is the one replaced.
std::string targetOf(const char* file)
{
    char* real = ::realpath(file, nullptr);
    if (real == nullptr)
        return file;
    std::string path(real);
    std::free(real);
    return path;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A hidden file beside the target, named after it and this process; the name
// is kept short enough for any file-name limit.
int createTemporary(const std::string& path, std::string& temporary)
{
    std::size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string stem = directoryOf(path) + "/." + base.substr(0, 200) + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(attempt);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Only a complete copy that reached the disk replaces the old file; on any
// failure the copy is removed and the old file is untouched.
bool replaceFile(const std::string& path, const std::string& bytes, std::optional<mode_t> mode)
{
    std::string temporary;
    int fd = createTemporary(path, temporary);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, bytes) && (!mode || ::fchmod(fd, *mode) == 0) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself must survive a crash too.
    int directory = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file)
{
    std::string_view fallback = defaultValue == nullptr ? "" : defaultValue;
    if (section == nullptr || key == nullptr || file == nullptr)
        return copyBounded(fallback, buffer, size);
    FileContent content = readFile(file);
    if (content.state != FileState::Read)
        return copyBounded(fallback, buffer, size);
    std::vector<Line> lines = splitLines(content.bytes);
    std::optional<Section> found = findSection(lines, trimmed(section));
    std::optional<std::size_t> at = found ? findKey(lines, *found, trimmed(key)) : std::nullopt;
    if (!at)
        return copyBounded(fallback, buffer, size);
    std::string_view text = lines[*at].text;
    return copyBounded(trimmed(text.substr(*equalsOf(text) + 1)), buffer, size);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file)
{
    if (section == nullptr || file == nullptr || *file == '\0')
        return FALSE;
    if (!readsBack(section, key, value))
        return FALSE;
    std::string path = targetOf(file);
    FileContent old = readFile(path);
    if (old.state == FileState::Failed)
        return FALSE;
    std::optional<mode_t> mode;
    if (old.state == FileState::Read) {
        // A read-only file stays as it is, as it would where files are written in place.
        if (::access(path.c_str(), W_OK) != 0)
            return FALSE;
        mode = old.mode;
    }
    std::vector<Line> lines = splitLines(old.bytes);
    applyWrite(lines, trimmed(section), key, value);
    std::string bytes = joined(lines);
    // Nothing to change: the file is left alone, and a missing one is not created.
    if (bytes == old.bytes)
        return TRUE;
    return replaceFile(path, bytes, mode) ? TRUE : FALSE;
}
