// Opening and loading a series into the real main window.
#include "data/QuestionLine.h"
#include "data/SeriesReader.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "elements/RuleElement.h"
#include "elements/ScrollBarElement.h"
#include "formula/AnswerText.h"
#include "formula/FormulaPool.h"
#include "questions/QuestionViewFixture.h"

#include <algorithm>
#include <sys/stat.h>

namespace questions_test {
namespace {

// What a series file holds, read with the loader's own file rules.
struct SeriesCounts : SeriesVisitor {
    // Assigning a null pointer to std::string is undefined, so a null name is kept as an empty
    // one.
    void onSeriesName(const char* value) override { name = value ? value : ""; }
    // The return value of parseQuestionLine picks the counter: 0 makes a given quantity, any other
    // value a numbered question. No faults are sorted out here, so the counts mean something only
    // for files whose question lines all parse.
    void onQuestionLine(const char* line) override
    {
        QuestionLine record;
        (parseQuestionLine(line, record) == 0 ? given : numbered) += 1;
    }
    // Data lines are counted without the limit of 64 that the variant table keeps, so this count
    // can be compared with the table only for files of at most 64 variants.
    void onDataLine(const char*) override { ++variants; }

    std::string name;
    int given = 0;
    int numbered = 0;
    int variants = 0;
};

// Shared ground of the load tests: typed access to the children of the shown series and a check
// that nothing is left of one. The accessors need a loaded series, expectEmptyWindow() needs none.
class SeriesLoadTest : public SeriesTest {
protected:
    // The cast is unchecked and relies on the child order that LoadsIntoTheSevenChildren asserts:
    // the variant table comes first, the formula pool seventh. After a failed load ask
    // window().variantTable() instead, which is then null.
    VariantTable* variantTable() { return static_cast<VariantTable*>(child(0)); }
    FormulaPool* pool() { return static_cast<FormulaPool*>(child(6)); }
    bool answersTableItemGreyed() { return (menuState(CMD_ANSWERS_TABLE) & MF_GRAYED) != 0; }

    // The native windows of the shown series, to see them go.
    std::vector<HWND> controlWindows()
    {
        // Plain handles are collected, not elements: the tests look at them after the next load,
        // when the elements may be gone but IsWindow can still be asked. Call this while the
        // series is still shown.
        std::vector<HWND> windows{header()->variantCombo()->window(), header()->computeButton()->window()};
        for (QuestionItem* item : questionItems()) {
            windows.push_back(item->markButton()->window());
        }
        return windows;
    }

    // The checks are EXPECT and not ASSERT, so one run reports everything that was left behind:
    // the tree, the name and path, the shortcuts to pool and table, the registered controls and
    // the menu entry.
    void expectEmptyWindow()
    {
        EXPECT_EQ(window().firstChild(), nullptr);
        EXPECT_EQ(window().seriesName(), nullptr);
        EXPECT_EQ(window().seriesPath(), nullptr);
        EXPECT_EQ(window().formulaPool(), nullptr);
        EXPECT_EQ(window().variantTable(), nullptr);
        EXPECT_EQ(window().registry().count(), 0);
        EXPECT_TRUE(answersTableItemGreyed());
    }
};

// The parameter is the bare file name of an example; examplePath() turns it into a path and
// handAnswers() uses it as its key.
class ExampleSeries : public SeriesLoadTest, public testing::WithParamInterface<const char*> {};

// A few answers of variant 1 of each example, worked out by hand.
struct HandAnswer {
    // Matched against QuestionItem::number(), not against the position in the list.
    int number;
    // Compared as text with the field, so the digits shown count too: "17.0" and "17" are
    // different answers.
    const char* mantissa;
    // An empty text means that the exponent field has to be empty, not that it goes unchecked.
    const char* exponent;
};

// The file name selects the table. These values are independent of the program's own formulas, so
// they catch a wrong calculation that a comparison with the program's own result would miss.
std::vector<HandAnswer> handAnswers(const std::string& file)
{
    // With an exponent the answer reads mantissa times ten to that power: 173 and 3 stand for
    // 173000, which is 173400 in three digits. 158400 is split as 1.58 and 5 instead, so the form
    // differs from question to question.
    if (file == "mehaanika.rvk")     // m = 1200, v0 = 5, a = 2, t = 6
        return {{1, "17.0", ""},     // v = 5 + 2 · 6
                {2, "66", ""},       // s = 30 + 36, whole metres
                {4, "2400", ""},     // F = 2400 with 2 digits
                {6, "173", "3"},     // Ek = 1200 · 17² / 2 = 173400
                {7, "1.58", "5"},    // A = 2400 · 66 = 158400
                {9, "26", "3"}};     // N = 26400, 2 digits
    // Negative exponents work the same way: 0.11333 is 113 and -3, 0.51 is 5.1 and -1.
    if (file == "elekter.rvk")       // U = 12, R1 = 4, R2 = 8, t = 5, rho = 0.017, l = 10, S = 1.5
        return {{1, "12.0", ""},     // Rj
                {2, "1.00", ""},     // I = 12 / 12
                {5, "3.60", "3"},    // Q = 12 · 5 · 60 = 3600
                {6, "120", ""},      // Wh = 12 · 10
                {8, "1.87", "21"},   // 300 C / 1.602e-19 = 1.8727e21
                {9, "2.67", ""},     // Rr = 32 / 12
                {11, "113", "-3"},   // Rjuh = 0.017 · 10 / 1.5 = 0.11333
                {12, "5.1", "-1"}};  // Ujuh = 4.5 · 0.11333 = 0.51
    // Later answers go on from unrounded values: N uses n = 0.20782, not the 0.208 shown, and p2
    // uses 293.15 K, not 293.
    if (file == "gaasid.rvk")        // p = 101.3, V = 5, t = 20, M = 32, t2 = 80
        return {{1, "293", ""},      // T = 293.15, whole kelvins
                {2, "0.208", ""},    // n = 506.5 / 2437.25 = 0.20782
                {5, "1.25", "23"},   // N = 0.20782 · 6.022e23 = 1.2515e23
                {9, "122", "3"},     // p2 = 101300 · 353.15 / 293.15 = 122033
                {10, "21", ""}};     // dp = 122.03 - 101.3 = 20.73, 2 digits
    // The image distance is b = f · a / (a - f) = 10 · 30 / (30 - 10) = 300 / 20, and the
    // magnification and image height follow from it.
    if (file == "optika.rvk")        // lambda = 632.8, P = 1, n = 1.52, f = 10, a = 30, h = 2
        return {{1, "4.74", "14"},   // nu = 2.998e8 / 632.8e-9 = 4.7377e14
                {6, "1580", ""},     // 1e6 / 632.8 = 1580.3, 4 digits, whole
                {7, "1.97", "8"},    // v = 2.998e8 / 1.52 = 1.9724e8
                {9, "10.0", ""},     // D = 100 / 10
                {10, "15.0", ""},    // b = 300 / 20
                {11, "0.50", ""},    // k = 15 / 30, 2 digits
                {12, "1.00", ""}};   // H = 2 · 0.5
    // An unknown file gives an empty list, which the caller reports as a failure, so an example
    // added without hand answers does not pass unnoticed.
    return {};
}

// Reads the file twice, once into plain counts and once through the window, and compares the two.
// After that it checks the answers, first against the formula's own text and then against the
// hand-made table.
TEST_P(ExampleSeries, LoadsIntoTheSevenChildren)
{
    SeriesCounts counts;
    readSeriesFile(examplePath(GetParam()).c_str(), counts);
    // Without this a file that could not be read would give counts of zero, and the comparisons of
    // counts would prove nothing.
    ASSERT_GT(counts.numbered, 0);
    // Every row in sight: long questions wrap, and a row below the view gets
    // its answer written only when it comes into view.
    resizeClient(640, 760);
    openSeries(examplePath(GetParam()));

    // The streamed text is evaluated only when the expectation fails, and then there is at least
    // one message to index.
    EXPECT_TRUE(messages.empty()) << messages[0].text;
    const std::vector<Element*> children = childrenOf(window());
    std::vector<std::int16_t> kinds;
    for (Element* c : children) {
        kinds.push_back(c->kind());
    }
    const std::vector<std::int16_t> expected = {KIND_VARIANT_TABLE, KIND_HEADER_PANEL, KIND_RULE,
                                                KIND_QUESTION_LIST, KIND_RULE,         KIND_QUESTION_LIST,
                                                KIND_FORMULA_POOL};
    // This has to stop the test on failure, because the casts to RuleElement below trust the kinds
    // at these positions.
    ASSERT_EQ(kinds, expected);
    EXPECT_EQ(static_cast<RuleElement*>(children[2])->style(), RULE_3D);
    EXPECT_EQ(static_cast<RuleElement*>(children[4])->style(), RULE_3D);
    EXPECT_EQ(window().variantTable(), children[0]);
    EXPECT_EQ(window().formulaPool(), children[6]);
    // Index 0 marks an element without an identifier; the first control registered gets FIRST_ID.
    EXPECT_EQ(children[0]->registryIndex(), 0) << "only controls take identifiers";
    EXPECT_EQ(window().registry().inOrder(0)->registryIndex(), ElementRegistry::FIRST_ID)
        << "the registry starts again for every series";

    ASSERT_EQ(static_cast<int>(givenItems().size()), counts.given);
    ASSERT_EQ(static_cast<int>(questionItems().size()), counts.numbered);
    for (QuestionItem* item : givenItems()) {
        EXPECT_EQ(item->number(), 0);
    }
    int previous = 0;
    for (QuestionItem* item : questionItems()) {
        // Each number must be greater than the one before, starting above 0, so a repeated, zero
        // or misplaced number fails while a gap in the numbering passes.
        EXPECT_GT(item->number(), previous) << "file order";
        previous = item->number();
    }
    // Each question line has a formula of its own in the pool, given quantities included.
    EXPECT_EQ(pool()->formulaCount(), counts.given + counts.numbered);
    EXPECT_STREQ(window().seriesName(), counts.name.c_str());
    EXPECT_EQ(textOf(header()->titleLabel()), counts.name);

    // Variant 1 is selected once the posted message has arrived.
    EXPECT_EQ(variantTable()->count(), counts.variants);
    EXPECT_EQ(variantTable()->currentVariant(), 1);
    EXPECT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCOUNT, 0, 0), counts.variants);
    EXPECT_EQ(windowText(header()->variantCombo()->window()), "1");
    // Only numbered questions can be marked; given quantities stay out of the score, which is 100%
    // as long as nothing wrong has been typed.
    EXPECT_EQ(header()->markableCount(), counts.numbered);
    EXPECT_EQ(scoreText(), "100% õige");
    for (QuestionItem* item : questionItems()) {
        // Rows without a value field or with a negative digit count have no formatted number to
        // compare.
        if (item->valueEdit() && item->digits() >= 0) {
            SCOPED_TRACE(textOf(item->textLabel()));
            // The expected text comes from the item's own formula, so this checks that the field
            // shows the result in the right form, not that the result is right.
            const AnswerText answer =
                answerText(item->formula(), item->number(), item->exponentForm(), item->digits());
            EXPECT_EQ(textOf(item->valueEdit()), answer.mantissa);
            // Needed beside the comparison above: if the formula itself failed, both sides could
            // carry the same error text and still agree.
            EXPECT_NE(textOf(item->valueEdit()), "VIGA!");
        }
    }
    const std::vector<HandAnswer> expectedAnswers = handAnswers(GetParam());
    EXPECT_FALSE(expectedAnswers.empty());
    for (const HandAnswer& expected : expectedAnswers) {
        SCOPED_TRACE(expected.number);
        // Kept in a variable so that the begin and end iterators belong to the same vector.
        const auto items = questionItems();
        const auto found = std::find_if(items.begin(), items.end(), [&](const QuestionItem* item) {
            return item->number() == expected.number;
        });
        // The iterator is dereferenced next, so a missing number has to end the test here.
        ASSERT_NE(found, items.end());
        EXPECT_EQ(textOf((*found)->valueEdit()), expected.mantissa);
        EXPECT_EQ(textOf((*found)->exponentEdit()), expected.exponent);
    }

    EXPECT_FALSE(answersTableItemGreyed());
    EXPECT_TRUE(keyboardNavigation);
    EXPECT_EQ(questions()->scrollBar()->position(), 0);
}

// Each file runs as a test of its own. A new example also needs its entry in handAnswers().
INSTANTIATE_TEST_SUITE_P(Examples, ExampleSeries,
                         testing::Values("mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"));

TEST_F(SeriesLoadTest, LineWithoutEqualsShowsOneMessageAndLeavesTheWindowEmpty)
{
    openSeriesText("[Ruvask]\nRuvaskNimi=Vigane\n[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n"
                   "  F 1, Jõud, F, N, 0, 0, m*9.81\n[Andmed]\n2\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Andmed vigased");
    EXPECT_EQ(messages[0].text, "Rida 5: Mingi viga on andmete reas:\n\nF 1, Jõud, F, N, 0, 0, m*9.81");
    expectEmptyWindow();
    EXPECT_FALSE(keyboardNavigation) << "a failed load leaves it as it was";
}

// Each box names its line, counted from 1 with blank and comment lines.
TEST_F(SeriesLoadTest, EveryFaultyLineShowsItsOwnMessage)
{
    openSeriesText("[Kysimused]\na 1\n; märkus\n\nb=2,Teine\nc=3,Kolmas,,,0,0,2\nd=-4,Neljas,,,0,0,2\n");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Rida 2: Mingi viga on andmete reas:\n\na 1");
    EXPECT_EQ(messages[1].text, "Rida 5: Mingi viga on andmete reas:\n\nb=2,Teine");
    EXPECT_EQ(messages[2].text, "Rida 7: Küsimuse number ei tohi olla negatiivne:\n\nd=-4,Neljas,,,0,0,2");
    for (const Request& m : messages) {
        EXPECT_EQ(m.caption, "Andmed vigased");
        EXPECT_EQ(m.flags, MB_ICONHAND | MB_OK);
    }
    expectEmptyWindow();
}

// The box the checker shows, instead of a window left empty without a word.
TEST_F(SeriesLoadTest, NegativeNumberSaysWhyTheLoadFails)
{
    openSeriesText("[Kysimused]\nh=-1,Peidus,,,0,0,2\nq=1,Küsimus,,,0,0,h*2\n[Andmed]\n1\n");
    // One box only, although the next line's formula refers to the rejected h: no formula fault is
    // added to the line fault.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Andmed vigased");
    EXPECT_EQ(messages[0].text, "Rida 2: Küsimuse number ei tohi olla negatiivne:\n\nh=-1,Peidus,,,0,0,2");
    expectEmptyWindow();
}

// The program stops at the first formula that does not compile; its box
// names the line, the quantity and what is wrong, and only the first fault.
TEST_F(SeriesLoadTest, FormulaThatDoesNotCompileReportsTheFirstAndClears)
{
    struct {
        const char* series;
        const char* text;
    } const cases[] = {
        {"[Kysimused]\nm=0,Mass,m,kg,0,0,#1\na=1,A,a,,0,0,m*(2\nb=2,B,b,,0,0,m+)\n[Andmed]\n2\n",
         "Rida 3, suurus a: Sulud ei klapi: „(“ jääb sulgemata\n\nValem:\nm*(2"},
        {"[Ruvask]\nRuvaskNimi=Kiirus\n\n[Kysimused]\nv=0,Kiirus,v,m/s,0,0,#1\nt=1,Aeg,t,s,0,3,n/(v/1000)\n"
         "[Andmed]\n2\n",
         "Rida 6, suurus t: Vigane muutuja: tundmatu nimi „n“\n\nValem:\nn/(v/1000)"},
        // Formulas that need each other cannot be computed: the first ring, from its first line.
        {"[Kysimused]\nm=0,Mass,m,kg,0,0,#1\nx=1,X,x,,0,3,y*2\ny=2,Y,y,,0,3,x+m\ns=3,S,s,,0,3,s\n[Andmed]"
         "\n2\n",
         "Rida 3, suurus x: Valemid viitavad ringiga üksteisele: x → y → x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Boxes pile up in messages over the rounds, so each round starts from none.
        messages.clear();
        openSeriesText(c.series);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Valem vigane");
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].owner, handle()) << "the box belongs to the window, as the load's others do";
        expectEmptyWindow();
    }
}

TEST_F(SeriesLoadTest, SecondSeriesReplacesTheFirst)
{
    openSeries(examplePath("mehaanika.rvk"));
    ASSERT_NE(window().firstChild(), nullptr);
    const std::vector<HWND> oldWindows = controlWindows();
    // Scrolling and choosing variant 4 take the first series away from its starting state.
    // Otherwise the checks for position 0 and variant 1 below would pass even if the old state
    // were carried over.
    scroll(SB_THUMBPOSITION, 3);
    test::ChooseComboItem(header()->variantCombo()->window(), 4);
    test::ProcessPendingMessages();

    openSeriesText("[Ruvask]\nRuvaskNimi=Teine\n[Kysimused]\nx=0,X,x,,0,0,#1\ny=1,Y,y,,0,0,x*2\n"
                   "[Andmed]\n1\n2\n3\n");
    EXPECT_TRUE(messages.empty());
    for (HWND old : oldWindows) {
        EXPECT_FALSE(IsWindow(old));
    }
    EXPECT_STREQ(window().seriesName(), "Teine");
    EXPECT_EQ(window().registry().inOrder(0)->registryIndex(), ElementRegistry::FIRST_ID);
    // x has number 0 and is a given quantity, so only y can be marked.
    EXPECT_EQ(header()->markableCount(), 1);
    EXPECT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(variantTable()->currentVariant(), 1) << "the new series starts with variant 1";
    EXPECT_EQ(questions()->scrollBar()->position(), 0);
    EXPECT_EQ(givenItems().size(), 1u);
    EXPECT_EQ(questionItems().size(), 1u);
}

TEST_F(SeriesLoadTest, SeriesCanBeReplacedWhileAnAnswerIsBeingTyped)
{
    openSeries(examplePath("mehaanika.rvk"));
    EditElement* edit = questionItems()[0]->valueEdit();
    SetFocus(edit->window());
    test::ProcessPendingMessages();
    // The text is typed but the field is not left, so the next load has to tear down a focused
    // control with an unfinished answer. The edit pointer belongs to the first series and must not
    // be used after that load.
    test::TypeText(edit->window(), "12");
    openSeries(examplePath("elekter.rvk"));
    EXPECT_TRUE(messages.empty());
    // Nothing of the half-typed answer may count as a mistake in the new series.
    EXPECT_EQ(header()->markedCount(), 0);
    EXPECT_EQ(header()->markableCount(), static_cast<int>(questionItems().size()));
}

TEST_F(SeriesLoadTest, FailedLoadOverASeriesRemovesIt)
{
    openSeries(examplePath("optika.rvk"));
    const std::vector<HWND> oldWindows = controlWindows();
    // A line without an equals sign fails the load. The old series is not kept as a fallback: its
    // controls are destroyed too.
    openSeriesText("[Kysimused]\nviga\n");
    for (HWND old : oldWindows) {
        EXPECT_FALSE(IsWindow(old));
    }
    expectEmptyWindow();
    EXPECT_TRUE(keyboardNavigation) << "still on from the earlier load";
}

TEST_F(SeriesLoadTest, CancelledDialogKeepsTheSeries)
{
    openSeries(examplePath("gaasid.rvk"));
    Element* before = window().firstChild();
    // A copy, because the pointer from seriesPath() need not outlive a load.
    const std::string path = window().seriesPath();
    openSeries("");
    // The same first child means that the tree was left alone, not built again from the same file.
    EXPECT_EQ(window().firstChild(), before);
    EXPECT_EQ(window().seriesPath(), path);
    EXPECT_TRUE(messages.empty());
}

// Without variants every field would stay empty under "100% õige": one box
// says why, and the window shows no series, as after a failed load.
TEST_F(SeriesLoadTest, WithoutVariantsOneBoxAndNoSeries)
{
    // The cases are no sections at all, a data section without lines, and a data header followed
    // by a blank. That last header is not recognised, so the 1 below it is no variant.
    struct {
        const char* series;
        const char* text;
    } const cases[] = {
        {"[Ruvask]\nRuvaskNimi=Test\n", "Seerias pole küsimusi (jaotis [Kysimused] puudub või on tühi) ega "
                                        "variante (jaotis [Andmed] puudub või on "
                                        "tühi)."},
        {"[Kysimused]\nx=1,X,x,,0,0,2\n[Andmed]\n",
         "Seerias pole variante (jaotis [Andmed] puudub või on tühi)."},
        {"[Kysimused]\nx=1,X,x,,0,0,#1\n[Andmed] \n1\n",
         "Seerias pole variante (jaotis [Andmed] puudub või on tühi)."},
    };
    // Gives the first round a shown series to remove; the later rounds start from an empty window.
    openSeries(examplePath("optika.rvk"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        messages.clear();
        openSeriesText(c.series);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Andmed puuduvad");
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].owner, handle());
        EXPECT_EQ(messages[0].flags, MB_ICONEXCLAMATION | MB_OK);
        expectEmptyWindow();
    }
}

// Said as the checker says it, instead of an empty series; a FIFO is not
// waited for.
TEST_F(SeriesLoadTest, UnreadableFileIsSaidSoAndLoadsNothing)
{
    const std::string fifo = (directory / "toru.rvk").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string folder = (directory / "kaust.rvk").string();
    std::filesystem::create_directory(folder);
    // A path that does not exist, a folder and a FIFO all have to end in the same box.
    for (const std::string& path : {(directory / "puudub.rvk").string(), folder, fifo}) {
        SCOPED_TRACE(path);
        // A good series is opened anew in each round, so the empty window at the end shows that
        // the failed read removed it.
        openSeries(examplePath("mehaanika.rvk"));
        messages.clear();
        openSeries(path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Avame ruvask");
        EXPECT_EQ(messages[0].text, "Faili ei saa lugeda:\n\n" + path);
        expectEmptyWindow();
    }
}

TEST_F(SeriesLoadTest, LinesBeforeAnyHeaderOrInAnUnknownSectionMakeNoItems)
{
    // Only c counts. a stands before any header, b under an unknown one, and d under a header with
    // a comment behind it, which is not recognised. The lower-case [kysimused] is, so case does
    // not matter in section names.
    openSeriesText("a=1,Enne,a,,0,0,1\n[Muu]\nb=2,Muu,b,,0,0,1\n[kysimused]\nc=3,Õige,c,,0,0,1\n"
                   "[Kysimused] ; märkus\nd=4,Ei,d,,0,0,1\n[Andmed]\n1\n");
    ASSERT_EQ(questionItems().size(), 1u);
    EXPECT_EQ(questionItems()[0]->number(), 3);
}

// Given quantities alone are shown, with one box that says there is no question.
TEST_F(SeriesLoadTest, WithoutQuestionsOneBoxAndTheValues)
{
    // In the first case the section is read but its only line has number 0. In the second the
    // header is misspelt, so the x line is never taken as a question and the text speaks of a
    // missing section.
    struct {
        const char* series;
        const char* text;
    } const cases[] = {
        {"[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n[Andmed]\n2\n3\n",
         "Seerias pole küsimusi (kõigi [Kysimused] ridade number on 0)."},
        {"[Küsimsed]\nx=1,X,x,,0,0,#1\n[Andmed]\n2\n3\n",
         "Seerias pole küsimusi (jaotis [Kysimused] puudub või on tühi)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        messages.clear();
        openSeriesText(c.series);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Andmed puuduvad");
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].owner, handle());
        ASSERT_EQ(childrenOf(window()).size(), 7u) << "the series is shown";
        // Missing questions do not stop the load as missing variants do: both data lines are in
        // the table and variant 1 is selected.
        EXPECT_EQ(variantTable()->count(), 2);
        EXPECT_EQ(variantTable()->currentVariant(), 1);
        EXPECT_TRUE(questionItems().empty());
        EXPECT_FALSE(answersTableItemGreyed());
    }
}

// Variant i has the value i in its only column, so a value read back from the table tells which
// line it came from.
std::string manyVariants(int count)
{
    std::string text = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\nq=1,Kaal,F,N,0,0,m*9.81\n[Andmed]\n";
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i) + "\n";
    }
    return text;
}

TEST_F(SeriesLoadTest, MoreThan64VariantsKeepsTheFirst64AndSaysSoOnce)
{
    openSeriesText(manyVariants(70));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Liiga palju variante");
    EXPECT_NE(messages[0].text.find("64"), std::string::npos) << messages[0].text;
    EXPECT_EQ(messages[0].owner, handle());
    EXPECT_EQ(variantTable()->count(), 64);
    EXPECT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCOUNT, 0, 0), 64);
    EXPECT_FALSE(answersTableItemGreyed()) << "the series loaded";
    // Variants are numbered from 1, so 64 is the last one kept. Its value "64" shows that the
    // first 64 lines were kept; had the last 64 of 70 been kept, it would read "70".
    SendMessage(handle(), UM_SELECTVARIANT, 64, 0);
    EXPECT_STREQ(variantTable()->columnText(1), "64");
}

// The edge of the limit: a full table is no reason for a warning.
TEST_F(SeriesLoadTest, Exactly64VariantsSayNothing)
{
    openSeriesText(manyVariants(64));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(variantTable()->count(), 64);
}

// Each shows one box naming the limit, and nothing loads.
TEST_F(SeriesLoadTest, InputPastALimitFailsTheLoadWithOneMessage)
{
    const std::string questions = "[Kysimused]\nx=1,X,x,,0,3,#1\n";
    // Each input goes past one limit: a data field of 256 bytes against 255, and a question field
    // of 1 + 510 + 2 = 513 bytes against 511, where the blanks inside the formula count. Both
    // lines stay under 4096 bytes, so the line limit does not answer first; the third case passes
    // that one.
    struct {
        const char* name;
        std::string series;
        const char* place;  // the box's first words: the series line at fault
        const char* reason;
    } const cases[] = {
        {"data field", questions + "[Andmed]\n1," + std::string(256, '2') + "\n",
         "Rida 4: ", "Väli on liiga pikk: pikim lubatud on 255 baiti."},
        {"question field",
         "[Kysimused]\nx=1,X,x,,0,3,a" + std::string(510, ' ') + "*2\na=0,A,a,,0,3,#1\n[Andmed]\n1\n",
         "Rida 2: ", "Väli on liiga pikk: pikim lubatud on 511 baiti."},
        {"ten-megabyte data line", questions + "[Andmed]\n1" + std::string(10 * 1024 * 1024, ' ') + "\n2\n",
         "Rida 4: ", "Rida on liiga pikk: pikim lubatud on 4096 baiti."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        openSeriesText(c.series);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Andmed vigased");
        const std::string start =
            std::string(c.place) + "Mingi viga on andmete reas:\n\n" + c.reason + "\n\n";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check; what follows the reason is left open. The failure output is cut to 120 bytes
        // because the text may quote a very long line.
        EXPECT_EQ(messages[0].text.rfind(start, 0), 0u) << messages[0].text.substr(0, 120);
        expectEmptyWindow();
    }
}

}  // namespace
}  // namespace questions_test
