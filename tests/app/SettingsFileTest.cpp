// The settings file: its name, reading and writing it.
#include "ProgramFixture.h"

#include "app/SettingsFile.h"
#include "data/Settings.h"
#include "platform/FileEvents.h"

#include <unistd.h>

#include <set>

namespace {

class SettingsFileTest : public ProgramTest {
protected:
    std::set<std::string> filesIn(const std::filesystem::path& dir) const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }
};

std::string nameFor(const std::string& program)
{
    platform::test::SetModuleFileNameForTest(program);
    char name[200] = {};
    return settingsFileName(name, sizeof name) ? name : "(none)";
}

}  // namespace

TEST_F(SettingsFileTest, NameIsTheProgramsPathWithIniForItsExtension)
{
    struct Case {
        std::string program;
        std::string settings;
    };
    const std::string dir127(120, 'd');
    const Case cases[] = {
        {"/opt/tarmelik", "/opt/tarmelik.INI"},           // no extension counts as EXE
        {"/opt/v1.2/tarmelik", "/opt/v1.2/tarmelik.INI"},  // a dot in a directory is no extension
        {"/opt/TARMELIK.EXE", "/opt/TARMELIK.INI"},
        {"/opt/tarmelik.exe", "/opt/tarmelik.INI"},
        {"/opt/tarmelik.bin", "(none)"},
        {"/opt/tarmelik.", "(none)"},
        {"/" + dir127 + "/prog", "/" + dir127 + "/prog.INI"},     // 126 characters fit
        {"/" + dir127 + "/progr", "/" + dir127 + "/progr.INI"},   // 127 fit exactly
        {"/" + dir127 + "/progra", "(none)"},                     // 128 would be cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameFor(c.program), c.settings) << c.program;
}

TEST_F(SettingsFileTest, ReadingTakesTheFourKeysAsTheyAre)
{
    writeFile("tarmelik.INI",
              "[Muu]\nTyveNumbreid=9\n"
              "[ruvask]\n"
              "tyvenumbreid = 100\n"
              "KirjaSuurus=65539\n"
              "JoonteTihedus=\n"
              "Tolerants=-12abc\n");
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, 100);
    EXPECT_EQ(fontSize, 3);
    EXPECT_EQ(tableRuleInterval, DEFAULT_TABLE_RULE_INTERVAL);  // empty: the default stays
    EXPECT_EQ(tolerancePercent, -12);
}

TEST_F(SettingsFileTest, TextWithoutANumberReadsAsZero)
{
    writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=abc\nKirjaSuurus=-\n");
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, 0);
    EXPECT_EQ(fontSize, 0);
}

TEST_F(SettingsFileTest, AMissingFileLeavesTheDefaults)
{
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, DEFAULT_SIGNIFICANT_DIGITS);
    EXPECT_EQ(fontSize, DEFAULT_FONT_SIZE);
    EXPECT_EQ(tableRuleInterval, DEFAULT_TABLE_RULE_INTERVAL);
    EXPECT_EQ(tolerancePercent, DEFAULT_TOLERANCE_PERCENT);
}

TEST_F(SettingsFileTest, WritingReplacesOnlyTheFourKeys)
{
    const std::string before = "; märkus\r\n[Muu]\r\nTolerants=1\r\n\r\n[RUVASK]\r\nKirjaSuurus=9\r\nOma=x\r\n[Viimane]\r\nA=b\r\n";
    writeFile("tarmelik.INI", before);
    significantDigits = 4;
    fontSize = 14;
    tableRuleInterval = 0;
    tolerancePercent = -3;
    EXPECT_EQ(writeSettings(), 1);
    const std::string after = readFile(settingsFile());
    EXPECT_EQ(after.substr(0, after.find("[RUVASK]")), before.substr(0, before.find("[RUVASK]")));
    EXPECT_NE(after.find("KirjaSuurus=14"), std::string::npos);
    EXPECT_NE(after.find("Oma=x"), std::string::npos);
    EXPECT_NE(after.find("[Viimane]\r\nA=b"), std::string::npos);
    EXPECT_EQ(filesIn(directory), (std::set<std::string>{"tarmelik.INI"}));

    significantDigits = fontSize = tableRuleInterval = tolerancePercent = 1;
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(significantDigits, 4);
    EXPECT_EQ(fontSize, 14);
    EXPECT_EQ(tableRuleInterval, 0);
    EXPECT_EQ(tolerancePercent, -3);
}

// A settings file of any size is read once at start-up and replaced once at
// the end, not once per key.
TEST_F(SettingsFileTest, ReadOnceAtStartAndWrittenOnceAtTheEnd)
{
    std::string before = "[Muu]\n";
    for (int i = 0; i < 50000; ++i)
        before += "Voti" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    writeFile("tarmelik.INI", before + "[RUVASK]\nKirjaSuurus=14\n");
    FileEvents events(directory.string());
    ASSERT_TRUE(events.watching());
    const std::string name = std::filesystem::path(settingsFile()).filename().string();
    EXPECT_EQ(readSettings(), 1);
    EXPECT_EQ(fontSize, 14);
    EXPECT_EQ(events.take(name).reads, 1);
    tolerancePercent = 20;
    EXPECT_EQ(writeSettings(), 1);
    const FileEvents::Counts end = events.take(name);
    EXPECT_EQ(end.reads, 0);
    EXPECT_EQ(end.replacements, 1);
    const std::string after = readFile(settingsFile());
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size()), "[RUVASK]\nKirjaSuurus=14\nTyveNumbreid=3\nJoonteTihedus=5\nTolerants=20\n");
}

TEST_F(SettingsFileTest, AMissingFileIsCreatedWithTheFourKeys)
{
    EXPECT_EQ(writeSettings(), 1);
    EXPECT_EQ(readFile(settingsFile()), "[RUVASK]\nTyveNumbreid=3\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n");
}

TEST_F(SettingsFileTest, AnUnwritablePlaceGetsNothingAndShowsNothing)
{
    // A regular file where the program's directory should be: nothing can be
    // created below it, not even by the superuser.
    writeFile("kataloog", "");
    const std::set<std::string> before = filesIn(directory);
    platform::test::SetModuleFileNameForTest((directory / "kataloog" / "tarmelik").string());
    EXPECT_EQ(writeSettings(), 1);
    EXPECT_EQ(filesIn(directory), before);
    EXPECT_EQ(readFile((directory / "kataloog").string()), "");
    EXPECT_TRUE(requests.empty());
}

TEST_F(SettingsFileTest, AReadOnlyDirectoryOrFileIsLeftAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes through read-only permissions";
    const std::filesystem::path locked = directory / "lukus";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    platform::test::SetModuleFileNameForTest((locked / "tarmelik").string());
    EXPECT_EQ(writeSettings(), 1);
    EXPECT_TRUE(filesIn(locked).empty());
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);

    writeFile("tarmelik.INI", "[RUVASK]\nTolerants=1\n");
    std::filesystem::permissions(settingsFile(), std::filesystem::perms::owner_read);
    platform::test::SetModuleFileNameForTest(programFile());
    EXPECT_EQ(writeSettings(), 1);
    EXPECT_EQ(readFile(settingsFile()), "[RUVASK]\nTolerants=1\n");
    EXPECT_TRUE(requests.empty());
}

TEST_F(SettingsFileTest, AProgramWithAnotherExtensionHasNoSettingsFile)
{
    writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=8\n");
    platform::test::SetModuleFileNameForTest((directory / "tarmelik.bin").string());
    EXPECT_EQ(readSettings(), 0);
    EXPECT_EQ(significantDigits, DEFAULT_SIGNIFICANT_DIGITS);
    EXPECT_EQ(writeSettings(), 0);
    EXPECT_EQ(filesIn(directory), (std::set<std::string>{"tarmelik.INI"}));
    EXPECT_EQ(readFile(settingsFile()), "[RUVASK]\nTyveNumbreid=8\n");
}
