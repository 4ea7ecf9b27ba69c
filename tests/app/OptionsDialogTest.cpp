// The options dialog "VALIKUD", run by the main window's command and driven
// as the user would.
#include "ProgramFixture.h"

#include "app/OptionsDialog.h"
#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"

#include <array>
#include <string>

using platform::test::ModalKind;

namespace {

// 7 after more zeros than a short read takes.
const std::string FAR_SEVEN = std::string(70, '0') + "7";

// The control ids in the order digits, font size, rule interval, tolerance. Settings, the texts
// for typeAll and the list in shown follow the same order, so a change here has to be made in all
// of them.
constexpr int EDITS[4] = {101, 102, 103, 104};

// A copy of the four global settings, so that a test can compare them as one value before and
// after the dialog. The members are filled by position, which makes their order matter.
struct Settings {
    std::int16_t digits, size, interval, tolerance;
    bool operator==(const Settings&) const = default;
};

Settings current()
{
    return {significantDigits, fontSize, tableRuleInterval, tolerancePercent};
}

// GoogleTest uses this to print a failed comparison, for example 3/12/5/10 in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s)
{
    return out << s.digits << "/" << s.size << "/" << s.interval << "/" << s.tolerance;
}

class OptionsDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        // Start-up makes modal requests of its own, such as the open dialog; they are dropped so
        // that the tests see only those of the options dialog.
        requests.clear();
    }

    // Runs the dialog as the options command does; drive works the live
    // dialog. Returns the dialog's result (−1 when it was left open).
    int runDialog(std::function<void(HWND)> drive)
    {
        // This runs inside the DialogBox call, while the dialog is alive. A message box raised by
        // drive comes through here again, nested, and gets the default reply; the check of the
        // kind keeps drive from being started a second time.
        answer = [&, drive](const Request& request) {
            Reply reply;
            if (request.kind == ModalKind::DialogBox) {
                shown.clear();
                focusAtOpen = GetFocus() == GetDlgItem(request.dialog, EDITS[0]);
                for (int id : EDITS) {
                    // 32 bytes are ample: the longest 16-bit value, -32768, takes six characters
                    // and the terminator.
                    char text[32] = {};
                    GetDlgItemText(request.dialog, id, text, sizeof text);
                    shown.push_back(text);
                }
                drive(request.dialog);
            }
            return reply;
        };
        return DialogBox(instanceHandle, "VALIKUD", window(), optionsDialogProcedure);
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const Request& r : requests)
            if (r.kind == ModalKind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }

    // What the edits showed when the dialog opened.
    std::vector<std::string> shown;
    bool focusAtOpen = false;
};

// Counts on TypeText replacing what the edit held: an empty text must leave the edit empty, not
// with its old number.
void typeAll(HWND dialog, const std::array<const char*, 4>& texts)
{
    for (int i = 0; i < 4; ++i)
        platform::test::TypeText(GetDlgItem(dialog, EDITS[i]), texts[i]);
}

}  // namespace

TEST_F(OptionsDialogTest, EditsShowTheSettingsInForce)
{
    // Set after SetUp has started the program, so reading the settings at start-up cannot
    // overwrite them. The dialog must show 100 and -4 as they are, not pulled into their ranges.
    significantDigits = 100;  // as read from a settings file, out of range
    tolerancePercent = -4;
    EXPECT_EQ(runDialog([](HWND dialog) { platform::test::PressDialogButton(dialog, IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "12", "5", "-4"}));
    EXPECT_TRUE(focusAtOpen) << "the first setting takes the keys, not the OK button";
}

TEST_F(OptionsDialogTest, AcceptedValuesAreStoredAllAtOnce)
{
    struct Case {
        std::array<const char*, 4> texts;
        Settings stored;
    };
    // All four edits are typed in each case, so no case depends on what the one before it stored.
    const Case cases[] = {
        {{"5", "10", "0", "25"}, {5, 10, 0, 25}},
        {{"1", "8", "50", "50"}, {1, 8, 50, 50}},   // the edges of each range
        {{"10", "16", "", ""}, {10, 16, 0, 0}},     // empty counts as 0
        {{"4", "12pt", "3", "5%"}, {4, 12, 3, 5}},  // the leading number counts
        {{"  7", "+11", "-0", "007"}, {7, 11, 0, 7}},
        // Read whole, however many blanks or zeros come first.
        {{"3", "12", FAR_SEVEN.c_str(), "10"}, {3, 12, 7, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + std::string("|") + c.texts[1] + "|" + c.texts[2] + "|" + c.texts[3]);
        requests.clear();
        EXPECT_EQ(runDialog([&](HWND dialog) {
                      typeAll(dialog, c.texts);
                      platform::test::PressDialogButton(dialog, IDOK);
                  }),
                  IDOK);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(current(), c.stored);
    }
}

TEST_F(OptionsDialogTest, OnlyTheFirstRefusalIsShownAndItsEditGetsTheFocus)
{
    struct Case {
        std::array<const char*, 4> texts;
        const char* message;
        int focusEdit;
    };
    // The edits are checked from the first to the last and the first bad one decides. With "3",
    // "25", "51", "51" three values are out of range, but only the font size is reported. An empty
    // edit counts as 0, which is refused where the range starts at 1 or 8. Trailing letters are
    // accepted, as in "12pt" above, but a decimal part is not.
    const Case cases[] = {
        {{"0", "20", "5", "10"}, "Tüvenumbreid peab olema 1 kuni 10", 101},
        {{"", "12", "5", "10"}, "Tüvenumbreid peab olema 1 kuni 10", 101},
        {{"11", "12", "5", "10"}, "Tüvenumbreid peab olema 1 kuni 10", 101},
        {{"3", "", "5", "10"}, "Kirja suurus peab olema 8 kuni 24", 102},
        {{"3", "7", "5", "10"}, "Kirja suurus peab olema 8 kuni 24", 102},
        {{"3", "25", "51", "51"}, "Kirja suurus peab olema 8 kuni 24", 102},
        {{"3", "12", "51", "10"}, "Joonte tihedus peab olema 0 kuni 50", 103},
        {{"3", "12", "-1", "10"}, "Joonte tihedus peab olema 0 kuni 50", 103},
        {{"3", "12", "5", "51"}, "Lubatud hälve peab olema 0 kuni 50 %", 104},
        {{"3", "12", "5", "65535"}, "Lubatud hälve peab olema 0 kuni 50 %", 104},
        // Beyond 16 bits: not the low bits' 3.
        {{"65539", "9", "1", "1"}, "Tüvenumbreid peab olema 1 kuni 10", 101},
        // A decimal point or comma is no whole number: not cut to 2.
        {{"2,5", "12", "5", "10"}, "Tüvenumbreid peab olema 1 kuni 10", 101},
        {{"3", "12.5", "5", "10"}, "Kirja suurus peab olema 8 kuni 24", 102},
        {{"3", "12", "5", "7,5"}, "Lubatud hälve peab olema 0 kuni 50 %", 104},
    };
    // One refused edit must keep the good ones from being stored too: in the case of "65539", "9",
    // "1", "1" the last three are in range, yet none of them may take effect.
    const Settings before = current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(" ") + c.texts[0] + "|" + c.texts[1] + "|" + c.texts[2] + "|" +
                     c.texts[3]);
        requests.clear();
        HWND focus = nullptr;
        HWND expectedFocus = nullptr;
        HWND messageOwner = nullptr;
        int result = runDialog([&](HWND dialog) {
            typeAll(dialog, c.texts);
            platform::test::PressDialogButton(dialog, IDOK);
            // The focus and the handles are read here because the dialog exists only while drive
            // runs. They are compared after it has gone, as plain values.
            focus = GetFocus();
            expectedFocus = GetDlgItem(dialog, c.focusEdit);
            messageOwner = dialog;
        });
        EXPECT_EQ(result, -1) << "the dialog closed";
        ASSERT_EQ(messages(), std::vector<std::string>{c.message});
        // The box is raised while the dialog is open, so its request comes after the dialog's and
        // is the last in the list.
        EXPECT_TRUE(isMessageBox(requests.back(), c.message, "Viga", MB_ICONHAND | MB_OK, messageOwner));
        EXPECT_EQ(focus, expectedFocus);
        EXPECT_EQ(current(), before);
    }
}

TEST_F(OptionsDialogTest, AValueOf100FromTheFileIsRefusedUntilCorrected)
{
    significantDigits = 100;
    // The first OK comes with the edits untouched, so the stored 100 goes through the same check
    // as typed text. The dialog stays open after the refusal, and the second OK stores the
    // corrected 6.
    EXPECT_EQ(runDialog([](HWND dialog) {
                  platform::test::PressDialogButton(dialog, IDOK);
                  platform::test::TypeText(GetDlgItem(dialog, 101), "6");
                  platform::test::PressDialogButton(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(messages(), std::vector<std::string>{"Tüvenumbreid peab olema 1 kuni 10"});
    EXPECT_EQ(significantDigits, 6);
}

TEST_F(OptionsDialogTest, LeavingWithoutOkChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> leave;
    };
    const Case cases[] = {
        {"Katkestame", [](HWND dialog) { platform::test::PressDialogButton(dialog, IDCANCEL); }},
        {"Escape",
         [](HWND dialog) {
             // The key is only queued here. IsDialogMessage turns Escape into the IDCANCEL
             // command; without that filter the key would just be dispatched to the edit that has
             // the focus.
             platform::test::PressKey(VK_ESCAPE);
             // As the dialog's own loop does, the dialog manager sees the key first.
             platform::test::ProcessPendingMessages(
                 [dialog](MSG& msg) { return IsDialogMessage(dialog, &msg) != FALSE; });
         }},
        {"close box", [](HWND dialog) { SendMessage(dialog, WM_CLOSE, 0, 0); }},
    };
    const Settings before = current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runDialog([&](HWND dialog) {
                      // All four values are within their ranges, so OK would have stored them;
                      // only the way of leaving keeps them out.
                      typeAll(dialog, {"7", "9", "1", "2"});
                      c.leave(dialog);
                  }),
                  IDCANCEL);
        EXPECT_EQ(current(), before);
        EXPECT_TRUE(messages().empty());
    }
}
