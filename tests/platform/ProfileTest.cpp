// The private profile: reading with its classic matching rules, and writes
// that change only their own line and replace the file atomically.
#include "platform/FileEvents.h"
#include "platform/Kernel.h"

#include "Unprivileged.h"
#include "support/TempFolder.h"
#include "support/WholeFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives a test its own folder and the path of a profile in it, which does not exist until the test
// writes it. The helpers see different things: get asks the profile functions and so sees gathered
// writes too, while contents flushes first and then reads the bytes on disk.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { file = (directory / "tarmelik.INI").string(); }
    void TearDown() override
    {
        // Adds the owner's rights back in case a test took them away, so that the folder can be
        // emptied and removed. The error_code form keeps a failure here from throwing out of the
        // teardown.
        std::error_code ignored;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    // Goes past the profile functions and rewrites the file in place, as an outside editor might.
    // The temporary stream closes at the end of the statement, so the bytes are out before the
    // next call. Binary mode keeps CR and LF as given.
    void write(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
    // What reached the disk, after flushing what gathered.
    std::string contents() const
    {
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()), TRUE);
        return readWholeFile(file);
    }
    std::string get(const char* section, const char* key, const char* fallback = "-") const
    {
        char buffer[64];
        int length = GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, file.c_str());
        // Checks in passing that the returned length counts the characters copied without the
        // terminator, so the tests that read through here need not do it again.
        EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
        return buffer;
    }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempFolder scratch_{"profile"};
    // Initialised from scratch_, so it has to be declared after it: members are initialised in the
    // order of declaration.
    fs::path directory = scratch_.path();
    std::string file;
};

// Both [ruvask] and [RUVASK] name the same section when case is ignored, and the second stands
// last with a key the first lacks. The lookup of Tolerants can so tell whether reading stops after
// the first section of a name.
const char* const sampleFile = "; settings of the program\n"
                               "Stray=before any section\n"
                               "[Other]\n"
                               "TyveNumbreid=99\n"
                               "\n"
                               "[ruvask]\n"
                               "  TyveNumbreid =  4  \n"
                               "KirjaSuurus=14\n"
                               "Tab\t=\tx y\t\n"
                               "Empty=\n"
                               "NoEquals\n"
                               ";Commented=5\n"
                               "Twice=first\n"
                               "Twice=second\n"
                               "[ Spaced ] trailing words\n"
                               "k=v=w\n"
                               "[RUVASK]\n"
                               "Tolerants=in a second section of the same name\n";

TEST_F(ProfileTest, ReadsWithClassicMatching)
{
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"RUVASK", "TYVENUMBREID", "4"},  // case and blanks around key and value
        {"Ruvask", "kirjasuurus", "14"},
        {"  ruvask ", " KirjaSuurus\t", "14"},  // blanks in the caller's names too
        {"Other", "TyveNumbreid", "99"},        // the same key in another section
        {"ruvask", "Tab", "x y"},               // inner blanks stay
        {"ruvask", "Empty", ""},                // present but empty is not the default
        {"ruvask", "NoEquals", "-"},
        {"ruvask", "Commented", "-"},
        {"ruvask", ";Commented", "-"},
        {"ruvask", "Twice", "first"},
        {"Spaced", "k", "v=w"},        // only the first '=' separates
        {"ruvask", "Tolerants", "-"},  // only the first section of a name is read
        {"ruvask", "Stray", "-"},
        {"Missing", "TyveNumbreid", "-"},
        {"ruvask", "Missing", "-"},
    };
    write(sampleFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(get(c.section, c.key), c.expected);
    }
}

TEST_F(ProfileTest, ReadsFilesWithCrLfAndWithoutFinalLineEnd)
{
    // The CR belongs to the line end and must not show in a value: "5" and not "5\r". The blanks
    // around 9 go as well, and the last line counts although nothing ends it.
    write("[RUVASK]\r\nTyveNumbreid=5\r\nKirjaSuurus= 9 \r\nTolerants=7");
    EXPECT_EQ(get("RUVASK", "TyveNumbreid"), "5");
    EXPECT_EQ(get("RUVASK", "KirjaSuurus"), "9");
    EXPECT_EQ(get("RUVASK", "Tolerants"), "7");
}

TEST_F(ProfileTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(get("RUVASK", "TyveNumbreid", "3"), "3");
    // A null default reads as an empty string, and the buffer is still terminated.
    EXPECT_EQ(get("RUVASK", "TyveNumbreid", nullptr), "");
}

// Neither read (a FIFO would block) nor replaced by a write.
TEST_F(ProfileTest, SomethingOtherThanAFileIsLeftAlone)
{
    const std::string fifo = (directory / "fifo.INI").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // The fixture's own path becomes a folder here, so the loop covers two kinds of thing that are
    // not regular files. The read falls back to the default, and the write is refused at once, not
    // first at a flush.
    fs::create_directory(file);
    for (const std::string& path : {fifo, file}) {
        SCOPED_TRACE(path);
        char buffer[8];
        GetPrivateProfileString("RUVASK", "TyveNumbreid", "3", buffer, sizeof buffer, path.c_str());
        EXPECT_STREQ(buffer, "3");
        EXPECT_EQ(WritePrivateProfileString("RUVASK", "TyveNumbreid", "4", path.c_str()), FALSE);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(ProfileTest, CopiesBoundedAndTerminated)
{
    write("[s]\nk=abcdef\n");
    // The size counts the terminator: abcdef needs 7, so 7 gives it whole, 4 leaves room for abc
    // and 1 for the terminator alone. The default is cut by the same rule: zyxw in 3 gives zy.
    struct Case {
        const char* key;  // "k" holds abcdef; the default is zyxw
        int size;
        const char* expected;
    } cases[] = {{"k", 8, "abcdef"}, {"k", 7, "abcdef"}, {"k", 4, "abc"}, {"k", 1, ""}, {"missing", 3, "zy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + std::to_string(c.size));
        // Seven marks and a terminator fill the buffer. An overrun would show at buffer[c.size],
        // which still holds a mark for sizes below 7; at 7 that place is the terminator, and at 8
        // it lies outside the array.
        char buffer[8] = "#######";
        int length = GetPrivateProfileString("s", c.key, "zyxw", buffer, c.size, file.c_str());
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(length, static_cast<int>(std::string(c.expected).size()));
        if (c.size < 7) {
            EXPECT_EQ(buffer[c.size], '#');  // nothing written past the size
        }
    }
    // With a size of 0 there is no room even for a terminator, so the buffer must stay as it was
    // and the length is 0. A null buffer gives 0 too, whatever size is claimed.
    char untouched[2] = "#";
    EXPECT_EQ(GetPrivateProfileString("s", "k", "-", untouched, 0, file.c_str()), 0);
    EXPECT_EQ(untouched[0], '#');
    EXPECT_EQ(GetPrivateProfileString("s", "k", "-", nullptr, 8, file.c_str()), 0);
}

// What a written value should read back as. For " 3 " the first and last non-blank are both at 1,
// so the length is 1 + 1 - 1 = 1 and "3" remains; text of blanks alone, or none, gives "".
std::string trimmedBlanks(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// One edit with the file before and after it. A null value asks for the key to be deleted and a
// null key for the whole section, the same meaning WritePrivateProfileString gives them.
struct WriteCase {
    const char* name;
    const char* before;  // null: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;  // null: still no file
};

// A replaced value leaves the spelling and the blanks before it alone, but takes the rest of the
// line with it, so "; old" goes as part of the old value. A new key goes behind the last key of
// its section, ahead of blank lines and comments there, or right under the header if there is
// none. New lines take the line end the file already uses. Deleting k also removes the later K=3,
// the same key in another case, but not the k of section t.
const WriteCase writeCases[] = {
    {"replaced in place",
     "; top\r\n[Other]\r\nKirjaSuurus=1\r\n\r\n[RUVASK]\r\n; mine\r\nKirjaSuurus = 12  ; "
     "old\r\nTolerants=10\r\n\r\n[Last]\r\nx=y",
     "ruvask", "kirjasuurus", "16",
     "; top\r\n[Other]\r\nKirjaSuurus=1\r\n\r\n[RUVASK]\r\n; mine\r\nKirjaSuurus = "
     "16\r\nTolerants=10\r\n\r\n[Last]\r\nx=y"},
    {"key appended to its section", "[RUVASK]\nTyveNumbreid=3\n\n; next\n[Other]\nk=v\n", "RUVASK",
     "KirjaSuurus", "12", "[RUVASK]\nTyveNumbreid=3\nKirjaSuurus=12\n\n; next\n[Other]\nk=v\n"},
    {"key under a header with only comments", "[RUVASK]\n; nothing yet\n", "RUVASK", "Tolerants", "10",
     "[RUVASK]\nTolerants=10\n; nothing yet\n"},
    {"key after a last line without line end", "[a]\r\nk=1", "A", "j", "2", "[a]\r\nk=1\r\nj=2\r\n"},
    {"section appended in CR LF", "[Other]\r\nk=v\r\n", "RUVASK", "TyveNumbreid", "3",
     "[Other]\r\nk=v\r\n\r\n[RUVASK]\r\nTyveNumbreid=3\r\n"},
    {"section after a final blank line", "[Other]\nk=v\n\n", "RUVASK", "TyveNumbreid", "3",
     "[Other]\nk=v\n\n[RUVASK]\nTyveNumbreid=3\n"},
    {"missing file created", nullptr, " RUVASK ", " TyveNumbreid ", " 3 ", "[RUVASK]\nTyveNumbreid=3\n"},
    {"empty value written", "[s]\nk=1\n", "s", "k", "", "[s]\nk=\n"},
    {"null value deletes the key", "[s]\nk=1\nj=2\nK=3\n[t]\nk=4\n", "S", "k", nullptr,
     "[s]\nj=2\n[t]\nk=4\n"},
    {"null key deletes the section", "; top\n[s]\nk=1\n\n[t]\nj=2\n", "S", nullptr, nullptr,
     "; top\n[t]\nj=2\n"},
    {"deleting a missing key", "[s]\nk=1\n", "s", "missing", nullptr, "[s]\nk=1\n"},
    {"deleting a key of a missing file", nullptr, "s", "k", nullptr, nullptr},
    // Its CR is text; an LF alone after it would make it a CR LF line end.
    {"key after a last line ending in a lone CR", "[a]\nk=1\r", "a", "j", "2", "[a]\nk=1\r\r\nj=2\n"},
    {"section after a last line ending in a lone CR", "[a]\r\nk=1\r", "b", "j", "2",
     "[a]\r\nk=1\r\r\n\r\n[b]\r\nj=2\r\n"},
    {"deleting a section of a missing file", nullptr, "s", nullptr, nullptr, nullptr},
};

class ProfileWriteTest : public ProfileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyItsOwnLines)
{
    const WriteCase& c = GetParam();
    if (c.before != nullptr)
        write(c.before);
    // Deleting something that is not there still counts as success, so TRUE is expected for the
    // whole table.
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()), TRUE);
    if (c.after == nullptr) {
        // The flush comes first, so the missing file shows that nothing was gathered for it and
        // not merely that nothing had been written yet.
        EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()), TRUE);
        EXPECT_FALSE(fs::exists(file));
        return;
    }
    EXPECT_EQ(contents(), c.after);
    if (c.key != nullptr) {
        // For a deleted key "-" must come back, which also shows that no second line of the same
        // name was left to take its place. Other values are compared trimmed, since blanks around
        // them are not kept.
        EXPECT_EQ(get(c.section, c.key), c.value == nullptr ? "-" : trimmedBlanks(c.value));
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"tarmelik.INI"});  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Edits, ProfileWriteTest, ::testing::ValuesIn(writeCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "replaced in place" becomes replaced_in_place. The cast matters
                             // because isalnum is undefined for a negative char.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(ProfileTest, WrittenValuesReadBack)
{
    // The last three hold characters with a meaning elsewhere in a line: inner blanks, a semicolon
    // that starts no comment inside a value, and an equals sign. "=x" is written as Value==x and
    // splits at the first sign, so it comes back whole.
    const char* values[] = {"3", "", "12 pt", "a;b", "=x"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        ASSERT_EQ(WritePrivateProfileString("RUVASK", "Value", value, file.c_str()), TRUE);
        EXPECT_EQ(get("ruvask", "VALUE"), value);
    }
}

TEST_F(ProfileTest, RefusesWhatCouldNotBeReadBack)
{
    write("[s]\nk=1\n");
    // What each name would turn into when read: "s]x" ends its header at the bracket, "a=b" splits
    // into key a with value b=2, ";k" becomes a comment and "[k" a header. A line break in any
    // part would start a new line.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {nullptr, "k", "1"}, {"s", "k", "2\n[t]\nj=3"},  // would add lines of its own
        {"s", "k", "2\r"},   {"s\nt", "k", "2"},        {"s", "k\nj", "2"}, {"s]x", "k", "2"},
        {"s", "a=b", "2"},   {"s", ";k", "2"},          {"s", "[k", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, file.c_str()), FALSE);
        // The contents helper flushes, so a refused write that had been gathered all the same
        // would show up here.
        EXPECT_EQ(contents(), "[s]\nk=1\n");
    }
    EXPECT_EQ(WritePrivateProfileString("s", "k", "1", nullptr), FALSE);
    EXPECT_EQ(WritePrivateProfileString("s", "k", "1", ""), FALSE);
}

TEST_F(ProfileTest, UnwritableDirectoryCreatesNothing)
{
    std::ofstream(directory / "plain") << "x";
    // Two ways to have no folder for the file: a plain file standing where the folder should be,
    // and a name that does not exist. Both are refused at the write itself, and the missing folder
    // is not created.
    const std::string underFile = (directory / "plain" / "tarmelik.INI").string();
    const std::string underMissing = (directory / "missing" / "tarmelik.INI").string();
    for (const std::string& path : {underFile, underMissing}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(WritePrivateProfileString("RUVASK", "TyveNumbreid", "3", path.c_str()), FALSE);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"plain"});
}

// As root these run as the user nobody, for whom the permission bits bind.
TEST(ProfileReadOnly, ReadOnlyDirectoryCreatesNothing)
{
    // The body hands back its verdict as text, with an empty string for success and otherwise the
    // reason for the failure.
    expectAsUnprivilegedUser([](const fs::path& folder) -> std::string {
        const std::string file = (folder / "tarmelik.INI").string();
        // Read and search but no write: the folder can be looked into, yet no file can be created
        // in it. The rights come back before the checks below.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const BOOL written = WritePrivateProfileString("RUVASK", "TyveNumbreid", "3", file.c_str());
        fs::permissions(folder, fs::perms::owner_all);
        if (written != FALSE)
            return "the write into a read-only folder succeeded";
        if (!fs::is_empty(folder))
            return "a file was left in the read-only folder";
        return "";
    });
}

TEST(ProfileReadOnly, ReadOnlyFileStaysAsItIs)
{
    expectAsUnprivilegedUser([](const fs::path& folder) -> std::string {
        const fs::path file = folder / "tarmelik.INI";
        std::ofstream(file, std::ios::binary) << "[RUVASK]\nTyveNumbreid=4\n";
        // The folder stays writable, and renaming a new file over this one needs rights on the
        // folder alone. The refusal therefore has to come from looking at the file's own mode.
        fs::permissions(file, fs::perms::owner_read);
        if (WritePrivateProfileString("RUVASK", "TyveNumbreid", "3", file.c_str()) != FALSE)
            return "the write into a read-only file succeeded";
        if (readWholeFile(file) != "[RUVASK]\nTyveNumbreid=4\n")
            return "the read-only file now holds: " + readWholeFile(file);
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        if (names != std::vector<std::string>{"tarmelik.INI"})
            return "a temporary file was left beside it";
        return "";
    });
}

// A file-size limit makes the write fail part-way, as a full disk would.
TEST_F(ProfileTest, FailedWriteKeepsTheOldFile)
{
    const std::string old = "; keep me\n[RUVASK]\nTyveNumbreid=4\n";
    write(old);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, the write
    // fails with an error instead, and that is the path to be tested.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The old file is 34 bytes and fits; with the new line of 206 bytes it comes to 240 and does
    // not. Lowering just the soft limit lets it be raised again afterwards without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    BOOL result = WritePrivateProfileString("RUVASK", "Long", std::string(200, 'x').c_str(), file.c_str());
    BOOL flushed = WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, TRUE);  // gathered in memory
    EXPECT_EQ(flushed, FALSE);
    // The second flush, made inside contents, succeeds because the failed one dropped what was
    // gathered.
    EXPECT_EQ(contents(), old);
    EXPECT_EQ(get("RUVASK", "Long"), "-");  // what gathered is gone with the failure
    EXPECT_EQ(entries(), std::vector<std::string>{"tarmelik.INI"});
}

TEST_F(ProfileTest, ReplacementKeepsPermissionBits)
{
    write("[RUVASK]\nTyveNumbreid=4\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(WritePrivateProfileString("RUVASK", "TyveNumbreid", "3", file.c_str()), TRUE);
    EXPECT_EQ(contents(), "[RUVASK]\nTyveNumbreid=3\n");  // replaced, not only gathered
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileTest, SymbolicLinkStaysALink)
{
    const fs::path target = directory / "real.INI";
    std::ofstream(target) << "[RUVASK]\nTyveNumbreid=4\n";
    fs::create_symlink(target, file);
    ASSERT_EQ(WritePrivateProfileString("RUVASK", "TyveNumbreid", "3", file.c_str()), TRUE);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(contents(), "[RUVASK]\nTyveNumbreid=3\n");
}

TEST_F(ProfileTest, LoneCrAtTheEndStaysText)
{
    // With no LF after it the CR is part of the value, so k reads as "1\r". Adding a bare LF
    // before the next key would turn it into a CR LF line end and lose it. Hence CR LF is added:
    // the first CR stays text and the next two bytes end the line.
    write("[a]\nk=1\r");
    ASSERT_EQ(WritePrivateProfileString("a", "j", "2", file.c_str()), TRUE);
    EXPECT_EQ(get("a", "k"), "1\r");
    EXPECT_EQ(contents(), "[a]\nk=1\r\r\nj=2\n");
    write(contents());  // the same bytes, read afresh
    EXPECT_EQ(get("a", "k"), "1\r");
    EXPECT_EQ(get("a", "j"), "2");
}

// The link stays and its missing file is created, wherever the link points;
// a link into a missing folder creates nothing.
TEST_F(ProfileTest, DanglingLinkGetsItsFile)
{
    fs::create_directory(directory / "sub");
    struct Case {
        const char* name;
        fs::path linkTarget;  // as written in the link
        fs::path created;
    } cases[] = {
        {"relative", "real.INI", directory / "real.INI"},
        {"relative into a folder", "sub/real.INI", directory / "sub" / "real.INI"},
        {"absolute", directory / "sub" / "abs.INI", directory / "sub" / "abs.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link and not the file it leads to. The same path then leads to a missing
        // file again, so the value 3 has to be written anew even though the round before wrote the
        // same.
        fs::remove(file);
        fs::create_symlink(c.linkTarget, file);
        ASSERT_EQ(WritePrivateProfileString("RUVASK", "TyveNumbreid", "3", file.c_str()), TRUE);
        ASSERT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()), TRUE);
        // Looked at after the flush, when a rename onto the link's own path would already have
        // replaced the link by a plain file.
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(readWholeFile(c.created), "[RUVASK]\nTyveNumbreid=3\n");
    }
    fs::remove(file);
    fs::create_symlink(directory / "missing" / "x.INI", file);
    EXPECT_EQ(WritePrivateProfileString("RUVASK", "TyveNumbreid", "3", file.c_str()), FALSE);
    EXPECT_FALSE(fs::exists(directory / "missing"));
    EXPECT_TRUE(fs::is_symlink(file));
}

// However large the file, reading several keys reads it once, and writing
// several keys replaces it once, at the flush; until then the disk keeps the
// old file while reads see what was written.
TEST_F(ProfileTest, ReadOnceAndReplacedOnceAtTheFlush)
{
    // The large section stands before the one asked for, so a lookup that went to the disk for
    // each key would have to pass 20000 lines every time.
    std::string old = "[Muu]\n";
    for (int i = 0; i < 20000; ++i)
        old += "Voti" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    old += "[RUVASK]\nTyveNumbreid=3\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n";
    write(old);
    // Watching starts after the file is set up, so that write is not counted. The counts start
    // anew with each take, which lets the steps below be judged one by one.
    FileEvents events(directory.string());
    ASSERT_TRUE(events.watching());
    const char* keys[] = {"TyveNumbreid", "KirjaSuurus", "JoonteTihedus", "Tolerants"};
    for (const char* key : keys)
        EXPECT_NE(get("RUVASK", key), "-");
    EXPECT_EQ(events.take("tarmelik.INI").reads, 1);

    for (const char* key : keys)
        ASSERT_EQ(WritePrivateProfileString("RUVASK", key, "7", file.c_str()), TRUE);
    EXPECT_EQ(get("RUVASK", "Tolerants"), "7");
    FileEvents::Counts gathering = events.take("tarmelik.INI");
    EXPECT_EQ(gathering.reads, 0);
    EXPECT_EQ(gathering.replacements, 0);
    EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()), TRUE);
    FileEvents::Counts flushed = events.take("tarmelik.INI");
    EXPECT_EQ(flushed.replacements, 1);
    // No in-place write and no read of the old file: nobody changed it since it was read, so there
    // is nothing to merge with.
    EXPECT_EQ(flushed.reads + flushed.writes, 0);
    EXPECT_EQ(get("RUVASK", "KirjaSuurus"), "7");
    EXPECT_EQ(events.take("tarmelik.INI").reads, 0) << "the file just written is not read back";

    // Changed by someone else: read afresh.
    write("[RUVASK]\nKirjaSuurus=9\n");
    // Throws away the events of the fixture's own write, so that the next count holds the read
    // alone.
    events.take("tarmelik.INI");
    EXPECT_EQ(get("RUVASK", "KirjaSuurus"), "9");
    EXPECT_EQ(events.take("tarmelik.INI").reads, 1);
}

// Naming another file writes what gathered for the first.
TEST_F(ProfileTest, AnotherFileFlushesTheFirst)
{
    const std::string other = (directory / "muu.INI").string();
    ASSERT_EQ(WritePrivateProfileString("RUVASK", "TyveNumbreid", "4", file.c_str()), TRUE);
    char buffer[8];
    // A plain read is enough to switch files; the other file need not exist, and the read gives
    // the default.
    GetPrivateProfileString("RUVASK", "TyveNumbreid", "-", buffer, sizeof buffer, other.c_str());
    EXPECT_STREQ(buffer, "-");
    // Read directly and not through contents, which would flush by itself and hide whether the
    // switch had done so.
    EXPECT_EQ(readWholeFile(file), "[RUVASK]\nTyveNumbreid=4\n");
    EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, other.c_str()), TRUE);
}

// A program that ends without flushing still keeps what it wrote.
TEST_F(ProfileTest, WhatGatheredIsWrittenAtTheExit)
{
    write("[RUVASK]\nTyveNumbreid=3\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WritePrivateProfileString("RUVASK", "TyveNumbreid", "5", file.c_str());
        // std::exit runs the exit handlers and static destructors, where gathered writes can still
        // go out; _exit would skip them. It does not destroy the fixture, so the folder is left to
        // the parent.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(contents(), "[RUVASK]\nTyveNumbreid=5\n");
}

TEST_F(ProfileTest, UnchangedWriteLeavesTheFileItself)
{
    write("[RUVASK]\nTyveNumbreid=3\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // The section differs in case alone and the value is the one in the file, so there is nothing
    // to change. The call still reports success.
    ASSERT_EQ(WritePrivateProfileString("ruvask", "TyveNumbreid", "3", file.c_str()), TRUE);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

}  // namespace

namespace profile_list {

// A list written through WritePrivateProfileList is merged with the list on
// disk at the flush, also when another writer changed the file meanwhile.
TEST_F(ProfileTest, AListIsMergedWithTheListOnDiskAtTheFlush)
{
    // The fields first and removed are what the call asks for: entries to stand at the front, and
    // entries to take out. The rest of the list comes from the file as it is at the flush.
    struct Case {
        const char* what;
        const char* before;
        std::vector<std::string> first;
        std::vector<std::string> removed;
        const char* meanwhile;  // what another writer left before the flush; null for nothing
        const char* after;
    };
    // With room for three, d before a, b, c gives d, a, b and c falls off the end. Where another
    // writer left y, a, putting x first gives x, y, a; where one removed a, it does not come back.
    // An entry with a line break is dropped and the call still succeeds.
    const Case cases[] = {
        {"into an empty file", "", {"a"}, {}, nullptr, "[L]\nK1=a\n"},
        {"a repeat moves first", "[L]\nK1=a\nK2=b\n", {"b"}, {}, nullptr, "[L]\nK1=b\nK2=a\n"},
        {"cut to the count", "[L]\nK1=a\nK2=b\nK3=c\n", {"d"}, {}, nullptr, "[L]\nK1=d\nK2=a\nK3=b\n"},
        {"one taken out", "[L]\nK1=a\nK2=b\nK3=c\n", {}, {"b"}, nullptr, "[L]\nK1=a\nK2=c\n"},
        {"another writer's entry stays",
         "[L]\nK1=a\n",
         {"x"},
         {},
         "[L]\nK1=y\nK2=a\n",
         "[L]\nK1=x\nK2=y\nK3=a\n"},
        {"another writer's removal stays",
         "[L]\nK1=a\nK2=b\n",
         {"x"},
         {},
         "[L]\nK1=b\n",
         "[L]\nK1=x\nK2=b\n"},
        {"a line break is not kept", "[L]\nK1=a\n", {"x\ny"}, {}, nullptr, "[L]\nK1=a\n"},
        // Writes that change nothing in the list as read still count where another writer changed it.
        {"first already, but not on disk",
         "[L]\nK1=a\nK2=b\n",
         {"a"},
         {},
         "[L]\nK1=y\nK2=a\nK3=b\n",
         "[L]\nK1=a\nK2=y\nK3=b\n"},
        {"taken out although only on disk", "[L]\nK1=a\n", {}, {"z"}, "[L]\nK1=z\nK2=a\n", "[L]\nK1=a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.before);
        // Reads the list before the change, so that what the other writer does next really comes
        // in between. The one case without K1=a is the empty file, which gives the empty default.
        EXPECT_EQ(get("L", "K1", ""), std::string(c.before).find("K1=a") != std::string::npos ? "a" : "");
        // Entries are numbered from 1 behind the prefix, K1 to K3 for a count of 3.
        EXPECT_EQ(WritePrivateProfileList("L", "K", 3, c.first, c.removed, file.c_str()), TRUE);
        if (c.meanwhile != nullptr) {
            // As another copy does it: a new file renamed over the old one.
            const std::string other = file + ".muu";
            std::ofstream(other, std::ios::binary) << c.meanwhile;
            fs::rename(other, file);
        }
        EXPECT_EQ(contents(), c.after);
    }
}

}  // namespace profile_list
