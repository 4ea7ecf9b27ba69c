// What a screen reader reads of edits, dialogs and top-level windows, through
// the interfaces Qt's bridge hands it.
#include "HangGuard.h"
#include "WindowTestFixture.h"

#include "platform/Accessible.h"
#include "platform/Dialogs.h"
#include "platform/Resources.h"
#include "platform/qt/AccessibleInternal.h"
#include "platform/qt/WindowObjects.h"

#include <QAccessible>
#include <QWidget>

using namespace windowtest;

namespace {

// Builds real windows and dialogs, then asks Qt's accessibility interfaces what a screen reader
// would be told: roles, names, text, attribute runs and text boundaries. Edits and the main window
// are checked straight from the test body. A dialog is read from inside its own procedure, which
// leaves its findings in a shared record that the test compares after DialogBox has returned.
class AccessibleEditTest : public WindowTest {
protected:
    // Gives null when the handle has no window object or the object has no widget, so callers
    // check before use. Qt keeps the returned interface in its own cache; the tests must not
    // delete it.
    QAccessibleInterface* interfaceOf(HWND window)
    {
        const platform::internal::Window* w = platform::internal::FindWindowObject(window);
        return w != nullptr && w->widget != nullptr ? QAccessible::queryAccessibleInterface(w->widget)
                                                    : nullptr;
    }
};

// The kinds of field a series shows: a given value, an answer, a power of
// ten, a one-letter text, an empty field, two words.
TEST_F(AccessibleEditTest, TheTextIsOneRunOfAttributesAndEveryBoundaryEndsAtTheEnd)
{
    const HWND main = makeShownWindow();
    const char* texts[] = {"1200", "-4.56", "3", "m", "", "12 500"};
    const QAccessible::TextBoundaryType boundaries[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
    };
    // All the edits are children of the same window, so each takes the next id.
    WORD id = 10;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const HWND edit = makeChild(main, "EDIT", id++, WS_TABSTOP, 10, 10, 56, 14);
        SetWindowText(edit, text);
        QAccessibleInterface* iface = interfaceOf(edit);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::EditableText);
        QAccessibleTextInterface* t = iface->textInterface();
        ASSERT_NE(t, nullptr);
        // strlen counts bytes. That equals the character count here because the texts are plain
        // ASCII; a text with "õ" in it would need the QString's length.
        const int length = static_cast<int>(std::strlen(text));
        EXPECT_EQ(t->characterCount(), length);
        EXPECT_EQ(t->text(0, length), QString::fromUtf8(text));
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromUtf8(text));
        // The whole text, from any offset in it: a reader joins the runs it gets.
        for (int offset : {0, length / 2, length}) {
            // -2 is no offset in any text, so a call that leaves start or end unset fails the
            // checks below.
            int start = -2;
            int end = -2;
            t->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << "at " << offset;
            EXPECT_EQ(end, length) << "at " << offset;
        }
        // Lives to the end of this loop pass, so it covers the LineBoundary query at offset 0 too.
        // A query that loops forever ends the program with this text's name.
        const HangGuard guard(std::string("text at the end of \"") + text + "\"");
        for (QAccessible::TextBoundaryType boundary : boundaries) {
            SCOPED_TRACE(static_cast<int>(boundary));
            int start = -2;
            int end = -2;
            const QString atEnd = t->textAtOffset(length, boundary, &start, &end);
            // At the end offset no character or word is left, while the larger units still give
            // the whole text. For "1200", WordBoundary gives 4 to 4 and an empty string,
            // LineBoundary 0 to 4 and "1200". For the empty field both come to 0 to 0.
            const bool wholeLine =
                boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary;
            EXPECT_EQ(end, length);
            EXPECT_EQ(start, wholeLine ? 0 : length);
            EXPECT_EQ(atEnd, wholeLine ? QString::fromUtf8(text) : QString());
            t->textAfterOffset(length, boundary, &start, &end);
            EXPECT_EQ(start, length);
            EXPECT_EQ(end, length);
            t->textBeforeOffset(length, boundary, &start, &end);
            // What stands before the end depends on the boundary, so just the order and the upper
            // limit are checked.
            EXPECT_LE(end, length);
            EXPECT_LE(start, end);
        }
        int start = -2;
        int end = -2;
        EXPECT_EQ(t->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString::fromUtf8(text));
    }
}

TEST_F(AccessibleEditTest, WordsAndCharactersAreFoundWithinTheText)
{
    // Ends are exclusive. In "12 500" the blank at 2 belongs to the first word, so offset 2 gives
    // 0 to 3 and offset 4 gives 3 to 6. Offsets outside the text are brought to its nearest end: 9
    // in "1200" becomes 4, and -1 becomes 0.
    const struct {
        const char* text;
        int offset;
        QAccessible::TextBoundaryType boundary;
        int start, end;
    } cases[] = {
        {"12 500", 0, QAccessible::WordBoundary, 0, 3},  // a word and its blank, up to the next word
        {"12 500", 2, QAccessible::WordBoundary, 0, 3}, {"12 500", 4, QAccessible::WordBoundary, 3, 6},
        {"  12", 0, QAccessible::WordBoundary, 0, 2},  // leading blanks stand alone
        {"1200", 3, QAccessible::CharBoundary, 3, 4},   {"1200", 4, QAccessible::CharBoundary, 4, 4},
        {"1200", 9, QAccessible::WordBoundary, 4, 4},  // past the end: at the end
        {"1200", -1, QAccessible::CharBoundary, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.offset));
        int start = -2;
        int end = -2;
        platform::internal::TextUnitAt(QString::fromUtf8(c.text), c.offset, c.boundary, &start, &end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

TEST_F(AccessibleEditTest, TheMainWindowIsAFrameNamedByItsTitle)
{
    const HWND main = makeShownWindow();
    SetWindowText(main, "Mehaanika – Tarmelik");
    QAccessibleInterface* frame = interfaceOf(main);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QString::fromUtf8("Mehaanika – Tarmelik"));
}

// The defaults differ from what the test expects, so a procedure that did not run or found no
// interface shows up as a failure.
struct DialogSeen {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    std::vector<QString> fieldNames;
};

// The dialog procedure is a plain function without captures, so it shares its findings with the
// test through this one static record.
DialogSeen& dialogSeen()
{
    static DialogSeen seen;
    return seen;
}

constexpr int FIELD_IDS[] = {101, 102, 103};

BOOL readingProcedure(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    DialogSeen& seen = dialogSeen();
    // The same lookup as the fixture's, which a free function cannot call.
    const auto interfaceOf = [](HWND window) {
        const platform::internal::Window* w = platform::internal::FindWindowObject(window);
        return w != nullptr && w->widget != nullptr ? QAccessible::queryAccessibleInterface(w->widget)
                                                    : nullptr;
    };
    if (QAccessibleInterface* frame = interfaceOf(dialog)) {
        seen.role = frame->role();
        seen.name = frame->text(QAccessible::Name);
    }
    for (int id : FIELD_IDS) {
        QAccessibleInterface* field = interfaceOf(GetDlgItem(dialog, id));
        // "?" keeps a field without an interface apart from a field whose name is empty, which is
        // the right answer for field 103.
        seen.fieldNames.push_back(field != nullptr ? field->text(QAccessible::Name) : QStringLiteral("?"));
    }
    // Closes the dialog during its initialisation, so the test needs no input; IDOK becomes the
    // result of DialogBox.
    EndDialog(dialog, IDOK);
    return TRUE;
}

TEST_F(AccessibleEditTest, ADialogsFieldsAreNamedByTheTextBeforeThem)
{
    // The record outlives a test run; without the reset a repeated run would append three more
    // names to the old ones.
    dialogSeen() = {};
    DialogTemplate dialog{"Valikud",       10, 10, 145, 96, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                          "MS Sans Serif", 8,  {}};
    // The order of the items matters: an edit takes its name from the text just before it in this
    // list. Field 103 follows another edit and so stays unnamed.
    dialog.items = {
        {"STATIC", "&Kirja suurus:", -1, 20, 29, 78, 8, SS_LEFT},
        {"EDIT", "", 101, 103, 27, 16, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
        {"STATIC", "pt", -1, 122, 29, 9, 8, SS_LEFT},  // after its field: a text, no name
        {"STATIC", "Lubatud hälve:", -1, 20, 57, 78, 8, SS_LEFT},
        {"EDIT", "", 102, 103, 55, 16, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},
        {"EDIT", "", 103, 103, 41, 16, 12, ES_LEFT | WS_BORDER | WS_TABSTOP},  // no text before it
        {"BUTTON", "OK", IDOK, 22, 76, 44, 11, BS_DEFPUSHBUTTON | WS_TABSTOP},
    };
    RegisterDialogResource("NAMED_FIELDS", dialog);
    const HWND main = makeShownWindow();
    EXPECT_EQ(DialogBox(nullptr, "NAMED_FIELDS", main, readingProcedure), IDOK);
    EXPECT_EQ(dialogSeen().role, QAccessible::Dialog);
    EXPECT_EQ(dialogSeen().name, "Valikud");
    // The "&" that marks the shortcut letter is not part of the name.
    const std::vector<QString> expected = {QString::fromUtf8("Kirja suurus:"),
                                           QString::fromUtf8("Lubatud hälve:"), QString()};
    EXPECT_EQ(dialogSeen().fieldNames, expected);
}

}  // namespace
