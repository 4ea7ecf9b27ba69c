#include "data/LineReader.h"

#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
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

TEST(LineReader, SplitsLinesAtLfCrLfAndLoneCr)
{
    const LineCase cases[] = {
        {"empty file", "", {}},
        {"CR LF, last line without LF", "a\r\nb", {"a", "b"}},
        {"empty line between", "a\n\nb\n", {"a", "", "b"}},
        {"lone CR ends a line", "a\rb\n", {"a", "b"}},
        {"CR-only line ends, an empty line among them", "a\r\rb\r", {"a", "", "b"}},
        {"CR at the very end", "a\r", {"a"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"Ctrl-Z is content", "a\x1a\nb", {"a\x1a", "b"}},
        {"only CR LF", "\r\n", {""}},
        {"NUL ends the visible line, rest of it skipped", std::string("ab\0cd\nef", 8), {"ab", "ef"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.bytes), c.lines);
    }
}

struct MarkedLine {
    std::string text;
    bool tooLong;
    bool operator==(const MarkedLine&) const = default;
};

void PrintTo(const MarkedLine& line, std::ostream* os)
{
    *os << "{" << line.text.size() << " bytes \"" << line.text.substr(0, 12) << "\""
        << (line.tooLong ? ", too long" : "") << "}";
}

std::vector<MarkedLine> readMarked(std::string_view bytes)
{
    TempFile file(bytes);
    LineReader reader(file.path());
    std::vector<MarkedLine> lines;
    while (const char* line = reader.nextLine())
        lines.push_back({line, reader.lineTooLong()});
    EXPECT_FALSE(reader.lineTooLong()) << "the end is no line";
    return lines;
}

// A line of up to 4096 bytes, its line end not counted, comes out whole; a
// longer one comes out once, as its first 4096 bytes marked too long, and the
// next line follows it.
TEST(LineReader, LongLines)
{
    const std::string x4095(4095, 'x');
    const std::string x4096(4096, 'x');
    const std::string behind(1000, 'a');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<MarkedLine> lines;
    } const cases[] = {
        {"4095 and LF", x4095 + "\ny", {{x4095, false}, {"y", false}}},
        {"4095 and CR LF", x4095 + "\r\ny", {{x4095, false}, {"y", false}}},
        {"4096 and LF", x4096 + "\ny", {{x4096, false}, {"y", false}}},
        {"4096 and CR LF", x4096 + "\r\ny", {{x4096, false}, {"y", false}}},
        {"4096 at the end of the file", x4096, {{x4096, false}}},
        {"4096 and a CR at the end", x4096 + "\r", {{x4096, false}}},
        {"4096 and a lone CR", x4096 + "\ry", {{x4096, false}, {"y", false}}},
        {"4097 and LF", x4096 + "x\ny", {{x4096, true}, {"y", false}}},
        {"4096, CR, CR LF", x4096 + "\r\r\ny", {{x4096, false}, {"", false}, {"y", false}}},
        {"4097 and a lone CR", x4096 + "x\ry", {{x4096, true}, {"y", false}}},
        {"5000 without LF", std::string(5000, 'z'), {{std::string(4096, 'z'), true}}},
        {"4000 behind a line, moved to the front and read whole",
         behind + "\n" + std::string(4000, 'b') + "\nc",
         {{behind, false}, {std::string(4000, 'b'), false}, {"c", false}}},
        {"4096 behind a line",
         behind + "\n" + x4096 + "\nc",
         {{behind, false}, {x4096, false}, {"c", false}}},
        {"5000 behind a line",
         behind + "\n" + std::string(5000, 'b') + "\nc",
         {{behind, false}, {std::string(4096, 'b'), true}, {"c", false}}},
        {"two long lines in a row",
         std::string(9000, 'p') + "\n" + std::string(4500, 'q') + "\r\nr\n",
         {{std::string(4096, 'p'), true}, {std::string(4096, 'q'), true}, {"r", false}}},
        {"the rest of a long line ends the file",
         std::string(4200, 'e') + "\n",
         {{std::string(4096, 'e'), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readMarked(c.bytes), c.lines);
    }
}

TEST(LineReader, ATenMegabyteLineIsOneLine)
{
    std::string bytes = "first\n" + std::string(10 * 1024 * 1024, 'm') + "\nlast";
    const std::vector<MarkedLine> lines = readMarked(bytes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (MarkedLine{"first", false}));
    EXPECT_EQ(lines[1], (MarkedLine{std::string(4096, 'm'), true}));
    EXPECT_EQ(lines[2], (MarkedLine{"last", false}));
}

// A first line of L bytes and its LF leave 4095 - L bytes of the next line
// held when the first 4096-byte read runs out; the free space behind them is
// then just below or at a multiple of the 512-byte block. A space counted one
// too high reads a block more than fits and writes past the buffer (the
// sanitizer build catches the write); one too low reads a block less and
// cuts a line that fits.
TEST(LineReader, HeldBytesJustBelowAReadBlock)
{
    const struct {
        int first;
        const char* why;
    } cases[] = {
        {511, "3584 held, 512 free: exactly one block completes the line"},
        {1023, "3072 held, 1024 free: two blocks"},
        {1022, "3073 held, 1023 free: one block, not two"},
        {2046, "2049 held, 2047 free: three blocks, not four"},
        {510, "the first read ends with the second line's LF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string first(static_cast<std::size_t>(c.first), 'a');
        const std::string second(3584, 'b');
        const std::string third(3584, 'c');
        EXPECT_EQ(readAll(first + "\n" + second + "\n" + third + "\nd\n"),
                  (std::vector<std::string>{first, second, third, "d"}));
    }
}

TEST(LineReader, TooLongLineBehindAFirstLineOf510Bytes)
{
    // 3585 bytes held and 511 free: no block fits, so nothing more may be read
    // into the buffer. However the over-long line is handed out, no piece of
    // it is longer than the buffer and the lines around it are whole.
    const std::string first(510, 'a');
    const std::vector<std::string> lines = readAll(first + "\n" + std::string(5000, 'b') + "\nc\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), first);
    EXPECT_EQ(lines.back(), "c");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(lines[i].size(), 4096u);
        EXPECT_EQ(lines[i].find_first_not_of('b'), std::string::npos);
    }
}

TEST(LineReader, CrLfSplitByARefillStillDropsTheCr)
{
    // The second line's CR is byte 4095, the last one of the first read.
    const std::string first(3000, 'a');
    const std::string second(1094, 'b');
    EXPECT_EQ(readAll(first + "\n" + second + "\r\nc"), (std::vector<std::string>{first, second, "c"}));
}

TEST(LineReader, CrOnlyLineEndsAcrossARefill)
{
    // The CR of the second line is byte 4095, the last one of the first read;
    // the byte after it starts the next line or is the LF of the pair.
    const std::string first(3000, 'a');
    const std::string second(1094, 'b');
    EXPECT_EQ(readAll(first + "\r" + second + "\rc\r"), (std::vector<std::string>{first, second, "c"}));
    EXPECT_EQ(readAll(first + "\r" + second + "\r\nc"), (std::vector<std::string>{first, second, "c"}));
    EXPECT_EQ(readAll(first + "\r" + second + "\r\rc"), (std::vector<std::string>{first, second, "", "c"}));
}

// The line handed out ends at a NUL byte; the reader says where it was, so
// that the text behind it is not lost without a word.
TEST(LineReader, TellsWhereANulByteCutTheLine)
{
    TempFile file(std::string("ab\0cd\nef\n\0\r\ngh", 14));
    LineReader reader(file.path());
    const struct {
        const char* line;
        int nul;
    } expected[] = {{"ab", 2}, {"ef", -1}, {"", 0}, {"gh", -1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.line);
        ASSERT_STREQ(reader.nextLine(), e.line);
        EXPECT_EQ(reader.nulOffset(), e.nul);
    }
    EXPECT_EQ(reader.nextLine(), nullptr);
}

// A file as a Windows editor saves it in "Unicode": a byte-order mark, then
// two bytes for each unit, in either order.
std::string utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(LineReader, Utf16WithAByteOrderMarkReadsAsUtf8)
{
    const std::u16string longLine(5000, u'\u00FC');  // two UTF-8 bytes each: cut at 4096 bytes
    std::string longUtf8;
    for (int i = 0; i < 2048; ++i)
        longUtf8 += "\xC3\xBC";
    const struct {
        const char* name;
        std::u16string text;
        std::vector<MarkedLine> lines;
    } cases[] = {
        {"Estonian letters, CR LF",
         u"[K\u00FCsimused]\r\n\u00D5un=\u0161\r\nx",
         {{"[K\xC3\xBCsimused]", false}, {"\xC3\x95un=\xC5\xA1", false}, {"x", false}}},
        {"a character beyond the 16-bit range",
         u"a\U0001D465b\n",
         {{"a\xF0\x9D\x91\xA5"
           "b",
           false}}},
        {"a lone surrogate becomes U+FFFD",
         u"a\xD835"
         u"b\n",
         {{"a\xEF\xBF\xBD"
           "b",
           false}}},
        {"a line longer than the buffer", longLine + u"\ny", {{longUtf8, true}, {"y", false}}},
    };
    for (const auto& c : cases) {
        for (const bool big : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (big ? ", big-endian" : ", little-endian"));
            EXPECT_EQ(readMarked(utf16(c.text, big)), c.lines);
        }
    }
    // Only at the very start, and both bytes: a lone FF or FE is a Windows-1252 letter.
    EXPECT_EQ(readAll("\xFFx\n"), (std::vector<std::string>{"\xFFx"}));
    EXPECT_EQ(readAll("a\n\xFF\xFE"
                      "b\n"),
              (std::vector<std::string>{"a", "\xFF\xFE"
                                             "b"}));
    EXPECT_EQ(readAll("\xFE"), (std::vector<std::string>{"\xFE"}));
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
    EXPECT_EQ(lines.size(), 3000u + 2u);  // the 5000 x's are one line, handed on as too long
}

}  // namespace
