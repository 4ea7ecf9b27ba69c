/*
 * Checks the messages a mark button sends and the picture it draws for each state. Every change of
 * the mark is reported to the owner, but the parent question hears only of clicks, so a mark set
 * by the program does not come back to it. The shared log keeps both receivers in one sequence,
 * which lets the tests compare order as well as content. Drawing is checked pixel by pixel against
 * the CHKBOX bitmap.
 */
#include "elements/MarkButton.h"

#include "elements/ControlFixture.h"
#include "platform/Resources.h"

namespace questions_test {
namespace {

using MarkButtonTest = ControlTest;

TEST_F(MarkButtonTest, EveryButtonMadeCountsOneQuestion)
{
    // SetUp may have logged messages already; only those from making the buttons are to count.
    log.clear();
    add<MarkButton>();
    add<MarkButton>();
    const std::vector<Sent> expected = {{"owner", UM_COUNTQUESTION, 0}, {"owner", UM_COUNTQUESTION, 0}};
    EXPECT_EQ(log, expected);
}

TEST_F(MarkButtonTest, SetMarkedReportsOnlyChanges)
{
    auto* button = add<MarkButton>();
    log.clear();
    // Any nonzero value means marked and is reported as 1, so the 1 that follows is no change and
    // sends nothing.
    button->setMarked(5);
    EXPECT_TRUE(button->isMarked());
    button->setMarked(1);
    button->setMarked(0);
    button->setMarked(0);
    const std::vector<Sent> expected = {{"owner", UM_MARKCHANGED, 1}, {"owner", UM_MARKCHANGED, 0}};
    EXPECT_EQ(log, expected) << "the question item hears nothing of a mark it set itself";
}

TEST_F(MarkButtonTest, ClickTellsTheMainWindowFirstThenTheQuestion)
{
    auto* button = add<MarkButton>();
    log.clear();
    test::ClickButton(button->window());
    test::ProcessPendingMessages();
    EXPECT_TRUE(button->isMarked());
    test::ClickButton(button->window());
    test::ProcessPendingMessages();
    EXPECT_FALSE(button->isMarked());
    const std::vector<Sent> expected = {
        {"owner", UM_MARKCHANGED, 1},
        {"parent", UM_MARKCHANGED, 1},
        {"owner", UM_MARKCHANGED, 0},
        {"parent", UM_MARKCHANGED, 0},
    };
    EXPECT_EQ(log, expected);
}

TEST_F(MarkButtonTest, NewVariantClearsTheMarkTellingOnlyTheMainWindow)
{
    auto* button = add<MarkButton>();
    // The button must be marked beforehand, since clearing a mark that is not set would send
    // nothing.
    button->setMarked(1);
    log.clear();
    EXPECT_EQ(button->handleMessage(UM_SELECTVARIANT, 2, 0), MESSAGE_HANDLED);
    EXPECT_FALSE(button->isMarked());
    const std::vector<Sent> expected = {{"owner", UM_MARKCHANGED, 0}};
    EXPECT_EQ(log, expected);
}

COLORREF cellPixel(int x, int y)
{
    const ImageResource* bitmap = FindBitmapResource("CHKBOX");
    // Pixels are stored row by row as 0xAARRGGBB, whereas a COLORREF has red in its lowest byte,
    // so the channels are taken out one by one.
    const std::uint32_t argb = bitmap->pixels[static_cast<std::size_t>(y * bitmap->width + x)];
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

COLORREF inverted(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

TEST_F(MarkButtonTest, DrawsTheCellOfItsStateAndInvertsTheCentreForTheFocus)
{
    // cellPixel uses the bitmap without a check, so the test must stop here if it cannot be found.
    ASSERT_NE(FindBitmapResource("CHKBOX"), nullptr);
    // The bitmap holds cells of 20 by 20 pixels: the column at x = 20 is for a button held down,
    // the row at y = 20 for a marked one. Held down and marked is therefore the cell at (20, 20).
    // The focus has no cell of its own.
    const struct {
        const char* name;
        bool marked;
        UINT action;
        UINT state;
        int cellX;
        int cellY;
        std::uint16_t result;
    } cases[] = {
        {"up, not marked", false, ODA_DRAWENTIRE, 0, 0, 0, MESSAGE_HANDLED | 1},
        {"held down, marked", true, ODA_SELECT, ODS_SELECTED, 20, 20, MESSAGE_HANDLED | 1},
        {"held down, not marked", false, ODA_SELECT, ODS_SELECTED, 20, 0, MESSAGE_HANDLED | 1},
        {"up, marked, focused", true, ODA_DRAWENTIRE, ODS_FOCUS, 0, 20, MESSAGE_HANDLED | 1},
        {"focus gained", false, ODA_FOCUS, ODS_FOCUS, 0, 0, MESSAGE_HANDLED | 1},
        {"focus lost", true, ODA_FOCUS, 0, 0, 20, MESSAGE_HANDLED | 1},
    };
    auto* button = add<MarkButton>();
    const int left = 400;
    const int top = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row of the cell follows from the button's own mark, while the column and the focus
        // come from itemState below.
        button->setMarked(c.marked ? 1 : 0);
        HDC dc = GetDC(handle());
        // Anything in the corner first, so that what the draw leaves is seen.
        HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
        PatBlt(dc, left, top, 20, 20, PATCOPY);
        SelectObject(dc, brush);
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = button->registryIndex();
        item.itemAction = c.action;
        item.itemState = c.state;
        item.hwndItem = button->window();
        item.hDC = dc;
        item.rcItem = rectOf(left, top, left + 20, top + 20);
        // For these three actions the result carries an extra 1 beside MESSAGE_HANDLED.
        EXPECT_EQ(
            button->handleMessage(WM_DRAWITEM, button->registryIndex(), reinterpret_cast<LPARAM>(&item)),
            c.result);
        ReleaseDC(handle(), dc);
        int wrong = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // The focus mark: the cell's outermost pixels inverted.
                const bool edge = x == 0 || x == 19 || y == 0 || y == 19;
                COLORREF expected = cellPixel(c.cellX + x, c.cellY + y);
                // The expectation depends on ODS_FOCUS in the state and not on the action, so a
                // full draw with the focus shows the mark too, and ODA_FOCUS without the flag
                // gives the plain cell.
                if (edge && (c.state & ODS_FOCUS)) {
                    expected = inverted(expected);
                }
                // Differences are counted, so a bad cell gives one failure per case instead of up
                // to 400.
                wrong += test::GetClientPixel(handle(), left + x, top + y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(MarkButtonTest, OtherDrawActionsDrawNothing)
{
    auto* button = add<MarkButton>();
    DRAWITEMSTRUCT item;
    // This value has none of the bits of ODA_DRAWENTIRE, ODA_SELECT and ODA_FOCUS (1, 2 and 4), so
    // the message is taken but the result lacks the extra 1.
    item.itemAction = 0x8;
    EXPECT_EQ(button->handleMessage(WM_DRAWITEM, button->registryIndex(), reinterpret_cast<LPARAM>(&item)),
              MESSAGE_HANDLED);
    // A notification code other than the click's is left unhandled.
    EXPECT_EQ(button->handleMessage(WM_COMMAND, button->registryIndex(), MAKELPARAM(0, 5)),
              MESSAGE_NOT_HANDLED);
}

}  // namespace
}  // namespace questions_test
