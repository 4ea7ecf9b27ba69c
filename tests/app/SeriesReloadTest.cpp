// The open series follows its file: an author's save shows at once, in the
// same variant, with the answers typed so far standing again.
#include "app/Program.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "formula/Formula.h"
#include "questions/QuestionViewFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace questions_test {
namespace {

constexpr WORD VK_F5 = 116;

// Variant 2: a = 5, x = 2a = 10, y = x + 1.
constexpr const char* SERIES = "[Ruvask]\nRuvaskNimi=Proov\n"
                               "[Kysimused]\n"
                               "a=0,Antud,a,m,0,3,#1\n"
                               "x=1,Esimene,x,m,0,3,2*a\n"
                               "y=2,Teine,y,m,0,3,x+1\n"
                               "[Andmed]\n1\n5\n";

std::string edited(const std::string& from, const std::string& to)
{
    std::string text = SERIES;
    text.replace(text.find(from), from.size(), to);
    return text;
}

class SeriesReloadTest : public SeriesTest {
protected:
    // Variant 2 with x typed as 20: wrong, and y follows it (21).
    void openAndType()
    {
        path = writeSeries("sari.rvk", SERIES);
        openSeries(path);
        SendMessage(handle(), UM_SELECTVARIANT, 2, 0);
        test::ProcessPendingMessages();
        ASSERT_EQ(questionItems().size(), 2u);
        typeAnswer(questionItems()[0]->valueEdit(), "20");
        ASSERT_EQ(textOf(questionItems()[1]->valueEdit()), "21.0");
        messages.clear();
    }

    // Two ticks of the watch timer: a change must hold for one of them.
    void tick()
    {
        for (int i = 0; i < 2; ++i) {
            window().watchSeriesFile();
            test::ProcessPendingMessages();
        }
    }

    void expectTypedAnswerStands()
    {
        ASSERT_EQ(questionItems().size(), 2u);
        EXPECT_EQ(variantTable()->currentVariant(), 2);
        EXPECT_EQ(SendMessage(header()->variantCombo()->window(), CB_GETCURSEL, 0, 0), 1)
            << "the chooser shows variant 2";
        QuestionItem* x = questionItems()[0];
        EXPECT_EQ(textOf(x->valueEdit()), "20");
        EXPECT_NE(x->formula()->flags() & FORMULA_TYPED_STANDS, 0);
        EXPECT_TRUE(x->markButton()->isMarked()) << "judged anew: 20 is not 10";
        EXPECT_EQ(textOf(questionItems()[1]->valueEdit()), "21.0") << "recomputed from the typed value";
        EXPECT_EQ(scoreText(), "50% õige");
    }

    VariantTable* variantTable() { return static_cast<VariantTable*>(child(0)); }

    std::string path;
};

TEST_F(SeriesReloadTest, ASaveInPlaceOrByRenameShowsWithTheTypedAnswer)
{
    const struct {
        const char* name;
        bool byRename;
    } cases[] = {{"written in place", false}, {"replaced by a rename", true}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openAndType();
        const std::string text = edited("Esimene", "Esimene küsimus " + std::to_string(++round));
        if (c.byRename) {
            const std::string temporary = path + ".tmp";
            std::ofstream(temporary, std::ios::binary) << text;
            std::filesystem::rename(temporary, path);
        } else {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        }
        tick();
        EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Esimene küsimus " + std::to_string(round));
        expectTypedAnswerStands();
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(window().showingLastGoodSeries());
        EXPECT_EQ(windowText(handle()), "Proov – Tarmelik");
    }
}

// A quantity that lost its name loses its answer; one that keeps it keeps it,
// wherever its line went.
TEST_F(SeriesReloadTest, OnlyAnswersWhoseQuantityKeepsItsNameStand)
{
    openAndType();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << edited(
        "x=1,Esimene,x,m,0,3,2*a\ny=2,Teine,y,m,0,3,x+1", "z=1,Uus,z,m,0,3,2*a\ny=2,Teine,y,m,0,3,z+1");
    tick();
    ASSERT_EQ(questionItems().size(), 2u);
    EXPECT_EQ(textOf(questionItems()[0]->valueEdit()), "10.0");
    EXPECT_EQ(questionItems()[0]->formula()->flags() & FORMULA_TYPED_STANDS, 0);
    EXPECT_EQ(textOf(questionItems()[1]->valueEdit()), "11.0");
    EXPECT_EQ(scoreText(), "100% õige");
}

// The faults are shown once; the last good series stays, answer and all,
// and the title says the file has faults until a good save.
TEST_F(SeriesReloadTest, ABrokenSaveKeepsTheLastGoodSeries)
{
    openAndType();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << edited("x=1,Esimene", "x 1,Esimene");
    tick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Andmed vigased");
    ASSERT_EQ(childrenOf(window()).size(), 7u) << "the series is still shown";
    EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Esimene");
    expectTypedAnswerStands();
    EXPECT_TRUE(window().showingLastGoodSeries());
    EXPECT_EQ(windowText(handle()), "Proov – Tarmelik (failis on vigu: näha on viimane korras seis)");
    EXPECT_EQ(menuState(CMD_ANSWERS_TABLE) & MF_GRAYED, 0u);

    tick();
    tick();
    EXPECT_EQ(messages.size(), 1u) << "once, not at every tick";

    std::ofstream(path, std::ios::binary | std::ios::trunc) << edited("Esimene", "Parandatud");
    tick();
    EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Parandatud");
    expectTypedAnswerStands();
    EXPECT_FALSE(window().showingLastGoodSeries());
    EXPECT_EQ(windowText(handle()), "Proov – Tarmelik");
}

// F5 and File → "Laadi uuesti" read the file again whether it changed or not;
// with no series the entry is greyed and does nothing.
TEST_F(SeriesReloadTest, F5ReloadsByHand)
{
    EXPECT_NE(menuState(CMD_RELOAD) & MF_GRAYED, 0u);
    SendMessage(handle(), WM_COMMAND, CMD_RELOAD, 0);
    test::ProcessPendingMessages();
    EXPECT_TRUE(childrenOf(window()).empty());

    openAndType();
    EXPECT_EQ(menuState(CMD_RELOAD) & MF_GRAYED, 0u);
    // Saved just now: the watch would see it only after a tick or two, so
    // what changes at once is the key's doing.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << edited("Esimene", "Käsitsi");
    // The key as the keyboard gives it, then the program's own loop, which translates it.
    SetFocus(questionItems()[1]->valueEdit()->window());
    test::PressKey(VK_F5);
    PostQuitMessage(0);
    runMessageLoop();
    test::ProcessPendingMessages();
    ASSERT_EQ(questionItems().size(), 2u);
    EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Käsitsi") << "read anew";
    expectTypedAnswerStands();
}

// The program's own timer notices a save: no call from the test. The wait
// only guards against a hang.
TEST_F(SeriesReloadTest, TheWatchTimerNoticesASave)
{
    openAndType();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << edited("Esimene", "Ajastatud");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (textOf(questionItems()[0]->textLabel()) != "1. Ajastatud" &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        test::ProcessPendingMessages();
    }
    EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Ajastatud");
    expectTypedAnswerStands();
}

}  // namespace
}  // namespace questions_test
