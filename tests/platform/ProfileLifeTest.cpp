// The profile file's life beyond one writer: a new file's mode, what a
// replacement keeps, another writer's changes made meanwhile, two writers
// at once, left temporaries, and an administrator's defaults under a file.
#include "platform/Kernel.h"

#include "Unprivileged.h"
#include "support/WholeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As another program replaces it: a new file renamed over the old one.
void replaceByOther(const fs::path& file, const std::string& bytes)
{
    // The sibling lies in the same folder, so the rename stays within one file system and swaps
    // the whole file in one step. The path then has a new inode as well as new bytes.
    const fs::path other = file.string() + ".muu";
    writeWholeFile(other, bytes);
    fs::rename(other, file);
}

// Gives "-" for a key that is not found, which keeps it apart from a key present with an empty
// value, read as "".
std::string get(const fs::path& file, const char* section, const char* key)
{
    char buffer[64];
    GetPrivateProfileString(section, key, "-", buffer, sizeof buffer, file.c_str());
    return buffer;
}

bool flush(const fs::path& file)
{
    // With all three names null the call changes nothing of its own: it writes out what earlier
    // calls gathered for the file.
    return WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()) != FALSE;
}

}  // namespace

// Whatever the umask, and however many writes gathered before the first
// flush: a second write does not give the new file the mode of a file never read.
TEST(ProfileLife, ANewFileIsTheUsersAloneWhateverTheUmask)
{
    expectBodyAsUnprivilegedUser([](const fs::path& folder) {
        // The two ends matter most: under 0000 a file made with 0666 would be open to everyone,
        // and under 0277 one made with 0600 would end as 0400. Getting 0600 from all four means
        // the mode cannot depend on the mask.
        for (mode_t mask : {0000, 0022, 0077, 0277}) {
            for (int writes : {1, 2, 3}) {
                SCOPED_TRACE("umask " + std::to_string(mask) + ", writes " + std::to_string(writes));
                const fs::path file =
                    folder / ("uus" + std::to_string(mask) + "-" + std::to_string(writes) + ".ini");
                // The mask belongs to the whole process, so it is put back before the first
                // assertion: a failed ASSERT returns from the lambda at once and would skip the
                // restore. The flush stays inside the masked stretch because gathered writes reach
                // the disk there.
                const mode_t previous = ::umask(mask);
                bool written = true;
                for (int i = 0; i < writes; ++i)
                    written =
                        written && WritePrivateProfileString("RUVASK", ("Voti" + std::to_string(i)).c_str(),
                                                             "1", file.c_str()) != FALSE;
                written = written && flush(file);
                ::umask(previous);
                ASSERT_TRUE(written);
                struct stat status {};
                ASSERT_EQ(::stat(file.c_str(), &status), 0);
                EXPECT_EQ(status.st_mode & 07777, 0600u);
                EXPECT_EQ(status.st_uid, ::geteuid());
                EXPECT_EQ(get(file, "RUVASK", ("Voti" + std::to_string(writes - 1)).c_str()), "1")
                    << "read back from the disk";
                EXPECT_EQ(readWholeFile(file).find("[RUVASK]"), 0u);
            }
        }
    });
}

// A changed inode shows that the file was replaced and not rewritten in place. Without that check
// the kept mode, owner and group would prove little, since an in-place write keeps them anyway.
TEST(ProfileLife, AReplacementKeepsTheModeOfTheFileOnDisk)
{
    expectBodyAsUnprivilegedUser([](const fs::path& folder) {
        const fs::path file = folder / "tarmelik.INI";
        for (mode_t mode : {0600, 0640, 0644, 0604, 0660}) {
            SCOPED_TRACE(mode);
            writeWholeFile(file, "[RUVASK]\nTyveNumbreid=4\n");
            // This read makes the file known before its mode changes. From the second round on it
            // also has to see the fresh 4, not the 5 left by the round before.
            ASSERT_EQ(get(file, "RUVASK", "TyveNumbreid"), "4");
            // Changed after it was read: the mode on disk at the write counts.
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            struct stat before {};
            ASSERT_EQ(::stat(file.c_str(), &before), 0);
            ASSERT_TRUE(WritePrivateProfileString("RUVASK", "TyveNumbreid", "5", file.c_str()));
            ASSERT_TRUE(WritePrivateProfileString("RUVASK", "Tolerants", "9", file.c_str()));
            ASSERT_TRUE(flush(file));
            struct stat after {};
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            EXPECT_NE(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode & 07777, mode);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(readWholeFile(file), "[RUVASK]\nTyveNumbreid=5\nTolerants=9\n");
        }
    });
}

// Writes, a removed key and a removed section are made again, in their
// order, on the file as another writer left it; the rest of it stays.
TEST(ProfileLife, AFileChangedMeanwhileGetsOnlyThisWritersChanges)
{
    expectBodyAsUnprivilegedUser([](const fs::path& folder) {
        const fs::path file = folder / "tarmelik.INI";
        writeWholeFile(file, "[a]\nk=0\n[b]\nx=1\ny=2\n[c]\nz=3\n");
        ASSERT_EQ(get(file, "a", "k"), "0");
        ASSERT_TRUE(WritePrivateProfileString("a", "k", "1", file.c_str()));
        ASSERT_TRUE(WritePrivateProfileString("b", "x", nullptr, file.c_str()));
        ASSERT_TRUE(WritePrivateProfileString("c", nullptr, nullptr, file.c_str()));
        // The second write to the same key tests the order: replayed as they were made, the writes
        // end with k=2; the other way round they would end with k=1.
        ASSERT_TRUE(WritePrivateProfileString("a", "k", "2", file.c_str()));
        replaceByOther(file, "; käsitsi\n[a]\nk=9\nm=4\n[b]\nx=1\ny=7\n[c]\nz=3\n[d]\nw=5\n");
        ASSERT_TRUE(flush(file));
        // The other writer's k=9 becomes 2, and x and section c go although that writer still had
        // them. The comment, m=4, y=7 and section d come through; writing back the text as first
        // read would have lost all four.
        EXPECT_EQ(readWholeFile(file), "; käsitsi\n[a]\nk=2\nm=4\n[b]\ny=7\n[d]\nw=5\n");
        EXPECT_EQ(get(file, "d", "w"), "5");

        // A file that was missing when read and is there at the write.
        const fs::path made = folder / "uus.INI";
        ASSERT_TRUE(WritePrivateProfileString("a", "k", "1", made.c_str()));
        writeWholeFile(made, "[oma]\nrida=1\n");
        ASSERT_EQ(::chmod(made.c_str(), 0640), 0);
        ASSERT_TRUE(flush(made));
        EXPECT_EQ(readWholeFile(made), "[oma]\nrida=1\n\n[a]\nk=1\n");
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        // The file exists by the time of the flush, so its own 0640 holds and not the 0600 of a
        // new file.
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    });
}

// Two copies write and flush at the same moments, each a key of its own every
// round: a flush that read before the other's rename and renamed after it
// would lose the other's key of that round.
TEST(ProfileLife, TwoWritersAtOnceLoseNothingOfEachOther)
{
    expectBodyAsUnprivilegedUser([](const fs::path& folder) {
        const fs::path file = folder / "tarmelik.INI";
        writeWholeFile(file, "[RUVASK]\nTyveNumbreid=3\n");
        constexpr int ROUNDS = 60;
        // The pipe is a starting gate: the children block in read until the parent has forked both
        // and writes two bytes, one for each. Without it the first child could be through many
        // rounds before the second one exists.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            // The child has to leave through _exit, or it would run on into the parent's part of
            // the test. Its status tells what went wrong: 2 for no start byte, 1 for a failed
            // write or flush.
            if (writers[w] == 0) {
                char go = 0;
                if (::read(start[0], &go, 1) != 1)
                    ::_exit(2);
                bool ok = true;
                for (int round = 0; round < ROUNDS; ++round) {
                    const std::string key = "K" + std::to_string(w) + "_" + std::to_string(round);
                    ok = ok && WritePrivateProfileString("RUVASK", key.c_str(), "1", file.c_str()) &&
                         flush(file);
                }
                ::_exit(ok ? 0 : 1);
            }
            ASSERT_GT(writers[w], 0);
        }
        ASSERT_EQ(::write(start[1], "gg", 2), 2);
        for (pid_t writer : writers) {
            int status = 0;
            ASSERT_EQ(::waitpid(writer, &status, 0), writer);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        ::close(start[0]);
        ::close(start[1]);
        const std::string after = readWholeFile(file);
        int missing = 0;
        for (int w = 0; w < 2; ++w) {
            for (int round = 0; round < ROUNDS; ++round) {
                // The "=1" in the search ends the name, so K0_5 is not taken as found where only
                // K0_50 stands. The missing ones among the 120 keys are counted before the check,
                // so a failure shows how many were lost.
                if (after.find("K" + std::to_string(w) + "_" + std::to_string(round) + "=1\n") ==
                    std::string::npos)
                    ++missing;
            }
        }
        EXPECT_EQ(missing, 0) << after;
        EXPECT_EQ(after.find("[RUVASK]\nTyveNumbreid=3\n"), 0u);
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"tarmelik.INI"}) << "no temporary left";
    });
}

TEST(ProfileLife, TemporariesLeftByACrashGoAtTheNextFlushAndOthersStay)
{
    expectBodyAsUnprivilegedUser([](const fs::path& folder) {
        const fs::path file = folder / "tarmelik.INI";
        writeWholeFile(file, "[RUVASK]\nTyveNumbreid=3\n");
        // Both have the shape that is cleaned up: a dot, the file's own name, then two numbers set
        // off by dots.
        const std::vector<std::string> left = {".tarmelik.INI.1234.0", ".tarmelik.INI.99999.17"};
        // These miss that shape in one respect each: no numbers, a second part that is not a
        // number, another file's name, no leading dot. A looser match would delete files that
        // belong to someone else.
        const std::vector<std::string> kept = {".tarmelik.INI.varu", ".tarmelik.INI.12.x", ".muu.INI.1234.0",
                                               "tarmelik.INI.1234.0"};
        for (const std::string& name : left)
            writeWholeFile(folder / name, "poolik");
        for (const std::string& name : kept)
            writeWholeFile(folder / name, "oma");
        ASSERT_TRUE(WritePrivateProfileString("RUVASK", "TyveNumbreid", "4", file.c_str()));
        for (const std::string& name : left)
            EXPECT_TRUE(fs::exists(folder / name)) << "a write only gathers: " << name;
        ASSERT_TRUE(flush(file));
        for (const std::string& name : left)
            EXPECT_FALSE(fs::exists(folder / name)) << name;
        for (const std::string& name : kept)
            EXPECT_EQ(readWholeFile(folder / name), "oma") << name;
    });
}

TEST(ProfileLife, DefaultsStandUnderTheFileForKeysItLacksAndAreNeverWritten)
{
    expectBodyAsUnprivilegedUser([](const fs::path& folder) {
        const fs::path file = folder / "kasutaja.ini";
        const fs::path defaults = folder / "vaikimisi.ini";
        const fs::path other = folder / "muu.ini";
        const std::string fixed = "[RUVASK]\nTyveNumbreid=6\nKirjaSuurus=14\nTyhi=x\n[Muu]\nA=1\n";
        writeWholeFile(defaults, fixed);
        writeWholeFile(file, "[RUVASK]\nKirjaSuurus=9\nTyhi=\n");
        SetPrivateProfileDefaults(file.c_str(), defaults.c_str());
        struct Case {
            const fs::path* file;
            const char* section;
            const char* key;
            const char* expected;
        };
        const Case cases[] = {
            {&file, "RUVASK", "TyveNumbreid", "6"},  // only in the defaults
            {&file, "RUVASK", "KirjaSuurus", "9"},   // the user's own wins
            {&file, "RUVASK", "Tyhi", ""},           // an empty value is the user's too
            {&file, "muu", "a", "1"},                // the classic matching holds there too
            {&file, "RUVASK", "Puudub", "-"},
            {&other, "RUVASK", "TyveNumbreid", "-"},  // no defaults for another file
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key);
            EXPECT_EQ(get(*c.file, c.section, c.key), c.expected);
        }
        // Until now this key came from the defaults, so the write finds no line to change in the
        // user's file and adds one. The 2 then hides the default 6.
        ASSERT_TRUE(WritePrivateProfileString("RUVASK", "TyveNumbreid", "2", file.c_str()));
        ASSERT_TRUE(flush(file));
        EXPECT_EQ(get(file, "RUVASK", "TyveNumbreid"), "2");
        EXPECT_EQ(readWholeFile(defaults), fixed);
        // KirjaSuurus stays 9 and section Muu does not appear: values merely read from the
        // defaults are not copied into the user's file by a flush.
        EXPECT_EQ(readWholeFile(file), "[RUVASK]\nKirjaSuurus=9\nTyhi=\nTyveNumbreid=2\n");
        // A null path takes the defaults away again: the key A, read as 1 in the table above, is
        // now not found.
        SetPrivateProfileDefaults(file.c_str(), nullptr);
        EXPECT_EQ(get(file, "Muu", "A"), "-");
    });
}
