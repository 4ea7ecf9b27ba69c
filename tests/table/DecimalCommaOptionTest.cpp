// The option "Kümnendkoma": every number the program writes has a decimal
// comma, in the question view, the answers table and its cells; reading
// takes either.
#include "PrintFixture.h"

#include "app/OptionsDialog.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "elements/MarkButton.h"
#include "platform/Kernel.h"

#include <cstdio>
#include <fstream>

namespace table_test {
namespace {

// v = 3.6 given; F = 19.62 asked plainly, W = 39.24 with a power of ten.
constexpr const char* COMMA_SERIES = "[Ruvask]\nRuvaskNimi=Koma\n"
                                     "[Kysimused]\n"
                                     "v=0,Kiirus,v,m/s,0,0,#1\n"
                                     "F=1,Jõud,F,N,0,3,v*5.45\n"
                                     "W=2,Töö,W,J,1,3,F*2\n"
                                     "[Andmed]\n3.6\n";

class DecimalCommaOptionTest : public PrintTest {
protected:
    std::string shownPair(QuestionItem* item)
    {
        return textOf(item->valueEdit()) + (item->exponentEdit() ? " e " + textOf(item->exponentEdit()) : "");
    }
};

TEST_F(DecimalCommaOptionTest, TheViewAndTheTableWriteACommaAndReadingTakesEither)
{
    decimalComma = 1;
    openSeriesText(COMMA_SERIES);
    ASSERT_EQ(questionItems().size(), 2u);
    EXPECT_EQ(shownPair(givenItems()[0]), "3,60");
    EXPECT_EQ(shownPair(questionItems()[0]), "19,6");
    EXPECT_EQ(shownPair(questionItems()[1]), "3,92 e 1");

    typeAnswer(questionItems()[0]->valueEdit(), "19.7");
    EXPECT_FALSE(questionItems()[0]->markButton()->isMarked());
    typeAnswer(questionItems()[0]->valueEdit(), "25,1");
    EXPECT_TRUE(questionItems()[0]->markButton()->isMarked());

    toggle();
    ASSERT_NE(table(), nullptr);
    // The first data row: the given value, then the two answers.
    EXPECT_EQ(cellText(3, 1), "3,60");
    EXPECT_EQ(cellText(3, 2), "19,6");
    EXPECT_EQ(cellText(3, 3), "3,92·10\\y1");
    toggle();

    // Off again, the next answers shown have their point back.
    decimalComma = 0;
    SendMessage(handle(), UM_SELECTVARIANT, 1, 0);
    test::ProcessPendingMessages();
    EXPECT_EQ(shownPair(questionItems()[1]), "3.92 e 1");
}

// On paper as on screen: the answers table's print and the worksheets.
TEST_F(DecimalCommaOptionTest, ThePrintsWriteACommaToo)
{
    decimalComma = 1;
    openSeriesText(COMMA_SERIES);
    toggle();
    SendMessage(handle(), WM_COMMAND, CMD_PRINT, 0);
    test::ProcessPendingMessages();
    std::string text = pdf_text::pageText(pdf(), 1);
    for (const char* shown : {"3,60", "19,6", "3,92"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    EXPECT_EQ(text.find("3.60"), std::string::npos) << text;
    toggle();

    std::remove(pdf().c_str());
    SendMessage(handle(), WM_COMMAND, CMD_WORKSHEETS, 0);
    test::ProcessPendingMessages();
    text = pdf_text::pageText(pdf(), 1);
    EXPECT_NE(text.find("3,60"), std::string::npos) << text;
    EXPECT_EQ(text.find("3.60"), std::string::npos) << text;
}

TEST_F(DecimalCommaOptionTest, TheOptionsDialogSetsItAndTheViewFollowsAtOnce)
{
    openSeriesText(COMMA_SERIES);
    ASSERT_EQ(shownPair(questionItems()[0]), "19.6");
    bool checkedAtOpen = true;
    answer = [&checkedAtOpen](const Request& request) {
        if (request.kind == test::ModalKind::DialogBox) {
            HWND box = GetDlgItem(request.dialog, 106);
            checkedAtOpen = SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
            SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
            test::PressDialogButton(request.dialog, IDOK);
        }
        return Reply{};
    };
    SendMessage(handle(), WM_COMMAND, CMD_OPTIONS, 0);
    test::ProcessPendingMessages();
    EXPECT_FALSE(checkedAtOpen);
    EXPECT_EQ(decimalComma, 1);
    EXPECT_EQ(shownPair(questionItems()[0]), "19,6");
}

// As a dialog works by keys: Space on the box turns it; Return there is OK,
// as it is anywhere but on a push button, and Escape leaves all as it was.
TEST_F(DecimalCommaOptionTest, TheBoxWorksByKeys)
{
    const struct {
        const char* keys;
        std::vector<WORD> presses;
        std::int16_t after;
    } cases[] = {
        {"Space, Return", {VK_SPACE, VK_RETURN}, 1},
        {"Return", {VK_RETURN}, 0},
        {"Space, Space, Return", {VK_SPACE, VK_SPACE, VK_RETURN}, 0},
        {"Space, Escape", {VK_SPACE, VK_ESCAPE}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        decimalComma = 0;
        answer = [&c](const Request& request) {
            if (request.kind == test::ModalKind::DialogBox) {
                SetFocus(GetDlgItem(request.dialog, 106));
                HWND dialog = request.dialog;
                // As the dialog's own loop does, the dialog manager sees each key first.
                for (WORD key : c.presses) {
                    test::PressKey(key);
                    test::ProcessPendingMessages(
                        [dialog](MSG& msg) { return IsDialogMessage(dialog, &msg) != FALSE; });
                }
            }
            return Reply{};
        };
        const int result = DialogBox(instanceHandle, "VALIKUD", handle(), optionsDialogProcedure);
        EXPECT_EQ(decimalComma, c.after);
        // A dialog that Return left open gives −1 here.
        EXPECT_EQ(result, c.keys == std::string("Space, Escape") ? IDCANCEL : IDOK);
    }
}

TEST_F(DecimalCommaOptionTest, TheSettingsFileKeyKomaIsZeroOrOne)
{
    const struct {
        const char* value;
        std::int16_t before;
        std::int16_t after;
    } cases[] = {
        {"1", 0, 1}, {" 1 ", 0, 1}, {"0", 1, 0}, {"2", 0, 0}, {"2", 1, 1}, {"", 1, 1}, {"ja", 0, 0},
    };
    const std::string file = (directory / "koma.ini").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Koma=") + c.value);
        std::ofstream(file, std::ios::trunc) << "[RUVASK]\nKoma=" << c.value << "\n";
        decimalComma = c.before;
        readSettingsFrom(file.c_str());
        EXPECT_EQ(decimalComma, c.after);
    }
}

}  // namespace
}  // namespace table_test
