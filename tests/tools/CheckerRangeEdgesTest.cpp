// Every checker warning and limit that has a range, at the last value inside
// (the series loads without a word) and the first value outside (the warning
// or the message).
#include "CheckerRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using tools_test::CheckRun;
using tools_test::quoted;

// Builds small series as text, runs the checker on them and compares its exit status, messages and
// table with the expected ones. Googletest makes a new fixture for each test, with a temporary
// folder and a copy of the checker in it; the cases of one test share that folder. series() and
// dataLines() make the input and warning() the expected message, so the line numbers given to
// warning() depend on the layout series() produces.
class CheckerRangeEdgesTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(TARMELIK_CHECK, dir / "tarmelik-check"); }

    // The checker gets the bare file name, so its messages begin with "sari.rvk:", which the
    // expected texts rely on.
    CheckRun check(const std::string& series, const std::string& options = "")
    {
        // The unnamed stream closes at the end of this statement, so the whole series is on disk
        // before the checker starts. Opening truncates, so nothing of the case before remains.
        std::ofstream(dir / "sari.rvk", std::ios::binary) << series;
        return tools_test::runChecker(dir, "./tarmelik-check " + options + (options.empty() ? "" : " ") +
                                               "sari.rvk");
    }

    // Must stand before dir: members are initialized in the order of declaration, and dir takes
    // its path from this one.
    TempFolder scratch_{"edges"};
    fs::path dir = scratch_.path();
};

// A series of one question line (given whole) and the data lines.
std::string series(const std::string& question, const std::string& data = "1\n")
{
    return "[Kysimused]\n" + question + "\n[Andmed]\n" + data;
}

std::string warning(int line, const std::string& text)
{
    return "sari.rvk:" + std::to_string(line) + ": hoiatus: " + text + "\n";
}

const std::string DIGITS_MEANING = ": tähendus on 1 kuni 10, 0 (seadete järgi), -1 (lai väli, vastust ei "
                                   "näidata) või -2 (vastuse välju pole)";
// Ends with "; " because the case adds what the value acts like, while DIGITS_MEANING is already a
// whole message.
const std::string FORM_MEANING =
    ": tähendus on 0 (tavaline), -1 (täisosa), 1 (kümne astmega) või 3 (astmed jaguvad 3-ga); ";

std::string dataLines(int count)
{
    std::string lines;
    for (int i = 1; i <= count; ++i)
        lines += std::to_string(i) + "\n";
    return lines;
}

// The question line's own fields: the answer's digits and its form.
TEST_F(CheckerRangeEdgesTest, QuestionLineFields)
{
    struct Case {
        const char* name;
        std::string series;
        std::string err;  // empty: no word at all
    };
    // Of the seven fields after the equals sign, the fifth is the form, the sixth the digits and
    // the last the formula. In the eight-field case the unquoted comma in the text splits it in
    // two.
    const Case cases[] = {
        {"digits 10", series("x = 1, t, x, , 0, 10, #1"), ""},
        {"digits 11", series("x = 1, t, x, , 0, 11, #1"),
         warning(2, "Tüvenumbrite väli on 11" + DIGITS_MEANING)},
        {"digits 1", series("x = 1, t, x, , 0, 1, #1"), ""},
        {"digits -2", series("x = 1, t, x, , 0, -2, #1"), ""},
        {"digits -3", series("x = 1, t, x, , 0, -3, #1"),
         warning(2, "Tüvenumbrite väli on -3" + DIGITS_MEANING)},
        {"form 3", series("x = 1, t, x, , 3, 3, #1"), ""},
        {"form 4", series("x = 1, t, x, , 4, 3, #1"),
         warning(2, "Astmevormi väli on 4" + FORM_MEANING + "4 toimib nagu 1")},
        {"form 2", series("x = 1, t, x, , 2, 3, #1"),
         warning(2, "Astmevormi väli on 2" + FORM_MEANING + "2 toimib nagu 1")},
        {"form -1", series("x = 1, t, x, , -1, 3, #1"), ""},
        {"form -2", series("x = 1, t, x, , -2, 3, #1"),
         warning(2, "Astmevormi väli on -2" + FORM_MEANING + "-2 näitab vastuse ilma kümne astmeta")},
        {"seven fields", series("x = 1, \"Kui suur, on mass?\", x, kg, 0, 3, #1"), ""},
        {"eight fields", series("x = 1, Kui suur, on mass?, x, kg, 0, 3, #1"),
         warning(2,
                 "Küsimuse real on 8 välja, loetakse 7: kui tekstis on koma, pange see väli jutumärkidesse; "
                 "ülejäänud väljad jäävad kasutamata")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckRun r = check(c.series);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        // A warning does not stop the run: the table is still written and the status stays 0.
        EXPECT_NE(r.out, "");
    }
}

// The data: the columns the formulas use, and the variants the table holds.
TEST_F(CheckerRangeEdgesTest, DataColumnsAndVariants)
{
    const std::string uses2 = "x = 1, t, x, , 0, 3, #1+#2";
    const std::string formulas = "valemid kasutavad veerge kuni #2";
    struct Case {
        const char* name;
        std::string series;
        std::string err;
    };
    const Case cases[] = {
        {"as many columns as used", series(uses2, "1, 2\n"), ""},
        {"one column short", series(uses2, "1\n"),
         warning(4, "Andmereas on 1 veerg, " + formulas + ": puuduvad loetakse nulliks")},
        {"one column more", series(uses2, "1, 2, 3\n"),
         warning(4, "Andmereas on 3 veergu, " + formulas + ": ülejäänud jäävad kasutamata")},
        {"64 variants", series("x = 1, t, x, , 0, 3, #1", dataLines(64)), ""},
        {"65 variants", series("x = 1, t, x, , 0, 3, #1", dataLines(65)),
         warning(68, "Andmeridu on 65, tabelisse mahub 64. Arvesse lähevad 64 esimest.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckRun r = check(c.series);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
    }
}

// Names and the quantities a formula may name: the last one inside loads.
TEST_F(CheckerRangeEdgesTest, NamesAndQuantitiesAFormulaMayName)
{
    const std::string name63(63, 'n');
    // q1 … q256 given, each its own column; x names the 255th, y the 256th.
    std::string given;
    for (int i = 1; i <= 256; ++i)
        given += "q" + std::to_string(i) + " = 0, q, q, , 0, 3, 1\n";
    struct Case {
        const char* name;
        std::string series;
        int status;
        std::string errStart;
    };
    const Case cases[] = {
        {"name of 63", series(name63 + " = 1, t, x, , 0, 3, 2\ny = 2, t, y, , 0, 3, " + name63), 0, ""},
        {"the 255th quantity", "[Kysimused]\n" + given + "x = 1, t, x, , 0, 3, q255\n[Andmed]\n1\n", 0, ""},
        {"the 256th quantity", "[Kysimused]\n" + given + "x = 1, t, x, , 0, 3, q256\n[Andmed]\n1\n", 1,
         "sari.rvk:258:22: viga: Suurus on liiga kaugel: viidata saab ainult 255 esimesele suurusele"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckRun r = check(c.series);
        EXPECT_EQ(r.status, c.status);
        // With an empty errStart this compares two empty strings and holds for any output, hence
        // the exact check that follows.
        EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
        if (c.errStart.empty()) {
            EXPECT_EQ(r.err, "");
        }
    }
}

// The options and the settings file the checker reads: the edges of the
// digits and the tolerance.
TEST_F(CheckerRangeEdgesTest, DigitsAndToleranceFromOptionsAndSettings)
{
    const std::string usage = "Kasutus: tarmelik-check [VALIKUD] SEERIA.rvk\nAbi: tarmelik-check --help\n";
    // The digits field is 0, which leaves the digits to the option or the settings file; a number
    // here would hide both.
    const std::string oneThird = series("x = 1, t, x, , 0, 0, 1/3");
    struct Case {
        const char* name;
        std::string options;
        std::string settings;  // the settings file beside the checker, or none
        int status;
        std::string cell;  // the first variant's cell of x, when it loads
        std::string err;
    };
    const Case cases[] = {
        {"--digits 1", "--digits 1", "", 0, "0.3", ""},
        // Ten digits show the float nearest a third.
        {"--digits 10", "--digits 10", "", 0, "0.3333333492", ""},
        {"--digits 0", "--digits 0", "", 2, "",
         "tarmelik-check: --digits 0: Tüvenumbreid peab olema 1 kuni 10.\n" + usage},
        {"--digits 11", "--digits 11", "", 2, "",
         "tarmelik-check: --digits 11: Tüvenumbreid peab olema 1 kuni 10.\n" + usage},
        {"--tolerance 0", "--tolerance 0", "", 0, "0.333", ""},
        {"--tolerance 50", "--tolerance 50", "", 0, "0.333", ""},
        {"--tolerance -1", "--tolerance -1", "", 2, "",
         "tarmelik-check: --tolerance -1: Lubatud hälve peab olema 0 kuni 50 %.\n" + usage},
        {"--tolerance 51", "--tolerance 51", "", 2, "",
         "tarmelik-check: --tolerance 51: Lubatud hälve peab olema 0 kuni 50 %.\n" + usage},
        {"settings digits 1", "", "TyveNumbreid=1", 0, "0.3", ""},
        {"settings digits 10", "", "TyveNumbreid=10", 0, "0.3333333492", ""},
        {"settings digits 0: the default", "", "TyveNumbreid=0", 0, "0.333", ""},
        {"settings digits 11: the default", "", "TyveNumbreid=11", 0, "0.333", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by the cases, so a settings file left by one would decide the
        // digits of the next. Removing a file that is not there is no error.
        fs::remove(dir / "tarmelik.INI");
        if (!c.settings.empty())
            std::ofstream(dir / "tarmelik.INI") << "[RUVASK]\n" << c.settings << "\n";
        const CheckRun r = check(oneThird, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        // A refused option gives no table to look into.
        if (c.status != 0)
            continue;
        const std::size_t row = r.out.rfind("\n1.\t");
        ASSERT_NE(row, std::string::npos) << r.out;
        // Takes what lies between "\n1.\t" (4 characters) and the closing line end. With "0.3" the
        // output is row + 8 long, so the length is 8 - 5 = 3. This works because the series has
        // one variant and one question, so the cell ends the output.
        EXPECT_EQ(r.out.substr(row + 4, r.out.size() - row - 5), c.cell);
    }
}

}  // namespace
