// Graded work through the real main window: no computed answer in any field
// of a numbered question, no answers table, the score as answers right, and
// the student's record saved as CSV and printed.
#include "data/GradedWork.h"
#include "app/AttemptState.h"
#include "app/SettingsFile.h"
#include "data/Sha256.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/ControlFixture.h"
#include "elements/MarkButton.h"
#include "formula/NumberText.h"
#include "table/PdfText.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace questions_test {
namespace {

// Variant 1: m = 2, so question i asks for m · i = 2i; variant 2: m = 3.
std::string seriesText(const std::string& gradedLine, int questions = 10)
{
    // gradedLine goes in as whole lines under [Ruvask], so it has to bring its own line break. An
    // empty string gives a practice series, and a test can pass two lines at once, as the
    // tolerance test does.
    std::string text = "[Ruvask]\nRuvaskNimi=Kontroll\n" + gradedLine + "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n";
    for (int i = 1; i <= questions; ++i) {
        const std::string n = std::to_string(i);
        // The label is quoted because it holds a comma, and it carries the markers \i and \n. The
        // records must show neither: question 1 is expected there as "Küsimus 1, kaal", with the
        // comma still inside one field.
        text += "q" + n + "=" + n + ",\"K\\iüsimus\\n " + n + ", kaal\",q,kg,0,3,m*" + n + "\n";
    }
    return text + "[Andmed]\n2\n3\n";
}

// Shared by most of the graded tests. A kept attempt is only offered again for a series whose text
// is the same, so tests that come back to an attempt must open exactly this string.
const std::string GRADED = seriesText("Kontrolltoo = 1\n");

// Comma-separated fields, with quoted fields as the record writes them.
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    // There is a row from the start, so rows.back() is valid even before the first character is
    // read.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    // Tells a blank line from a line with an empty last field. After a comma it is true, so "a,"
    // and a line end give {"a", ""}; a line end straight after another gives a row with no fields
    // at all, which headerOf relies on.
    bool fieldStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character: "a""b" in quotes reads
            // as a"b. The extra step of i skips the second one, which would otherwise close the
            // field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
            // A line break inside quotes never gets here, since the quoted branch above takes
            // every character as it comes. Only CR and LF together end a row.
            fieldStarted = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            if (fieldStarted || !field.empty())
                rows.back().push_back(field);
            field.clear();
            fieldStarted = false;
            rows.emplace_back();
            ++i;
        } else {
            // A lone LF or CR is kept as part of the field. A record written with bare LF line
            // ends would therefore come out as far fewer rows, and the row counts in the tests
            // would fail.
            field += c;
            fieldStarted = true;
        }
    }
    // Each CRLF opens a new row, so a text that ends in one leaves an empty row behind, which is
    // dropped here. The text has to end in CRLF: the last field of a row is pushed nowhere else.
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

// A test sets what the student will do (typedName, savePath, boxReplies, endWorkButton), sends a
// menu command, and then looks at what was recorded. The dialogs come up while the command is
// still running, so these fields must be set before it, not after.
class GradedWorkTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        // Tests that need to look inside a dialog put their own function into answer. They must
        // put this one back before the next command that expects the usual replies.
        answer = [this](const Request& request) { return reply(request); };
    }

    // Plays the student in every modal box: it records the request, then answers from the
    // fixture's fields.
    Reply reply(const Request& request)
    {
        Reply r;
        switch (request.kind) {
        case test::ModalKind::MessageBox:
            // Every box is recorded, whatever its buttons, so an empty list proves that none came
            // up. The mask below keeps only the bits for the button set; icon and default button
            // sit in higher bits and would spoil the comparison.
            messages.push_back(request);
            // Another variant after typing asks first; the student goes on.
            if ((request.flags & 0x000F) == MB_YESNO)
                r.result = boxReplies.count(request.text) ? boxReplies[request.text] : yesNoReply;
            break;
        case test::ModalKind::DialogBox:
            // Counts every dialog box, the end question and the options included. A test that
            // checks the number must not open another kind of dialog on the way.
            ++nameDialogs;
            if (request.templateName == "LOPETA") {
                endQuestions.push_back(request);
                test::PressDialogButton(request.dialog, endWorkButton);
            } else if (request.templateName == "NIMI") {
                SetDlgItemText(request.dialog, 101, typedName.c_str());
                SetDlgItemText(request.dialog, 102, typedClass.c_str());
                test::PressDialogButton(request.dialog, IDOK);
                // With a name typed, OK has closed the dialog and there is nothing left to press.
                // An empty name is refused with a message and the dialog stays up, so it must be
                // cancelled or the command would never return.
                if (!typedName.empty())
                    break;
                test::PressDialogButton(request.dialog, IDCANCEL);
            } else {
                test::PressDialogButton(request.dialog, IDOK);
            }
            break;
        case test::ModalKind::SaveFile:
            saveRequests.push_back(request);
            // An empty savePath is how a test cancels the save dialog. Hand-in goes through the
            // same dialog, so a test that hands work in must set a path first.
            r.cancel = savePath.empty();
            r.path = savePath;
            break;
        case test::ModalKind::PrintDialog:
            ++printDialogs;
            // A fixed name in the test's own folder; the print tests read the PDF back from here.
            r.path = (directory / "tulemused.pdf").string();
            break;
        case test::ModalKind::OpenFile:
            r.cancel = openPath.empty();
            r.path = openPath;
            break;
        }
        return r;
    }

    // Each series goes to the same file name, replacing the one before. That is what lets a test
    // open a changed text as the same series, and it keeps keptFile() the same throughout a test.
    void open(const std::string& text)
    {
        openPath = writeSeries("kontroll.rvk", text);
        SendMessage(handle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
        test::ProcessPendingMessages();
        // From here on any further file dialog is cancelled, so a stray one cannot load the series
        // again unnoticed.
        openPath.clear();
        // The text must have ten questions. A failed assertion here ends only this helper, not the
        // test that called it.
        ASSERT_EQ(questionItems().size(), 10u);
    }

    // Sends the command straight to the window, greyed in the menu or not, and then lets the
    // messages it posted run, so that the checks see the final state.
    void command(UINT id)
    {
        SendMessage(handle(), WM_COMMAND, id, 0);
        test::ProcessPendingMessages();
    }

    // The index counts from 0 and the variants from 1: chooseVariant(1) makes currentVariant() 2,
    // with m = 3.
    void chooseVariant(int index)
    {
        test::ChooseComboItem(header()->variantCombo()->window(), index);
        test::ProcessPendingMessages();
    }

    // What the numbered questions' fields hold, in order.
    std::vector<std::string> numberedFields()
    {
        std::vector<std::string> texts;
        for (QuestionItem* item : questionItems())
            texts.push_back(textOf(item->valueEdit()));
        return texts;
    }

    std::string note() { return textOf(header()->noteLabel()); }

    // What each numbered question's mark says to the eye and to a screen reader.
    std::vector<std::string> marks()
    {
        // Both halves matter: a verdict could leak through the drawn mark or through the window
        // text alone, and either one changes the string. An untouched first question reads "_ 1.
        // küsimus: vastamata".
        std::vector<std::string> names;
        for (QuestionItem* item : questionItems())
            names.push_back(std::string(item->markButton()->isMarked() ? "X " : "_ ") +
                            windowText(item->markButton()->window()));
        return names;
    }

    HWND combo() { return header()->variantCombo()->window(); }

    // The header block of a saved record, key to value.
    std::map<std::string, std::string> headerOf(const std::vector<std::vector<std::string>>& rows)
    {
        // Reading stops at the blank row, so question rows never get in. A row with a key and no
        // value gives an empty string, and of two rows with the same key the later one would
        // stand.
        std::map<std::string, std::string> keys;
        for (const auto& row : rows) {
            if (row.empty())
                break;
            keys[row[0]] = row.size() > 1 ? row[1] : "";
        }
        return keys;
    }

    // The question rows of a saved record, from "Nr" on.
    std::vector<std::vector<std::string>> questionRows(const std::vector<std::vector<std::string>>& rows)
    {
        // Searches for the heading instead of counting rows, since the header block is longer when
        // there is a class.
        std::size_t at = 0;
        while (at < rows.size() && !(rows[at].size() > 0 && rows[at][0] == "Nr"))
            ++at;
        // In a record of 27 rows with "Nr" at index 16 this returns rows 17 to 26, the ten
        // questions. If no row starts with "Nr", at equals rows.size(), and the minimum keeps the
        // start from going past the end: the result is empty.
        return {rows.begin() + static_cast<std::ptrdiff_t>(std::min(at + 1, rows.size())), rows.end()};
    }

    // Whether typing into the field changes it; what it held comes back.
    bool takesTyping(EditElement* edit)
    {
        // Tries a real key press instead of asking for a read-only style, so it holds however the
        // field is locked.
        const std::string before = textOf(edit);
        SetFocus(edit->window());
        test::ProcessPendingMessages();
        test::PressKey('9');
        test::ProcessPendingMessages();
        const bool changed = textOf(edit) != before;
        if (changed)
            test::TypeText(edit->window(), before.c_str());
        // The focus leaves only after the old text is back, so the trial 9 does not count as an
        // answer. The hand-in test relies on this: it tries the empty question 6 and on the next
        // round still expects "Vastatud 1/10".
        SetFocus(header()->computeButton()->window());
        test::ProcessPendingMessages();
        return changed;
    }

    // The section RUVASK of the settings file as it stands.
    std::string settingsSection()
    {
        // Reads the file as it is on disk now, not what the program holds in memory.
        const std::string text = readFile(settingsFile());
        const std::size_t start = text.find("[RUVASK]\n");
        if (start == std::string::npos)
            return "";
        // For the last section find returns npos; less start that is still a huge length, and
        // substr stops at the end of the text. Otherwise the section ends before the line break in
        // front of the next "[".
        std::string section = text.substr(start, text.find("\n[", start + 1) - start);
        // Trailing line breaks go, so two states compare equal whether or not blank lines follow
        // the section.
        while (!section.empty() && section.back() == '\n')
            section.pop_back();
        return section;
    }

    int countMessages(const std::string& text)
    {
        int count = 0;
        for (const Request& m : messages)
            count += m.text == text;
        return count;
    }

    // Worked out from the series' path, so the name here must be the one open() writes.
    std::string keptFile() { return attemptStatePath((directory / "kontroll.rvk").string()); }

    std::string typedName = "Mari Maasikas";
    std::string typedClass;
    // Answers to the boxes that ask "Jah" or "Ei", by their text; the rest get yesNoReply.
    std::map<std::string, int> boxReplies;
    // The button pressed in the end question of graded work.
    int endWorkButton = IDCANCEL;
    // The end question is a dialog, not a message box, so it is recorded here and leaves messages
    // alone. QuittingWithTypedWorkAsksFirst tells the two ways of asking apart by this.
    std::vector<Request> endQuestions;
    // Empty means that the student cancels the dialog.
    std::string savePath;
    std::string openPath;
    std::vector<Request> saveRequests;
    int nameDialogs = 0;
    int printDialogs = 0;
};

TEST_F(GradedWorkTest, AGradedSeriesOpensWithEmptyFieldsAndNoAnswersTable)
{
    open(GRADED);
    EXPECT_TRUE(window().gradedWork());
    EXPECT_TRUE(messages.empty());
    // All ten fields are compared at once, so a computed answer in any one of them fails the test.
    EXPECT_EQ(numberedFields(), std::vector<std::string>(10, ""));
    EXPECT_EQ(textOf(givenItems()[0]->valueEdit()), "2.00") << "the given value is shown as always";
    EXPECT_EQ(windowText(handle()), "Kontroll – Tarmelik – Kontrolltöö");
    EXPECT_EQ(textOf(header()->titleLabel()), "Kontroll – Kontrolltöö");
    EXPECT_EQ(scoreText(), "Vastatud 0/10");

    // The mask leaves MF_GRAYED or 0: not zero means greyed here, zero on the next two lines means
    // the item can be chosen.
    EXPECT_NE(::menuState(CMD_ANSWERS_TABLE) & MF_GRAYED, 0u);
    EXPECT_EQ(::menuState(CMD_SAVE_RECORD) & MF_GRAYED, 0u);
    EXPECT_EQ(::menuState(CMD_HAND_IN) & MF_GRAYED, 0u);
    // The command goes past the greyed menu item, so it is the handler itself that has to refuse.
    command(CMD_ANSWERS_TABLE);
    EXPECT_FALSE(window().answersTableShown()) << "the command does nothing, not even a box";
    EXPECT_EQ(window().answersTable(), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(numberedFields(), std::vector<std::string>(10, ""));
}

TEST_F(GradedWorkTest, TheGivenValuesCannotBeEdited)
{
    open(GRADED);
    EditElement* given = givenItems()[0]->valueEdit();
    SetFocus(given->window());
    test::ProcessPendingMessages();
    test::PressKey('9');
    test::PressKey(8);  // Backspace
    test::ProcessPendingMessages();
    EXPECT_EQ(textOf(given), "2.00");
    // The text alone would not settle it, because a 9 that was typed and then erased also leaves
    // "2.00". The edit control's modify flag would remember such a change.
    EXPECT_EQ(SendMessage(given->window(), EM_GETMODIFY, 0, 0), FALSE);
}

TEST_F(GradedWorkTest, NoTypingClickOrOptionBringsAComputedAnswer)
{
    open(GRADED);
    QuestionItem* first = questionItems()[0];
    QuestionItem* second = questionItems()[1];

    typeAnswer(first->valueEdit(), "abc");
    EXPECT_EQ(textOf(first->valueEdit()), "abc") << "the text stays as typed";
    EXPECT_EQ(note(), unreadableNote("abc"));
    // Built whole, so the comparison also shows that the other nine fields stayed empty after text
    // that could not be read.
    std::vector<std::string> onlyTyped(10, "");
    onlyTyped[0] = "abc";
    EXPECT_EQ(numberedFields(), onlyTyped);

    // A wrong answer, then a click on its mark: the mark stays as it was.
    typeAnswer(second->valueEdit(), "5");
    // In practice a click on a wrong mark brings the computed answer into the field, as
    // PracticeSavesOnlyWhatWasTyped shows. Here it must leave "5" alone.
    test::ClickButton(second->markButton()->window());
    test::ProcessPendingMessages();
    EXPECT_FALSE(second->markButton()->isMarked());
    EXPECT_EQ(textOf(second->valueEdit()), "5");

    chooseOptions("5", "12");
    // The options dialog had the boxes answered its own way.
    answer = [this](const Request& request) { return reply(request); };
    std::vector<std::string> expected(10, "");
    expected[0] = "abc";
    expected[1] = "5";
    EXPECT_EQ(numberedFields(), expected) << "the options write no answer";
}

TEST_F(GradedWorkTest, TabGoesPastTheMarksThatCannotBeClicked)
{
    // Practice is the counter-example: there the marks can be clicked, so Tab stops at the first
    // question's mark before it gets to the next field.
    for (const bool graded : {true, false}) {
        SCOPED_TRACE(graded ? "graded" : "practice");
        open(graded ? GRADED : seriesText(""));
        const std::vector<QuestionItem*> items = questionItems();
        SetFocus(items[0]->valueEdit()->window());
        test::ProcessPendingMessages();
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), graded ? items[1]->valueEdit()->window() : items[0]->markButton()->window());
    }
}

// Before hand-in the screen says how many are answered, never how they were
// judged: no mark, no score of right answers, the same to a screen reader.
// Only a text that is no number gets its note. The hand-in shows it all.
TEST_F(GradedWorkTest, NothingTellsAVerdictBeforeHandIn)
{
    open(GRADED);
    const auto items = questionItems();
    // The steps build on each other. The count goes 1, 2, 3, stays at 3 when an answer is only
    // changed, drops to 2 when one is emptied, then rises to 3 and 4. Text that is no number
    // counts as answered too. The fields end as "7", "9", "6" and "x", so only question 3 is
    // right.
    const struct {
        int question;  // from 0
        const char* typed;
        const char* progress;
        std::string note;
    } steps[] = {
        {0, "2", "Vastatud 1/10", ""},    // right
        {1, "9", "Vastatud 2/10", ""},    // wrong
        {2, "6,1", "Vastatud 3/10", ""},  // within 10 %
        {0, "7", "Vastatud 3/10", ""},    // the right one made wrong
        {2, "", "Vastatud 2/10", ""},     // emptied: taken back
        {2, "6", "Vastatud 3/10", ""},   {3, "x", "Vastatud 4/10", unreadableNote("x")},
    };
    std::vector<std::string> unmarked;
    // The same ten strings are expected after every step. Even an answered question keeps saying
    // "vastamata", since any other word would show that something had been judged.
    for (int n = 1; n <= 10; ++n)
        unmarked.push_back("_ " + std::to_string(n) + ". küsimus: vastamata");
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.typed) + " into question " + std::to_string(step.question + 1));
        typeAnswer(items[step.question]->valueEdit(), step.typed);
        EXPECT_EQ(scoreText(), step.progress);
        EXPECT_EQ(marks(), unmarked);
        EXPECT_EQ(textOf(items[step.question]->valueEdit()), step.typed);
        // rfind from position 0 can only match at the very start, so any result but 0 means that
        // the note does not begin with "Arvu".
        if (!step.note.empty())
            EXPECT_EQ(note(), step.note);
        else
            EXPECT_NE(note().rfind("Arvu", 0), 0u) << note();
    }
    // Hand-in saves the record as it goes, so it needs a path. The question that confirms it has
    // no entry in boxReplies here and gets yesNoReply.
    savePath = (directory / "mari.csv").string();
    command(CMD_HAND_IN);
    ASSERT_TRUE(window().handedIn());
    EXPECT_EQ(scoreText(), "1/10 · 10% õige");
    // Starts from the unmarked list, so questions 5 to 10 are expected to stay without a mark: an
    // unanswered question is not shown as wrong.
    std::vector<std::string> verdicts = unmarked;
    verdicts[0] = "X 1. küsimus: vale";
    verdicts[1] = "X 2. küsimus: vale";
    verdicts[2] = "_ 3. küsimus: õige";
    verdicts[3] = "X 4. küsimus: vale";  // no number is no right answer
    EXPECT_EQ(marks(), verdicts);
    // One answered field and one left empty, since both must be locked.
    for (QuestionItem* item : {items[0], items[4]})
        EXPECT_FALSE(takesTyping(item->valueEdit())) << "every field is read-only";
    EXPECT_EQ(textOf(items[0]->valueEdit()), "7");
    EXPECT_EQ(note(), "Töö on esitatud.");
}

TEST_F(GradedWorkTest, WhereTheKeyIsReadFrom)
{
    // Only the value 1 turns graded work on; 0, 2 and "jah" do not. Within the series the later
    // line wins. The settings file can turn it on for every series, and a 0 in the series does not
    // undo that. The key counts only in the section RUVASK.
    const struct {
        const char* name;
        const char* seriesLine;
        const char* settings;  // null: no settings file
        bool graded;
    } cases[] = {
        {"series 1", "Kontrolltoo = 1\n", nullptr, true},
        {"series 1 with a remark", "kontrolltoo=1 ; kontrolltöö\n", nullptr, true},
        {"series 0", "Kontrolltoo = 0\n", nullptr, false},
        {"series 2", "Kontrolltoo = 2\n", nullptr, false},
        {"series jah", "Kontrolltoo = jah\n", nullptr, false},
        {"a later line", "Kontrolltoo = 1\nKontrolltoo = 0\n", nullptr, false},
        {"settings 1", "", "[RUVASK]\nKontrolltoo=1\n", true},
        {"settings 1, series 0", "Kontrolltoo = 0\n", "[RUVASK]\nKontrolltoo=1\n", true},
        {"settings 0", "", "[RUVASK]\nKontrolltoo=0\n", false},
        {"settings 2", "", "[RUVASK]\nKontrolltoo=2\n", false},
        {"another section", "", "[MUU]\nKontrolltoo=1\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening a series keeps its folder in the settings file; that write goes first.
        WritePrivateProfileString(nullptr, nullptr, nullptr, settingsFile().c_str());
        // Removed after the pending write, not before, or that write would bring the file back
        // with the last case's contents.
        std::filesystem::remove(settingsFile());
        if (c.settings)
            writeFile("tarmelik.INI", c.settings);
        // The settings have to be read before the series is opened, because opening decides
        // whether the work is graded.
        readSettings();
        open(seriesText(c.seriesLine));
        EXPECT_EQ(window().gradedWork(), c.graded);
        // In practice the fields are filled with computed answers from the start, which is also
        // why an untouched practice series scores 100% below.
        EXPECT_EQ(numberedFields()[0].empty(), c.graded);
        EXPECT_EQ(::menuState(CMD_ANSWERS_TABLE) & MF_GRAYED, c.graded ? MF_GRAYED : 0u);
        EXPECT_EQ(scoreText(), c.graded ? "Vastatud 0/10" : "100% õige");
    }
    // The cases open the same file again and again, yet nothing was typed, so no unfinished work
    // is offered and no box appears.
    EXPECT_TRUE(messages.empty());
    // gradedWorkForEverySeries outlives the window's series. The file goes and the settings are
    // read once more, so the flag does not carry over into whatever runs next.
    WritePrivateProfileString(nullptr, nullptr, nullptr, settingsFile().c_str());
    std::filesystem::remove(settingsFile());
    readSettings();
    EXPECT_FALSE(gradedWorkForEverySeries);
}

TEST_F(GradedWorkTest, TheSettingsKeyIsNotWrittenBack)
{
    writeFile("tarmelik.INI", "[RUVASK]\nKontrolltoo=1\n");
    readSettings();
    EXPECT_TRUE(gradedWorkForEverySeries);
    writeSettings();
    const std::string settings = readFile(settingsFile());
    EXPECT_NE(settings.find("Kontrolltoo=1"), std::string::npos) << settings;
    // Shows that the settings really were written. Without this the check above would also hold if
    // writeSettings had done nothing.
    EXPECT_NE(settings.find("TyveNumbreid"), std::string::npos);
    std::filesystem::remove(settingsFile());
    readSettings();
}

TEST_F(GradedWorkTest, TheRecordIsSavedAsCsv)
{
    // Written once here to learn the path for the checksum below; open() then writes the same text
    // to the same file.
    const std::string seriesPath = writeSeries("kontroll.rvk", GRADED);
    open(GRADED);
    const auto items = questionItems();
    typeAnswer(items[0]->valueEdit(), "2");
    typeAnswer(items[1]->valueEdit(), "4,5");  // 12 % off
    typeAnswer(items[3]->valueEdit(), "abc");
    // The last one is still being typed: saving judges it first.
    SetFocus(items[4]->valueEdit()->window());
    test::ProcessPendingMessages();
    test::TypeText(items[4]->valueEdit()->window(), "10");

    // A line break, a run of spaces, a tab and a control character. The record and the proposed
    // file name must both have single spaces and no control character: "Mari Maa sikas".
    typedName = "Mari\n  Maa\tsikas\x01";
    savePath = (directory / "mari.csv").string();
    command(CMD_SAVE_RECORD);
    EXPECT_EQ(nameDialogs, 1);
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].fileName, "kontroll Mari Maa sikas.csv");
    EXPECT_EQ(saveRequests[0].initialDir, directory.string());
    EXPECT_TRUE(messages.empty());

    // Saved before hand-in: unfinished, and nothing in it says how an answer was judged.
    const std::string saved = readFile(savePath);
    // The three bytes are the UTF-8 byte order mark. They are cut off before parsing, or they
    // would become part of the first key.
    ASSERT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF") << "a spreadsheet reads it as UTF-8";
    const auto rows = parseCsv(saved.substr(3));
    // Fifteen header rows, the blank line, the heading and ten questions: 27 rows, with the blank
    // one at index 15 and the heading at 16.
    ASSERT_EQ(rows.size(), 15u + 1u + 1u + 10u);
    const std::vector<std::vector<std::string>> head = {
        {"Sari", "Kontroll"},
        {"Fail", "kontroll.rvk"},
        {"Variant", "1"},
        {"Õpilane", "Mari Maa sikas"},
    };
    for (std::size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(rows[i], head[i]);
    EXPECT_EQ(rows[4][0], "Aeg");
    EXPECT_EQ(rows[4][1].size(), 16u) << rows[4][1];
    EXPECT_EQ(rows[5], (std::vector<std::string>{"Režiim", "Kontrolltöö"}));
    EXPECT_EQ(rows[6], (std::vector<std::string>{"Tulemus", "pooleli"}));
    EXPECT_TRUE(rows[15].empty()) << "a blank line ends the header block";
    auto keys = headerOf(rows);
    EXPECT_EQ(keys["Olek"], "pooleli");
    EXPECT_EQ(keys["Esitatud"], "");
    // The checksum covers the bytes of the series file itself, so a record can be matched to the
    // exact text it was made from.
    EXPECT_EQ(keys["SHA-256"], sha256Hex(readFile(seriesPath)));
    EXPECT_EQ(keys["Tolerants"], "10");
    EXPECT_EQ(keys["Numbreid"], "3");
    EXPECT_EQ(keys["Programm"], "Tarmelik 0.1");
    // No class was typed, so the line is left out instead of being written empty.
    EXPECT_EQ(keys.count("Klass"), 0u);
    const std::string started = keys["Algus"];
    // 2027-01-05T10:15:03+02:00
    ASSERT_EQ(started.size(), 25u) << started;
    // The date takes positions 0 to 9, so the T is at 10; the offset starts at 19, which puts its
    // colon at 22.
    EXPECT_EQ(started[10], 'T');
    EXPECT_EQ(started[22], ':');
    EXPECT_EQ(rows[16], (std::vector<std::string>{"Nr", "Küsimus", "Vastus", "Ühik", "Hinnang", "Väärtus"}));
    // The third column is the text as typed and the last one the number read from it, with a
    // point: "4,5" gives 4.5, while "abc" and an empty field give nothing. The fifth, for the
    // verdict, stays empty until hand-in.
    const std::vector<std::vector<std::string>> unfinished = {
        {"1", "Küsimus 1, kaal", "2", "kg", "", "2"},   {"2", "Küsimus 2, kaal", "4,5", "kg", "", "4.5"},
        {"3", "Küsimus 3, kaal", "", "kg", "", ""},     {"4", "Küsimus 4, kaal", "abc", "kg", "", ""},
        {"5", "Küsimus 5, kaal", "10", "kg", "", "10"},
    };
    auto questions = questionRows(rows);
    ASSERT_EQ(questions.size(), 10u);
    for (std::size_t i = 0; i < unfinished.size(); ++i)
        EXPECT_EQ(questions[i], unfinished[i]);

    // Handed in: the same answers with their verdicts, and the time.
    command(CMD_HAND_IN);
    EXPECT_EQ(nameDialogs, 1) << "the name is asked once";
    ASSERT_TRUE(window().handedIn());
    const auto handed = parseCsv(readFile(savePath));
    keys = headerOf(handed);
    EXPECT_EQ(keys["Tulemus"], "2/10 · 20% õige");
    EXPECT_EQ(keys["Õigesti vastatud"], "2/10");
    EXPECT_EQ(keys["Olek"], "esitatud");
    EXPECT_EQ(keys["Algus"], started) << "one attempt, one start";
    EXPECT_EQ(keys["Esitatud"].size(), 25u) << keys["Esitatud"];
    // Both times have the same layout from year down to second, so with the same offset comparing
    // them as text compares them as times.
    EXPECT_GE(keys["Esitatud"], started);
    questions = questionRows(handed);
    // Question 1 is 2 and question 5 is 10, both exact. Question 2 is 4.5 against 4, which is 12.5
    // % off with 10 % allowed. Text that is no number is wrong, while an empty field is only
    // unanswered.
    const char* verdicts[] = {"õige", "vale", "vastamata", "vale", "õige"};
    for (std::size_t i = 0; i < std::size(verdicts); ++i)
        EXPECT_EQ(questions[i][4], verdicts[i]) << i;
    EXPECT_EQ(questions[9][0], "10");
    EXPECT_EQ(scoreText(), "2/10 · 20% õige");

    // The file is replaced whole, with nothing left beside it.
    std::size_t files = 0;
    // Counts files ending in .csv and files whose name starts with a dot, where a leftover from
    // writing would show up. The one expected is the record itself.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files += entry.path().extension() == ".csv" || entry.path().filename().string().front() == '.';
    EXPECT_EQ(files, 1u);
}

// Practice keeps the score the screen shows, mark clicks and all, with the
// count of answers right by typing beside it.
TEST_F(GradedWorkTest, PracticeSavesOnlyWhatWasTyped)
{
    open(seriesText(""));
    const auto items = questionItems();
    ASSERT_EQ(textOf(items[2]->valueEdit()), "6.00");
    // Question 1 is 2, so 3 is wrong; question 2 is 4 and right. Question 4 is wrong as well and
    // its mark is never clicked.
    typeAnswer(items[0]->valueEdit(), "3");
    typeAnswer(items[1]->valueEdit(), "4");
    typeAnswer(items[3]->valueEdit(), "5");  // wrong: 8
    // A click on the wrong mark lets the computed answer stand and shows it:
    // the record keeps what was typed and how it is judged.
    test::ClickButton(items[0]->markButton()->window());
    test::ProcessPendingMessages();
    ASSERT_EQ(textOf(items[0]->valueEdit()), "2.00");
    // After the click question 1 counts as right on the screen, so only question 4 is wrong: nine
    // of ten. Judged by typing alone only question 2 is right, hence the 1/10 in the record.
    ASSERT_EQ(scoreText(), "90% õige");
    savePath = (directory / "harjutus.csv").string();
    command(CMD_SAVE_RECORD);
    const auto rows = parseCsv(readFile(savePath));
    const auto keys = headerOf(rows);
    EXPECT_EQ(keys.at("Režiim"), "Harjutus");
    EXPECT_EQ(keys.at("Tulemus"), "90% õige") << "as the screen shows it";
    EXPECT_EQ(keys.at("Õigesti vastatud"), "1/10");
    EXPECT_EQ(keys.at("Olek"), "harjutus");
    const auto questions = questionRows(rows);
    // The field shows 2.00 by now, but the record must still have the typed 3 and its verdict.
    EXPECT_EQ(questions[0], (std::vector<std::string>{"1", "Küsimus 1, kaal", "3", "kg", "vale", "3"}));
    EXPECT_EQ(questions[2], (std::vector<std::string>{"3", "Küsimus 3, kaal", "", "kg", "vastamata", ""}))
        << "a computed answer in the field is no answer of the student's";
}

TEST_F(GradedWorkTest, ARecordThatCannotBeWrittenSaysWhereAndWhy)
{
    open(GRADED);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    // A folder with the very name of the record, so the path exists and still cannot be written as
    // a file.
    std::filesystem::create_directories(directory / "kaust.csv");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(directory / "puudub" / "mari.csv").string(), "sellist kausta pole"},
        {(directory / "kaust.csv").string(), "see nimi on kaustal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case must bring exactly one box of its own.
        messages.clear();
        savePath = c.path;
        command(CMD_SAVE_RECORD);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(::isMessageBox(messages[0],
                                   "Tulemusi ei saa salvestada:\n\n" + c.path + "\n\n" + c.reason + ".",
                                   "Salvesta tulemused", MB_ICONEXCLAMATION | MB_OK, handle()));
        EXPECT_EQ(textOf(questionItems()[0]->valueEdit()), "2") << "nothing is lost from the view";
        EXPECT_EQ(scoreText(), "Vastatud 1/10");
    }
    // The failed attempt must not have put anything inside the folder either.
    EXPECT_TRUE(std::filesystem::is_empty(directory / "kaust.csv"));
}

TEST_F(GradedWorkTest, CancellingTheNameSavesNothingAndAsksAgainNextTime)
{
    open(GRADED);
    typedName = "";  // OK with an empty name is refused, then cancelled
    savePath = (directory / "mari.csv").string();
    command(CMD_SAVE_RECORD);
    EXPECT_EQ(nameDialogs, 1);
    // Cancelling the name ends the whole command before the save dialog is reached.
    EXPECT_TRUE(saveRequests.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Kirjutage oma nimi: see jääb tulemuste juurde.");
    typedName = "Jüri";
    command(CMD_SAVE_RECORD);
    // The cancelled name was not remembered, so the dialog comes a second time, and only then does
    // the save dialog follow.
    EXPECT_EQ(nameDialogs, 2);
    EXPECT_EQ(saveRequests.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(savePath));
}

TEST_F(GradedWorkTest, ThePrintedRecordShowsTheAnswers)
{
    open(GRADED);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    typeAnswer(questionItems()[1]->valueEdit(), "3,5");  // 12.5 % off
    command(CMD_PRINT);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(window().answersTableShown());
    // pdftotext must be installed for this. With -layout it keeps the columns of a row side by
    // side, and "-" sends the text to standard output.
    const std::string text =
        pdf_text::run("pdftotext -layout '" + (directory / "tulemused.pdf").string() + "' - 2>/dev/null");
    for (const char* expected : {"Tulemused: Kontroll", "Õpilane: Mari Maasikas", "Variant: 1",
                                 "Tulemus: pooleli", "Küsimus 1, kaal", "3,5"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // The printout follows the same rule as the screen and the saved record: the second answer is
    // wrong, and nothing on the page may say so.
    for (const char* verdict : {"vale", "õige", "vastamata"})
        EXPECT_EQ(text.find(verdict), std::string::npos) << "no verdict before hand-in: " << verdict;
}

TEST_F(GradedWorkTest, ThePrintedRecordKeepsALongQuestionWhole)
{
    // Forty words are far wider than the question's column: every one of them is on the page.
    std::string words;
    // Numbers from 101 up all have three digits, so no word is the beginning of another. With 1 to
    // 40 a search for "sõna1" would also be met by "sõna10".
    for (int i = 101; i <= 140; ++i)
        words += " sõna" + std::to_string(i);
    std::string series = GRADED;
    const std::string shortText = "\"K\\iüsimus\\n 1, kaal\"";
    // The search text must match the label that seriesText writes, markers included. If it were
    // not found, replace would throw instead of leaving the series as it was.
    series.replace(series.find(shortText), shortText.size(), "\"Pikk küsimus" + words + "\"");
    open(series);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    command(CMD_PRINT);
    const std::string text =
        pdf_text::run("pdftotext '" + (directory / "tulemused.pdf").string() + "' - 2>/dev/null");
    for (int i = 101; i <= 140; ++i)
        EXPECT_NE(text.find("sõna" + std::to_string(i)), std::string::npos) << i << "\n" << text;
    // The tall first row must not push the last question off the printout.
    EXPECT_NE(text.find("Küsimus 10, kaal"), std::string::npos) << text;
}

// A long name goes into the record whole, not cut at the name field's old 127 bytes.
TEST_F(GradedWorkTest, ALongNameIsKeptWhole)
{
    open(GRADED);
    std::string name = "Mari-Liis";
    // In UTF-8 each round adds 18 bytes, since Õ and ä take two each: 9 + 12 · 18 = 225 bytes,
    // well past the old limit.
    for (int i = 0; i < 12; ++i)
        name += " Õunapuu-Käärik";
    ASSERT_GT(name.size(), 200u);
    typedName = name;
    savePath = (directory / "mari.csv").string();
    command(CMD_SAVE_RECORD);
    EXPECT_TRUE(messages.empty());
    const auto rows = parseCsv(readFile(savePath));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Õpilane", name}));
}

// The hand-in asks once more, and only a saved record hands the work in.
TEST_F(GradedWorkTest, HandInAsksOnceMoreAndHandsInOnlyASavedRecord)
{
    open(GRADED);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    // Typing one answer is enough to put the attempt on disk; no save is needed.
    ASSERT_TRUE(std::filesystem::exists(keptFile()));
    const std::string question = "Pärast esitamist vastuseid muuta ei saa. Esitada?";
    savePath = (directory / "mari.csv").string();

    // The two places where hand-in can stop: at the confirming question and at the save dialog
    // after it. Either way the work must stay open, editable and kept.
    const struct {
        const char* name;
        int confirm;
        bool saveCancelled;
    } refusals[] = {
        {"not confirmed", IDNO, false},
        {"the save dialog cancelled", IDYES, true},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        messages.clear();
        boxReplies[question] = r.confirm;
        // The first case has a path ready, so a missing mari.csv there shows that the refusal
        // stopped the save and not an empty path.
        savePath = r.saveCancelled ? "" : (directory / "mari.csv").string();
        command(CMD_HAND_IN);
        ASSERT_FALSE(messages.empty());
        // The default button is the second one, so pressing Enter without reading does not hand
        // the work in.
        EXPECT_TRUE(::isMessageBox(messages[0], question, "Esita töö",
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, handle()));
        EXPECT_FALSE(window().handedIn());
        EXPECT_FALSE(std::filesystem::exists(directory / "mari.csv"));
        EXPECT_EQ(scoreText(), "Vastatud 1/10");
        EXPECT_TRUE(takesTyping(questionItems()[5]->valueEdit()));
        EXPECT_TRUE(std::filesystem::exists(keptFile())) << "the attempt is still kept";
    }

    boxReplies[question] = IDYES;
    savePath = (directory / "mari.csv").string();
    command(CMD_HAND_IN);
    ASSERT_TRUE(window().handedIn());
    EXPECT_TRUE(std::filesystem::exists(savePath));
    // The kept file goes only now, after the record was written. Removed any earlier, a cancelled
    // save would leave no copy on disk.
    EXPECT_FALSE(std::filesystem::exists(keptFile())) << "handed in, nothing is kept";
    EXPECT_NE(::menuState(CMD_HAND_IN) & MF_GRAYED, 0u);
    EXPECT_FALSE(IsWindowEnabled(combo()));
    // Once is all: the key does nothing now.
    saveRequests.clear();
    // Sent past the greyed menu item; no save dialog may open.
    command(CMD_HAND_IN);
    EXPECT_TRUE(saveRequests.empty());
}

// Graded work keeps the tolerance and the digits it started with: the
// options dialog shows them greyed, and nothing of the session reaches the
// settings file.
TEST_F(GradedWorkTest, OptionsCannotChangeTheToleranceOrTheDigitsOfGradedWork)
{
    writeFile("tarmelik.INI", "[RUVASK]\nTyveNumbreid=3\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n");
    readSettings();
    // Taken after the file was written and before the series is opened, to compare with the
    // section once the program has finished.
    const std::string before = settingsSection();
    open(GRADED);
    std::map<int, bool> enabled;
    std::string lockNote;
    // Captures local variables by reference, so the fixture's own function must be back in place
    // before the test ends.
    answer = [&](const Request& request) {
        if (request.kind == test::ModalKind::DialogBox && request.templateName == "VALIKUD") {
            for (int id : {101, 102, 103, 104})
                enabled[id] = IsWindowEnabled(GetDlgItem(request.dialog, id));
            lockNote = windowText(GetDlgItem(request.dialog, 105));
            // Windows lets a program set the text of a disabled control, so these values get into
            // the greyed fields. OK must still not take them over.
            SetDlgItemText(request.dialog, 101, "5");
            SetDlgItemText(request.dialog, 104, "50");
            test::PressDialogButton(request.dialog, IDOK);
        }
        return Reply{};
    };
    command(CMD_OPTIONS);
    answer = [this](const Request& request) { return reply(request); };
    EXPECT_EQ(enabled, (std::map<int, bool>{{101, false}, {102, true}, {103, true}, {104, false}}));
    EXPECT_EQ(lockNote, "Kontrolltöös määrab tüvenumbrid ja hälbe õpetaja.");
    EXPECT_EQ(tolerancePercent, 10);
    EXPECT_EQ(significantDigits, 3);

    // 35 % off stays wrong.
    typeAnswer(questionItems()[1]->valueEdit(), "2,6");
    savePath = (directory / "mari.csv").string();
    command(CMD_HAND_IN);
    EXPECT_EQ(scoreText(), "0/10 · 0% õige");
    EXPECT_EQ(headerOf(parseCsv(readFile(savePath)))["Tolerants"], "10");
    // The section is read after the program has ended, so anything written on the way out is
    // covered too.
    finish();
    EXPECT_EQ(settingsSection(), before);
}

// A series' own tolerance judges in both modes and shows fixed in the
// options; the user's setting stays the user's.
TEST_F(GradedWorkTest, TheSeriesToleranceJudgesInBothModes)
{
    for (bool graded : {false, true}) {
        SCOPED_TRACE(graded ? "graded" : "practice");
        open(seriesText(std::string("Tolerants = 20\n") + (graded ? "Kontrolltoo = 1\n" : "")));
        // The user's own setting stays at 10 %, so the two limits give different verdicts for the
        // answers below.
        EXPECT_EQ(window().seriesTolerancePercent(), 20);
        QuestionItem* second = questionItems()[1];  // 4
        QuestionItem* third = questionItems()[2];   // 6
        // 4.6 against 4 is 15 % off, between the user's 10 and the series' 20, so this answer
        // tells which limit judged it. 7.5 against 6 is 25 % off and wrong by both.
        typeAnswer(second->valueEdit(), "4,6");     // 15 % off
        typeAnswer(third->valueEdit(), "7,5");      // 25 % off
        // Practice shows its marks at once, while graded work has to be handed in before the same
        // checks can be made.
        if (graded) {
            savePath = (directory / "mari.csv").string();
            command(CMD_HAND_IN);
            ASSERT_TRUE(window().handedIn());
            EXPECT_EQ(headerOf(parseCsv(readFile(savePath)))["Tolerants"], "20");
        }
        EXPECT_FALSE(second->markButton()->isMarked()) << "15 % within 20 %";
        EXPECT_TRUE(third->markButton()->isMarked());

        std::string shown;
        bool toleranceEnabled = true;
        std::string lockNote;
        answer = [&](const Request& request) {
            if (request.kind == test::ModalKind::DialogBox && request.templateName == "VALIKUD") {
                shown = windowText(GetDlgItem(request.dialog, 104));
                toleranceEnabled = IsWindowEnabled(GetDlgItem(request.dialog, 104));
                lockNote = windowText(GetDlgItem(request.dialog, 105));
                // Pressing OK is part of the test: the dialog shows 20, and that must not end up
                // in tolerancePercent.
                test::PressDialogButton(request.dialog, IDOK);
            }
            return Reply{};
        };
        command(CMD_OPTIONS);
        answer = [this](const Request& request) { return reply(request); };
        EXPECT_EQ(shown, "20");
        EXPECT_FALSE(toleranceEnabled);
        EXPECT_EQ(lockNote, graded ? "Kontrolltöös määrab tüvenumbrid ja hälbe õpetaja."
                                   : "Lubatud hälbe määrab seeria.");
        EXPECT_EQ(tolerancePercent, 10) << "OK does not take the series' value for the user's";
    }
    // A series without one: the setting judges again.
    open(seriesText("Tolerants = 0\n"));
    // A 0 in the series counts as no tolerance at all, which reads as -1. The user's 10 % applies
    // again, so the same 15 % is now marked wrong.
    EXPECT_EQ(window().seriesTolerancePercent(), -1);
    typeAnswer(questionItems()[1]->valueEdit(), "4,6");
    EXPECT_TRUE(questionItems()[1]->markButton()->isMarked());
}

TEST_F(GradedWorkTest, TheChooserLocksAtTheFirstAnswer)
{
    open(GRADED);
    // Before any answer the student may look at another variant.
    chooseVariant(1);
    EXPECT_EQ(window().variantTable()->currentVariant(), 2);
    EXPECT_TRUE(IsWindowEnabled(combo()));
    EXPECT_EQ(note(), "");
    // Even text that is no number counts as a first answer and locks the chooser.
    typeAnswer(questionItems()[0]->valueEdit(), "x");
    EXPECT_FALSE(IsWindowEnabled(combo()));
    EXPECT_EQ(note(), unreadableNote("x")) << "the input's own note comes first";
    typeAnswer(questionItems()[0]->valueEdit(), "");
    EXPECT_EQ(note(), "Varianti ei saa enam vahetada: vastamist on alustatud.");
    EXPECT_FALSE(IsWindowEnabled(combo())) << "an answer taken back does not unlock it";
    chooseVariant(0);
    // Nor does any other way in.
    SendMessage(handle(), UM_SELECTVARIANT, 1, 0);
    test::ProcessPendingMessages();
    EXPECT_EQ(window().variantTable()->currentVariant(), 2);
    // Right only for variant 2, where m · 1 = 3. Against variant 1 the answer would be 2, and 3
    // would be far outside the tolerance.
    typeAnswer(questionItems()[0]->valueEdit(), "3");
    savePath = (directory / "mari.csv").string();
    command(CMD_HAND_IN);
    const auto keys = headerOf(parseCsv(readFile(savePath)));
    EXPECT_EQ(keys.at("Variant"), "2");
    EXPECT_EQ(keys.at("Tulemus"), "1/10 · 10% õige") << "judged against variant 2";
}

// Quitting (the menu, its key, the close box, Alt+F4 all come as WM_CLOSE)
// asks when answers were typed since the last save, and not otherwise.
TEST_F(GradedWorkTest, QuittingWithTypedWorkAsksFirst)
{
    const std::string dropText = "Vastused kustuvad. Kas jätkata?";
    // The reply is 0 where no question is expected. A save is enough to quit graded work without
    // being asked, even though it was not handed in.
    const struct {
        const char* name;
        bool graded;
        bool typed;
        bool saved;
        int reply;          // "Jah"/"Ei", or the end question's button
        const char* asked;  // "box", "end" or ""
        bool closes;
    } cases[] = {
        {"practice, nothing typed", false, false, false, 0, "", true},
        {"practice, typed, kept", false, true, false, IDNO, "box", false},
        {"practice, typed, let go", false, true, false, IDYES, "box", true},
        {"practice, typed and saved", false, true, true, 0, "", true},
        {"graded, nothing typed", true, false, false, 0, "", true},
        {"graded, typed, cancelled", true, true, false, IDCANCEL, "end", false},
        {"graded, typed, ended without", true, true, false, IDNO, "end", true},
        {"graded, typed, handed in", true, true, false, IDYES, "end", true},
        {"graded, saved, not handed in", true, true, true, IDCANCEL, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (mainWindow == nullptr) {
            // The last one ended the loop: its quit message goes, and the program starts again.
            runMessageLoop();
            ASSERT_TRUE(start());
            resizeClient(640, 480);
        }
        // A case that stayed open still has typed answers, and opening the next series asks about
        // them. The reply under test is set further down, once the series is open.
        boxReplies[dropText] = IDYES;  // the last case's answers go with it
        open(c.graded ? GRADED : seriesText(""));
        // Removed so that a record found at the end can only come from this case.
        std::filesystem::remove(directory / "mari.csv");
        if (c.typed) {
            // Still in its field: quitting judges it first.
            SetFocus(questionItems()[0]->valueEdit()->window());
            test::ProcessPendingMessages();
            test::TypeText(questionItems()[0]->valueEdit()->window(), "2");
        }
        savePath = (directory / "mari.csv").string();
        if (c.saved)
            command(CMD_SAVE_RECORD);
        // Opening and saving may have brought boxes of their own; only those from quitting are to
        // be counted.
        messages.clear();
        endQuestions.clear();
        boxReplies[dropText] = c.reply;
        endWorkButton = c.reply;
        // Choosing hand-in in the end question must be enough. If this box came up as well, its
        // "no" would stop the hand-in and the case would fail.
        boxReplies["Pärast esitamist vastuseid muuta ei saa. Esitada?"] = IDNO;  // not asked from here
        // Taken before the command, because the window may be gone afterwards and the box must
        // still be compared with its owner.
        const HWND owner = handle();
        command(CMD_EXIT);
        const std::string asked = endQuestions.empty() ? (messages.empty() ? "" : "box") : "end";
        EXPECT_EQ(asked, c.asked);
        if (asked == "box") {
            EXPECT_TRUE(::isMessageBox(messages[0], dropText, "Vastused",
                                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, owner));
        }
        if (asked == "end") {
            EXPECT_EQ(endQuestions[0].caption, "Töö on esitamata");
        }
        EXPECT_EQ(mainWindow == nullptr, c.closes);
        // For graded work "yes" in the end question hands the work in, so the record on disk must
        // already say so.
        if (c.graded && c.reply == IDYES) {
            EXPECT_EQ(headerOf(parseCsv(readFile(savePath)))["Olek"], "esitatud");
        }
        if (c.graded && c.typed && c.reply == IDNO) {
            EXPECT_TRUE(std::filesystem::exists(keptFile())) << "kept for the next start";
        }
    }
}

// A graded attempt that did not end well comes back when the same series is
// opened again: the variant, the name, the texts, the first start.
TEST_F(GradedWorkTest, AKeptAttemptIsOfferedAndRestored)
{
    open(GRADED);
    chooseVariant(1);  // m = 3
    savePath = (directory / "mari.csv").string();
    typeAnswer(questionItems()[0]->valueEdit(), "3");
    // The kept file separates its fields with tabs and uses the backslash for escapes, so this
    // text comes back whole only if both are escaped on writing and undone on reading.
    typeAnswer(questionItems()[2]->valueEdit(), "abc\t\\");
    command(CMD_SAVE_RECORD);
    const std::string started = headerOf(parseCsv(readFile(savePath)))["Algus"];
    // The saved record lacks this answer. If it comes back, it came from the kept file.
    typeAnswer(questionItems()[1]->valueEdit(), "6,5");  // after the save: the kept file has it

    const std::string continueText = "Jätka pooleliolevat tööd?";
    // The order matters: continuing leaves the kept file in place for the second case, while
    // discarding deletes it.
    const struct {
        const char* name;
        int reply;
        std::vector<std::string> fields;
    } cases[] = {
        {"continued", IDYES, {"3", "6,5", "abc\t\\", "", "", "", "", "", "", ""}},
        {"discarded", IDNO, std::vector<std::string>(10, "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(std::filesystem::exists(keptFile()));
        const std::string kept = readFile(keptFile());
        messages.clear();
        boxReplies[continueText] = c.reply;
        // Another series in between, as after a restart.
        open(seriesText(""));
        // Leaving typed work for another series may ask first; only the boxes from the next open
        // are checked.
        messages.clear();
        open(GRADED);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(
            ::isMessageBox(messages[0], continueText, "Pooleli töö", MB_YESNO | MB_ICONQUESTION, handle()));
        EXPECT_EQ(numberedFields(), c.fields);
        // Restored answers must not bring verdicts back with them: before hand-in every mark still
        // says unanswered.
        for (const std::string& mark : marks())
            EXPECT_NE(mark.find(". küsimus: vastamata"), std::string::npos) << mark;
        if (c.reply == IDYES) {
            EXPECT_EQ(window().variantTable()->currentVariant(), 2);
            EXPECT_FALSE(IsWindowEnabled(combo()));
            EXPECT_EQ(scoreText(), "Vastatud 3/10");
            command(CMD_SAVE_RECORD);
            // The count runs over the whole test, so 1 means that only the very first save asked
            // for the name.
            EXPECT_EQ(nameDialogs, 1) << "the name came back too";
            const auto keys = headerOf(parseCsv(readFile(savePath)));
            EXPECT_EQ(keys.at("Algus"), started);
            EXPECT_EQ(keys.at("Õpilane"), "Mari Maasikas");
            // Restoring and saving must leave the file byte for byte as it was, start time
            // included.
            EXPECT_EQ(readFile(keptFile()), kept) << "the same attempt";
        } else {
            EXPECT_EQ(window().variantTable()->currentVariant(), 1);
            EXPECT_TRUE(IsWindowEnabled(combo()));
            EXPECT_FALSE(std::filesystem::exists(keptFile()));
        }
    }
}

// The class goes into the kept attempt beside the name and comes back with
// it, cleaned as the name is; a file kept before classes were asked still reads.
TEST_F(GradedWorkTest, TheClassComesBackWithAKeptAttempt)
{
    open(GRADED);
    typedClass = "9b";
    savePath = (directory / "mari.csv").string();
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    command(CMD_SAVE_RECORD);
    // The first answer was kept before the name was known. This one makes the program write the
    // file again, now with the name and class in it.
    typeAnswer(questionItems()[1]->valueEdit(), "4");  // kept with the name and class now
    const std::string kept = readFile(keptFile());
    const std::string line = "\nKlass\t9b\n";
    const std::size_t at = kept.find("\nÕpilane\tMari Maasikas" + line);
    ASSERT_NE(at, std::string::npos) << kept;
    // Works on a copy, so kept stays as it was. The replaced piece includes the line breaks on
    // both sides, so the replacement must supply them: a single line break takes the whole Klass
    // line out.
    const auto withClassLine = [&](const std::string& other) {
        return std::string(kept).replace(kept.find(line), line.size(), other);
    };

    const struct {
        const char* name;
        std::string file;
        const char* restored;  // null: no Klass line
    } cases[] = {
        {"as kept", kept, "9b"},
        {"another class, with a line break", withClassLine("\nKlass\t 10a\\nb \n"), "10a b"},
        {"kept before classes", withClassLine("\n"), nullptr},
    };
    boxReplies["Jätka pooleliolevat tööd?"] = IDYES;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the graded attempt before its kept file is replaced, so the next open reads the
        // file afresh.
        open(seriesText(""));
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the series is opened.
        std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << c.file;
        open(GRADED);
        ASSERT_EQ(numberedFields()[1], "4") << "restored";
        command(CMD_SAVE_RECORD);
        // No case asks again, not even the one without a class line: a kept name is enough.
        EXPECT_EQ(nameDialogs, 1) << "the name and class came back";
        const auto keys = headerOf(parseCsv(readFile(savePath)));
        EXPECT_EQ(keys.at("Õpilane"), "Mari Maasikas");
        if (c.restored != nullptr)
            EXPECT_EQ(keys.count("Klass") ? keys.at("Klass") : "(none)", c.restored);
        else
            EXPECT_EQ(keys.count("Klass"), 0u);
    }
}

// A kept file that is cut short, of another version of the series, or not
// readable is passed over with one line on standard error.
TEST_F(GradedWorkTest, AKeptAttemptThatDoesNotFitIsIgnored)
{
    open(GRADED);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    // Taken while the attempt is open, as a good file for the cases to spoil. Three bytes less
    // make it incomplete. An added remark in the series changes no question, yet the text is no
    // longer the one the attempt belongs to.
    const std::string whole = readFile(keptFile());
    ASSERT_NE(whole.find("\nLõpp\n"), std::string::npos) << whole;
    const struct {
        const char* name;
        std::string kept;
        std::string series;
        const char* said;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() - 3), GRADED, "fail on poolik"},
        {"another version", whole, GRADED + "; muudetud\n", "see on seeria teisest versioonist"},
        {"not such a file", "tere\n", GRADED, "see pole pooleli töö fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << c.kept;
        messages.clear();
        ::testing::internal::CaptureStderr();
        open(c.series);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Counts just this one question, since opening the series over typed work may bring
        // another box.
        EXPECT_EQ(countMessages("Jätka pooleliolevat tööd?"), 0) << "nothing is offered";
        // An exact comparison, so a second line on standard error would fail as well.
        EXPECT_EQ(err,
                  "tarmelik: pooleliolevat tööd failis " + keptFile() + " ei arvestata: " + c.said + ".\n");
        EXPECT_EQ(numberedFields(), std::vector<std::string>(10, ""));
        EXPECT_TRUE(IsWindowEnabled(combo()));
    }
}

// A state folder that cannot be written is told once, with the path and the
// reason; the work stays in the window.
TEST_F(GradedWorkTest, AStateFolderThatCannotBeWrittenIsTold)
{
    // A plain file where the folder should be. This blocks the writing for every user, root
    // included, which permission bits would not.
    writeFile("state", "not a folder");
    open(GRADED);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    typeAnswer(questionItems()[1]->valueEdit(), "4");
    // Two answers mean two attempts to write, but only one box.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Pooleli töö");
    // Checks only that the text begins with the sentence and the path; the reason after them is
    // left open.
    EXPECT_EQ(messages[0].text.rfind("Pooleliolevat tööd ei saa hoiule panna:\n\n" + keptFile() + "\n\n", 0),
              0u)
        << messages[0].text;
    EXPECT_EQ(numberedFields()[1], "4");
    EXPECT_EQ(scoreText(), "Vastatud 2/10");
}

// A real kill leaves nothing to chance: a process that typed an answer is
// killed with SIGKILL, and the same series opened afterwards offers the work
// back. As the user nobody, where the state folder's permission bits bind.
TEST_F(GradedWorkTest, AnAttemptKilledWithSigkillIsRestored)
{
    alsoAsUnprivilegedUser([this] {
        const std::string path = writeSeries("kontroll.rvk", GRADED);
        // The child gets a copy of the running program and opens the series in it. The parent's
        // window never sees the answers, so all it can restore is what is on disk.
        const pid_t child = ::fork();
        if (child == 0) {
            openPath = path;
            SendMessage(handle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
            test::ProcessPendingMessages();
            chooseVariant(1);
            // SIGKILL cannot be caught, so no closing code runs in the child. Both answers must be
            // on disk as soon as they are typed.
            typeAnswer(questionItems()[0]->valueEdit(), "3");
            typeAnswer(questionItems()[4]->valueEdit(), "15,5");
            ::raise(SIGKILL);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have died of the signal. An ordinary exit would mean that it got past the
        // kill, or that something else ended it.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        messages.clear();
        boxReplies["Jätka pooleliolevat tööd?"] = IDYES;
        open(GRADED);
        // The parent has typed nothing so far, so the offer can only come from the file the child
        // left behind.
        EXPECT_EQ(countMessages("Jätka pooleliolevat tööd?"), 1);
        EXPECT_EQ(window().variantTable()->currentVariant(), 2);
        std::vector<std::string> fields(10, "");
        fields[0] = "3";
        fields[4] = "15,5";
        EXPECT_EQ(numberedFields(), fields);
        EXPECT_FALSE(IsWindowEnabled(combo()));
    });
}

}  // namespace
}  // namespace questions_test
