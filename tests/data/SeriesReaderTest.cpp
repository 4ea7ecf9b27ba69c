/*
 * Drives a SeriesReader line by line, or through readSeriesFile, and compares the callbacks it
 * makes with a list of expected events. The recorders turn each recorded callback into a short
 * text, so order and content are checked together. The reader remembers its section between lines,
 * which is why each case gets a new reader. Further tests cover source places, overlong lines,
 * header matching and the text that names missing content.
 */
#include "data/SeriesReader.h"

#include "data/MessageCapture.h"
#include "data/MessageSink.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes callbacks down as text with a prefix for their kind. Headers and ignored lines leave no
// event here, so a case with an empty list means that nothing was handed out as content.
class VisitRecorder : public SeriesVisitor {
public:
    void onSeriesName(const char* value) override
    {
        // The value is null when the name line has no equals sign. It must be tested first, since
        // a std::string can't be built from a null pointer.
        events.push_back(value ? "name:" + std::string(value) : "name:-");
    }
    void onQuestionLine(const char* line) override { events.push_back("q:" + std::string(line)); }
    void onDataLine(const char* line) override { events.push_back("d:" + std::string(line)); }
    std::vector<std::string> events;
};

// Also the lines the program passes over, each with its place.
class PlaceRecorder : public VisitRecorder {
public:
    void onQuestionLine(const char* line) override { record("q", line); }
    void onDataLine(const char* line) override { record("d", line); }
    void onHeader(const char* line, SeriesSection section) override
    {
        // A header that isn't recognised arrives through the same callback, with NONE as its
        // section.
        record(section == SeriesSection::NONE ? "unknown" : "header", line);
    }
    void onIgnoredLine(const char* line) override { record("ignored", line); }

private:
    void record(const char* what, const char* line)
    {
        // The place has to be read during the callback, because it is reset once the line is done.
        const SourcePlace& here = SourceScope::current();
        events.push_back(std::to_string(here.line) + ":" + std::to_string(here.column) + " " + what + ":" +
                         line);
    }
};

// Starts with a new reader, so no section is open until the lines themselves open one.
std::vector<std::string> walk(const std::vector<const char*>& lines)
{
    VisitRecorder recorder;
    SeriesReader reader(recorder);
    for (const char* line : lines)
        reader.readLine(line);
    return recorder.events;
}

struct WalkCase {
    const char* name;
    std::vector<const char*> lines;
    std::vector<std::string> events;
};

TEST(SeriesReader, SectionsCommentsAndHeaders)
{
    // A header must match whole apart from letter case and leading blanks. One that doesn't match
    // still ends the open section, so the lines after it are dropped. The bracket case guards the
    // folding: `]` is 0x5D and `}` is 0x7D, differing just in bit 5 as `A` and `a` do, so folding
    // by that bit alone would take them for equal. In a data line the remark after `;` is handed
    // on, since cutting it is not the reader's work.
    const WalkCase cases[] = {
        {"name only", {"[Ruvask]", "RuvaskNimi=Test"}, {"name:Test"}},
        {"headers in any letter case", {"[ANDMED]", "1,2", "[andmed]", "3"}, {"d:1,2", "d:3"}},
        {"header with a trailing blank opens an unknown section", {"[Andmed] ", "1"}, {}},
        {"header with a comment", {"[Andmed] ; data", "1"}, {}},
        {"blanks inside the brackets", {"[ Andmed ]", "1"}, {}},
        {"bit-5 partners are not folded", {"[Andmed}", "1"}, {}},
        {"indented header", {"  \t[Kysimused]", "a=0,,,,0,0,1"}, {"q:a=0,,,,0,0,1"}},
        {"lines before any header", {"a=0,,,,0,0,1", "1,2"}, {}},
        {"unknown section", {"[Muu]", "a=1", "[Andmed]", "5"}, {"d:5"}},
        {"comments and blank lines", {"[Kysimused]", "  ; x=1", "", "   ", "\t;", "b=1"}, {"q:b=1"}},
        {"leading blanks skipped", {"[Andmed]", " \t 1, 2 ; c"}, {"d:1, 2 ; c"}},
        {"sections repeat and add up",
         {"[Andmed]", "1", "2", "[Kysimused]", "x=0,,,,0,0,#1", "[Andmed]", "3", "4", "5"},
         {"d:1", "d:2", "q:x=0,,,,0,0,#1", "d:3", "d:4", "d:5"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(walk(c.lines), c.events);
    }
}

// Lines count from 1, blank and comment lines included; the column is where
// the handed text starts after the leading blanks.
TEST(SeriesReader, EveryLineHandedOutNamesItsPlace)
{
    PlaceRecorder recorder;
    SeriesReader reader(recorder);
    // Blank and comment lines make no event but still count, so the line after them is number 5. A
    // tab counts as one column, which puts `x` in column 2, and two blanks put `[Andmed]` in
    // column 3. The misspelt header closes the question section, so `y=1` is ignored.
    for (const char* line : {"vaba rida", "[Kysimused]", "", "  ; märkus", "\tx=0,,,,0,0,1", "[Küsimsed]",
                             "y=1", "  [Andmed]", "1, 2"})
        reader.readLine(line);
    const std::vector<std::string> expected = {
        "1:1 ignored:vaba rida", "2:1 header:[Kysimused]", "5:2 q:x=0,,,,0,0,1", "6:1 unknown:[Küsimsed]",
        "7:1 ignored:y=1",       "8:3 header:[Andmed]",    "9:1 d:1, 2",
    };
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(reader.lineNumber(), 9);
    EXPECT_EQ(SourceScope::current().line, 0) << "no place outside the line";
}

TEST(SeriesReader, NameLines)
{
    // The keyword is compared as a prefix in any letter case, so `RuvaskNimiX` also sets the name.
    // The value starts after the equals sign and its blanks, and `;` doesn't end it. Repeated name
    // lines are each reported in order; which one counts is left to the visitor.
    const WalkCase cases[] = {
        {"value kept whole, remark included",
         {"[Ruvask]", "RuvaskNimi =  Mehaanika ; osa 1"},
         {"name:Mehaanika ; osa 1"}},
        {"keyword in small letters", {"[Ruvask]", "ruvasknimi=x"}, {"name:x"}},
        {"keyword as a prefix", {"[Ruvask]", "RuvaskNimiX=y"}, {"name:y"}},
        {"no equals sign gives none", {"[Ruvask]", "RuvaskNimi"}, {"name:-"}},
        {"other keys ignored",
         {"[Ruvask]", "Autor=Mari", "RuvaskNimi=A", "RuvaskNimi=B"},
         {"name:A", "name:B"}},
        {"only in its section", {"[Andmed]", "RuvaskNimi=A"}, {"d:RuvaskNimi=A"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(walk(c.lines), c.events);
    }
}

TEST(SeriesReader, ReadsAWholeFile)
{
    // Lines end in CR LF here and the last has no line end at all: no CR may reach the visitor,
    // and the final `3` must not be lost.
    TempFile file(
        "[Ruvask]\r\nRuvaskNimi=Proov\r\n[Kysimused]\r\nm=0,Mass,m,kg,0,0,#1\r\n[Andmed]\r\n2\r\n3");
    VisitRecorder recorder;
    readSeriesFile(file.path(), recorder);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"name:Proov", "q:m=0,Mass,m,kg,0,0,#1", "d:2", "d:3"}));

    VisitRecorder nothing;
    // A file that can't be opened leads to no callbacks, so the recorder stays empty.
    readSeriesFile("/nonexistent/tarmelik/none.rvk", nothing);
    EXPECT_TRUE(nothing.events.empty());
}

TEST(SeriesReader, ByteOrderMarkBeforeTheFirstHeaderIsSkipped)
{
    // The literal is split before the `2` because a hex escape takes in all hex digits that
    // follow: unsplit, the last byte would be read as `\xBF2`.
    TempFile file("\xEF\xBB\xBF[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n[Andmed]\n\xEF\xBB\xBF"
                  "2\n");
    VisitRecorder recorder;
    readSeriesFile(file.path(), recorder);
    // Only at the start of the file: elsewhere the bytes are the line's own.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"q:m=0,Mass,m,kg,0,0,#1", "d:\xEF\xBB\xBF"
                                                                                   "2"}));
}

// A line too long to hold whole reaches no visitor; where its section would
// use it, it is one faulty line.
TEST(SeriesReader, ALineTooLongIsFaultyWhereItWouldBeUsed)
{
    // The texts are short; the flag alone tells the reader that a line was too long, so no case
    // needs thousands of bytes.
    struct Line {
        const char* text;
        bool tooLong;
    };
    // The section and the start of the text decide whether the line would have been used. An
    // overlong name line is a fault, but another key, a remark or a line in an unknown section is
    // passed over silently. An overlong header opens no section, so the `1` after it is dropped
    // without being counted as faulty.
    struct {
        const char* name;
        std::vector<Line> lines;
        std::vector<std::string> events;
        int faulty;
    } const cases[] = {
        {"question line",
         {{"[Kysimused]", false}, {"x=1,t,x,,0,3,1", true}, {"y=1,t,y,,0,3,1", false}},
         {"q:y=1,t,y,,0,3,1"},
         1},
        {"data line", {{"[Andmed]", false}, {"  1,2", true}, {"3", false}}, {"d:3"}, 1},
        {"name line", {{"[Ruvask]", false}, {"RuvaskNimi=N", true}}, {}, 1},
        {"other key", {{"[Ruvask]", false}, {"Autor=A", true}}, {}, 0},
        {"comment", {{"[Andmed]", false}, {"; remark", true}, {"3", false}}, {"d:3"}, 0},
        {"before any header", {{"x=1", true}}, {}, 0},
        {"unknown section", {{"[Muu]", false}, {"x=1", true}}, {}, 0},
        {"a header cannot match", {{"[Andmed]", true}, {"1", false}}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        VisitRecorder recorder;
        SeriesReader reader(recorder);
        for (const Line& line : c.lines)
            reader.readLine(line.text, line.tooLong);
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_EQ(reader.faultyLines(), c.faulty);
        ASSERT_EQ(capture.messages.size(), static_cast<std::size_t>(c.faulty));
        for (const ShownMessage& m : capture.messages) {
            EXPECT_EQ(m.caption, "Andmed vigased");
            // Searching backwards from position 0 can match just at the start, so this tests the
            // prefix; the text of the line follows it.
            EXPECT_EQ(
                m.message.text.rfind(
                    "Mingi viga on andmete reas:\n\nRida on liiga pikk: pikim lubatud on 4096 baiti.\n\n", 0),
                0u);
            // In each case that expects a fault, the faulty line is the second one.
            EXPECT_EQ(m.message.line, 2);
        }
    }
}

TEST(SeriesReader, ATenMegabyteLineIsOneFaultyLine)
{
    // The long line is the third of the file. Reading must pick up again right after its end, so
    // that `2` still arrives as data.
    TempFile file("[Andmed]\n1\n" + std::string(10 * 1024 * 1024, '7') + "\n2\n");
    MessageCapture capture;
    VisitRecorder recorder;
    const SeriesFileRead read = readSeriesFile(file.path(), recorder);
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.tooLongLines, 1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"d:1", "d:2"}));
    ASSERT_EQ(capture.messages.size(), 1u);
    const std::string start =
        "Mingi viga on andmete reas:\n\nRida on liiga pikk: pikim lubatud on 4096 baiti.\n\n";
    // The message is cut to 767 bytes: 764 of text and the three UTF-8 bytes of the ellipsis. The
    // opening takes 79 bytes, which leaves room for 685 sevens.
    EXPECT_EQ(capture.messages[0].message.text, start + std::string(767 - 3 - start.size(), '7') + "…");
    // The shown text carries the line number in front; the message text itself doesn't.
    EXPECT_EQ(capture.messages[0].text, "Rida 3: " + capture.messages[0].message.text);
}

TEST(SeriesReader, MatchesHeaderFoldsAsciiLettersOnly)
{
    // The whole header must match, so a missing bracket or an extra character fails. Bytes 0xD9
    // and 0xF9 are 0x20 apart like a capital and its small letter, yet they must stay different
    // because they aren't ASCII.
    EXPECT_TRUE(matchesHeader("[kYsImUsEd]", "[Kysimused]"));
    EXPECT_FALSE(matchesHeader("[Kysimused", "[Kysimused]"));
    EXPECT_FALSE(matchesHeader("[Kysimused]x", "[Kysimused]"));
    EXPECT_FALSE(matchesHeader("[K\xd9simused]", "[K\xf9simused]"));
}

}  // namespace

TEST(SeriesReader, MissingContentIsNamed)
{
    // No question lines at all and lines that are all numbered 0 get different wording. When the
    // variants are missing too, both parts join in one sentence, and a complete series gives an
    // empty text.
    struct {
        int questionLines;
        int numbered;
        int variants;
        const char* text;
    } const cases[] = {
        {3, 2, 5, ""},
        {0, 0, 5, "Seerias pole küsimusi (jaotis [Kysimused] puudub või on tühi)"},
        {2, 0, 5, "Seerias pole küsimusi (kõigi [Kysimused] ridade number on 0)"},
        {2, 1, 0, "Seerias pole variante (jaotis [Andmed] puudub või on tühi)"},
        {0, 0, 0,
         "Seerias pole küsimusi (jaotis [Kysimused] puudub või on tühi) ega variante (jaotis [Andmed] puudub "
         "või on "
         "tühi)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(missingContentText(c.questionLines, c.numbered, c.variants), c.text);
    }
}
