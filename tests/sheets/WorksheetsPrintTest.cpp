// The students' sheets printed into PDF files through the scripted print
// dialog and read back with pdftotext: one variant per sheet, its given
// values and questions, and none of its answers.
#include "table/PrintFixture.h"

#include "app/ProgramFixture.h"
#include "data/Settings.h"
#include "data/VariantTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace sheets_test {
namespace {

using namespace pdf_text;
namespace test = platform::test;

// Opens a series in the main window, sends the worksheets command and judges the sheets by the
// text and word positions read back from the PDF. printSheets() is the one way to that PDF and
// deletes the last run's file first, so a test that prints several times does not read an old
// result. The font size and the scripted dialog's reply have to be set before it is called.
// tableTexts() takes the expected values from the answers table, which must be closed again before
// sheets can be printed.
constexpr int MEHAANIKA_VARIANTS = 14;

// Whether the words, in this order, stand one after another in text.
bool hasWords(const std::string& text, const std::vector<std::string>& words)
{
    // Line ends become blanks, so that words wrapped onto the next printed line still count as
    // neighbours.
    std::string plain;
    for (char c : text)
        plain += (c == '\n' || c == ' ') ? ' ' : c;
    std::string joined;
    for (const std::string& w : words)
        joined += (joined.empty() ? "" : " ") + w;
    std::string squeezed;
    for (char c : plain) {
        // Drops leading blanks and all but the first of a run: "  Variant   3" becomes "Variant
        // 3", the single-blank form that joined has.
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' '))
            squeezed += c;
    }
    return squeezed.find(joined) != std::string::npos;
}

// Gives whole-word lookups: with 1200 on the page, "120" is not in the set, though a text search
// would find it.
std::set<std::string> wordSet(const std::vector<Word>& words)
{
    std::set<std::string> set;
    for (const Word& w : words)
        set.insert(w.text);
    return set;
}

class WorksheetsTest : public table_test::PrintTest {
protected:
    void printSheets()
    {
        // Without this a cancelled or refused print would leave the previous PDF in place, and a
        // test asking whether a file was made would see that one.
        std::remove(pdf().c_str());
        SendMessage(handle(), WM_COMMAND, CMD_WORKSHEETS, 0);
        test::ProcessPendingMessages();
    }

    // Every variant's texts of the answers table, given quantities or numbered questions, as
    // printed: "1.50·10\y4" stands on paper as "1.50·104", which reads back as one word.
    std::vector<std::vector<std::string>> tableTexts(bool numbered)
    {
        // The command switches the table on or off, so this must be called with the table closed;
        // the call at the end closes it again.
        toggle();
        std::vector<std::vector<std::string>> texts;
        const int first = table()->firstNumberedColumn();
        // The header rows are skipped, so index 0 of the result is variant 1.
        for (int row = AnswersTable::HEADER_ROWS; row < table()->gridRows(); ++row) {
            texts.emplace_back();
            // Column 0 is left out of both halves. With the first numbered question in column 3,
            // the given quantities are columns 1 and 2 and the questions run from column 3 to the
            // last.
            for (int column = numbered ? first : 1; column < (numbered ? table()->gridColumns() : first);
                 ++column) {
                std::string text = cellText(row, column);
                // Takes out the two characters of the first "\y" only; the exponent's digits after
                // it stay.
                const std::size_t raise = text.find("\\y");
                if (raise != std::string::npos)
                    text.erase(raise, 2);
                texts.back().push_back(text);
            }
        }
        toggle();
        return texts;
    }
};

TEST_F(WorksheetsTest, EachVariantOfTheExampleGetsOneSheetWithItsValuesAndNoAnswer)
{
    openSeries(table_test::examplePath("mehaanika.rvk"));
    // Both readings come before printing, because they open and close the table in the same
    // window.
    const std::vector<std::vector<std::string>> answers = tableTexts(true);
    const std::vector<std::vector<std::string>> given = tableTexts(false);
    // Stops the test here if the count differs, since the loop below indexes both tables by page.
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(MEHAANIKA_VARIANTS));
    printSheets();
    EXPECT_EQ(printDialogs, 1);
    ASSERT_EQ(pageCountOf(pdf()), MEHAANIKA_VARIANTS);
    // The given mass of each variant in order; page 3 must show 1500.
    const char* masses[MEHAANIKA_VARIANTS] = {"1200", "950",  "1500", "800",  "1350", "1100", "2000",
                                              "1050", "1700", "900",  "1250", "1450", "1600", "1150"};
    for (int page = 1; page <= MEHAANIKA_VARIANTS; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = pageText(pdf(), page);
        EXPECT_TRUE(hasWords(text, {"Mehaanika:", "kiirenev", "auto"})) << text;
        EXPECT_TRUE(hasWords(text, {"Variant", std::to_string(page)})) << text;
        EXPECT_TRUE(hasWords(text, {"2.", "Mitu", "täismeetrit", "läbib", "auto", "kiirendamise", "ajal?"}));
        EXPECT_TRUE(hasWords(text, {"10.", "Mis", "kõrgusele"}));
        EXPECT_TRUE(hasWords(text, {"m", "=", masses[page - 1], "kg"})) << text;
        EXPECT_TRUE(hasWords(text, {"Nimi:"}));
        EXPECT_TRUE(hasWords(text, {"Klass:"}));
        EXPECT_TRUE(hasWords(text, {"1/1"}));
        // Markup as on screen: the Symbol face's Greek, the lowered index.
        EXPECT_TRUE(hasWords(text, {"impulss", "(Δp)?"}));
        // Answers are looked up as whole words: a short one such as "12" would otherwise be found
        // inside the mass "1200".
        const std::set<std::string> words = wordSet(wordsOf(pdf(), page));
        const std::vector<std::string>& values = given[static_cast<std::size_t>(page - 1)];
        for (const std::string& answer : answers[static_cast<std::size_t>(page - 1)]) {
            // Variant 7's speed 12.0 m/s is also its time 12.0 s.
            if (std::find(values.begin(), values.end(), answer) == values.end()) {
                EXPECT_EQ(words.count(answer), 0u) << "the answer " << answer << " is on the sheet";
            }
        }
    }
}

// The lines of a page's text that start with a question's number.
std::string questionLine(const std::string& text, int number)
{
    // The dot and blank end the number, so a search for 1 does not stop at "10. ".
    const std::string start = std::to_string(number) + ". ";
    std::size_t at = 0;
    while ((at = text.find(start, at)) != std::string::npos) {
        // Only a match at the start of a line counts: looking for 2 also hits the end of "12. ",
        // where the character before is "1", and the search goes on.
        if (at == 0 || text[at - 1] == '\n')
            return text.substr(at, text.find('\n', at) - at);
        // Moves past the rejected match; find() would return the same place for ever otherwise.
        ++at;
    }
    return {};
}

// Checks five questions on variant 1's sheet. The power flag says whether "·10" must be printed on
// the question's line, and it must be missing from the lines without it.
TEST_F(WorksheetsTest, APowerOfTenFormHasItsTimesTenAndTheUnitsStandBesideEveryBox)
{
    openSeries(table_test::examplePath("mehaanika.rvk"));
    pageRange(1, 1);
    printSheets();
    const std::string text = pageText(pdf(), 1);
    struct Row {
        int number;
        bool power;
        const char* units;
    };
    const Row rows[] = {
        {1, false, "m/s"}, {2, false, "m"}, {5, false, "kg·m/s"}, {6, true, "J"}, {9, true, "W"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        const std::string line = questionLine(text, row.number);
        ASSERT_FALSE(line.empty()) << text;
        EXPECT_EQ(line.find("·10") != std::string::npos, row.power) << line;
        // The units have to be the very last thing on the line. Sizes are in bytes, so "kg·m/s"
        // counts seven, its dot taking two.
        EXPECT_EQ(line.substr(line.size() - std::string(row.units).size()), row.units) << line;
    }
}

// Prints one series of eight variants again and again with different dialog replies; a range's
// first variant must land on page 1 of the PDF, whatever its number.
TEST_F(WorksheetsTest, ThePageRangeChoosesTheVariants)
{
    openSeriesText(table_test::givenAndQuestion(8));
    struct Case {
        int from;
        int to;
        std::vector<int> variants;
    };
    // A range that runs past the last variant is cut there: 7 to 20 of eight variants gives pages
    // for 7 and 8 only.
    const Case cases[] = {{3, 5, {3, 4, 5}}, {8, 8, {8}}, {7, 20, {7, 8}}, {1, 1, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " … " + std::to_string(c.to));
        pageRange(c.from, c.to);
        printSheets();
        ASSERT_EQ(pageCountOf(pdf()), static_cast<int>(c.variants.size()));
        for (std::size_t i = 0; i < c.variants.size(); ++i) {
            const std::string text = pageText(pdf(), static_cast<int>(i) + 1);
            // For the range 3 to 5 the first page is variant 3, whose given quantity is its own
            // number and prints as "3.00".
            const std::string n = std::to_string(c.variants[i]);
            EXPECT_TRUE(hasWords(text, {"Variant", n})) << text;
            EXPECT_TRUE(hasWords(text, {"Arv", n + ".00", "m"})) << text;
            EXPECT_TRUE(hasWords(text, {"1.", "Kahekordne"})) << text;
        }
    }
    EXPECT_EQ(printRangeName, "&Variandid") << "a variant may take more than one page";
    // All of them when no range is chosen.
    printReply.pageNumbers = false;
    printSheets();
    EXPECT_EQ(pageCountOf(pdf()), 8);
    // Copies as the dialog says: the whole run again.
    pageRange(2, 3);
    printReply.copies = 2;
    printSheets();
    // Two variants twice make four pages in the order 2, 3, 2, 3, so odd pages hold variant 2 and
    // even ones variant 3.
    ASSERT_EQ(pageCountOf(pdf()), 4);
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(hasWords(pageText(pdf(), page), {"Variant", page % 2 == 1 ? "2" : "3"})) << page;
}

// Uses numbered words, so that a lost, doubled or displaced one shows up when the page is read
// back.
TEST_F(WorksheetsTest, ALongQuestionIsWrappedWholeLeftOfItsAnswerBox)
{
    // 25 words: what a question line holds, 255 bytes with its number.
    std::string longText;
    for (int i = 1; i <= 25; ++i)
        longText += "sõna" + std::to_string(i) + " ";
    longText += "lõpp?";
    openSeriesText(
        table_test::seriesWith(2, {"x=0,Arv,x,m,0,0,#1", "y=1," + longText + ",y,kg·m/s,0,3,2*x"}));
    printSheets();
    const std::vector<Word> words = wordsOf(pdf(), 1);
    // Only the question has the unit "kg·m/s", the given quantity being in "m", so its left edge
    // marks the right side of the question's answer space.
    double unitsLeft = 0;
    for (const Word& w : words) {
        if (w.text == "kg·m/s")
            unitsLeft = w.xMin;
    }
    // Also catches a unit that was not found, which would leave 0 here. Positions are in PDF
    // points.
    ASSERT_GT(unitsLeft, 300.0);
    std::vector<std::string> found;
    std::set<double> lineTops;
    for (const Word& w : words) {
        if (w.text.rfind("sõna", 0) == 0 || w.text == "lõpp?") {
            found.push_back(w.text);
            // Words on one printed line share their top edge, so the number of different tops is
            // the number of lines.
            lineTops.insert(w.yMin);
            EXPECT_LT(w.xMax, unitsLeft - 100) << w.text << " runs into the answer";
        }
    }
    // The 25 numbered words and the closing "lõpp?"; checked first because the loop below indexes
    // found.
    ASSERT_EQ(found.size(), 26u);
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(found[static_cast<std::size_t>(i - 1)], "sõna" + std::to_string(i));
    EXPECT_EQ(found.back(), "lõpp?");
    EXPECT_GE(lineTops.size(), 3u);
}

// Twenty-four questions in 20-point type do not fit on one page, which forces the page break under
// test.
TEST_F(WorksheetsTest, AVariantOverTwoPagesRepeatsTheNameAndVariantAndNumbersItsPages)
{
    fontSize = 20;
    std::vector<std::string> lines = {"x=0,Arv,x,m,0,0,#1"};
    for (int q = 1; q <= 24; ++q)
        lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",Küsimus number " +
                        std::to_string(q) + " kahe sõnaga,h,m,0,3,x*" + std::to_string(q));
    openSeriesText(table_test::seriesWith(2, lines));
    printSheets();
    const int pages = pageCountOf(pdf());
    // Both variants have the same questions and so take equally many pages. With four pages in
    // all, variant 2 starts on page (2 - 1) * 2 + 1 = 3.
    ASSERT_EQ(pages % 2, 0);
    const int perVariant = pages / 2;
    ASSERT_GE(perVariant, 2);
    for (int variant = 1; variant <= 2; ++variant) {
        std::string all;
        for (int p = 1; p <= perVariant; ++p) {
            SCOPED_TRACE("variant " + std::to_string(variant) + " page " + std::to_string(p));
            const std::string text = pageText(pdf(), (variant - 1) * perVariant + p);
            EXPECT_TRUE(hasWords(text, {"Tabel"})) << text;
            EXPECT_TRUE(hasWords(text, {"Variant", std::to_string(variant)})) << text;
            EXPECT_TRUE(hasWords(text, {std::to_string(p) + "/" + std::to_string(perVariant)})) << text;
            // The name and class are asked once, on the first page.
            EXPECT_EQ(hasWords(text, {"Nimi:"}), p == 1);
            // The pages of one variant are joined, so that a question is counted over the whole
            // variant and not per page.
            all += text;
        }
        // Every question once, none cut between two pages.
        for (int q = 1; q <= 24; ++q) {
            // The number must open a line and " kahe" must follow its second mention, so question
            // 1 does not match "11. Küsimus number 11".
            const std::regex question("(^|\n) *" + std::to_string(q) + "\\. Küsimus number " +
                                      std::to_string(q) + " kahe");
            EXPECT_EQ(
                std::distance(std::sregex_iterator(all.begin(), all.end(), question), std::sregex_iterator()),
                1)
                << q;
        }
    }
}

// A4 is 595.3 by 841.9 points and 10 mm are 28.35 points; the limits below are the paper's edges
// less that margin, with a little tolerance.
TEST_F(WorksheetsTest, MarginsAreTenMillimetresAndTheTextFollowsTheFontSize)
{
    openSeriesText(table_test::givenAndQuestion(1));
    auto heightOf = [this](const std::string& text) {
        printSheets();
        const std::vector<Word> words = wordsOf(pdf(), 1);
        // Larger than any position on the page, so the first word replaces both.
        double left = 1e9;
        double top = 1e9;
        double height = 0;
        for (const Word& w : words) {
            left = std::min(left, w.xMin);
            top = std::min(top, w.yMin);
            EXPECT_LE(w.xMax, 595.3 - 28.35 + 0.5) << w.text;
            EXPECT_LE(w.yMax, 841.9 - 28.35 + 0.5) << w.text;
            if (w.text == text)
                height = w.yMax - w.yMin;
        }
        EXPECT_NEAR(left, 28.35, 1.5);
        EXPECT_NEAR(top, 28.35, 1.5);
        return height;
    };
    const double normal = heightOf("Kahekordne");
    // The series is not opened again: the new size has to take effect at the next print.
    fontSize = 18;
    const double large = heightOf("Kahekordne");
    ASSERT_GT(normal, 0);
    // 18 points give 1.5 times the height of 12-point text.
    EXPECT_NEAR(large / normal, 1.5, 0.1);
}

// The command is greyed without a series and while the answers table is open. printSheets() sends
// it past the menu, so the unchanged dialog count shows that the command itself refuses too.
TEST_F(WorksheetsTest, TheCommandWaitsForASeriesAndStepsAsideForTheAnswersTable)
{
    const auto greyed = [] { return (menuState(CMD_WORKSHEETS) & MF_GRAYED) != 0; };
    EXPECT_TRUE(greyed());
    printSheets();
    EXPECT_EQ(printDialogs, 0);
    openSeries(table_test::examplePath("mehaanika.rvk"));
    EXPECT_FALSE(greyed());
    toggle();
    EXPECT_TRUE(greyed());
    printSheets();
    EXPECT_EQ(printDialogs, 0);
    toggle();
    EXPECT_FALSE(greyed());
    // A series that fails to load takes the sheets away with it.
    openSeriesText("[Ruvask]\nRuvaskNimi=Katki\n[Kysimused]\ny=1,Küsimus,y,m,0,3,(\n[Andmed]\n1\n");
    EXPECT_TRUE(greyed());
}

// Prints after choosing variant 3, once cancelled and once for real, and compares the chosen
// variant and the number of registered controls with those from before.
TEST_F(WorksheetsTest, PrintingOrCancellingLeavesTheQuestionViewAsItWas)
{
    openSeries(table_test::examplePath("mehaanika.rvk"));
    // Posted and not sent, so the choice takes effect only when the pending messages are
    // processed.
    PostMessage(handle(), UM_SELECTVARIANT, 3, 0);
    test::ProcessPendingMessages();
    const float before = window().formulaPool() != nullptr ? mainWindow->variantTable()->currentVariant() : 0;
    const int registered = window().registry().count();
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "printed");
        printReply.cancel = cancel;
        printSheets();
        // Means something only because printSheets() deleted the file beforehand: a cancelled
        // dialog must leave none.
        EXPECT_EQ(std::ifstream(pdf()).good(), !cancel);
        EXPECT_EQ(mainWindow->variantTable()->currentVariant(), before);
        EXPECT_EQ(mainWindow->variantTable()->currentVariant(), 3);
        // The texts drawn on paper took no control identifiers: they are gone, and the
        // window would later have found them where its elements are.
        EXPECT_EQ(window().registry().count(), registered);
    }
}

}  // namespace
}  // namespace sheets_test
