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

#include <sys/stat.h>

namespace questions_test {
namespace {

// What a series file holds, read with the loader's own file rules.
struct SeriesCounts : SeriesVisitor {
    void onSeriesName(const char* value) override { name = value ? value : ""; }
    void onQuestionLine(const char* line) override
    {
        QuestionLine record;
        (parseQuestionLine(line, record) == 0 ? given : numbered) += 1;
    }
    void onDataLine(const char*) override { ++variants; }

    std::string name;
    int given = 0;
    int numbered = 0;
    int variants = 0;
};

class SeriesLoadTest : public SeriesTest {
protected:
    VariantTable* variantTable() { return static_cast<VariantTable*>(child(0)); }
    FormulaPool* pool() { return static_cast<FormulaPool*>(child(6)); }
    bool answersTableItemGreyed() { return (menuState(CMD_ANSWERS_TABLE) & MF_GRAYED) != 0; }

    // The native windows of the shown series, to see them go.
    std::vector<HWND> controlWindows()
    {
        std::vector<HWND> windows{header()->variantCombo()->window(), header()->computeButton()->window()};
        for (QuestionItem* item : questionItems()) {
            windows.push_back(item->markButton()->window());
        }
        return windows;
    }

    void expectEmptyWindow()
    {
        EXPECT_EQ(window().firstChild(), nullptr);
        EXPECT_EQ(window().seriesName(), nullptr);
        EXPECT_EQ(window().seriesPath(), nullptr);
        EXPECT_EQ(window().formulaPool(), nullptr);
        EXPECT_EQ(window().variantTable(), nullptr);
        EXPECT_EQ(window().registry().count(), 1);
        EXPECT_TRUE(answersTableItemGreyed());
    }
};

class ExampleSeries : public SeriesLoadTest, public testing::WithParamInterface<const char*> {};

TEST_P(ExampleSeries, LoadsIntoTheSevenChildren)
{
    SeriesCounts counts;
    readSeriesFile(examplePath(GetParam()).c_str(), counts);
    ASSERT_GT(counts.numbered, 0);
    openSeries(examplePath(GetParam()));

    EXPECT_TRUE(messages.empty()) << messages[0].text;
    const std::vector<Element*> children = childrenOf(window());
    std::vector<std::int16_t> kinds;
    for (Element* c : children) {
        kinds.push_back(c->kind());
    }
    const std::vector<std::int16_t> expected = {KIND_VARIANT_TABLE, KIND_HEADER_PANEL, KIND_RULE,
                                                KIND_QUESTION_LIST,  KIND_RULE,         KIND_QUESTION_LIST,
                                                KIND_FORMULA_POOL};
    ASSERT_EQ(kinds, expected);
    EXPECT_EQ(static_cast<RuleElement*>(children[2])->style(), RULE_3D);
    EXPECT_EQ(static_cast<RuleElement*>(children[4])->style(), RULE_3D);
    EXPECT_EQ(window().variantTable(), children[0]);
    EXPECT_EQ(window().formulaPool(), children[6]);
    EXPECT_EQ(children[0]->registryIndex(), 1) << "the registry starts again for every series";

    ASSERT_EQ(static_cast<int>(givenItems().size()), counts.given);
    ASSERT_EQ(static_cast<int>(questionItems().size()), counts.numbered);
    for (QuestionItem* item : givenItems()) {
        EXPECT_EQ(item->number(), 0);
    }
    int previous = 0;
    for (QuestionItem* item : questionItems()) {
        EXPECT_GT(item->number(), previous) << "file order";
        previous = item->number();
    }
    EXPECT_EQ(pool()->formulaCount(), counts.given + counts.numbered);
    EXPECT_STREQ(window().seriesName(), counts.name.c_str());
    EXPECT_EQ(textOf(header()->titleLabel()), counts.name);

    // Variant 1 is selected once the posted message has arrived.
    EXPECT_EQ(variantTable()->count(), counts.variants);
    EXPECT_EQ(variantTable()->currentVariant(), 1);
    EXPECT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCOUNT, 0, 0), counts.variants);
    EXPECT_EQ(windowText(header()->variantCombo()->window()), "1");
    EXPECT_EQ(header()->markableCount(), counts.numbered);
    EXPECT_EQ(scoreText(), "100% õige");
    for (QuestionItem* item : questionItems()) {
        if (item->valueEdit() && item->digits() >= 0) {
            SCOPED_TRACE(textOf(item->textLabel()));
            const AnswerText answer = answerText(item->formula(), item->number(), item->exponentForm(), item->digits());
            EXPECT_EQ(textOf(item->valueEdit()), answer.mantissa);
            EXPECT_NE(textOf(item->valueEdit()), "VIGA!");
        }
    }

    EXPECT_FALSE(answersTableItemGreyed());
    EXPECT_TRUE(keyboardNavigation);
    EXPECT_EQ(questions()->scrollBar()->position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSeries,
                         testing::Values("mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"));

TEST_F(SeriesLoadTest, LineWithoutEqualsShowsOneMessageAndLeavesTheWindowEmpty)
{
    openSeriesText("[Ruvask]\nRuvaskNimi=Vigane\n[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n"
                   "  F 1, Jõud, F, N, 0, 0, m*9.81\n[Andmed]\n2\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Andmed vigased");
    EXPECT_EQ(messages[0].text, "Mingi viga on andmete reas:\n\nF 1, Jõud, F, N, 0, 0, m*9.81");
    expectEmptyWindow();
    EXPECT_FALSE(keyboardNavigation) << "a failed load leaves it as it was";
}

TEST_F(SeriesLoadTest, EveryFaultyLineShowsItsOwnMessage)
{
    openSeriesText("[Kysimused]\na 1\nb=2,Teine\nc=3,Kolmas,,,0,0,2\nd=-4,Neljas,,,0,0,2\n");
    ASSERT_EQ(messages.size(), 2u) << "a negative number fails without a message";
    EXPECT_EQ(messages[0].text, "Mingi viga on andmete reas:\n\na 1");
    EXPECT_EQ(messages[1].text, "Mingi viga on andmete reas:\n\nb=2,Teine");
    expectEmptyWindow();
}

TEST_F(SeriesLoadTest, NegativeNumberAloneFailsTheLoadSilently)
{
    openSeriesText("[Kysimused]\nh=-1,Peidus,,,0,0,2\nq=1,Küsimus,,,0,0,h*2\n[Andmed]\n1\n");
    EXPECT_TRUE(messages.empty());
    expectEmptyWindow();
}

TEST_F(SeriesLoadTest, FormulaThatDoesNotCompileReportsTheFirstAndClears)
{
    openSeriesText("[Kysimused]\nm=0,Mass,m,kg,0,0,#1\na=1,A,a,,0,0,m*(2\nb=2,B,b,,0,0,m+)\n[Andmed]\n2\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Valem vigane");
    expectEmptyWindow();
}

TEST_F(SeriesLoadTest, SecondSeriesReplacesTheFirst)
{
    openSeries(examplePath("mehaanika.rvk"));
    ASSERT_NE(window().firstChild(), nullptr);
    const std::vector<HWND> oldWindows = controlWindows();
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
    EXPECT_EQ(child(0)->registryIndex(), 1);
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
    test::TypeText(edit->window(), "12");
    openSeries(examplePath("elekter.rvk"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(header()->markedCount(), 0);
    EXPECT_EQ(header()->markableCount(), static_cast<int>(questionItems().size()));
}

TEST_F(SeriesLoadTest, FailedLoadOverASeriesRemovesIt)
{
    openSeries(examplePath("optika.rvk"));
    const std::vector<HWND> oldWindows = controlWindows();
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
    const std::string path = window().seriesPath();
    openSeries("");
    EXPECT_EQ(window().firstChild(), before);
    EXPECT_EQ(window().seriesPath(), path);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SeriesLoadTest, NameAloneLoadsAnEmptySeries)
{
    openSeriesText("[Ruvask]\nRuvaskNimi=Test\n");
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(childrenOf(window()).size(), 7u);
    EXPECT_STREQ(window().seriesName(), "Test");
    EXPECT_EQ(variantTable()->count(), 0);
    EXPECT_EQ(variantTable()->currentVariant(), 0) << "no variant was selected";
    EXPECT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCURSEL, 0, 0), -1);
    EXPECT_TRUE(givenItems().empty());
    EXPECT_TRUE(questionItems().empty());
    EXPECT_EQ(scoreText(), "100% õige");
    EXPECT_FALSE(answersTableItemGreyed());
}

// Said as the checker says it, instead of an empty series; a FIFO is not
// waited for.
TEST_F(SeriesLoadTest, UnreadableFileIsSaidSoAndLoadsNothing)
{
    const std::string fifo = (directory / "toru.rvk").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string folder = (directory / "kaust.rvk").string();
    std::filesystem::create_directory(folder);
    for (const std::string& path : {(directory / "puudub.rvk").string(), folder, fifo}) {
        SCOPED_TRACE(path);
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
    openSeriesText("a=1,Enne,a,,0,0,1\n[Muu]\nb=2,Muu,b,,0,0,1\n[kysimused]\nc=3,Õige,c,,0,0,1\n"
                   "[Kysimused] ; märkus\nd=4,Ei,d,,0,0,1\n");
    ASSERT_EQ(questionItems().size(), 1u);
    EXPECT_EQ(questionItems()[0]->number(), 3);
}

std::string manyVariants(int count)
{
    std::string text = "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n[Andmed]\n";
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
    SendMessage(handle(), UM_SELECTVARIANT, 64, 0);
    EXPECT_STREQ(variantTable()->columnText(1), "64");
}

TEST_F(SeriesLoadTest, Exactly64VariantsSayNothing)
{
    openSeriesText(manyVariants(64));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(variantTable()->count(), 64);
}

}  // namespace
}  // namespace questions_test
