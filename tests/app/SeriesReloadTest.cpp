// The open series follows its file: an author's save shows at once, in the
// same variant, with the answers typed so far standing again.
#include "app/Program.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/MarkButton.h"
#include "formula/Formula.h"
#include "platform/Unprivileged.h"
#include "questions/QuestionViewFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace questions_test {
namespace {

constexpr WORD VK_F5 = 116;

// Variant 2: a = 5, x = 2a = 10, y = x + 1.
constexpr const char* RELOAD_SERIES = "[Ruvask]\nRuvaskNimi=Proov\n"
                                      "[Kysimused]\n"
                                      "a=0,Antud,a,m,0,3,#1\n"
                                      "x=1,Esimene,x,m,0,3,2*a\n"
                                      "y=2,Teine,y,m,0,3,x+1\n"
                                      "[Andmed]\n1\n5\n";

std::string edited(const std::string& from, const std::string& to)
{
    std::string text = RELOAD_SERIES;
    text.replace(text.find(from), from.size(), to);
    return text;
}

class SeriesReloadTest : public SeriesTest {
protected:
    // Variant 2 with x typed as 20: wrong, and y follows it (21).
    void openAndType(const std::filesystem::path& folder = {})
    {
        path = folder.empty() ? writeSeries("sari.rvk", RELOAD_SERIES) : (folder / "sari.rvk").string();
        if (!folder.empty())
            std::ofstream(path, std::ios::binary) << RELOAD_SERIES;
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

    // The save ended a while ago: its time of change seconds back.
    void letTheSaveSettle() const
    {
        std::filesystem::last_write_time(path,
                                         std::filesystem::last_write_time(path) - std::chrono::seconds(5));
    }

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
    letTheSaveSettle();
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

// An editor that pauses in the middle of a save: the half written file does
// not load, but nothing is said of it while it may still be being saved; the
// finished save shows, and a broken one that stays is told once it is quiet.
TEST_F(SeriesReloadTest, AFaultOfASaveInProgressIsToldOnlyOnceTheFileIsQuiet)
{
    openAndType();
    const std::string whole = edited("Esimene", "Teine kord");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.find("[Andmed]") + 4);
    tick();
    tick();
    EXPECT_TRUE(messages.empty()) << "a save in progress is no fault";
    EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Esimene");
    expectTypedAnswerStands();

    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
    tick();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Teine kord");
    expectTypedAnswerStands();

    // Half written and left so: told once it has been quiet for a moment.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.find("[Andmed]") + 4);
    tick();
    EXPECT_TRUE(messages.empty());
    letTheSaveSettle();
    tick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Andmed puuduvad");
    tick();
    EXPECT_EQ(messages.size(), 1u);
    expectTypedAnswerStands();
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

// F5 on a file that cannot be read now says why, and nothing changes: the
// series, the variant and the typed answer stay. As the user nobody, whom
// the permission bits bind.
TEST_F(SeriesReloadTest, F5OnAFileThatCannotBeReadSaysWhyAndKeepsEverything)
{
    expectBodyAsUnprivilegedUser([this](const std::filesystem::path& folder) {
        const struct {
            const char* name;
            std::function<void(const std::string&)> spoil;
            const char* reason;
        } cases[] = {
            {"no read permission", [](const std::string& p) { ::chmod(p.c_str(), 0); },
             "Selle lugemiseks pole õigust."},
            {"removed", [](const std::string& p) { std::filesystem::remove(p); },
             "Sellenimelist faili pole enam."},
            {"a folder now",
             [](const std::string& p) {
                 std::filesystem::remove(p);
                 std::filesystem::create_directory(p);
             },
             "See pole enam tavaline fail."},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::filesystem::remove_all(folder / "sari.rvk");
            openAndType(folder);
            c.spoil(path);
            SendMessage(handle(), WM_COMMAND, CMD_RELOAD, 0);
            test::ProcessPendingMessages();
            ASSERT_EQ(messages.size(), 1u) << "a word, not silence";
            EXPECT_TRUE(isMessageBox(messages[0],
                                     "Faili ei saa lugeda:\n\n" + path + "\n\n" + c.reason +
                                         "\n\nNäha jääb seni loetud seis koos vastustega.",
                                     "Laadi uuesti", MB_ICONEXCLAMATION | MB_OK, handle()));
            expectTypedAnswerStands();
            EXPECT_EQ(textOf(questionItems()[0]->textLabel()), "1. Esimene");
            EXPECT_EQ(windowText(handle()), "Proov – Tarmelik");
            EXPECT_EQ(menuState(CMD_RELOAD) & MF_GRAYED, 0u) << "F5 stays, for when the file is back";
            tick();
            EXPECT_EQ(messages.size(), 1u) << "the watch does not tell it again";
            ::chmod(path.c_str(), 0644);
        }
    });
}

// What the window shows while a reload's box is up.
struct ViewUnderBox {
    std::size_t children = 0;
    std::size_t questions = 0;
    std::string firstLabel;
    std::string typed;
    bool fieldShown = false;
    int variant = 0;
    std::string title;
};

// A reload's box stands over the series the window keeps, laid out with the
// typed answer, never over a tree half built or torn down; after it the
// series stays. A save that loads tells its warning over the new series.
TEST_F(SeriesReloadTest, AReloadsBoxStandsOverTheSeriesAsItStays)
{
    std::string manyVariants = edited("Esimene", "Uus");
    for (int i = 0; i < 64; ++i)
        manyVariants += std::to_string(10 + i) + "\n";
    const struct {
        const char* name;
        std::string text;
        const char* caption;
        bool loads;
    } cases[] = {
        {"a faulty line", edited("x=1,Esimene", "x 1,Esimene"), "Andmed vigased", false},
        {"no variants", edited("[Andmed]\n1\n5\n", ""), "Andmed puuduvad", false},
        {"more variants than the table holds", manyVariants, "Liiga palju variante", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openAndType();
        std::vector<ViewUnderBox> seen;
        const auto parentAnswer = answer;
        answer = [this, &seen, parentAnswer](const Request& request) {
            if (request.kind == test::ModalKind::MessageBox) {
                ViewUnderBox view;
                view.children = childrenOf(window()).size();
                const std::vector<QuestionItem*> items = questionItems();
                view.questions = items.size();
                if (!items.empty()) {
                    view.firstLabel = textOf(items[0]->textLabel());
                    EditElement* field = items[0]->valueEdit();
                    view.typed = textOf(field);
                    RECT place{};
                    if (field != nullptr && field->window() != nullptr)
                        GetWindowRect(field->window(), &place);
                    view.fieldShown = field != nullptr && field->window() != nullptr &&
                                      IsWindowVisible(field->window()) && place.right > place.left;
                }
                view.variant = variantTable() != nullptr ? variantTable()->currentVariant() : 0;
                view.title = windowText(handle());
                seen.push_back(view);
            }
            return parentAnswer(request);
        };
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        SendMessage(handle(), WM_COMMAND, CMD_RELOAD, 0);
        test::ProcessPendingMessages();
        answer = parentAnswer;

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, c.caption);
        ASSERT_EQ(seen.size(), 1u);
        const ViewUnderBox& view = seen[0];
        EXPECT_EQ(view.children, 7u) << "a whole series under the box";
        EXPECT_EQ(view.questions, 2u);
        EXPECT_EQ(view.firstLabel, c.loads ? "1. Uus" : "1. Esimene");
        EXPECT_EQ(view.typed, "20") << "the typed answer stands already";
        EXPECT_TRUE(view.fieldShown) << "the controls are made and placed";
        EXPECT_EQ(view.variant, 2);
        // The 65th variant left out is also the checker's warning.
        EXPECT_EQ(view.title, c.loads ? "Proov – Tarmelik (hoiatusi: 1)"
                                      : "Proov – Tarmelik (failis on vigu: näha on viimane korras seis)");
        expectTypedAnswerStands();
        EXPECT_EQ(window().showingLastGoodSeries(), !c.loads);
        // The next test round opens the file anew.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << RELOAD_SERIES;
        messages.clear();
    }
}

// What the window shows after a step: its title, each given and asked field
// ("label: text", a wrong mark as " ✗"), the score, and the boxes shown.
struct Shown {
    std::string title;
    std::vector<std::string> fields;
    std::string score;
    std::vector<std::string> boxes;  // captions
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    out << shown.title << " |";
    for (const std::string& f : shown.fields)
        out << " " << f << " |";
    out << " " << shown.score << " | boxes:";
    for (const std::string& b : shown.boxes)
        out << " " << b;
    return out;
}

bool operator==(const Shown& a, const Shown& b)
{
    return a.title == b.title && a.fields == b.fields && a.score == b.score && a.boxes == b.boxes;
}

class ReloadSequenceTest : public SeriesReloadTest {
protected:
    Shown shown()
    {
        Shown s;
        s.title = windowText(handle());
        for (QuestionItem* item : givenItems())
            s.fields.push_back(textOf(item->textLabel()) + ": " + textOf(item->valueEdit()));
        for (QuestionItem* item : questionItems())
            s.fields.push_back(textOf(item->textLabel()) + ": " + textOf(item->valueEdit()) +
                               (item->markButton()->isMarked() ? " ✗" : ""));
        s.score = scoreText();
        for (const auto& m : messages)
            s.boxes.push_back(m.caption);
        messages.clear();
        return s;
    }
};

// Saves as an author makes them, one after another, with a given value and an
// answer typed: after each, the title, every field with its mark, the score
// and the boxes shown. A good save shows at once with what was typed; a broken
// one, or something that is no file, keeps the last good series and says so
// once; a file gone keeps it silently until it is back.
TEST_F(ReloadSequenceTest, EachSaveShowsWhatTheFileHoldsWithWhatWasTyped)
{
    const std::string good = "Proov – Tarmelik";
    const std::string faulty = "Proov – Tarmelik (failis on vigu: näha on viimane korras seis)";
    // Given a typed as 6, x typed as 20 (2a is 12: wrong), y = x + 1.
    const auto fields = [](const std::string& first) {
        return std::vector<std::string>{"Antud: 6", "1. " + first + ": 20 ✗", "2. Teine: 21.0"};
    };
    const auto inPlace = [this](const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    const auto renamedOver = [this](const std::string& text) {
        std::ofstream(path + ".tmp", std::ios::binary) << text;
        std::filesystem::rename(path + ".tmp", path);
    };
    const auto restored = [this](const std::string& text) {
        std::filesystem::remove_all(path);
        std::ofstream(path, std::ios::binary) << text;
    };
    const struct Step {
        const char* name;
        std::function<void()> save;
        Shown expected;
    } steps[] = {
        {"a good save", [&] { inPlace(edited("Esimene", "Üks")); }, {good, fields("Üks"), "50% õige", {}}},
        {"another good save",
         [&] { inPlace(edited("Esimene", "Kaks")); },
         {good, fields("Kaks"), "50% õige", {}}},
        {"a broken save",
         [&] { inPlace(edited("x=1,Esimene", "x 1,Esimene")); },
         {faulty, fields("Kaks"), "50% õige", {"Andmed vigased"}}},
        {"the same broken file again",
         [&] { inPlace(edited("x=1,Esimene", "x 1,Esimene") + "\n"); },
         {faulty, fields("Kaks"), "50% õige", {"Andmed vigased"}}},
        {"mended", [&] { inPlace(edited("Esimene", "Kolm")); }, {good, fields("Kolm"), "50% õige", {}}},
        {"deleted", [&] { std::filesystem::remove(path); }, {good, fields("Kolm"), "50% õige", {}}},
        {"restored", [&] { restored(edited("Esimene", "Neli")); }, {good, fields("Neli"), "50% õige", {}}},
        {"renamed over",
         [&] { renamedOver(edited("Esimene", "Viis")); },
         {good, fields("Viis"), "50% õige", {}}},
        {"a broken file renamed over",
         [&] { renamedOver(edited("[Andmed]\n1\n5\n", "")); },
         {faulty, fields("Viis"), "50% õige", {"Andmed puuduvad"}}},
        {"a folder in its place",
         [&] {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         {faulty, fields("Viis"), "50% õige", {"Laadi uuesti"}}},
        {"still a folder", [] {}, {faulty, fields("Viis"), "50% õige", {}}},
        {"restored after the folder",
         [&] { restored(edited("Esimene", "Kuus")); },
         {good, fields("Kuus"), "50% õige", {}}},
    };
    openAndType();
    typeAnswer(givenItems()[0]->valueEdit(), "6");
    ASSERT_EQ(shown(), (Shown{good, fields("Esimene"), "50% õige", {}}));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.save();
        // Each save has ended before the watch looks; one still under way has a test of its own.
        if (std::filesystem::exists(path) &&
            std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(path) <
                std::chrono::seconds(2))
            letTheSaveSettle();
        tick();
        EXPECT_EQ(shown(), step.expected);
        EXPECT_EQ(variantTable()->currentVariant(), 2);
    }
}

}  // namespace
}  // namespace questions_test
