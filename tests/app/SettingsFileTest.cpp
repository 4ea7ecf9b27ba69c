// The settings file: its name, reading and writing it.
#include "ProgramFixture.h"

#include "app/SettingsFile.h"
#include "data/Settings.h"
#include "platform/FileEvents.h"
#include "platform/Unprivileged.h"

#include <unistd.h>

#include <set>
#include <string>

namespace {

// 7 after more zeros than a short read takes.
const std::string FAR_SEVEN_IN_FILE = std::string(70, '0') + "7";

class SettingsFileTest : public ProgramTest {
protected:
    // Gives bare names, folders included, and does not look inside them. The set sorts them, so a
    // comparison with a literal does not depend on the order in which the system lists a
    // directory.
    std::set<std::string> filesIn(const std::filesystem::path& dir) const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// The program name set here stays set after the call, so a later readSettings or writeSettings
// works from it too. "(none)" stands for a refusal, which lets one table hold names and refusals.
// The buffer is larger than the longest path tried, so a refusal never comes from a lack of room
// here.
std::string nameFor(const std::string& program)
{
    platform::test::SetModuleFileNameForTest(program);
    char name[8192] = {};
    return settingsFileName(name, sizeof name) ? name : "(none)";
}

}  // namespace

TEST_F(SettingsFileTest, NameIsTheProgramsPathWithIniForItsExtension)
{
    struct Case {
        std::string program;
        std::string settings;
    };
    // Folders that exist and can be written, so the name beside the program stands.
    const std::string root = "/tmp/tarmelik-n" + std::to_string(::getpid());
    const std::string dotted = root + "/v1.2";
    // The counts in the table are those of the program's path without an extension: 121 characters
    // here plus "/prog" make 126, and ".INI" then brings the settings name to 130. The subtraction
    // is unsigned, so root has to stay shorter than 120 characters; the process number keeps it
    // far below that.
    const std::string dir127 = root + "/" + std::string(120 - root.size(), 'd');  // 121 characters
    // Two components of 200 characters, since Linux file systems commonly allow no more than 255
    // bytes in one name. Together they make a path of over 400.
    const std::string deep = root + "/" + std::string(200, 'd') + "/" + std::string(200, 'e');
    for (const std::string& dir : {dotted, dir127, deep})
        std::filesystem::create_directories(dir);
    const Case cases[] = {
        {root + "/tarmelik", root + "/tarmelik.INI"},      // no extension counts as EXE
        {dotted + "/tarmelik", dotted + "/tarmelik.INI"},  // a dot in a directory is no extension
        {root + "/TARMELIK.EXE", root + "/TARMELIK.INI"},
        {root + "/tarmelik.exe", root + "/tarmelik.INI"},
        {root + "/tarmelik.bin", "(none)"},
        {root + "/tarmelik.", "(none)"},
        {dir127 + "/prog", dir127 + "/prog.INI"},      // 126 characters fit
        {dir127 + "/progr", dir127 + "/progr.INI"},    // 127 fit exactly
        {dir127 + "/progra", dir127 + "/progra.INI"},  // 128: beyond the classic limit, and whole
        {deep + "/tarmelik", deep + "/tarmelik.INI"},
        {root + "/" + std::string(4100, 'p'), "(none)"},  // beyond the system's limit: it would be cut
    };
    // EXPECT rather than ASSERT: a failed case names its program and the loop goes on, so the
    // folders below are still removed.
    for (const Case& c : cases)
        EXPECT_EQ(nameFor(c.program), c.settings) << c.program;
    std::filesystem::remove_all(root);
}

TEST_F(SettingsFileTest, AProgramFolderThatIsMissingSendsTheSettingsToTheUsersFolder)
{
    // No file beside the program and no folder to write one in.
    EXPECT_EQ(nameFor("/nonexistent-tarmelik/bin/tarmelik"),
              (directory / "config/tarmelik/tarmelik.ini").string());
    platform::test::SetModuleFileNameForTest("/nonexistent-tarmelik/bin/tarmelik");
    significantDigits = 6;
    EXPECT_EQ(writeSettings(), 1);
    EXPECT_EQ(readFile((directory / "config/tarmelik/tarmelik.ini").string()),
              "[RUVASK]\nTyveNumbreid=6\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n");
    // Changed after the write, so that the 6 expected below can come only from the file in the
    // user's folder.
    significantDigits = 1;
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, 6);
}

TEST_F(SettingsFileTest, ReadingTakesTheFourKeysWithinTheDialogsRanges)
{
    // The 9 under [Muu] catches a reader that ignores sections, since the right answer is 7. The
    // section and the first key are in small letters and the key has spaces round its equals sign,
    // none of which may matter.
    writeFile("tarmelik.INI",
              "[Muu]\nTyveNumbreid=9\n"
              "[ruvask]\n"
              "tyvenumbreid = 7\n"
              "KirjaSuurus=65545\n"  // beyond 16 bits: not its low bits' 9, the default
              "JoonteTihedus=\n"
              "Tolerants=12abc\n");
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, 7);
    EXPECT_EQ(fontSize, DEFAULT_FONT_SIZE);
    EXPECT_EQ(tableRuleInterval, DEFAULT_TABLE_RULE_INTERVAL);  // empty: the default stays
    // Leading digits count and the rest is dropped: 12abc reads as 12, which lies within the
    // range.
    EXPECT_EQ(tolerancePercent, 12);
}

TEST_F(SettingsFileTest, ValuesOutOfRangeAreReplacedByTheDefaults)
{
    struct Case {
        const char* key;
        const char* text;
        std::int16_t* setting;
        std::int16_t expected;
    };
    const Case cases[] = {
        {"KirjaSuurus", "0", &fontSize, DEFAULT_FONT_SIZE},
        {"KirjaSuurus", "-12", &fontSize, DEFAULT_FONT_SIZE},
        {"KirjaSuurus", "200", &fontSize, DEFAULT_FONT_SIZE},
        {"KirjaSuurus", "-", &fontSize, DEFAULT_FONT_SIZE},  // no digits: 0
        {"KirjaSuurus", "16", &fontSize, 16},
        {"KirjaSuurus", "8", &fontSize, 8},
        {"TyveNumbreid", "100", &significantDigits, DEFAULT_SIGNIFICANT_DIGITS},
        {"TyveNumbreid", "abc", &significantDigits, DEFAULT_SIGNIFICANT_DIGITS},
        {"TyveNumbreid", "10", &significantDigits, 10},
        // Not the low 16 bits' 5, nor the 0 of a value cut to the reader's 64 bytes.
        {"TyveNumbreid", "65541", &significantDigits, DEFAULT_SIGNIFICANT_DIGITS},
        {"JoonteTihedus", FAR_SEVEN_IN_FILE.c_str(), &tableRuleInterval, DEFAULT_TABLE_RULE_INTERVAL},
        {"JoonteTihedus", "51", &tableRuleInterval, DEFAULT_TABLE_RULE_INTERVAL},
        {"JoonteTihedus", "0", &tableRuleInterval, 0},
        {"Tolerants", "-12", &tolerancePercent, DEFAULT_TOLERANCE_PERCENT},
        {"Tolerants", "50", &tolerancePercent, 50},
    };
    // Each case writes a file with its one key, so no earlier case's value can be read again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        *c.setting = 4;  // neither the default nor the value read
        writeFile("tarmelik.INI", std::string("[RUVASK]\n") + c.key + "=" + c.text + "\n");
        // The result is 1 even when the value was refused: it does not tell whether the default
        // had to step in.
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(*c.setting, c.expected);
    }
}

TEST_F(SettingsFileTest, AMissingFileLeavesTheDefaults)
{
    // A missing file is no failure: the result is 1, as for one that was read.
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, DEFAULT_SIGNIFICANT_DIGITS);
    EXPECT_EQ(fontSize, DEFAULT_FONT_SIZE);
    EXPECT_EQ(tableRuleInterval, DEFAULT_TABLE_RULE_INTERVAL);
    EXPECT_EQ(tolerancePercent, DEFAULT_TOLERANCE_PERCENT);
}

TEST_F(SettingsFileTest, WritingReplacesOnlyTheFourKeys)
{
    // Holds what a careless rewrite would spoil: a comment, CRLF line ends, a key of the same name
    // in another section, an unknown key inside [RUVASK] and a section after it.
    const std::string before =
        "; märkus\r\n[Muu]\r\nTolerants=1\r\n\r\n[RUVASK]\r\nKirjaSuurus=9\r\nOma=x\r\n[Viimane]\r\nA=b\r\n";
    writeFile("tarmelik.INI", before);
    significantDigits = 4;
    fontSize = 14;
    tableRuleInterval = 0;
    // Outside the range on purpose: the reading at the end has to turn it into the default.
    tolerancePercent = -3;
    EXPECT_EQ(writeSettings(), 1);
    const std::string after = readFile(settingsFile());
    // Everything ahead of [RUVASK] is compared byte for byte, so Tolerants=1 under [Muu] must
    // survive although the setting of that name was written.
    EXPECT_EQ(after.substr(0, after.find("[RUVASK]")), before.substr(0, before.find("[RUVASK]")));
    EXPECT_NE(after.find("KirjaSuurus=14"), std::string::npos);
    EXPECT_NE(after.find("Oma=x"), std::string::npos);
    EXPECT_NE(after.find("[Viimane]\r\nA=b"), std::string::npos);
    // A temporary file left over from the replacement would show up here.
    EXPECT_EQ(filesIn(directory), (std::set<std::string>{"tarmelik.INI"}));

    // None of the four values expected below is 1, so each of them must have been set by the
    // reading.
    significantDigits = fontSize = tableRuleInterval = tolerancePercent = 1;
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, 4);
    EXPECT_EQ(fontSize, 14);
    EXPECT_EQ(tableRuleInterval, 0);
    EXPECT_EQ(tolerancePercent, DEFAULT_TOLERANCE_PERCENT) << "-3 is out of range";
}

// A settings file of any size is read once at start-up and replaced once at
// the end, not once per key.
TEST_F(SettingsFileTest, ReadOnceAtStartAndWrittenOnceAtTheEnd)
{
    std::string before = "[Muu]\n";
    for (int i = 0; i < 50000; ++i)
        before += "Voti" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    writeFile("tarmelik.INI", before + "[RUVASK]\nKirjaSuurus=14\n");
    // The watch begins after the test has written the file itself, so that write is not counted.
    FileEvents events(directory.string());
    ASSERT_TRUE(events.watching());
    const std::string name = std::filesystem::path(settingsFile()).filename().string();
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(fontSize, 14);
    EXPECT_EQ(events.take(name).reads, 1);
    tolerancePercent = 20;
    EXPECT_EQ(writeSettings(), 1);
    // Taking the counts starts them afresh, so these cover the write alone. No reads means that
    // the 50000 foreign keys were kept without opening the file a second time.
    const FileEvents::Counts end = events.take(name);
    EXPECT_EQ(end.reads, 0);
    EXPECT_EQ(end.replacements, 1);
    const std::string after = readFile(settingsFile());
    EXPECT_EQ(after.substr(0, before.size()), before);
    // The key that was already there keeps its place, and the three missing ones follow it in
    // their usual order.
    EXPECT_EQ(after.substr(before.size()),
              "[RUVASK]\nKirjaSuurus=14\nTyveNumbreid=3\nJoonteTihedus=5\nTolerants=20\n");
}

// The decimal comma and the high-contrast look are keys beside the four,
// written only once the user has chosen them, so that a file of the four
// stays as it was.
TEST_F(SettingsFileTest, TheSwitchesAreWrittenOnceChosen)
{
    // The unchosen values differ: for KorgeKontrast 0 is itself a choice, so -1 marks that none
    // was made, while for Koma 0 is also the starting value.
    const struct {
        const char* key;
        std::int16_t* value;
        std::int16_t unchosen;
    } switches[] = {{"Koma", &decimalComma, 0}, {"KorgeKontrast", &highContrast, -1}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        *s.value = s.unchosen;
        // Neither switch is in this file, so after a read and a write the key must still be
        // absent.
        writeFile("tarmelik.INI", "[RUVASK]\nKirjaSuurus=12\n");
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(writeSettings(), 1);
        EXPECT_EQ(readFile(settingsFile()).find(s.key), std::string::npos);

        *s.value = 1;
        EXPECT_EQ(writeSettings(), 1);
        // The line breaks on both sides make this match a whole line, not the start of a longer
        // value or the tail of a longer key.
        EXPECT_NE(readFile(settingsFile()).find("\n" + std::string(s.key) + "=1\n"), std::string::npos);
        *s.value = 0;
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(*s.value, 1);

        *s.value = 0;
        // Once the key is in the file, going back to 0 writes 0 and does not drop the key. This
        // holds for Koma too, whose 0 was left out while the file had no such key.
        EXPECT_EQ(writeSettings(), 1);
        EXPECT_NE(readFile(settingsFile()).find("\n" + std::string(s.key) + "=0\n"), std::string::npos);
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(*s.value, 0);
        *s.value = s.unchosen;
    }
}

// A value other than 0 or 1 leaves the look to the desktop.
TEST_F(SettingsFileTest, AnUnreadableContrastKeyFollowsTheDesktop)
{
    // Stricter than the four number keys: "1 1" begins with a valid 1 and is still refused,
    // whereas 12abc gives a tolerance of 12.
    for (const char* text : {"2", "jah", "1 1", ""}) {
        highContrast = -1;
        writeFile("tarmelik.INI", std::string("[RUVASK]\nKorgeKontrast=") + text + "\n");
        EXPECT_EQ(readSettings(), 1);
        EXPECT_EQ(highContrast, -1) << text;
    }
}

TEST_F(SettingsFileTest, AMissingFileIsCreatedWithTheFourKeys)
{
    EXPECT_EQ(writeSettings(), 1);
    // The comparison is exact, so it also shows that neither switch is written while unchosen.
    EXPECT_EQ(readFile(settingsFile()),
              "[RUVASK]\nTyveNumbreid=3\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n");
}

TEST_F(SettingsFileTest, AnUnwritablePlaceGetsNothingAndShowsNothing)
{
    // A regular file where the program's directory should be: nothing can be
    // created below it, not even by the superuser.
    writeFile("kataloog", "");
    const std::set<std::string> before = filesIn(directory);
    platform::test::SetModuleFileNameForTest((directory / "kataloog" / "tarmelik").string());
    EXPECT_EQ(writeSettings(), 1);
    // Unlike a missing program folder, this case does not send the settings to the user's folder
    // either: a new config folder would appear in this listing.
    EXPECT_EQ(filesIn(directory), before);
    EXPECT_EQ(readFile((directory / "kataloog").string()), "");
    EXPECT_TRUE(requests.empty());
}

// As root this runs as the user nobody, for whom the permission bits bind.
TEST_F(SettingsFileTest, AReadOnlyDirectoryOrFileIsLeftAsItWas)
{
    // The function reports by its text: an empty string means that all went well, anything else
    // says what did not.
    expectAsUnprivilegedUser([this](const std::filesystem::path& folder) -> std::string {
        const std::filesystem::path locked = folder / "lukus";
        std::filesystem::create_directory(locked);
        std::filesystem::permissions(locked,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        // The user's own configuration folder, where the settings go instead.
        const std::filesystem::path config = folder / "config";
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        platform::test::SetModuleFileNameForTest((locked / "tarmelik").string());
        if (writeSettings() != 1)
            return "writing into a read-only directory did not give 1";
        // The folder kept its read and search bits, so it can still be listed here.
        if (!filesIn(locked).empty())
            return "a file was left in the read-only directory";
        if (readFile((config / "tarmelik/tarmelik.ini").string()).find("TyveNumbreid=") == std::string::npos)
            return "the settings did not go to the user's configuration folder";
        // Removed so that the listing of the outer folder further down holds just the two names
        // expected there.
        std::filesystem::remove_all(config);
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);

        const std::string kept = "[RUVASK]\nTolerants=1\n";
        const std::filesystem::path settings = folder / "tarmelik.INI";
        writeFile(settings.string(), kept);
        // Only the file is locked now; its folder can be written. On POSIX systems a rename over a
        // file asks for rights to the folder, not to the file, so a write by replacement would get
        // through unless the file's own bits are heeded.
        std::filesystem::permissions(settings, std::filesystem::perms::owner_read);
        platform::test::SetModuleFileNameForTest((folder / "tarmelik").string());
        if (writeSettings() != 1)
            return "writing a read-only file did not give 1";
        if (readFile(settings.string()) != kept)
            return "the read-only file now holds: " + readFile(settings.string());
        // This also rules out a new config folder: a locked file in a writable folder does not
        // divert the settings as a locked folder does.
        if (filesIn(folder) != std::set<std::string>{"lukus", "tarmelik.INI"})
            return "a file was left beside the read-only one";
        if (!requests.empty())
            return "something was shown: " + requests[0].text;
        return "";
    });
}

TEST_F(SettingsFileTest, AProgramWithAnotherExtensionHasNoSettingsFile)
{
    // The file has the name that would fit the program and holds 8, so a reader that overlooked
    // the extension would give itself away by that value.
    writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=8\n");
    platform::test::SetModuleFileNameForTest((directory / "tarmelik.bin").string());
    // 0 means that there is no name for a settings file. A file that is missing or cannot be
    // written gives 1 instead.
    EXPECT_EQ(readSettings(), 0);
    EXPECT_EQ(significantDigits, DEFAULT_SIGNIFICANT_DIGITS);
    EXPECT_EQ(writeSettings(), 0);
    EXPECT_EQ(filesIn(directory), (std::set<std::string>{"tarmelik.INI"}));
    EXPECT_EQ(readFile(settingsFile()), "[RUVASK]\nTyveNumbreid=8\n");
}
