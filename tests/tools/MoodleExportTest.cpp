// The checker's Moodle export read back with a real XML parser and held
// against the checker's own answers table and the engine's values.
#include "CheckerRun.h"

#include "data/Real.h"
#include "data/Sha256.h"
#include "formula/Formula.h"
#include "formula/NumberText.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/WholeFile.h"
#include "tools/check/SeriesCheck.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace moodle_export_test {

using tools_test::CheckRun;
using tools_test::quoted;

// Exports series with the checker, parses the XML into plain structs and compares them with two
// other sources: the answers table the checker prints, and the values the engine gives in this
// process. parseQuiz() copies what it needs out of the libxml tree, so the structs outlive the
// document. expectTable() is the full comparison; most tests write a series, call it, and then
// parse out.xml again for the details they care about. The last tests cover warnings, texts and
// refusals.
struct Definition {
    std::string status, name, type, distribution, minimum, maximum, decimals, itemcount, numberOfItems;
    // Filled in step with values: entry i of both comes from the same dataset item, so the two
    // have the same length.
    std::vector<std::string> numbers;
    std::vector<std::string> values;
};

struct Question {
    std::string type, name, text, answer, tolerance, toleranceType, answerFormat, answerLength, synchronize;
    // Stays empty when the question has no units element; the other texts become "<missing>" when
    // their element is absent.
    std::string unit;
    std::vector<Definition> definitions;
};

struct Quiz {
    // True only for well-formed XML whose root is quiz, so a failed parse is not mistaken for a
    // quiz without questions.
    bool parsed = false;
    std::string category;
    std::vector<Question> questions;  // the calculated ones, in file order
};

// Looks at direct children, not deeper, and takes a null node as one without children. That lets
// lookups be chained without a check at each step.
std::vector<xmlNode*> childrenNamed(xmlNode* node, const char* name)
{
    std::vector<xmlNode*> found;
    for (xmlNode* c = node != nullptr ? node->children : nullptr; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0)
            found.push_back(c);
    }
    return found;
}

xmlNode* childNamed(xmlNode* node, const char* name)
{
    const std::vector<xmlNode*> found = childrenNamed(node, name);
    // A repeated element counts as missing, so an export that wrote one twice fails the comparison
    // instead of passing on its first copy.
    return found.size() == 1 ? found[0] : nullptr;
}

std::string contentOf(xmlNode* node)
{
    // The marker keeps an absent element apart from one that is there but empty, which gives "".
    if (node == nullptr)
        return "<missing>";
    xmlChar* text = xmlNodeGetContent(node);
    std::string content = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    // xmlNodeGetContent returns a copy that the caller must free, and the text is in content by
    // now.
    xmlFree(text);
    return content;
}

// An element whose text Moodle reads from a <text> inside it.
std::string wrappedText(xmlNode* node, const char* name)
{
    return contentOf(childNamed(childNamed(node, name), "text"));
}

// Gives "<missing>" also when the value is wrapped in a text element, so the wrong form of an
// element fails just as its absence does.
std::string bareText(xmlNode* node, const char* name)
{
    xmlNode* child = childNamed(node, name);
    // A bare number has no element inside it.
    return child != nullptr && childNamed(child, "text") == nullptr ? contentOf(child) : "<missing>";
}

Quiz parseQuiz(const std::string& xml)
{
    Quiz quiz;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. Malformed XML
    // gives a null document.
    xmlDoc* doc =
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "moodle.xml", "UTF-8", XML_PARSE_NONET);
    if (doc == nullptr)
        return quiz;
    xmlNode* root = xmlDocGetRootElement(doc);
    quiz.parsed = root != nullptr && xmlStrcmp(root->name, BAD_CAST "quiz") == 0;
    for (xmlNode* q : childrenNamed(root, "question")) {
        xmlChar* type = xmlGetProp(q, BAD_CAST "type");
        const std::string kind = type != nullptr ? reinterpret_cast<const char*>(type) : "";
        xmlFree(type);
        // The category comes as a question element of its own type. It is taken out here so that
        // the questions keep the calculated ones, whose count is compared with the series.
        if (kind == "category") {
            quiz.category = wrappedText(q, "category");
            continue;
        }
        Question question;
        question.type = kind;
        question.name = wrappedText(q, "name");
        question.text = wrappedText(q, "questiontext");
        question.synchronize = bareText(q, "synchronize");
        xmlNode* answer = childNamed(q, "answer");
        question.answer = contentOf(childNamed(answer, "text"));
        question.tolerance = bareText(answer, "tolerance");
        question.toleranceType = bareText(answer, "tolerancetype");
        question.answerFormat = bareText(answer, "correctanswerformat");
        question.answerLength = bareText(answer, "correctanswerlength");
        // Units are optional, hence the test; a units element without exactly one unit in it gives
        // "<missing>".
        if (xmlNode* units = childNamed(q, "units"))
            question.unit = contentOf(childNamed(childNamed(units, "unit"), "unit_name"));
        for (xmlNode* d : childrenNamed(childNamed(q, "dataset_definitions"), "dataset_definition")) {
            Definition def;
            def.status = wrappedText(d, "status");
            def.name = wrappedText(d, "name");
            def.type = bareText(d, "type");
            def.distribution = wrappedText(d, "distribution");
            def.minimum = wrappedText(d, "minimum");
            def.maximum = wrappedText(d, "maximum");
            def.decimals = wrappedText(d, "decimals");
            def.itemcount = bareText(d, "itemcount");
            def.numberOfItems = bareText(d, "number_of_items");
            for (xmlNode* item : childrenNamed(childNamed(d, "dataset_items"), "dataset_item")) {
                def.numbers.push_back(bareText(item, "number"));
                def.values.push_back(bareText(item, "value"));
            }
            question.definitions.push_back(def);
        }
        quiz.questions.push_back(question);
    }
    // Frees all the nodes at once, so no node pointer may be kept beyond this line.
    xmlFreeDoc(doc);
    return quiz;
}

// Reads a value as Moodle must: with a point, nothing left over.
bool readItem(const std::string& text, float& value)
{
    // An empty text needs its own check: strtof would stop at its start, which is also its end,
    // and the last line would accept it. The comma is refused first because strtof follows the
    // locale and might read it as a decimal point.
    if (text.empty() || text.find(',') != std::string::npos)
        return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // True when the number took up the whole text: "2.5" passes, "2.5x" stops at the x and fails.
    return *end == '\0';
}

// The cell the answers table shows for value on line.
std::string cellOf(float value, const QuestionLine& line)
{
    // Negative digits stand for a quantity whose cell the table leaves empty.
    if (line.digits < 0)
        return "";
    char mantissa[NUMBER_TEXT_SIZE] = "";
    char exponent[NUMBER_TEXT_SIZE] = "";
    // The positive forms get their exponent as a separate text, the others pass a null buffer for
    // it.
    const bool exponentEdit = line.exponentForm > 0;
    formatNumber(value, line.exponentForm, line.digits, mantissa, sizeof mantissa,
                 exponentEdit ? exponent : nullptr, sizeof exponent);
    // Joins the two as the table does: "1.5" and "3" become "1.5e3", and an empty exponent adds no
    // e.
    return std::string(mantissa) + (exponentEdit && exponent[0] != '\0' ? std::string("e") + exponent : "");
}

class MoodleExportTest : public tools_test::CheckerFolderTest {
protected:
    // Leaves the series in sari.rvk and the export in out.xml, where the tests read them
    // afterwards. The options go in front of --moodle and are already quoted for the shell.
    CheckRun exportSeries(const std::string& series, const std::string& options = "")
    {
        write("sari.rvk", series);
        return run(options + " --moodle out.xml sari.rvk");
    }

    // The export of the series at path against the checker's table and the engine's values.
    void expectTable(const fs::path& path);
};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this function alone, so
// the calling test goes on after it. Each call writes out.xml anew.
void MoodleExportTest::expectTable(const fs::path& path)
{
    const CheckRun table = run(quoted(path.string()));
    ASSERT_EQ(table.status, 0) << table.err;
    const CheckRun exported = run("--moodle out.xml " + quoted(path.string()));
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    const Quiz quiz = parseQuiz(readWholeFile(dir / "out.xml"));
    ASSERT_TRUE(quiz.parsed);

    // Loads the same file in this process to get the float values themselves, which the printed
    // table has already rounded.
    SeriesCheck check;
    ASSERT_TRUE(check.load(path.string().c_str()));
    const int variants = check.variantCount();
    const std::vector<SeriesCheck::Column>& columns = check.columns();
    std::vector<std::vector<float>> values(columns.size());
    // The values have to be taken inside the callback, since the same formula objects are read
    // again at the next variant. Afterwards values[c][i] is column c in variant i, counted from 0.
    check.forEachVariant([&](int) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            values[c].push_back(columns[c].formula->valueInForce());
    });
    const std::vector<std::vector<std::string>> cells = tabSeparated(table.out);
    // Three rows come before the variants, so variant i is row 3 + i; the lookups in cells below
    // depend on this size.
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(3 + variants));

    std::string series = check.seriesName();
    // For a name of spaces alone find_first_not_of gives npos, erase then empties the text, and
    // the file's own name takes its place.
    series.erase(0, series.find_first_not_of(' '));
    if (series.empty())
        series = path.stem().string();
    // The eight hex digits come from the file's bytes, so an edited series gets another category.
    // The name is put in as it stands: a series with a slash in its name would not pass here,
    // since the export doubles it.
    EXPECT_EQ(quiz.category,
              "$course$/Tarmelik/" + series + " " + sha256Hex(readWholeFile(path)).substr(0, 8));

    // The shown given quantities stand first in every question, in line order, then its answer.
    std::vector<std::size_t> given;
    std::vector<std::size_t> questions;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Number 0 marks a given quantity. One with negative digits goes into neither list, and
        // the counts below then demand that the export leaves it out.
        if (columns[c].line.number == 0 && columns[c].line.digits >= 0)
            given.push_back(c);
        else if (columns[c].line.number > 0)
            questions.push_back(c);
    }
    // Questions are matched by position from here on, so the loop must not start with unequal
    // counts.
    ASSERT_EQ(quiz.questions.size(), questions.size());
    std::map<std::string, Definition> shared;
    for (std::size_t k = 0; k < questions.size(); ++k) {
        const Question& q = quiz.questions[k];
        const QuestionLine& line = columns[questions[k]].line;
        SCOPED_TRACE(q.name);
        EXPECT_EQ(q.type, "calculated");
        EXPECT_EQ(q.name.rfind(std::to_string(line.number) + ". ", 0), 0u);
        EXPECT_EQ(q.synchronize, "1");
        float tolerance = 0;
        ASSERT_TRUE(readItem(q.tolerance, tolerance)) << q.tolerance;
        // The series' own percentage becomes a fraction, 20 giving 0.2; a negative one means the
        // series sets none, and 10 % is expected.
        EXPECT_EQ(tolerance, static_cast<float>(
                                 check.seriesTolerancePercent() >= 0 ? check.seriesTolerancePercent() : 10) /
                                 100.0f);
        EXPECT_EQ(q.toleranceType, "1");
        EXPECT_EQ(q.answerFormat, "2");
        // A digits field of 0 or less names no count of its own, and 3 is expected instead.
        EXPECT_EQ(q.answerLength, std::to_string(line.digits > 0 ? line.digits : 3));
        ASSERT_EQ(q.definitions.size(), given.size() + 1);
        // The answer formula is nothing but the name of the last definition: the checker has
        // already worked out the values, and Moodle looks them up instead of calculating.
        EXPECT_EQ(q.answer, "{" + q.definitions.back().name + "}");
        for (std::size_t d = 0; d < q.definitions.size(); ++d) {
            const Definition& def = q.definitions[d];
            // The definitions before the last follow given in order, and the last one is the
            // question's own answer.
            const std::size_t c = d < given.size() ? given[d] : questions[k];
            SCOPED_TRACE(def.name);
            EXPECT_TRUE(std::regex_match(def.name, std::regex("[A-Za-z][A-Za-z0-9_]*")));
            // A given quantity must appear in the text, or the pupil would not see its value. The
            // answer's name is left out of this check.
            if (d < given.size()) {
                EXPECT_NE(q.text.find("{" + def.name + "}"), std::string::npos);
            }
            EXPECT_EQ(def.status, "shared");
            EXPECT_EQ(def.type, "calculated");
            EXPECT_EQ(def.itemcount, std::to_string(variants));
            EXPECT_EQ(def.numberOfItems, std::to_string(variants));
            ASSERT_EQ(def.values.size(), static_cast<std::size_t>(variants));
            for (int i = 0; i < variants; ++i) {
                SCOPED_TRACE(i + 1);
                EXPECT_EQ(def.numbers[i], std::to_string(i + 1));
                float item = 0;
                ASSERT_TRUE(readItem(def.values[i], item)) << def.values[i];
                // Compared without a margin: the exported text has to read back as the very same
                // float.
                EXPECT_EQ(item, values[c][i]);
                // Column c is cell c + 1, because the row begins with the variant's label.
                EXPECT_EQ(cellOf(item, columns[c].line), cells[3 + i][c + 1]);
            }
            // Moodle reuses a shared wildcard only when every option is the same.
            const auto [known, added] = shared.emplace(def.name, def);
            // emplace keeps the first definition of a name, so a later question that uses the name
            // is held against that one.
            if (!added) {
                EXPECT_EQ(known->second.values, def.values);
                EXPECT_EQ(known->second.minimum, def.minimum);
                EXPECT_EQ(known->second.maximum, def.maximum);
                EXPECT_EQ(known->second.decimals, def.decimals);
                EXPECT_EQ(known->second.distribution, def.distribution);
            }
        }
    }
    // One name per quantity: the answers' and the givens' names are all apart.
    EXPECT_EQ(shared.size(), given.size() + questions.size());
}

TEST_F(MoodleExportTest, ExamplesCarryTheAnswersTableCellForCell)
{
    for (const char* name : {"mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"}) {
        SCOPED_TRACE(name);
        expectTable(fs::path(TARMELIK_SOURCE_DIR) / "examples" / name);
    }
}

// A question that reads later lines, names Moodle cannot take and a name given
// twice: each gets a name of its own, the same in every question.
TEST_F(MoodleExportTest, NamesMoodleCannotTakeGetTheirOwn)
{
    // The first question reads ülem from the line below it, two names have letters outside ASCII,
    // and x is given twice.
    const fs::path path = write("ette.rvk", "[Ruvask]\n"
                                            "RuvaskNimi = Ette\n"
                                            "[Kysimused]\n"
                                            "tõus = 1, \"Pool \\iu\\n\", t, m, 0, 3, ülem/2\n"
                                            "ülem = 0, \"\\iu\\n =\", u, m, 0, 0, #1\n"
                                            "x = 2, \"Kaks korda\", x, m, 0, 3, ülem*2\n"
                                            "x = 3, \"Kolm korda\", x, m, 0, 3, ülem*3\n"
                                            "[Andmed]\n"
                                            "4\n"
                                            "10\n");
    expectTable(path);
    const Quiz quiz = parseQuiz(readWholeFile(dir / "out.xml"));
    ASSERT_EQ(quiz.questions.size(), 3u);
    // ülem is 4 and then 10, so half of it is 2 and 5; the third question's triple is 12 and 30.
    EXPECT_EQ(quiz.questions[0].definitions.back().values, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(quiz.questions[1].definitions.back().name, "x");
    EXPECT_EQ(quiz.questions[2].definitions.back().values, (std::vector<std::string>{"12", "30"}));
    // The first x keeps its name, so the second has to get another one. What it is called is left
    // open.
    EXPECT_NE(quiz.questions[2].definitions.back().name, "x");
}

TEST_F(MoodleExportTest, SixtyFourVariantsAreSixtyFourItems)
{
    std::string series = "[Ruvask]\nRuvaskNimi = Palju\n[Kysimused]\n"
                         "a = 0, \"\\ia\\n =\", a, , 0, 0, #1\n"
                         "b = 1, \"Kolmandik\", b, , 0, 4, a/3\n"
                         "[Andmed]\n";
    // 64 is the most the table holds. The data runs from 7.1 to 448.4, and a third of most of
    // these has no short decimal form, which puts the exact read-back to the test.
    for (int i = 1; i <= 64; ++i)
        series += std::to_string(i * 7) + "." + std::to_string(i % 10) + "\n";
    expectTable(write("palju.rvk", series));
}

// A series that fixes its tolerance is judged by it in Moodle as in the program.
TEST_F(MoodleExportTest, TheSeriesOwnToleranceJudges)
{
    const fs::path path = write("oma.rvk", "[Ruvask]\n"
                                           "RuvaskNimi = Oma\n"
                                           "Tolerants = 20\n"
                                           "[Kysimused]\n"
                                           "a = 0, \"\\ia\\n =\", a, , 0, 0, #1\n"
                                           "b = 1, \"Kaks korda\", b, , 0, 3, a*2\n"
                                           "[Andmed]\n"
                                           "4\n");
    expectTable(path);
    const Quiz quiz = parseQuiz(readWholeFile(dir / "out.xml"));
    ASSERT_EQ(quiz.questions.size(), 1u);
    // expectTable accepts any text that reads back as this float; here the short form itself is
    // required.
    EXPECT_EQ(quiz.questions[0].tolerance, "0.2");
}

TEST_F(MoodleExportTest, VariantsWithoutAValueAreNamed)
{
    const std::string series = "[Kysimused]\n"
                               "a = 0, \"\\ia\\n =\", a, , 0, 0, #1\n"
                               "r = 1, \"Ruutjuur\", r, , 0, 3, sqrt(a)\n"
                               "[Andmed]\n"
                               "4\n-1\n9\n-4\n";
    const CheckRun r = exportSeries(series);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("sari.rvk:3: hoiatus: Küsimuse 1 vastus on variantides 2, 4 VIGA!"),
              std::string::npos)
        << r.err;
    const Quiz quiz = parseQuiz(readWholeFile(dir / "out.xml"));
    ASSERT_EQ(quiz.questions.size(), 1u);
    const std::vector<std::string>& items = quiz.questions[0].definitions.back().values;
    // The variants without a value keep their places, so that item numbers still match variant
    // numbers.
    ASSERT_EQ(items.size(), 4u);
    float item = 0;
    ASSERT_TRUE(readItem(items[1], item));
    // The place is filled with the engine's own error value, which the answers table turns into
    // the same cell as for the variant itself.
    EXPECT_EQ(item, errorValue);
    EXPECT_EQ(items[2], "3");
    expectTable(dir / "sari.rvk");

    // Asked to fail on a warning, it writes nothing.
    fs::remove(dir / "out.xml");
    // The earlier export had to be removed first, or the file would exist whatever this run did.
    EXPECT_EQ(exportSeries(series, "--werror").status, 1);
    EXPECT_FALSE(fs::exists(dir / "out.xml"));
}

// Texts reach Moodle as the program shows them; what a page cannot show is told.
TEST_F(MoodleExportTest, TextsAreHtmlAndWhatCannotBeShownIsTold)
{
    const CheckRun r =
        exportSeries("[Ruvask]\nRuvaskNimi = A/B\n[Kysimused]\n"
                     "m = 0, \"\\im\\n =\", m, kg, 0, 0, #1\n"
                     "E = 1, \"Kas {m} < 2 & \\sD\\s\\iE\\n\\ak\\n > 0?\", E, \"m\\y2\", 0, 0, m*2\n"
                     "F = 2, \"Kell\a\", F, , 0, 0, m*3\n"
                     "[Andmed]\n1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("sari.rvk:5:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sari.rvk:6: hoiatus: Tekstis on juhtmärk"), std::string::npos) << r.err;
    const Quiz quiz = parseQuiz(readWholeFile(dir / "out.xml"));
    ASSERT_EQ(quiz.questions.size(), 2u);
    // Moodle separates nested categories with a slash, and a doubled one stands for the character
    // itself.
    EXPECT_EQ(quiz.category.rfind("$course$/Tarmelik/A//B ", 0), 0u);
    // The name is plain text: the marks for italics, symbols and subscripts are gone and nothing
    // is escaped as HTML.
    EXPECT_EQ(quiz.questions[0].name, "1. Kas {m} < 2 & ΔEk > 0?");
    // The first {m} is the wildcard Moodle fills in. The braces the series' author typed are
    // written as character codes, or Moodle would put the value there too. The marks become tags,
    // so E turns italic and k a subscript.
    EXPECT_EQ(quiz.questions[0].text, "<p><i>m</i> = {m} kg</p>"
                                      "<p>Kas &#123;m&#125; &lt; 2 &amp; Δ<i>E</i><sub>k</sub> &gt; 0?</p>"
                                      "<p>Vastuse ühik: m<sup>2</sup></p>");
    EXPECT_EQ(quiz.questions[0].unit, "m2");
    // The bytes are U+FFFD, the replacement character, in UTF-8; it stands where the bell was,
    // which XML 1.0 does not allow.
    EXPECT_NE(quiz.questions[1].text.find("Kell\xEF\xBF\xBD"), std::string::npos);
}

// Status 1 goes with a series that cannot be exported, 2 with an output path that cannot be used.
// The message may stand anywhere on the error stream.
struct RefusalCase {
    const char* what;
    const char* series;
    const char* output;
    int status;
    const char* message;
};

// Nothing is written, and a file already there stays as it was.
TEST_F(MoodleExportTest, RefusesWithoutLeavingAFile)
{
    const char* good = "[Kysimused]\na = 1, \"A\", a, , 0, 0, #1\n[Andmed]\n1\n";
    // The last case spells the path differently from the series argument, so comparing the two
    // texts would not reveal that they are one file.
    const RefusalCase cases[] = {
        {"a faulty formula", "[Kysimused]\na = 1, \"A\", a, , 0, 0, #1+\n[Andmed]\n1\n", "out.xml", 1,
         "viga"},
        {"no numbered question", "[Kysimused]\na = 0, \"A\", a, , 0, 0, #1\n[Andmed]\n1\n", "out.xml", 1,
         "sari.rvk: viga: Seerias pole ühtki nummerdatud küsimust"},
        {"no variants", "[Kysimused]\na = 1, \"A\", a, , 0, 0, #1\n", "out.xml", 1, "viga"},
        {"a missing folder", good, "puudub/out.xml", 2, "puudub/out.xml: viga: Faili ei saa kirjutada"},
        {"a folder", good, "kaust", 2, "kaust: viga: Faili ei saa kirjutada"},
        {"the series itself", good, "./sari.rvk", 2,
         "./sari.rvk: viga: Moodle'i fail ei saa olla seeria ise"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(dir / "kaust");
        // Known contents in a file that is already there: if they are unchanged after the run,
        // nothing was written over them.
        write("out.xml", "vana");
        write("sari.rvk", c.series);
        const CheckRun r = run(std::string("--moodle ") + c.output + " sari.rvk");
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(readWholeFile(dir / "out.xml"), "vana");
        EXPECT_EQ(readWholeFile(dir / "sari.rvk"), c.series);
        // An attempt to write to the folder must not leave a file inside it either.
        EXPECT_TRUE(fs::is_empty(dir / "kaust"));
        // Counts the regular files beside the series, so a temporary file left behind would show
        // as a sixth; the folder kaust is not counted.
        std::size_t files = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, 5u);  // the checker, the series, out.xml and the two outputs kept
    }
}

// The file goes where asked, and what Moodle does otherwise is said once.
TEST_F(MoodleExportTest, SaysWhatDoesNotCarryOver)
{
    const CheckRun r = exportSeries("[Kysimused]\na = 1, \"A\", a, , 0, 0, #1\n[Andmed]\n1\n");
    EXPECT_EQ(r.status, 0);
    // Found at position 0, so this notice has to be the first thing on the error stream.
    EXPECT_EQ(r.err.rfind("out.xml: Moodle hindab iga küsimust variandi andmetest", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Infofaili ja vastuste tabelit ei ekspordita"), std::string::npos);
    // Runs the export again, with -q silencing the notices; the category below is read from the
    // file this run wrote.
    EXPECT_EQ(run("-q --moodle out.xml sari.rvk").err, "");
    // Without a name of its own the series is named by its file.
    EXPECT_EQ(parseQuiz(readWholeFile(dir / "out.xml")).category.rfind("$course$/Tarmelik/sari ", 0), 0u);
}

}  // namespace moodle_export_test
