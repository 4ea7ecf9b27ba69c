// The private profile (INI) file. The file named last is kept in memory, as
// the classic kernel keeps it: reads of an unchanged file do not read it
// again, and writes gather in memory until the cache is flushed, so that
// several keys cost one read and one write however large the file is. A
// flush edits only the lines it must and replaces the whole file atomically,
// so the file is always either the old one or the new one. A flush holds the
// folder's lock, and a file another program changed meanwhile is read again
// and gets only this program's writes, so that two copies never undo each
// other's changes.
#include "platform/Kernel.h"
#include "platform/KernelPaths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// One line of the file's bytes: [start, textEnd) is its text, [textEnd, next)
// its line end ("\r\n", "\n", or nothing for a last line without one). The
// file is scanned in place, never split into copies, so that a huge file
// costs no more than its own bytes.
struct Line {
    std::size_t start = 0;
    std::size_t textEnd = 0;
    std::size_t next = 0;
};

Line lineAt(const std::string& bytes, std::size_t start)
{
    std::size_t newline = bytes.find('\n', start);
    if (newline == std::string::npos)
        return {start, bytes.size(), bytes.size()};
    std::size_t textEnd = newline > start && bytes[newline - 1] == '\r' ? newline - 1 : newline;
    return {start, textEnd, newline + 1};
}

std::string_view textOf(const std::string& bytes, const Line& line)
{
    return std::string_view(bytes).substr(line.start, line.textEnd - line.start);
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

// Bytes [header, end): the header line and its body up to the next header.
struct Section {
    std::size_t header = 0;
    std::size_t body = 0;
    std::size_t end = 0;
};

// The start of the first header line at or after from (a line start), or
// the end. Headers are found by their '[' rather than line by line, so that
// a huge file costs a search, not a walk over every line.
std::size_t nextHeader(const std::string& bytes, std::size_t from)
{
    for (std::size_t at = bytes.find('[', from); at != std::string::npos; at = bytes.find('[', at + 1)) {
        std::size_t start = at;
        while (start > from && isBlank(bytes[start - 1]))
            --start;
        if (start == from || bytes[start - 1] == '\n')
            return start;
    }
    return bytes.size();
}

// The first section of that name; later ones of the same name are not read.
std::optional<Section> findSection(const std::string& bytes, std::string_view name)
{
    for (std::size_t at = nextHeader(bytes, 0); at < bytes.size();) {
        Line line = lineAt(bytes, at);
        at = nextHeader(bytes, line.next);
        if (sameName(*sectionName(textOf(bytes, line)), name))
            return Section{line.start, line.next, at};
    }
    return std::nullopt;
}

std::optional<Line> findKey(const std::string& bytes, Section section, std::string_view key)
{
    for (std::size_t at = section.body; at < section.end;) {
        Line line = lineAt(bytes, at);
        at = line.next;
        std::string_view text = textOf(bytes, line);
        std::optional<std::size_t> equals = equalsOf(text);
        if (equals && sameName(trimmed(text.substr(0, *equals)), key))
            return line;
    }
    return std::nullopt;
}

int copyBounded(std::string_view text, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::size_t length =
        text.size() < static_cast<std::size_t>(size - 1) ? text.size() : static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// The first line end of the file; LF for a file that has none.
std::string lineEndOf(const std::string& bytes)
{
    std::size_t newline = bytes.find('\n');
    if (newline == std::string::npos)
        return "\n";
    return newline > 0 && bytes[newline - 1] == '\r' ? "\r\n" : "\n";
}

// New lines take the file's own line end. A last line without one gets it
// first; if that line's text ends in a CR, the end is CR LF, so that its CR
// stays text instead of joining the LF as one line end.
void insertLine(std::string& bytes, std::size_t at, std::string_view text)
{
    std::string end = lineEndOf(bytes);
    std::string insertion;
    if (at == bytes.size() && at > 0 && bytes.back() != '\n')
        insertion = bytes.back() == '\r' ? "\r\n" : end;
    insertion += text;
    insertion += end;
    bytes.insert(at, insertion);
}

std::string keyLine(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + std::string(value);
}

// After the section's last line that is neither blank nor a comment, so that
// a blank line or a comment that leads into the next section stays with it.
void insertKey(std::string& bytes, Section section, std::string_view key, std::string_view value)
{
    std::size_t at = section.body;
    for (std::size_t scan = section.body; scan < section.end;) {
        Line line = lineAt(bytes, scan);
        scan = line.next;
        if (isContent(textOf(bytes, line)))
            at = line.next;
    }
    insertLine(bytes, at, keyLine(key, value));
}

// The text of the last line, as a reader sees it.
std::string_view lastLineText(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    std::size_t end = bytes.back() == '\n' ? bytes.size() - 1 : bytes.size();
    std::size_t newline = end == 0 ? std::string::npos : bytes.rfind('\n', end - 1);
    std::size_t start = newline == std::string::npos ? 0 : newline + 1;
    return textOf(bytes, lineAt(bytes, start));
}

void appendSection(std::string& bytes, std::string_view section, std::string_view key, std::string_view value)
{
    if (!bytes.empty() && !trimmed(lastLineText(bytes)).empty())
        insertLine(bytes, bytes.size(), "");
    insertLine(bytes, bytes.size(), "[" + std::string(section) + "]");
    insertLine(bytes, bytes.size(), keyLine(key, value));
}

// The key's own spelling and the blanks after its '=' stay. False when the
// value was there already.
bool replaceValue(std::string& bytes, const Line& line, std::string_view value)
{
    std::size_t start = line.start + *equalsOf(textOf(bytes, line)) + 1;
    while (start < line.textEnd && isBlank(bytes[start]))
        ++start;
    if (std::string_view(bytes).substr(start, line.textEnd - start) == value)
        return false;
    bytes.replace(start, line.textEnd - start, value);
    return true;
}

bool eraseSections(std::string& bytes, std::string_view name)
{
    bool erased = false;
    while (std::optional<Section> section = findSection(bytes, name)) {
        bytes.erase(section->header, section->end - section->header);
        erased = true;
    }
    return erased;
}

// Every line of the key in the first section goes, so that no duplicate surfaces.
bool eraseKey(std::string& bytes, std::string_view section, std::string_view key)
{
    bool erased = false;
    for (;;) {
        std::optional<Section> found = findSection(bytes, section);
        std::optional<Line> at = found ? findKey(bytes, *found, key) : std::nullopt;
        if (!at)
            return erased;
        bytes.erase(at->start, at->next - at->start);
        erased = true;
    }
}

// Null key: the section goes; null value: the key goes. False when nothing changed.
bool applyWrite(std::string& bytes, std::string_view section, const char* key, const char* value)
{
    if (key == nullptr)
        return eraseSections(bytes, section);
    std::string_view name = trimmed(key);
    if (value == nullptr)
        return eraseKey(bytes, section, name);
    std::string_view text = trimmed(value);
    std::optional<Section> found = findSection(bytes, section);
    if (!found) {
        appendSection(bytes, section, name, text);
        return true;
    }
    if (std::optional<Line> at = findKey(bytes, *found, name))
        return replaceValue(bytes, *at, text);
    insertKey(bytes, *found, name, text);
    return true;
}

// A list under the keys prefix1 … prefixN of a section, merged with the list
// the bytes hold now: first goes before it, removed leaves it, repeats and
// empty values go, and it is cut to count. False when nothing changed.
struct ListWrite {
    std::string prefix;
    int count = 0;
    std::vector<std::string> first;
    std::vector<std::string> removed;
};

std::optional<std::string> valueOf(const std::string& bytes, std::string_view section, std::string_view key);

bool applyListWrite(std::string& bytes, std::string_view section, const ListWrite& list)
{
    std::vector<std::string> merged;
    const auto keep = [&merged, &list](const std::string& value) {
        if (value.empty() || static_cast<int>(merged.size()) >= list.count)
            return;
        for (const std::string& gone : list.removed)
            if (gone == value)
                return;
        for (const std::string& kept : merged)
            if (kept == value)
                return;
        merged.push_back(value);
    };
    for (const std::string& value : list.first)
        keep(value);
    for (int i = 0; i < list.count; ++i) {
        if (std::optional<std::string> value = valueOf(bytes, section, list.prefix + std::to_string(i + 1)))
            keep(*value);
    }
    bool changed = false;
    for (int i = 0; i < list.count; ++i) {
        const std::string key = list.prefix + std::to_string(i + 1);
        const std::size_t at = static_cast<std::size_t>(i);
        changed =
            applyWrite(bytes, section, key.c_str(), at < merged.size() ? merged[at].c_str() : nullptr) ||
            changed;
    }
    return changed;
}

std::optional<std::string> valueOf(const std::string& bytes, std::string_view section, std::string_view key)
{
    std::optional<Section> found = findSection(bytes, section);
    std::optional<Line> at = found ? findKey(bytes, *found, key) : std::nullopt;
    if (!at)
        return std::nullopt;
    std::string_view text = textOf(bytes, *at);
    return std::string(trimmed(text.substr(*equalsOf(text) + 1)));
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

// A symbolic link stays a link: the file it points to is the one replaced,
// and a link whose file is missing gets that file. Links are followed one by
// one, since the system's own resolution stops at a missing file.
std::string targetOf(const std::string& file)
{
    std::string path = file;
    for (int hop = 0; hop < 40; ++hop) {
        char link[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
        if (n < 0)
            return path;  // not a link (or not there): this is the file
        std::string next(link, static_cast<std::size_t>(n));
        if (next.front() != '/' && path.find('/') != std::string::npos)
            next = folderOf(path) + "/" + next;
        path = next;
    }
    return path;  // a loop of links: the write fails at the rename
}

bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// What a replacement that never reached its rename (a crash, a SIGKILL) left
// beside the file. Called under the folder's lock, which every writer holds
// while its temporary exists, so none of them is in use.
void removeLeftTemporaries(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string stem = temporaryStem(path);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    std::vector<std::string> left;
    while (dirent* entry = ::readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name.substr(0, stem.size()) != stem)
            continue;
        std::string_view rest = name.substr(stem.size());
        std::size_t dot = rest.find('.');
        if (dot != std::string_view::npos && isDigits(rest.substr(0, dot)) && isDigits(rest.substr(dot + 1)))
            left.emplace_back(name);
    }
    ::closedir(listing);
    for (const std::string& name : left)
        ::unlink((folder + "/" + name).c_str());
}

// The folder's lock for the time of a flush: copies of the program that end
// at once write one after the other, each over what the other wrote.
class FolderLock {
public:
    explicit FolderLock(const std::string& file)
        : fd_(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// What tells a file that changed since it was read from one that did not.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit Identity(const struct stat& status)
        : device(status.st_dev), inode(status.st_ino), size(status.st_size), modified(status.st_mtim),
          changed(status.st_ctim)
    {}
    bool operator==(const Identity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

enum class FileState {
    Read,
    Missing,
    Failed
};

// Only a regular file counts; a FIFO or device under that name is neither
// opened (it could block) nor replaced.
FileState readFile(const std::string& path, std::string& bytes, std::optional<Identity>& identity)
{
    bytes.clear();
    identity.reset();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Failed;
    if (!S_ISREG(status.st_mode))
        return FileState::Failed;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileState::Missing : FileState::Failed;
    FileState state = FileState::Failed;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        char chunk[65536];
        for (;;) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                state = n == 0 ? FileState::Read : FileState::Failed;
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
        identity.emplace(status);
    }
    ::close(fd);
    if (state != FileState::Read)
        bytes.clear();
    return state;
}

// The file named last: its bytes as read, with the writes not yet flushed.
class ProfileCache {
public:
    // The file's bytes, read again only when it changed on disk; null when it
    // cannot be read. Naming another file flushes the one held.
    const std::string* content(const char* file, FileState& state)
    {
        if (name_ != file) {
            flush();
            forget();
        }
        if (!dirty_ && !unchanged()) {
            name_ = file;
            state_ = readFile(name_, bytes_, identity_);
            if (state_ == FileState::Failed)
                forget();
        }
        state = state_;
        return state_ == FileState::Failed ? nullptr : &bytes_;
    }

    // Called right after content() for the same file.
    BOOL write(const char* section, const char* key, const char* value)
    {
        target_ = targetOf(name_);
        if (!writable())
            return FALSE;
        // Nothing to change: the file is left alone, and a missing one is not created.
        if (!applyWrite(bytes_, trimmed(section), key, value))
            return TRUE;
        writes_.push_back({std::string(trimmed(section)), key != nullptr, key != nullptr ? key : "",
                           value != nullptr, value != nullptr ? value : "", std::nullopt});
        state_ = FileState::Read;  // what gathered reads as the file
        dirty_ = true;
        edited_ = true;
        registerExitFlush();
        return TRUE;
    }

    // As write, for a list merged at the flush with the file as it is then.
    BOOL writeList(const char* section, ListWrite list)
    {
        target_ = targetOf(name_);
        if (!writable())
            return FALSE;
        // Kept even when the list as held already reads so: another copy may
        // have changed the list on disk, and the merge is made again there.
        edited_ = applyListWrite(bytes_, trimmed(section), list) || edited_;
        writes_.push_back({std::string(trimmed(section)), false, "", false, "", std::move(list)});
        state_ = FileState::Read;
        dirty_ = true;
        registerExitFlush();
        return TRUE;
    }

    // Writes what gathered; on failure the old file stays and what gathered
    // is dropped, so that reads show the file as it is.
    BOOL flush()
    {
        if (!dirty_)
            return TRUE;
        dirty_ = false;
        FolderLock lock(target_);
        removeLeftTemporaries(target_);
        struct stat old {};
        const bool there = ::stat(target_.c_str(), &old) == 0;
        if (changedOnDisk(there, old) && !applyToFileOnDisk()) {
            forget();
            return FALSE;
        }
        writes_.clear();
        // Nothing of this program's changes the file as it is: it stays untouched, and a missing one missing.
        if (!edited_)
            return TRUE;
        edited_ = false;
        if (replaceFile(target_, bytes_, there && S_ISREG(old.st_mode) ? &old : nullptr, 0600) != 0) {
            forget();
            return FALSE;
        }
        struct stat status {};
        if (::stat(target_.c_str(), &status) != 0) {
            forget();
            return TRUE;
        }
        identity_.emplace(status);
        return TRUE;
    }

    const std::string& name() const { return name_; }

private:
    void forget()
    {
        name_.clear();
        bytes_.clear();
        bytes_.shrink_to_fit();
        identity_.reset();
        writes_.clear();
        state_ = FileState::Failed;
        dirty_ = false;
        edited_ = false;
    }

    bool unchanged() const
    {
        if (name_.empty() || state_ == FileState::Failed)
            return false;
        struct stat status {};
        if (::stat(name_.c_str(), &status) != 0)
            return state_ == FileState::Missing && errno == ENOENT;
        return state_ == FileState::Read && identity_ && Identity(status) == *identity_;
    }

    // Asked at the write, so that the answer comes where the caller looks for
    // it: the replacement needs the file writable (a read-only one stays as
    // it is, as where files are written in place) and its folder too.
    bool writable() const
    {
        if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0)
            return false;
        struct stat folder {};
        std::string directory = folderOf(target_);
        return ::stat(directory.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
               ::access(directory.c_str(), W_OK | X_OK) == 0;
    }

    bool changedOnDisk(bool there, const struct stat& status) const
    {
        if (!identity_)
            return there;
        return !there || !(Identity(status) == *identity_);
    }

    // The file as another program left it, with this one's writes made again
    // in their order; false when it can no longer be read.
    bool applyToFileOnDisk()
    {
        std::string bytes;
        std::optional<Identity> identity;
        if (readFile(target_, bytes, identity) == FileState::Failed)
            return false;
        const std::string onDisk = bytes;
        for (const Write& w : writes_) {
            if (w.list)
                applyListWrite(bytes, w.section, *w.list);
            else
                applyWrite(bytes, w.section, w.hasKey ? w.key.c_str() : nullptr,
                           w.hasValue ? w.value.c_str() : nullptr);
        }
        edited_ = bytes != onDisk;
        bytes_ = std::move(bytes);
        identity_ = identity;
        state_ = identity ? FileState::Read : FileState::Missing;
        return true;
    }

    static void flushAtExit();
    void registerExitFlush()
    {
        if (exitFlushRegistered_)
            return;
        exitFlushRegistered_ = true;
        std::atexit(flushAtExit);
    }

    std::string name_;
    std::string target_;
    std::string bytes_;
    std::optional<Identity> identity_;
    // This program's writes since the file was read, for a file changed meanwhile.
    struct Write {
        std::string section;
        bool hasKey;
        std::string key;
        bool hasValue;
        std::string value;
        std::optional<ListWrite> list;  // then the list's merge, made again on the file as it is
    };
    std::vector<Write> writes_;
    FileState state_ = FileState::Failed;
    bool dirty_ = false;
    bool edited_ = false;  // bytes_ differ from the file as read
    bool exitFlushRegistered_ = false;
};

// The settings files as the program holds them.
struct ProfileState {
    ProfileCache user;
    // The administrator's file, held apart so that reading it never flushes the user's.
    ProfileCache defaults;
    // The file whose missing keys defaultsFile answers.
    std::string file;
    std::string defaultsFile;
};

ProfileState& profiles()
{
    static ProfileState held;
    return held;
}

// The key's value as the held file gives it; none when it has none.
std::optional<std::string> valueIn(ProfileCache& held, const char* file, const char* section, const char* key)
{
    FileState state = FileState::Failed;
    const std::string* bytes = held.content(file, state);
    if (bytes == nullptr || state != FileState::Read)
        return std::nullopt;
    return valueOf(*bytes, trimmed(section), trimmed(key));
}

// A program that ends without flushing still keeps what it wrote.
void ProfileCache::flushAtExit()
{
    profiles().user.flush();
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file)
{
    std::string_view fallback = defaultValue == nullptr ? "" : defaultValue;
    if (section == nullptr || key == nullptr || file == nullptr)
        return copyBounded(fallback, buffer, size);
    ProfileState& held = profiles();
    std::optional<std::string> value = valueIn(held.user, file, section, key);
    if (!value && !held.defaultsFile.empty() && held.file == file)
        value = valueIn(held.defaults, held.defaultsFile.c_str(), section, key);
    return copyBounded(value ? std::string_view(*value) : fallback, buffer, size);
}

void SetPrivateProfileDefaults(const char* file, const char* defaultsFile)
{
    ProfileState& held = profiles();
    held.file = file != nullptr ? file : "";
    held.defaultsFile = defaultsFile != nullptr && file != nullptr ? defaultsFile : "";
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file)
{
    ProfileCache& cache = profiles().user;
    if (section == nullptr && key == nullptr && value == nullptr) {
        if (file != nullptr && cache.name() != file)
            return TRUE;  // nothing of that file is held
        return cache.flush();
    }
    if (section == nullptr || file == nullptr || *file == '\0')
        return FALSE;
    if (!readsBack(section, key, value))
        return FALSE;
    FileState state = FileState::Failed;
    if (cache.content(file, state) == nullptr)
        return FALSE;
    return cache.write(section, key, value);
}

BOOL WritePrivateProfileList(const char* section, const char* keyPrefix, int count,
                             const std::vector<std::string>& first, const std::vector<std::string>& removed,
                             const char* file)
{
    if (section == nullptr || keyPrefix == nullptr || file == nullptr || *file == '\0' || count <= 0)
        return FALSE;
    if (!readsBack(section, keyPrefix, nullptr))
        return FALSE;
    ListWrite list{keyPrefix, count, {}, removed};
    for (const std::string& value : first) {
        if (readsBack(section, keyPrefix, value.c_str()))
            list.first.push_back(std::string(trimmed(value)));
    }
    ProfileCache& cache = profiles().user;
    FileState state = FileState::Failed;
    if (cache.content(file, state) == nullptr)
        return FALSE;
    return cache.writeList(section, std::move(list));
}
