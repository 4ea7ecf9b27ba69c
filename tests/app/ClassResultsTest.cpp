// A class's records as the program saves them, brought together by the
// checker: the class table, the records it refuses, and the same table as CSV
// and as an .xlsx workbook read back by a spreadsheet reader.
#include "elements/ControlFixture.h"
#include "platform/Resources.h"
#include "support/WholeFile.h"
#include "tools/CheckerRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace questions_test {
namespace {

namespace fs = std::filesystem;
using tools_test::quoted;

// c follows the typed b; the third question's text would run in a spreadsheet.
const std::string CLASS_SERIES = "[Ruvask]\nRuvaskNimi=Klassitöö\nKontrolltoo=1\n[Kysimused]\n"
                                 "a=0,\"a =\",a,m,0,0,#1\n"
                                 "b=1,\"Kui suur on 2a?\",b,m,0,3,2*a\n"
                                 "c=2,\"Kui suur on b+1?\",c,m,0,3,b+1\n"
                                 "d=3,\"=3a?\",d,,0,3,3*a\n"
                                 "[Andmed]\n1\n2\n";

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A header line the writer leaves out, after the score.
std::string withKey(const std::string& record, const std::string& line)
{
    const std::size_t score = record.find("Tulemus,");
    const std::size_t end = record.find("\r\n", score) + 2;
    return record.substr(0, end) + line + "\r\n" + record.substr(end);
}

// The value of a header line, as the record holds it.
std::string keyValue(const std::string& record, const std::string& key)
{
    const std::size_t at = record.find("\r\n" + key + ",");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos)
        return "";
    const std::size_t start = at + 2 + key.size() + 1;
    return record.substr(start, record.find("\r\n", start) - start);
}

// The record with one header line's value put in by hand.
std::string withValue(const std::string& record, const std::string& key, const std::string& value)
{
    return replaced(record, key + "," + keyValue(record, key) + "\r\n", key + "," + value + "\r\n");
}

// The attempt's start and hand-in as the class table shows them.
std::string times(const std::string& record)
{
    return keyValue(record, "Algus") + "\t" + keyValue(record, "Esitatud");
}

class ClassResultsTest : public SeriesTest {
protected:
    void SetUp() override
    {
        SeriesTest::SetUp();
        answer = [this](const Request& request) {
            Reply r;
            if (request.kind == test::ModalKind::DialogBox && request.templateName == "NIMI") {
                SetDlgItemText(request.dialog, 101, "=Mari");
                SetDlgItemText(request.dialog, 102, typedClass.c_str());
                test::PressDialogButton(request.dialog, IDOK);
            } else if (request.kind == test::ModalKind::DialogBox && request.templateName == "TULEMUSED") {
                onResults(request.dialog);
            } else if (request.kind == test::ModalKind::SaveFile) {
                r.path = savePath;
            } else if (request.kind == test::ModalKind::PrintDialog) {
                r.path = (directory / "akna.pdf").string();
            } else if (request.kind == test::ModalKind::OpenFile) {
                r.path = openPath;
                r.paths = openPaths;
                r.cancel = openPath.empty() && openPaths.empty();
            } else if (request.kind == test::ModalKind::MessageBox) {
                messages.push_back(request);
                r.result = IDYES;  // another variant after typing: go on
            }
            return r;
        };
        // The checker in a folder of its own: no settings file beside it.
        fs::copy_file(TARMELIK_CHECK, directory / "tarmelik-check");
        // Which prints the PDF through the program beside it.
        fs::copy_file(TARMELIK_PROGRAM, directory / "tarmelik", fs::copy_options::overwrite_existing);
    }

    // One attempt: opens the series, types into the numbered questions of
    // variant (from 1) and hands the work in, which saves the record.
    std::string session(int variant, const std::vector<const char*>& typed)
    {
        openPath = seriesPath;
        SendMessage(handle(), WM_COMMAND, CMD_OPEN_SERIES, 0);
        test::ProcessPendingMessages();
        openPath.clear();
        test::ChooseComboItem(header()->variantCombo()->window(), variant - 1);
        test::ProcessPendingMessages();
        const auto items = questionItems();
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (*typed[i] != '\0')
                typeAnswer(items[i]->valueEdit(), typed[i]);
        }
        savePath = (directory / "saved.csv").string();
        SendMessage(handle(), WM_COMMAND, CMD_HAND_IN, 0);
        test::ProcessPendingMessages();
        return readWholeFile(savePath);
    }

    void save(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(directory / name, std::ios::binary) << bytes;
    }

    std::string seriesPath;
    std::string openPath;
    std::vector<std::string> openPaths;
    std::string savePath;
    std::string typedClass;
    std::function<void(HWND)> onResults = [](HWND) {};
};

TEST_F(ClassResultsTest, TheClassTableJudgesEveryRecordAgain)
{
    seriesPath = writeSeries("klass.rvk", CLASS_SERIES);

    // Variant 1: a = 1, so b = 2, c = 3, d = 3. Variant 2: a = 2.
    const std::string wrong = session(2, {"5", "6,0", ""});  // c is right from the typed b
    ASSERT_NE(wrong.find("Õpilane,'=Mari\r\n"), std::string::npos) << wrong;
    const std::string none = replaced(session(1, {}), "'=Mari", "Toomas");
    const std::string right = replaced(session(1, {"2", "3", "3,1"}), "'=Mari", "Jüri Õun");
    save("1-right.csv", right);
    save("2-wrong.csv", wrong);
    save("3-none.csv", none);
    // A wrong answer put in by hand, its verdict and score left as they were:
    // the next question, computed from it, is wrong now too.
    save("4-edited.csv", replaced(replaced(right, "Jüri Õun", "Kati"), "?,2,m,", "?,7,m,"));
    save("5-version.csv", withValue(replaced(none, "Toomas", "Peeter"), "SHA-256", std::string(64, '0')));
    save("6-unfinished.csv", withValue(replaced(none, "Toomas", "Ann"), "Olek", "pooleli"));
    save("7-other.csv", replaced(replaced(none, "Klassitöö", "Optika"), "Toomas", "Eva"));
    save("8-text.csv", "Lihtsalt tekst\n");
    save("9-again.csv", right);
    save("10-class.csv", withKey(replaced(right, "Jüri Õun", "Liis"), "Klass,9b"));

    const tools_test::CheckRun run = tools_test::runChecker(
        directory, "./tarmelik-check --tulemused --csv tabel.csv --xlsx tabel.xlsx --pdf tabel.pdf klass.rvk "
                   "1-right.csv "
                   "2-wrong.csv 3-none.csv 4-edited.csv 5-version.csv 6-unfinished.csv 7-other.csv "
                   "8-text.csv 9-again.csv 10-class.csv");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
              "Jüri Õun\t\t1\t" + times(right) +
                  "\t3\t3\tõige\tõige\tõige\t\n"
                  "=Mari\t\t2\t" +
                  times(wrong) +
                  "\t1\t3\tvale\tõige\tvastamata\t\n"
                  "Toomas\t\t1\t" +
                  times(none) +
                  "\t0\t3\tvastamata\tvastamata\tvastamata\t\n"
                  "Kati\t\t1\t" +
                  times(right) +
                  "\t1\t3\tvale\tvale\tõige\tmuudetud: 1, 2, tulemus\n"
                  "Peeter\t\t1\t" +
                  times(none) +
                  "\t0\t3\tvastamata\tvastamata\tvastamata\tteine versioon\n"
                  "Liis\t9b\t1\t" +
                  times(right) + "\t3\t3\tõige\tõige\tõige\t\n");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Õpilane\tKlass\tVariant\tAlgus\tEsitatud\tÕigesti\tKüsimusi\t1.\t2.\t3.\tMärkus");
    EXPECT_EQ(run.err, "6-unfinished.csv: viga: töö on pooleli, esitamata\n"
                       "7-other.csv: viga: teise seeria „Optika“ tulemused, mitte „Klassitöö“\n"
                       "8-text.csv:1: viga: ei ole tulemuste fail (esimene rida peab olema „Sari,…“)\n"
                       "9-again.csv: viga: sama nimi „Jüri Õun“ on juba failis 1-right.csv\n");

    const std::string csv = readWholeFile(directory / "tabel.csv");
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(csv.find("\r\n'=Mari;;2;" + keyValue(wrong, "Algus") + ";"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nKati;;1;" + keyValue(right, "Algus") + ";"), std::string::npos) << csv;

    // The workbook as a spreadsheet reader sees it: numbers as numbers, the
    // header row frozen, the question texts and shares on the second sheet.
    const std::string script = "import openpyxl\n"
                               "b = openpyxl.load_workbook('tabel.xlsx')\n"
                               "for s in b:\n"
                               "    print(s.title, s.freeze_panes)\n"
                               "    for r in s.iter_rows(values_only=True): print(repr(r))\n";
    std::ofstream(directory / "read.py") << script;
    const tools_test::CheckRun read = tools_test::runChecker(directory, "/usr/bin/python3 read.py");
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("Tulemused A2\n"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("('=Mari', None, 2, '" + keyValue(wrong, "Algus") + "', '"), std::string::npos)
        << read.out;
    EXPECT_NE(read.out.find("', 1, 3, 'vale', 'õige', 'vastamata', None)"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("Küsimused A2\n"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("(1, 'Kui suur on 2a?', 'm', 2, 0.3333333333333333)"), std::string::npos)
        << read.out;
    EXPECT_NE(read.out.find("(3, '=3a?', None, 3, 0.5)"), std::string::npos) << read.out;

    // The printed overview names every student and every question, with its share.
    const tools_test::CheckRun pdf = tools_test::runChecker(directory, "pdftotext -layout tabel.pdf -");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    for (const char* text : {"Klassi tulemused: Klassitöö", "Jüri Õun", "=Mari", "Toomas", "Kati", "Peeter",
                             "Liis", "muudetud: 1, 2", "teine versioon", "1. Kui suur on 2a?",
                             "2. Kui suur on b+1?", "3. =3a?", "33 %", "50 %"}) {
        EXPECT_NE(pdf.out.find(text), std::string::npos) << text << "\n" << pdf.out;
    }
    EXPECT_EQ(pdf.out.find("Ann"), std::string::npos) << "an unfinished record is not printed";
}

// The same from the File menu: several records chosen at once, the table in a
// window of its own, saved as a workbook and printed from there.
TEST_F(ClassResultsTest, TheWindowShowsTheTableAndSavesAndPrintsIt)
{
    seriesPath = writeSeries("klass.rvk", CLASS_SERIES);
    const std::string right = replaced(session(1, {"2", "3", "3"}), "'=Mari", "Jüri Õun");
    save("right.csv", right);
    save("edited.csv", replaced(replaced(right, "Jüri Õun", "Kati"), "?,2,m,", "?,7,m,"));
    save("text.csv", "Lihtsalt tekst\n");

    std::string shown;
    onResults = [&](HWND dialog) {
        const DialogTemplate* window = FindDialogResource("TULEMUSED");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->caption, "Klassi tulemused – Klassitöö");
        shown = window->items.at(0).text;
        savePath = (directory / "tabel.xlsx").string();
        test::PressDialogButton(dialog, 201);
        test::PressDialogButton(dialog, 202);
        test::PressDialogButton(dialog, IDCANCEL);
    };
    openPaths = {(directory / "right.csv").string(), (directory / "edited.csv").string(),
                 (directory / "text.csv").string()};
    messages.clear();  // the hand-in's own question
    SendMessage(handle(), WM_COMMAND, CMD_CLASS_RESULTS, 0);
    test::ProcessPendingMessages();

    EXPECT_EQ(shown, "Tulemusi: 2\n"
                     "Jüri Õun, variant 1: 3/3 õige\n"
                     "Kati, variant 1: 1/3 õige – muudetud: 1, 2, tulemus\n"
                     "Arvesse ei läinud:\n"
                     "  " +
                         (directory / "text.csv").string() +
                         ":1: viga: ei ole tulemuste fail (esimene rida peab olema „Sari,…“)\n"
                         "Õigete osa: 1. 50 %, 2. 50 %, 3. 100 %\n");
    EXPECT_EQ(readWholeFile(directory / "tabel.xlsx").substr(0, 2), "PK") << "an .xlsx is a zip archive";
    const tools_test::CheckRun pdf = tools_test::runChecker(directory, "pdftotext -layout akna.pdf -");
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_NE(pdf.out.find("Kati"), std::string::npos) << pdf.out;
    EXPECT_NE(pdf.out.find("3. =3a?"), std::string::npos) << pdf.out;
    EXPECT_TRUE(messages.empty());
}

// The class typed beside the name, through the record to its printed page
// and the class table; cleaned and kept whole as the name is.
struct ClassCase {
    const char* name;
    std::string typed;
    std::string kept;  // empty: no Klass line
};

void PrintTo(const ClassCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypedClassTest : public ClassResultsTest, public testing::WithParamInterface<ClassCase> {};

std::string longClass()
{
    std::string text = "9b";  // 402 characters, 502 bytes
    for (int i = 0; i < 50; ++i)
        text += " õhtuõpe";
    return text;
}

// Runs of blanks and line breaks as one blank, as a page's lines join.
std::string oneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

TEST_P(TypedClassTest, ReachesTheRecordThePageAndTheTable)
{
    const ClassCase& c = GetParam();
    typedClass = c.typed;
    seriesPath = writeSeries("klass.rvk", CLASS_SERIES);
    const std::string record = session(1, {"2"});
    if (c.kept.empty())
        EXPECT_EQ(record.find("\r\nKlass,"), std::string::npos) << record;
    else
        EXPECT_EQ(keyValue(record, "Klass"), c.kept);

    SendMessage(handle(), WM_COMMAND, CMD_PRINT, 0);
    test::ProcessPendingMessages();
    const tools_test::CheckRun page = tools_test::runChecker(directory, "pdftotext akna.pdf -");
    ASSERT_EQ(page.status, 0) << page.err;
    if (c.kept.empty())
        EXPECT_EQ(page.out.find("Klass:"), std::string::npos) << page.out;
    else
        EXPECT_NE(oneLine(page.out).find("Klass: " + c.kept + " "), std::string::npos) << page.out;

    const tools_test::CheckRun run =
        tools_test::runChecker(directory, "./tarmelik-check --tulemused klass.rvk saved.csv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
              "=Mari\t" + c.kept + "\t1\t" + times(record) + "\t1\t3\tõige\tvastamata\tvastamata\t\n");
}

INSTANTIATE_TEST_SUITE_P(Classes, TypedClassTest,
                         testing::Values(ClassCase{"given", "9b", "9b"}, ClassCase{"none", "", ""},
                                         ClassCase{"blanks only", " \t ", ""},
                                         ClassCase{"line break", " 9\r\nb\n", "9 b"},
                                         ClassCase{"400 characters", longClass(), longClass()}),
                         [](const testing::TestParamInfo<ClassCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += *p == ' ' ? '_' : *p;
                             return name;
                         });

}  // namespace
}  // namespace questions_test
