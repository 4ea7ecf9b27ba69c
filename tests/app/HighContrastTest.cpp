// The high-contrast look as the user meets it: chosen in Valikud or asked
// for by the desktop's palette, the window, its fields and marks drawn in
// the desktop's ground with black, white or yellow, and the classic grey
// back when it is unchosen.
#include "data/Settings.h"
#include "elements/Colours.h"
#include "elements/MarkButton.h"
#include "platform/SystemColours.h"
#include "questions/QuestionViewFixture.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace questions_test {
namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF YELLOW = RGB(255, 255, 0);
constexpr COLORREF GREY = RGB(192, 192, 192);
constexpr COLORREF DARK_RED = RGB(150, 0, 0);
// The id both dialog helpers hand to GetDlgItem; it must stay equal to the id the box has in the
// options dialog.
constexpr int CONTRAST_BOX = 108;

// The helpers share two pieces of state: picture_, which look() fills and pixel() and count()
// read, and the fixture's answer handler, which chooseContrast() and boxShown() swap out for one
// dialog and then put back.
class HighContrastTest : public SeriesTest {
protected:
    void TearDown() override
    {
        // The palette and the colours outlive a single test, so both are put back here; otherwise
        // the next test would start in the look this one left.
        SeriesTest::TearDown();
        test::RestoreDesktopPaletteForTest();
        useColours(classicColours());
        UseDesktopPalette(FALSE);
    }

    // One picture of the client area; the counts below read it.
    void look(const std::string& name)
    {
        // Pending paints must be done before the picture is taken, or it would show the look from
        // before the change.
        test::ProcessPendingMessages();
        const std::string path = (directory / (name + ".png")).string();
        ASSERT_TRUE(test::SaveWindowImage(handle(), path));
        ASSERT_TRUE(picture_.load(QString::fromStdString(path)));
        picture_.setDevicePixelRatio(1);
        // With the variable set, a copy of each picture is also written to that directory, which
        // must already exist; a failed save does not fail the test.
        if (const char* keep = std::getenv("TARMELIK_SCREENSHOT_DIR"))
            picture_.save(QString::fromStdString(std::string(keep) + "/" + name + ".png"));
    }

    // QRgb holds red in the high byte and COLORREF in the low one, so the channels are repacked
    // and alpha dropped: yellow goes from 0xFFFFFF00 to 0x0000FFFF. The point must lie inside the
    // picture, since nothing is clamped here.
    COLORREF pixel(int x, int y)
    {
        const QRgb p = picture_.pixel(x, y);
        return RGB(static_cast<BYTE>(qRed(p)), static_cast<BYTE>(qGreen(p)), static_cast<BYTE>(qBlue(p)));
    }

    // Counts exact matches, so blended edge pixels are left out. Right and bottom are exclusive
    // and the rectangle is clipped to the picture; an empty one gives 0.
    int count(const RECT& r, COLORREF colour)
    {
        int n = 0;
        for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, picture_.height()); ++y)
            for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, picture_.width()); ++x)
                n += pixel(x, y) == colour;
        return n;
    }

    QImage picture_;

    // Valikud with the box set as given, and OK.
    void chooseContrast(bool on)
    {
        const auto saved = answer;
        answer = [on](const Request& request) {
            Reply reply;
            if (request.kind == test::ModalKind::DialogBox) {
                SendMessage(GetDlgItem(request.dialog, CONTRAST_BOX), BM_SETCHECK, on ? BST_CHECKED : 0, 0);
                test::PressDialogButton(request.dialog, IDOK);
            }
            return reply;
        };
        // SendMessage returns once the command is handled, so the handler above has to be in place
        // before it and the old one comes back after it.
        SendMessage(handle(), WM_COMMAND, CMD_OPTIONS, 0);
        test::ProcessPendingMessages();
        answer = saved;
    }

    // Whether Valikud shows the box ticked.
    bool boxShown()
    {
        bool ticked = false;
        const auto saved = answer;
        answer = [&ticked](const Request& request) {
            Reply reply;
            if (request.kind == test::ModalKind::DialogBox) {
                // The state is read before the button is pressed, while the dialog still stands.
                // Cancel then leaves the setting as it was, so a test may ask at any point.
                ticked =
                    SendMessage(GetDlgItem(request.dialog, CONTRAST_BOX), BM_GETCHECK, 0, 0) == BST_CHECKED;
                test::PressDialogButton(request.dialog, IDCANCEL);
            }
            return reply;
        };
        SendMessage(handle(), WM_COMMAND, CMD_OPTIONS, 0);
        test::ProcessPendingMessages();
        answer = saved;
        return ticked;
    }

    // A wrong answer to the first question, so that its mark shows the tick.
    QuestionItem* loadedWithAWrongAnswer()
    {
        openSeries(examplePath("mehaanika.rvk"));
        QuestionItem* first = questionItems().front();
        typeAnswer(first->valueEdit(), "1234");
        test::ProcessPendingMessages();
        return first;
    }

    std::string fileText()
    {
        // Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives
        // an empty string.
        std::ifstream in(settingsFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(HighContrastTest, ChosenInValikudOnEveryGround)
{
    const struct {
        COLORREF ground;
        COLORREF ink;   // texts, frames, rings
        COLORREF tick;  // the wrong mark
        const char* name;
    } grounds[] = {{RGB(53, 53, 53), WHITE, YELLOW, "contrast-dark"},
                   {RGB(239, 239, 239), BLACK, BLACK, "contrast-light"}};
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.name);
        // An ordinary theme's palette: the look is the user's choice.
        test::SetDesktopPaletteForTest(g.ground, g.ink);
        chooseContrast(true);
        EXPECT_EQ(highContrast, 1);
        QuestionItem* first = loadedWithAWrongAnswer();
        look(g.name);
        // A point near the bottom left corner of the 640 by 480 client area, where the bare ground
        // must show.
        EXPECT_EQ(pixel(1, 478), g.ground) << "the window's ground";
        const RECT title = header()->titleLabel()->rect();
        EXPECT_GT(count(title, g.ink), 0) << "the title's ink";
        const RECT edit = first->valueEdit()->rect();
        // The right edge is exclusive, so right - 1 is the last column: a field ending at 100 is
        // sampled at 99. Three pixels down keeps clear of the corner.
        EXPECT_EQ(pixel(edit.right - 1, edit.top + 3), g.ink) << "the field's frame";
        EXPECT_EQ(pixel(edit.left + 3, edit.bottom - 1), g.ink);
        const RECT mark = first->markButton()->rect();
        // The sums are int, and brace initialisation refuses to narrow them without the casts.
        const RECT cell{mark.left, mark.top, static_cast<std::int16_t>(mark.left + 20),
                        static_cast<std::int16_t>(mark.top + 20)};
        ASSERT_TRUE(first->markButton()->isMarked());
        EXPECT_GT(count(cell, g.tick), 12) << "the tick";
        const RECT whole{0, 0, 640, 480};
        // Smoothed letters may pass through the grey; no area is grey.
        EXPECT_LT(count(whole, GREY), 640 * 480 / 200) << "nothing of the classic grey";
        const RECT combo = header()->variantCombo()->rect();
        EXPECT_NE(pixel(combo.left + 3, (combo.top + combo.bottom) / 2), GREY) << "the chooser's face";
        EXPECT_EQ(count(whole, DARK_RED), 0);
        // Two truths are compared: the dark ground must show some yellow, the light one none at
        // all.
        EXPECT_EQ(count(whole, YELLOW) > 0, g.tick == YELLOW) << "yellow only on a dark ground";
    }
}

// Walks through the setting's three values: -1 leaves the look to the desktop, 1 and 0 are the
// user's choice and outrank it.
TEST_F(HighContrastTest, TheDesktopAsksUntilTheUserChooses)
{
    test::SetDesktopPaletteForTest(BLACK, WHITE);
    window().applyLook();  // as at start-up, the settings read
    EXPECT_TRUE(colours().highContrast);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(highContrast, -1) << "cancelled, nothing chosen";

    chooseContrast(true);
    EXPECT_EQ(highContrast, -1) << "the box left as shown chooses nothing";
    EXPECT_TRUE(colours().highContrast);
    QuestionItem* first = loadedWithAWrongAnswer();
    look("contrast-desktop-black");
    EXPECT_EQ(pixel(1, 478), BLACK);
    const RECT mark = first->markButton()->rect();
    EXPECT_GT(count(RECT{mark.left, mark.top, static_cast<std::int16_t>(mark.left + 20),
                         static_cast<std::int16_t>(mark.top + 20)},
                    YELLOW),
              12);

    // Now the box differs from what was shown, so OK stores 0, and the look turns grey although
    // the palette is still black and white.
    chooseContrast(false);
    EXPECT_EQ(highContrast, 0);
    EXPECT_FALSE(colours().highContrast) << "the classic grey on a high-contrast desktop";
    look("contrast-unchosen");
    EXPECT_EQ(pixel(1, 478), GREY);
    EXPECT_FALSE(boxShown());
}

TEST_F(HighContrastTest, AnOrdinaryDesktopKeepsTheClassicGrey)
{
    for (COLORREF ground : {RGB(239, 239, 239), RGB(53, 53, 53)}) {
        test::SetDesktopPaletteForTest(ground, ground == RGB(53, 53, 53) ? WHITE : BLACK);
        window().applyLook();
        // A failure prints the ground as one number: 15724527 for the light one, 3487029 for the
        // dark.
        EXPECT_FALSE(colours().highContrast) << ground;
        EXPECT_FALSE(boxShown());
    }
    // The loop ended on the dark palette, so this picture shows the classic grey on a dark
    // desktop.
    QuestionItem* first = loadedWithAWrongAnswer();
    look("contrast-ordinary");
    EXPECT_EQ(pixel(1, 478), GREY);
    const RECT mark = first->markButton()->rect();
    const RECT cell{mark.left, mark.top, static_cast<std::int16_t>(mark.left + 20),
                    static_cast<std::int16_t>(mark.top + 20)};
    EXPECT_GT(count(cell, DARK_RED), 12) << "the classic tick, dark enough to see";
}

TEST_F(HighContrastTest, TheChoiceIsKeptAndRead)
{
    chooseContrast(true);
    finish();
    // The line breaks on both sides make this match the whole line, so a value such as 10 would
    // not pass.
    EXPECT_NE(fileText().find("\nKorgeKontrast=1\n"), std::string::npos) << fileText();
    // The variable survives finish(), so it is cleared first; a 1 after start() can then come from
    // the file.
    highContrast = -1;
    ASSERT_TRUE(start());
    EXPECT_EQ(highContrast, 1);
    EXPECT_TRUE(colours().highContrast);
}

}  // namespace
}  // namespace questions_test
