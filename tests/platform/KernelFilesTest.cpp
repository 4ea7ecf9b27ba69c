// File access by handle, the program's path and the error mode.
#include "platform/Kernel.h"
#include "platform/TestSupport.h"
#include "support/TempFolder.h"
#include "support/WholeFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class KernelFilesTest : public ::testing::Test {
protected:
    void SetUp() override { file = (directory / "data.txt").string(); }

    TempFolder scratch_{"files"};
    fs::path directory = scratch_.path();
    std::string file;
};

TEST_F(KernelFilesTest, ReadsInPiecesUntilTheEnd)
{
    std::ofstream(file, std::ios::binary) << "abcdefg";
    HFILE handle = _lopen(file.c_str(), OF_READ);
    ASSERT_NE(handle, HFILE_ERROR);
    char buffer[4];
    EXPECT_EQ(_lread(handle, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(_lread(handle, buffer, 4), 3u);
    EXPECT_EQ(std::string(buffer, 3), "efg");
    EXPECT_EQ(_lread(handle, buffer, 4), 0u);
    EXPECT_EQ(_lclose(handle), 0);
}

TEST_F(KernelFilesTest, CreateTruncatesAndWritesAll)
{
    std::ofstream(file, std::ios::binary) << "a much longer old content";
    HFILE handle = _lcreat(file.c_str(), 0);
    ASSERT_NE(handle, HFILE_ERROR);
    EXPECT_EQ(_lwrite(handle, "new", 3), 3u);
    EXPECT_EQ(_lclose(handle), 0);
    EXPECT_EQ(readWholeFile(file), "new");
}

TEST_F(KernelFilesTest, FailuresGiveTheErrorValues)
{
    EXPECT_EQ(_lopen((directory / "missing").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat((directory / "missing" / "x").c_str(), 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat(nullptr, 0), HFILE_ERROR);
    EXPECT_FALSE(fs::exists(directory / "missing"));
    char buffer[4];
    EXPECT_EQ(_lread(HFILE_ERROR, buffer, 4), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lwrite(HFILE_ERROR, "x", 1), 0u);
    EXPECT_EQ(_lclose(HFILE_ERROR), HFILE_ERROR);
}

TEST_F(KernelFilesTest, OpenForReadingDoesNotWrite)
{
    std::ofstream(file, std::ios::binary) << "keep";
    HFILE handle = _lopen(file.c_str(), OF_READ);
    ASSERT_NE(handle, HFILE_ERROR);
    EXPECT_EQ(_lwrite(handle, "xx", 2), 0u);
    _lclose(handle);
    EXPECT_EQ(fs::file_size(file), 4u);
}

// A FIFO would wait for its other end (at the open for writing, at the first
// read for reading) and a device or a directory is no file: each fails at
// once, for every mode, and stays what it was. A link to a file opens.
TEST_F(KernelFilesTest, OnlyRegularFilesOpenAndNothingWaits)
{
    ::alarm(20);  // a wait would otherwise hang the whole test run
    const std::string fifo = (directory / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // A reader at the other end, so that an open for writing would succeed.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const std::string& path : {fifo, directory.string(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        for (int mode : {OF_READ, OF_WRITE, OF_READWRITE})
            EXPECT_EQ(_lopen(path.c_str(), mode), HFILE_ERROR) << mode;
        EXPECT_EQ(_lcreat(path.c_str(), 0), HFILE_ERROR);
    }
    ::close(reader);
    EXPECT_EQ(_lopen(fifo.c_str(), OF_WRITE), HFILE_ERROR);  // no reader now
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    std::ofstream(file, std::ios::binary) << "linked";
    const std::string link = (directory / "link").string();
    fs::create_symlink(file, link);
    HFILE handle = _lopen(link.c_str(), OF_READ);
    ASSERT_NE(handle, HFILE_ERROR);
    char buffer[8];
    EXPECT_EQ(_lread(handle, buffer, sizeof buffer), 6u);
    _lclose(handle);
    ::alarm(0);
}

// Handles that were not opened here (a pipe) read as any other.
TEST_F(KernelFilesTest, ReadsAPipeGivenAsAHandle)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "abc", 3), 3);
    ::close(ends[1]);
    char buffer[8];
    EXPECT_EQ(_lread(static_cast<HFILE>(ends[0]), buffer, sizeof buffer), 3u);
    EXPECT_EQ(_lread(static_cast<HFILE>(ends[0]), buffer, sizeof buffer), 0u);
    ::close(ends[0]);
    // A directory opened by the caller fails at the read.
    const int folder = ::open(directory.c_str(), O_RDONLY);
    ASSERT_GE(folder, 0);
    EXPECT_EQ(_lread(static_cast<HFILE>(folder), buffer, sizeof buffer), static_cast<UINT>(HFILE_ERROR));
    ::close(folder);
}

TEST(KernelModuleTest, ProgramPathIsBounded)
{
    platform::test::SetModuleFileNameForTest("/opt/tarmelik/tarmelik");
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), 22);
    EXPECT_STREQ(buffer, "/opt/tarmelik/tarmelik");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 6), 5);
    EXPECT_STREQ(buffer, "/opt/");
    EXPECT_EQ(buffer[6], '#');
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 0), 0);
    EXPECT_EQ(GetModuleFileName(nullptr, nullptr, 8), 0);
    platform::test::SetModuleFileNameForTest("");
}

TEST(KernelModuleTest, ProgramPathIsTheRunningProgram)
{
    platform::test::SetModuleFileNameForTest("");
    char buffer[4096];
    int length = GetModuleFileName(nullptr, buffer, sizeof buffer);
    ASSERT_GT(length, 0);
    EXPECT_EQ(fs::canonical(buffer), fs::canonical("/proc/self/exe"));
}

TEST(KernelErrorModeTest, ReturnsThePreviousMode)
{
    UINT original = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    EXPECT_EQ(SetErrorMode(original), SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace
