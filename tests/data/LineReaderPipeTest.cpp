// A series that arrives through a pipe in small pieces with pauses between
// them reads line for line as the same bytes read from a file.
#include "data/LineReader.h"

#include "data/TrickleWriter.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ReadLine {
    std::string text;
    bool tooLong;
    bool operator==(const ReadLine&) const = default;
};

std::vector<ReadLine> readLines(LineReader& reader)
{
    std::vector<ReadLine> lines;
    while (const char* line = reader.nextLine())
        lines.push_back({line, reader.lineTooLong()});
    return lines;
}

// Lines of every kind the reader treats apart: CR LF and LF ends, empty
// lines, a line of exactly the buffer, lines past it (one ending in CR LF),
// Estonian letters, and a last line without its end.
std::string mixedLines()
{
    std::string bytes = "[Ruvask]\r\nRuvaskNimi = Torust tilkuv sari\r\n\r\n[Kysimused]\n";
    for (int i = 0; i < 40; ++i)
        bytes += "q" + std::to_string(i) + " = " + std::to_string(i) + ", \"Küsimus " + std::to_string(i) +
                 "\", q, m, 0, 3, 2*#1\r\n";
    bytes += std::string(LineReader::BUFFER_SIZE, 'a') + "\n";
    bytes += std::string(LineReader::BUFFER_SIZE + 1, 'b') + "\r\n";
    bytes += "; " + std::string(3 * LineReader::BUFFER_SIZE, 'c') + "\n";
    bytes += "[Andmed]\n";
    for (int i = 0; i < 64; ++i)
        bytes += std::to_string(i) + ".5, " + std::to_string(2 * i) + "\r\n";
    return bytes + "viimane rida ilma reavahetuseta";
}

TEST(LineReaderPipe, PiecesWithPausesReadAsTheFile)
{
    const std::string bytes = mixedLines();
    TempFile file(bytes);
    LineReader fromFile(file.path());
    const std::vector<ReadLine> expected = readLines(fromFile);
    ASSERT_GT(expected.size(), 100u);
    ASSERT_FALSE(fromFile.failed());

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::atomic<bool> reading{true};
    bool written = false;
    std::thread writer([&] {
        written = trickle::writeInPieces(ends[1], bytes, [&] { return reading.load(); });
        ::close(ends[1]);
    });
    std::vector<ReadLine> got;
    {
        LineReader fromPipe(ends[0]);
        got = readLines(fromPipe);
        EXPECT_FALSE(fromPipe.failed());
    }
    reading = false;
    writer.join();
    ::close(ends[0]);

    EXPECT_TRUE(written) << "the reader stopped taking bytes before the end";
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(got[i].tooLong, expected[i].tooLong);
        EXPECT_EQ(got[i].text, expected[i].text);
    }
}

}  // namespace
