#include "data/LineReader.h"

#include "data/TempFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> readAll(LineReader& reader)
{
    std::vector<std::string> lines;
    while (const char* line = reader.nextLine())
        lines.emplace_back(line);
    return lines;
}

std::vector<std::string> readAll(std::string_view bytes)
{
    TempFile file(bytes);
    LineReader reader(file.path());
    return readAll(reader);
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(LineReader, SplitsLinesAtLfAndDropsOnlyTheCrBeforeIt)
{
    const LineCase cases[] = {
        {"empty file", "", {}},
        {"CR LF, last line without LF", "a\r\nb", {"a", "b"}},
        {"empty line between", "a\n\nb\n", {"a", "", "b"}},
        {"lone CR is content", "a\rb\n", {"a\rb"}},
        {"CR at the very end is content", "a\r", {"a\r"}},
        {"Ctrl-Z is content", "a\x1a\nb", {"a\x1a", "b"}},
        {"only CR LF", "\r\n", {""}},
        {"NUL ends the visible line, rest of it skipped", std::string("ab\0cd\nef", 8), {"ab", "ef"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.bytes), c.lines);
    }
}

TEST(LineReader, LongLines)
{
    const std::string line3584(3584, 'x');
    EXPECT_EQ(readAll(line3584 + "\ny"), (std::vector<std::string>{line3584, "y"}));

    // Without LF, 5000 bytes come out as a full buffer and the rest.
    const std::vector<std::string> split = readAll(std::string(5000, 'z'));
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0], std::string(4096, 'z'));
    EXPECT_EQ(split[1], std::string(904, 'z'));
}

TEST(LineReader, LineBehindAnotherIsMovedToTheFrontAndCompleted)
{
    // The second line starts at 1001: it must be moved to the front and read on.
    const std::string first(1000, 'a');
    const std::string second(3584, 'b');
    EXPECT_EQ(readAll(first + "\n" + second + "\nc"), (std::vector<std::string>{first, second, "c"}));

    // A 4000-byte line there: 3095 bytes + one 512-byte block are held, and the
    // free space left (489) is below a block, so 3607 bytes come out as one line.
    const std::vector<std::string> lines = readAll(first + "\n" + std::string(4000, 'b') + "\nc");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], std::string(3607, 'b'));
    EXPECT_EQ(lines[2], std::string(393, 'b'));
    EXPECT_EQ(lines[3], "c");
}

TEST(LineReader, CrLfSplitByARefillStillDropsTheCr)
{
    // The second line's CR is byte 4095, the last one of the first read.
    const std::string first(3000, 'a');
    const std::string second(1094, 'b');
    EXPECT_EQ(readAll(first + "\n" + second + "\r\nc"), (std::vector<std::string>{first, second, "c"}));
}

TEST(LineReader, UnopenableFilesReadAsEmpty)
{
    LineReader missing("/nonexistent/tarmelik/none.rvk");
    EXPECT_EQ(missing.nextLine(), nullptr);

    LineReader directory(std::filesystem::temp_directory_path().c_str());
    EXPECT_EQ(directory.nextLine(), nullptr);

    LineReader none(nullptr);
    EXPECT_EQ(none.nextLine(), nullptr);
}

TEST(LineReader, StaysAtTheEndOnceThere)
{
    TempFile file("a\n");
    LineReader reader(file.path());
    ASSERT_STREQ(reader.nextLine(), "a");
    EXPECT_EQ(reader.nextLine(), nullptr);
    file.write("more\n", std::ios::app);
    EXPECT_EQ(reader.nextLine(), nullptr);
    EXPECT_EQ(reader.nextLine(), nullptr);
}

TEST(LineReader, CurrentLineReadsTheFirstLineOrRepeatsTheLastOne)
{
    TempFile file("one\ntwo\n");
    LineReader reader(file.path());
    EXPECT_STREQ(reader.currentLine(), "one");
    EXPECT_STREQ(reader.currentLine(), "one");
    EXPECT_STREQ(reader.nextLine(), "two");
    EXPECT_STREQ(reader.currentLine(), "two");
    EXPECT_EQ(reader.nextLine(), nullptr);
    EXPECT_EQ(reader.currentLine(), nullptr);

    LineReader missing("/nonexistent/tarmelik/none.rvk");
    EXPECT_EQ(missing.currentLine(), nullptr);
}

}  // namespace

namespace {

// Failing reads as the end, and failed() tells the two apart.
TEST(LineReader, FailedTellsAnUnreadableFileFromAnEmptyOne)
{
    TempFile empty("");
    LineReader fine(empty.path());
    EXPECT_EQ(fine.nextLine(), nullptr);
    EXPECT_FALSE(fine.failed());

    const std::string fifo = std::string(empty.path()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string folder = std::filesystem::temp_directory_path().string();
    ::alarm(20);  // a FIFO must not be waited for
    for (const char* path : {"/nonexistent/tarmelik/none.rvk", folder.c_str(), fifo.c_str(),
                             static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(path == nullptr ? "null" : path);
        LineReader reader(path);
        EXPECT_EQ(reader.nextLine(), nullptr);
        EXPECT_TRUE(reader.failed());
    }
    ::alarm(0);
    std::filesystem::remove(fifo);
}

// A pipe hands its bytes over in pieces of any size; the lines are those of
// the same bytes in a file, long lines cut alike.
TEST(LineReader, APipeGivenAsAHandleReadsAsTheFile)
{
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "rida " + std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    bytes += std::string(5000, 'x') + "\n" + "viimane";
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        for (std::size_t done = 0; done < bytes.size();) {
            const std::size_t piece = std::min<std::size_t>(333, bytes.size() - done);
            const ssize_t n = ::write(ends[1], bytes.data() + done, piece);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    LineReader piped(static_cast<HFILE>(ends[0]));
    const std::vector<std::string> lines = readAll(piped);
    writer.join();
    EXPECT_FALSE(piped.failed());
    ::close(ends[0]);
    EXPECT_EQ(lines, readAll(bytes));
    EXPECT_EQ(lines.size(), 3000u + 3u);  // the 5000 x's are two lines
}

}  // namespace
