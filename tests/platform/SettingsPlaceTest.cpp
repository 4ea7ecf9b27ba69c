// Where the settings file lives for a copy unpacked in a folder of its own
// and for one installed into a prefix, and where an administrator's
// defaults are looked for.
#include "platform/Kernel.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A program's own names, as the program gives them.
const SettingsNames NAMES{"tarmelik", "tarmelik.ini"};

class SettingsPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(root / "config");
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_DIRS");
    }
    void touch(const fs::path& file) const
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "[RUVASK]\n";
    }

    TempFolder scratch_{"place"};
    fs::path root = scratch_.path();
};

}  // namespace

// The folders here can all be written, so only the layout decides.
TEST_F(SettingsPlaceTest, AnInstalledCopyKeepsItsSettingsInTheUsersFolderUnlessAFileIsBesideIt)
{
    const std::string user = (root / "config" / "tarmelik" / "tarmelik.ini").string();
    struct Case {
        const char* name;
        const char* program;         // under root
        const char* made;            // a folder made under root first
        const char* besideExisting;  // a file made beside the program first
        std::string expected;
    };
    const Case cases[] = {
        {"installed", "usr/bin/tarmelik", "usr/share/tarmelik", nullptr, user},
        {"installed, a file beside it from before", "usr/bin/tarmelik", "usr/share/tarmelik",
         "usr/bin/tarmelik.INI", (root / "usr/bin/tarmelik.INI").string()},
        {"unpacked into a folder of its own", "tarmelik-1.0/tarmelik", "tarmelik-1.0", nullptr,
         (root / "tarmelik-1.0/tarmelik.INI").string()},
        {"in a bin/ without share/tarmelik/", "opt/bin/tarmelik", "opt/bin", nullptr,
         (root / "opt/bin/tarmelik.INI").string()},
        {"share/tarmelik/ beside a folder not named bin", "opt/programs/tarmelik", "opt/share/tarmelik",
         nullptr, (root / "opt/programs/tarmelik.INI").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "usr");
        fs::remove_all(root / "opt");
        fs::create_directories(root / c.made);
        fs::create_directories((root / c.program).parent_path());
        if (c.besideExisting != nullptr)
            touch(root / c.besideExisting);
        EXPECT_EQ(settingsFilePath((root / c.program).string(), NAMES), c.expected);
    }
}

TEST_F(SettingsPlaceTest, TheAdministratorsDefaultsAreTheFirstOfTheConfigurationFoldersThatHoldsOne)
{
    const std::string a = (root / "a").string();
    const std::string b = (root / "b").string();
    touch(root / "b" / "tarmelik" / "tarmelik.ini");
    ::unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(settingsDefaultsPath(NAMES), "/etc/xdg/tarmelik/tarmelik.ini");
    const std::pair<std::string, std::string> lists[] = {
        {a + ":" + b, b + "/tarmelik/tarmelik.ini"},  // the first that holds one
        {b + ":" + a, b + "/tarmelik/tarmelik.ini"},
        {a, a + "/tarmelik/tarmelik.ini"},                // none holds one: the first is named
        {"relative:" + b, b + "/tarmelik/tarmelik.ini"},  // relative folders do not count
        {"::" + a, a + "/tarmelik/tarmelik.ini"},
        {"", "/etc/xdg/tarmelik/tarmelik.ini"},
    };
    for (const auto& [list, expected] : lists) {
        SCOPED_TRACE(list);
        ::setenv("XDG_CONFIG_DIRS", list.c_str(), 1);
        EXPECT_EQ(settingsDefaultsPath(NAMES), expected);
    }
}

// The layer knows no program's names: another program's folder and file are
// the ones looked for and named, and its installed prefix is told by its own
// share/ folder.
TEST_F(SettingsPlaceTest, TheFoldersAndTheFileAreThoseTheProgramNames)
{
    const SettingsNames other{"muu", "seaded.ini"};
    touch(root / "b" / "muu" / "seaded.ini");
    ::setenv("XDG_CONFIG_DIRS", ((root / "a").string() + ":" + (root / "b").string()).c_str(), 1);
    EXPECT_EQ(settingsDefaultsPath(other), (root / "b" / "muu" / "seaded.ini").string());

    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/tarmelik");
    EXPECT_EQ(settingsFilePath((root / "usr/bin/muu").string(), other), (root / "usr/bin/muu.INI").string())
        << "share/tarmelik/ does not make another program an installed copy";
    fs::create_directories(root / "usr/share/muu");
    EXPECT_EQ(settingsFilePath((root / "usr/bin/muu").string(), other),
              (root / "config" / "muu" / "seaded.ini").string());
}
