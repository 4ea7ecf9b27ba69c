// Graded work through the real main window: no computed answer in any field
// of a numbered question, no answers table, the score as answers right, and
// the student's record saved as CSV and printed.
#include "data/GradedWork.h"
#include "app/SettingsFile.h"
#include "data/VariantTable.h"
#include "elements/ComboBoxElement.h"
#include "elements/ControlFixture.h"
#include "elements/MarkButton.h"
#include "formula/NumberText.h"
#include "table/PdfText.h"

#include <cstdio>
#include <sstream>

namespace questions_test {
namespace {

// Variant 1: m = 2, so question i asks for m · i = 2i; variant 2: m = 3.
std::string seriesText(const std::string& gradedLine, int questions = 10)
{
    std::string text = "[Ruvask]\nRuvaskNimi=Kontroll\n" + gradedLine + "[Kysimused]\nm=0,Mass,m,kg,0,0,#1\n";
    for (int i = 1; i <= questions; ++i) {
        const std::string n = std::to_string(i);
        text += "q" + n + "=" + n + ",\"K\\iüsimus\\n " + n + ", kaal\",q,kg,0,3,m*" + n + "\n";
    }
    return text + "[Andmed]\n2\n3\n";
}

const std::string GRADED = seriesText("Kontrolltoo = 1\n");

// Comma-separated fields, with quoted fields as the record writes them.
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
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
            fieldStarted = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            if (fieldStarted || !field.empty())
                rows.back().push_back(field);
            field.clear();
            fieldStarted = false;
            rows.emplace_back();
            ++i;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

class GradedWorkTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        answer = [this](const Request& request) { return reply(request); };
    }

    Reply reply(const Request& request)
    {
        Reply r;
        switch (request.kind) {
        case test::ModalKind::MessageBox:
            messages.push_back(request);
            // Another variant after typing asks first; the student goes on.
            if ((request.flags & 0x000F) == MB_YESNO)
                r.result = yesNoReply;
            break;
        case test::ModalKind::DialogBox:
            ++nameDialogs;
            if (request.templateName == "NIMI") {
                SetDlgItemText(request.dialog, 101, typedName.c_str());
                test::PressDialogButton(request.dialog, IDOK);
                if (!typedName.empty())
                    break;
                test::PressDialogButton(request.dialog, IDCANCEL);
            } else {
                test::PressDialogButton(request.dialog, IDOK);
            }
            break;
        case test::ModalKind::SaveFile:
            saveRequests.push_back(request);
            r.cancel = savePath.empty();
            r.path = savePath;
            break;
        case test::ModalKind::PrintDialog:
            ++printDialogs;
            r.path = (directory / "tulemused.pdf").string();
            break;
        case test::ModalKind::OpenFile:
            r.cancel = openPath.empty();
            r.path = openPath;
            break;
        }
        return r;
    }

    void open(const std::string& text)
    {
        openPath = writeSeries("kontroll.rvk", text);
        SendMessage(handle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
        test::ProcessPendingMessages();
        openPath.clear();
        ASSERT_EQ(questionItems().size(), 10u);
    }

    void command(UINT id)
    {
        SendMessage(handle(), WM_COMMAND, id, 0);
        test::ProcessPendingMessages();
    }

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

    std::string typedName = "Mari Maasikas";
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
    EXPECT_EQ(numberedFields(), std::vector<std::string>(10, ""));
    EXPECT_EQ(textOf(givenItems()[0]->valueEdit()), "2.00") << "the given value is shown as always";
    EXPECT_EQ(windowText(handle()), "Kontroll – Tarmelik – Kontrolltöö");
    EXPECT_EQ(textOf(header()->titleLabel()), "Kontroll – Kontrolltöö");
    EXPECT_EQ(scoreText(), "0/10 · 0% õige");

    EXPECT_NE(::menuState(CMD_ANSWERS_TABLE) & MF_GRAYED, 0u);
    EXPECT_EQ(::menuState(CMD_SAVE_RECORD) & MF_GRAYED, 0u);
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
    EXPECT_TRUE(first->markButton()->isMarked()) << "no number is no right answer";
    std::vector<std::string> onlyTyped(10, "");
    onlyTyped[0] = "abc";
    EXPECT_EQ(numberedFields(), onlyTyped);

    // A wrong answer, then a click on its mark: the mark only shows the judgement.
    typeAnswer(second->valueEdit(), "5");
    ASSERT_TRUE(second->markButton()->isMarked());
    test::ClickButton(second->markButton()->window());
    test::ProcessPendingMessages();
    EXPECT_TRUE(second->markButton()->isMarked());
    EXPECT_EQ(textOf(second->valueEdit()), "5");

    chooseOptions("5", "12");
    // The options dialog had the boxes answered its own way.
    answer = [this](const Request& request) { return reply(request); };
    std::vector<std::string> expected(10, "");
    expected[0] = "abc";
    expected[1] = "5";
    EXPECT_EQ(numberedFields(), expected) << "new digits write no answer";

    chooseVariant(1);
    EXPECT_EQ(numberedFields(), std::vector<std::string>(10, "")) << "a new variant starts empty";
    char given[NUMBER_TEXT_SIZE];
    formatNumber(3.0f, 0, 5, given, sizeof given);
    EXPECT_EQ(textOf(givenItems()[0]->valueEdit()), given);
    EXPECT_EQ(scoreText(), "0/10 · 0% õige");
    chooseVariant(0);
    EXPECT_EQ(numberedFields(), std::vector<std::string>(10, ""));
}

TEST_F(GradedWorkTest, TheScoreCountsTheAnswersRight)
{
    open(GRADED);
    const auto items = questionItems();
    const struct {
        int question;  // from 0
        const char* typed;
        const char* score;
    } steps[] = {
        {0, "2", "1/10 · 10% õige"},    // right
        {1, "9", "1/10 · 10% õige"},    // wrong
        {2, "6,1", "2/10 · 20% õige"},  // within 10 %
        {0, "7", "1/10 · 10% õige"},    // the right one made wrong
        {2, "", "0/10 · 0% õige"},      // emptied: taken back
        {2, "x", "0/10 · 0% õige"},    {2, "6", "1/10 · 10% õige"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.typed) + " into question " + std::to_string(step.question + 1));
        typeAnswer(items[step.question]->valueEdit(), step.typed);
        EXPECT_EQ(scoreText(), step.score);
        EXPECT_EQ(textOf(items[step.question]->valueEdit()), step.typed);
    }
    EXPECT_EQ(note(), "") << "an answer that reads takes the note away";
    EXPECT_FALSE(items[2]->markButton()->isMarked());
    typeAnswer(items[2]->valueEdit(), "");
    EXPECT_FALSE(items[2]->markButton()->isMarked()) << "an empty field is unanswered, not wrong";
    EXPECT_EQ(note(), "");
}

TEST_F(GradedWorkTest, WhereTheKeyIsReadFrom)
{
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
        std::filesystem::remove(settingsFile());
        if (c.settings)
            writeFile("tarmelik.INI", c.settings);
        readSettings();
        open(seriesText(c.seriesLine));
        EXPECT_EQ(window().gradedWork(), c.graded);
        EXPECT_EQ(numberedFields()[0].empty(), c.graded);
        EXPECT_EQ(::menuState(CMD_ANSWERS_TABLE) & MF_GRAYED, c.graded ? MF_GRAYED : 0u);
        EXPECT_EQ(scoreText(), c.graded ? "0/10 · 0% õige" : "100% õige");
    }
    EXPECT_TRUE(messages.empty());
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
    EXPECT_NE(settings.find("TyveNumbreid"), std::string::npos);
    std::filesystem::remove(settingsFile());
    readSettings();
}

TEST_F(GradedWorkTest, TheRecordIsSavedAsCsv)
{
    open(GRADED);
    const auto items = questionItems();
    typeAnswer(items[0]->valueEdit(), "2");
    typeAnswer(items[1]->valueEdit(), "4,5");  // 12 % off
    typeAnswer(items[3]->valueEdit(), "abc");
    // The last one is still being typed: saving judges it first.
    SetFocus(items[4]->valueEdit()->window());
    test::ProcessPendingMessages();
    test::TypeText(items[4]->valueEdit()->window(), "10");

    typedName = "Mari\n  Maa\tsikas\x01";
    savePath = (directory / "mari.csv").string();
    command(CMD_SAVE_RECORD);
    EXPECT_EQ(nameDialogs, 1);
    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].fileName, "kontroll Mari Maa sikas.csv");
    EXPECT_EQ(saveRequests[0].initialDir, directory.string());
    EXPECT_TRUE(messages.empty());

    const auto rows = parseCsv(readFile(savePath));
    ASSERT_EQ(rows.size(), 7u + 1u + 1u + 10u);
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
    EXPECT_EQ(rows[6], (std::vector<std::string>{"Tulemus", "2/10 · 20% õige"}));
    EXPECT_TRUE(rows[7].empty()) << "a blank line ends the header block";
    EXPECT_EQ(rows[8], (std::vector<std::string>{"Nr", "Küsimus", "Vastus", "Ühik", "Hinnang"}));
    EXPECT_EQ(rows[9], (std::vector<std::string>{"1", "Küsimus 1, kaal", "2", "kg", "õige"}));
    EXPECT_EQ(rows[10], (std::vector<std::string>{"2", "Küsimus 2, kaal", "4,5", "kg", "vale"}));
    EXPECT_EQ(rows[11], (std::vector<std::string>{"3", "Küsimus 3, kaal", "", "kg", "vastamata"}));
    EXPECT_EQ(rows[12], (std::vector<std::string>{"4", "Küsimus 4, kaal", "abc", "kg", "vale"}));
    EXPECT_EQ(rows[13], (std::vector<std::string>{"5", "Küsimus 5, kaal", "10", "kg", "õige"}));
    EXPECT_EQ(rows[18][0], "10");
    EXPECT_EQ(scoreText(), "2/10 · 20% õige");

    // The name is asked once; the file is replaced whole, with nothing left beside it.
    chooseVariant(1);
    command(CMD_SAVE_RECORD);
    EXPECT_EQ(nameDialogs, 1);
    const auto again = parseCsv(readFile(savePath));
    ASSERT_EQ(again.size(), rows.size());
    EXPECT_EQ(again[2], (std::vector<std::string>{"Variant", "2"}));
    EXPECT_EQ(again[9], (std::vector<std::string>{"1", "Küsimus 1, kaal", "", "kg", "vastamata"}));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files += entry.path().extension() == ".csv" || entry.path().filename().string().front() == '.';
    EXPECT_EQ(files, 1u);
}

TEST_F(GradedWorkTest, PracticeSavesOnlyWhatWasTyped)
{
    open(seriesText(""));
    const auto items = questionItems();
    ASSERT_EQ(textOf(items[2]->valueEdit()), "6.00");
    typeAnswer(items[0]->valueEdit(), "3");
    // A click on the wrong mark lets the computed answer stand and shows it:
    // the record keeps what was typed and how it is judged.
    test::ClickButton(items[0]->markButton()->window());
    test::ProcessPendingMessages();
    ASSERT_EQ(textOf(items[0]->valueEdit()), "2.00");
    savePath = (directory / "harjutus.csv").string();
    command(CMD_SAVE_RECORD);
    const auto rows = parseCsv(readFile(savePath));
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[5], (std::vector<std::string>{"Režiim", "Harjutus"}));
    EXPECT_EQ(rows[6], (std::vector<std::string>{"Tulemus", "0/10 · 0% õige"}));
    EXPECT_EQ(rows[9], (std::vector<std::string>{"1", "Küsimus 1, kaal", "3", "kg", "vale"}));
    EXPECT_EQ(rows[11], (std::vector<std::string>{"3", "Küsimus 3, kaal", "", "kg", "vastamata"}))
        << "a computed answer in the field is no answer of the student's";
}

TEST_F(GradedWorkTest, ARecordThatCannotBeWrittenSaysWhereAndWhy)
{
    open(GRADED);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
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
        messages.clear();
        savePath = c.path;
        command(CMD_SAVE_RECORD);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(::isMessageBox(messages[0],
                                   "Tulemusi ei saa salvestada:\n\n" + c.path + "\n\n" + c.reason + ".",
                                   "Salvesta tulemused", MB_ICONEXCLAMATION | MB_OK, handle()));
        EXPECT_EQ(textOf(questionItems()[0]->valueEdit()), "2") << "nothing is lost from the view";
        EXPECT_EQ(scoreText(), "1/10 · 10% õige");
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory / "kaust.csv"));
}

TEST_F(GradedWorkTest, CancellingTheNameSavesNothingAndAsksAgainNextTime)
{
    open(GRADED);
    typedName = "";  // OK with an empty name is refused, then cancelled
    savePath = (directory / "mari.csv").string();
    command(CMD_SAVE_RECORD);
    EXPECT_EQ(nameDialogs, 1);
    EXPECT_TRUE(saveRequests.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Kirjutage oma nimi: see jääb tulemuste juurde.");
    typedName = "Jüri";
    command(CMD_SAVE_RECORD);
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
    const std::string text =
        pdf_text::run("pdftotext -layout '" + (directory / "tulemused.pdf").string() + "' - 2>/dev/null");
    for (const char* expected : {"Tulemused: Kontroll", "Õpilane: Mari Maasikas", "Variant: 1",
                                 "Tulemus: 1/10 · 10% õige", "Küsimus 1, kaal", "3,5", "vastamata"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_NE(text.find("vale"), std::string::npos);
}

TEST_F(GradedWorkTest, ThePrintedRecordKeepsALongQuestionWhole)
{
    // Forty words are far wider than the question's column: every one of them is on the page.
    std::string words;
    for (int i = 101; i <= 140; ++i)
        words += " sõna" + std::to_string(i);
    std::string series = GRADED;
    const std::string shortText = "\"K\\iüsimus\\n 1, kaal\"";
    series.replace(series.find(shortText), shortText.size(), "\"Pikk küsimus" + words + "\"");
    open(series);
    typeAnswer(questionItems()[0]->valueEdit(), "2");
    command(CMD_PRINT);
    const std::string text =
        pdf_text::run("pdftotext '" + (directory / "tulemused.pdf").string() + "' - 2>/dev/null");
    for (int i = 101; i <= 140; ++i)
        EXPECT_NE(text.find("sõna" + std::to_string(i)), std::string::npos) << i << "\n" << text;
    EXPECT_NE(text.find("Küsimus 10, kaal"), std::string::npos) << text;
}

// A long name goes into the record whole, not cut at the name field's old 127 bytes.
TEST_F(GradedWorkTest, ALongNameIsKeptWhole)
{
    open(GRADED);
    std::string name = "Mari-Liis";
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

}  // namespace
}  // namespace questions_test
