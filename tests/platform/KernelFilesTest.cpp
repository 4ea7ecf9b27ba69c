// File access by handle, the program's path and the error mode.
#include "platform/Kernel.h"
#include "platform/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class KernelFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tarmelik-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        file = (directory / "data.txt").string();
    }
    void TearDown() override { fs::remove_all(directory); }

    fs::path directory;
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
    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "new");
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
