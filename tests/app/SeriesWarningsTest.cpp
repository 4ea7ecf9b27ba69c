// A series that loads with slips tells its author so: the title counts the
// warnings and the File menu lists them in the checker's words.
#include "questions/QuestionViewFixture.h"

#include <string>

namespace questions_test {
namespace {

// A missing comma in a field that still has its formula, and a data line
// pasted from a spreadsheet: both load, both are warned of.
constexpr const char* SLIPS = "[Ruvask]\nRuvaskNimi=Lahus\n"
                              "[Kysimused]\n"
                              "n=0,n,n,mol,0,0,#1\n"
                              "c=1,c,c,mol/l,0,3 4,n*2\n"
                              "[Andmed]\n"
                              "9.0; 180.16; 3\n";

std::string menuText(HWND window, UINT id)
{
    char text[128] = "";
    return GetMenuString(GetMenu(window), id, text, sizeof text, MF_BYCOMMAND) > 0 ? text : "";
}

class SeriesWarningsTest : public SeriesTest {};

TEST_F(SeriesWarningsTest, TheTitleCountsThemAndTheFileMenuListsThem)
{
    openSeriesText(SLIPS);
    ASSERT_EQ(questionItems().size(), 1u);
    EXPECT_EQ(windowText(handle()), "Lahus – Tarmelik (hoiatusi: 2)");
    EXPECT_EQ(menuText(handle(), CMD_SERIES_WARNINGS), "Seeria &hoiatused…");

    messages.clear();
    SendMessage(handle(), WM_COMMAND, CMD_SERIES_WARNINGS, 0);
    test::ProcessPendingMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Seeria hoiatused");
    EXPECT_EQ(messages[0].text,
              "series.rvk:5:18: hoiatus: Väli 6 (numbreid) on `3 4`: loetakse 3 — puudub koma?\n"
              "series.rvk:7:4: hoiatus: `;` alustab kommentaari: kas andmed on eraldatud semikooloniga? "
              "Eraldage need komadega\n");

    // A series without them looks as before: no count, no menu entry.
    openSeries(examplePath("gaasid.rvk"));
    EXPECT_EQ(windowText(handle()), "Gaasid: olekuvõrrand – Tarmelik");
    EXPECT_EQ(menuText(handle(), CMD_SERIES_WARNINGS), "");
}

TEST_F(SeriesWarningsTest, TheExamplesHaveNone)
{
    for (const char* example : {"mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"}) {
        SCOPED_TRACE(example);
        openSeries(examplePath(example));
        EXPECT_EQ(window().seriesWarnings().count, 0);
        EXPECT_EQ(windowText(handle()).find("hoiatusi"), std::string::npos);
        EXPECT_EQ(menuText(handle(), CMD_SERIES_WARNINGS), "");
    }
}

TEST_F(SeriesWarningsTest, AFailedLoadLeavesNoWarnings)
{
    openSeriesText(SLIPS);
    ASSERT_EQ(window().seriesWarnings().count, 2);
    messages.clear();
    openSeriesText("[Kysimused]\nc=1,c,c,mol/l,0 3, n*2\n[Andmed]\n1\n");
    // The refusal names the fix, with the box's quotes.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Rida 2: Mingi viga on küsimuse reas:\n\nVäli 5 (astmevorm) on „0 3“ — puudub koma? "
              "Valemi väli jäi tühjaks.\n\nc=1,c,c,mol/l,0 3, n*2");
    EXPECT_EQ(window().seriesWarnings().count, 0);
    EXPECT_EQ(menuText(handle(), CMD_SERIES_WARNINGS), "");
    EXPECT_EQ(windowText(handle()), "Tarmelik");
}

// The box fits the screen: a dozen warnings, each cut to about two lines.
// Read as bytes it would open as a series without questions or variants.
TEST_F(SeriesWarningsTest, AUtf32FileIsRefusedByName)
{
    std::string wide;
    for (char c : std::string("[Kysimused]\nx=1,x,x,,0,3,2\n[Andmed]\n1\n"))
        wide += std::string(1, c) + std::string(3, '\0');
    messages.clear();
    openSeriesText(wide);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Andmed vigased");
    EXPECT_EQ(messages[0].text, "Fail on UTF-32, salvestage UTF-8-na.");
    EXPECT_EQ(windowText(handle()), "Tarmelik");
}

TEST(SeriesWarningsBox, ManyOrLongWarningsAreCut)
{
    SeriesWarningList list;
    for (int i = 1; i <= 25; ++i)
        list.text +=
            "s.rvk:" + std::to_string(i) + ": hoiatus: " + (i == 2 ? std::string(4096, 'a') : "x") + "\n";
    list.count = 25;
    const std::string text = seriesWarningsBoxText(list);
    EXPECT_EQ(text.find("s.rvk:13:"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind("s.rvk:12")),
              "s.rvk:12: hoiatus: x\n… ja veel 13 hoiatust. Kõik näitab käsk tarmelik-check.\n");
    const std::size_t second = text.find("s.rvk:2:");
    EXPECT_EQ(text.substr(second, text.find('\n', second) - second),
              "s.rvk:2: hoiatus: " + std::string(160 - 18, 'a') + "…");
}

}  // namespace
}  // namespace questions_test
