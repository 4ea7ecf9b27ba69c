// Paths, folders and the choice of the settings file.
#include "platform/Kernel.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A program's own names, as the program gives them.
const SettingsNames NAMES{"tarmelik", "tarmelik.ini"};

// Serves as both the user id and the group id, for the child process and for the owner of the
// configuration folder.
constexpr uid_t NOBODY_ID = 65534;

// Gives each test a scratch tree with a program folder "bin" and a configuration folder "config",
// and points XDG_CONFIG_HOME and HOME into it, so that the choice of the settings file does not
// depend on the real user's folders. The old values are put back afterwards.
class KernelFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user nobody, whom asOrdinaryUser becomes, reaches the folders inside.
        fs::permissions(root,
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        fs::perm_options::add);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "config");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // gave. An unset variable is kept as an empty string.
        savedConfig_ = std::getenv("XDG_CONFIG_HOME") != nullptr ? std::getenv("XDG_CONFIG_HOME") : "";
        savedHome_ = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("HOME", (root / "home").c_str(), 1);
    }
    void TearDown() override
    {
        restore("XDG_CONFIG_HOME", savedConfig_);
        restore("HOME", savedHome_);
        std::error_code ignored;
        // Entries cannot be removed from a folder without write permission, so it is given back in
        // case a test stopped while "bin" was read-only. The error code keeps a failure here from
        // throwing.
        fs::permissions(root / "bin", fs::perms::owner_all, ignored);
    }

    static void restore(const char* name, const std::string& value)
    {
        // Empty stands for "was not set", so a variable that was set but empty ends up unset as
        // well.
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }

    void touch(const fs::path& file) const { std::ofstream(file) << "[RUVASK]\n"; }

    TempFolder scratch_{"folders"};
    // Must stay below scratch_: members are initialised in the order they are declared, and this
    // one reads scratch_.
    fs::path root = scratch_.path();

private:
    std::string savedConfig_;
    std::string savedHome_;
};

// Runs work as a user who cannot write the program's folder: as the
// superuser, in a child process that has become nobody (the configuration
// folder handed to nobody first); otherwise here, with the folder made
// read-only. Returns what work returned, or "(failed)".
std::string asOrdinaryUser(const fs::path& programFolder, const fs::path& configFolder,
                           const std::function<std::string()>& work)
{
    // Permission bits do not stop the superuser from writing, so a read-only folder would prove
    // nothing for him; he takes the way through a child process.
    if (::geteuid() != 0) {
        fs::permissions(programFolder, fs::perms::owner_read | fs::perms::owner_exec);
        std::string result = work();
        fs::permissions(programFolder, fs::perms::owner_all);
        return result;
    }
    // Done while the process still has the right to give files away; the child needs to create its
    // settings folder in here.
    if (::chown(configFolder.c_str(), NOBODY_ID, NOBODY_ID) != 0)
        return "(failed)";
    // After the fork the child works on its own copy of memory, so its string can come back just
    // through this pipe.
    int channel[2];
    if (::pipe(channel) != 0)
        return "(failed)";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: once setuid has given up the superuser's rights, the groups can no
        // longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY_ID) != 0 || ::setuid(NOBODY_ID) != 0)
            ::_exit(1);
        std::string result = work();
        // The child leaves by _exit, so it does not go on with the other tests or run destructors
        // that belong to the parent. A short write counts as a failure.
        ssize_t written = ::write(channel[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char chunk[256];
    // Ends when no process holds the writing end any more, which is why the parent closed its own
    // copy first. Reading comes before waitpid: a child whose result filled the pipe would
    // otherwise wait for the parent while the parent waits for it.
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;)
        result.append(chunk, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that was killed or left with another status gives "(failed)", whatever it had sent;
    // no test expects that text.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "(failed)";
}

}  // namespace

TEST_F(KernelFoldersTest, SettingsStayBesideAProgramWhoseFolderCanBeWritten)
{
    // The program file itself is not created; the folder is enough for the choice. A name without
    // an extension gets ".INI" added, ".EXE" is replaced by it, and ".bin" gives no path at all.
    const std::string program = (root / "bin" / "tarmelik").string();
    EXPECT_EQ(settingsFilePath(program, NAMES), program + ".INI");
    EXPECT_EQ(settingsFilePath((root / "bin" / "TARMELIK.EXE").string(), NAMES),
              (root / "bin" / "TARMELIK.INI").string());
    EXPECT_EQ(settingsFilePath((root / "bin" / "tarmelik.bin").string(), NAMES), "");
}

TEST_F(KernelFoldersTest, SettingsGoToTheUsersFolderWhenTheProgramsFolderIsMissing)
{
    const std::string expected = (root / "config" / "tarmelik" / "tarmelik.ini").string();
    EXPECT_EQ(settingsFilePath((root / "gone" / "tarmelik").string(), NAMES), expected);
    // Without $XDG_CONFIG_HOME (or with a relative one) the home folder's .config counts.
    for (const char* config : {static_cast<const char*>(nullptr), "relative/config"}) {
        SCOPED_TRACE(config != nullptr ? config : "unset");
        if (config == nullptr)
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", config, 1);
        EXPECT_EQ(settingsFilePath((root / "gone" / "tarmelik").string(), NAMES),
                  (root / "home/.config/tarmelik/tarmelik.ini").string());
    }
    ::unsetenv("HOME");
    // XDG_CONFIG_HOME still holds the relative path from the loop's last pass, so with HOME gone
    // there is no folder left to choose and the path is empty.
    EXPECT_EQ(settingsFilePath((root / "gone" / "tarmelik").string(), NAMES), "");
}

TEST_F(KernelFoldersTest, AReadOnlyProgramFolderSendsTheSettingsToTheUsersFolderWhereTheyAreKept)
{
    const std::string program = (root / "bin" / "tarmelik").string();
    // This may run in the child process, where a failed EXPECT would not reach the parent's test.
    // Everything to be checked therefore goes into the returned string.
    const std::string result = asOrdinaryUser(root / "bin", root / "config", [&] {
        std::string file = settingsFilePath(program, NAMES);
        // The folder has to be made first: SetUp creates "config" but not the "tarmelik" folder
        // inside it.
        if (!createSettingsFolder(file) ||
            !WritePrivateProfileString("RUVASK", "Tolerants", "7", file.c_str()))
            return file + " (not written)";
        char value[16] = "";
        // The default is empty, so a value that was not kept gives a result ending in "=" and not
        // "=7".
        GetPrivateProfileString("RUVASK", "Tolerants", "", value, sizeof value, file.c_str());
        return file + "=" + value;
    });
    EXPECT_EQ(result, (root / "config" / "tarmelik" / "tarmelik.ini").string() + "=7");
    EXPECT_FALSE(fs::exists(program + ".INI"));
    // The new folder is the user's alone, as configuration folders are.
    struct stat status {};
    ASSERT_EQ(::stat((root / "config" / "tarmelik").c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(KernelFoldersTest, AnExistingFileBesideAReadOnlyProgramStaysTheSettingsFile)
{
    // An administrator's settings for everyone: read, though the user cannot change them.
    const std::string program = (root / "bin" / "tarmelik").string();
    // Written before asOrdinaryUser takes the write permission away. The file's presence is what
    // keeps the choice here; in the test above, the same folder without it sends the settings to
    // the user's folder.
    touch(program + ".INI");
    const std::string result =
        asOrdinaryUser(root / "bin", root / "config", [&] { return settingsFilePath(program, NAMES); });
    EXPECT_EQ(result, program + ".INI");
}

TEST_F(KernelFoldersTest, CreatingTheSettingsFolderMakesEachMissingLevel)
{
    const fs::path file = root / "a" / "b" / "c" / "tarmelik.ini";
    EXPECT_TRUE(createSettingsFolder(file.string()));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(createSettingsFolder(file.string()));  // already there
    // A plain file where a folder should be.
    touch(root / "plain");
    // "plain" is a file, so "x" cannot be made in it, whoever runs the test.
    EXPECT_FALSE(createSettingsFolder((root / "plain" / "x" / "tarmelik.ini").string()));
}

TEST_F(KernelFoldersTest, AttributesTellFoldersPlainFilesAndOthers)
{
    touch(root / "file.rvk");
    ASSERT_EQ(::mkfifo((root / "pipe.rvk").c_str(), 0600), 0);
    EXPECT_EQ(GetFileAttributes(root.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes((root / "file.rvk").c_str()), FILE_ATTRIBUTE_NORMAL);
    // Neither a folder nor a plain file: a FIFO is reported as a device.
    EXPECT_EQ(GetFileAttributes((root / "pipe.rvk").c_str()), FILE_ATTRIBUTE_DEVICE);
    EXPECT_EQ(GetFileAttributes((root / "missing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST_F(KernelFoldersTest, FolderMatchingCountsPlainFilesOnlyAndIgnoresCase)
{
    const fs::path folder = root / "series";
    // This folder and the FIFO below both match "*.rvk" by name, so the first answer can be false
    // just because of what they are. The upper-case plain file then turns it to true.
    fs::create_directories(folder / "sub.rvk");  // a folder is no series
    ASSERT_EQ(::mkfifo((folder / "pipe.rvk").c_str(), 0600), 0);
    touch(folder / "notes.txt");
    EXPECT_FALSE(FolderHasFileMatching(folder.c_str(), "*.rvk"));
    touch(folder / "MEHAANIKA.RVK");
    EXPECT_TRUE(FolderHasFileMatching(folder.c_str(), "*.rvk"));
    EXPECT_FALSE(FolderHasFileMatching((root / "missing").c_str(), "*.rvk"));
}

TEST_F(KernelFoldersTest, FullPathsAreFormedAgainstTheCurrentFolder)
{
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    char buffer[512];
    // The result is the length without the closing zero. "/x/y.rvk" has 8 characters and needs 9
    // bytes, so a buffer of 8 is too small and gives 0. The file named need not exist.
    EXPECT_EQ(GetFullPathName("a/b.rvk", sizeof buffer, buffer), (root / "a/b.rvk").string().size());
    EXPECT_EQ(std::string(buffer), (root / "a/b.rvk").string());
    EXPECT_EQ(GetFullPathName("/x/y.rvk", sizeof buffer, buffer), 8u);
    EXPECT_STREQ(buffer, "/x/y.rvk");
    // Too long for the buffer, or nothing to form.
    EXPECT_EQ(GetFullPathName("/x/y.rvk", 8, buffer), 0u);
    EXPECT_EQ(GetFullPathName("", sizeof buffer, buffer), 0u);
    fs::current_path(previous);
}
