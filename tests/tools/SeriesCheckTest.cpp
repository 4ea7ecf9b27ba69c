// Runs the built series checker on small series files and on the examples.
#include "CheckerRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tools_test::CheckRun;
using tools_test::quoted;

// Splits at newlines and drops them. A final newline adds no empty element, so a table with one
// variant gives four lines: three heading rows and one data row. Empty text gives an empty vector,
// so callers check the size before they index.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Splits at tabs and keeps empty cells, also the one after a trailing tab: "\tm\t" gives "", "m"
// and "". An empty line still gives one empty cell, so cells[0] of the result can be read without
// a check.
std::vector<std::string> splitCells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        // At the last cell tab is npos, and npos - start is a huge count that substr cuts to what
        // is left. The cell is therefore stored before the test for the end.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

// Compares all three results of a run byte for byte. The checks are EXPECT, so a wrong status does
// not hide the wrong text beside it. Failures are reported at these lines; callers that loop over
// cases set SCOPED_TRACE to tell which case failed.
void expectRun(const CheckRun& r, int status, const std::string& out, const std::string& err)
{
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, err);
}

// The base class supplies the folder dir and the helpers write and run. This class adds the one
// step that most tests share: store a series, then run the checker on it.
class SeriesCheckTest : public tools_test::CheckerFolderTest {
protected:
    // The series as sari.rvk, checked with options before it.
    CheckRun check(const std::string& series, const std::string& options = "")
    {
        // The name is the same for each call, so a test can check many series in turn, each
        // standing in place of the one before. It also fixes the file name that the expected
        // messages begin with.
        write("sari.rvk", series);
        // The options are joined as plain text, so a string such as "-q --werror" can carry more
        // than one. The blank is added only when there are options.
        return run(options + (options.empty() ? "" : " ") + "sari.rvk");
    }
};

// One series that touches each part of the table: the number row, the symbol row, the unit row and
// a row per variant. Quantities numbered 0 leave their cell in the first row empty, and neither
// the series name nor the long texts of the questions appear in the output.
TEST_F(SeriesCheckTest, PrintsHeaderRowsAndOneRowPerVariant)
{
    // Variant 1 has m = 2 and v = 3, so E = 2*9/2 = 9, shown as 9.00e0, and p = 6, shown as 6.0e0
    // with its two digits. Variant 2 has m = 1500 and v = 20: E = 1500*400/2 = 300000 becomes
    // 300e3 because form 3 keeps the exponent a multiple of three, while p = 30000 in form 1
    // becomes 3.0e4.
    expectRun(check("[Ruvask]\n"
                    "RuvaskNimi = Proov\n"
                    "[Kysimused]\n"
                    "m = 0, \"Mass \\im\\n\", m, kg, 0, 0, #1\n"
                    "v = 0, \"Kiirus\", , \"m/s\", 0, 0, #2\n"
                    "E = 1, \"Energia\", \"E\\ak\", J, 3, 3, m*v^2/2\n"
                    "p = 2, \"Impulss\", \"p, v\", \"kg·m/s\", 1, 2, m*v\n"
                    "[Andmed]\n"
                    "2, 3 ; esimene\n"
                    "1500, 20\n"),
              0,
              "Nr.\t\t\t1.\t2.\n"
              "\tm\t\tE\\ak\tp, v\n"
              "\tkg\tm/s\tJ\tkg·m/s\n"
              "1.\t2.00\t3.00\t9.00e0\t6.0e0\n"
              "2.\t1500\t20.0\t300e3\t3.0e4\n",
              "");
}

// A formula is computed after the quantities it names, whatever their lines, so that
// no variant's row depends on the row before: density above volume, and a chain
// through two later lines.
TEST_F(SeriesCheckTest, FormulasAreComputedAfterTheLaterLinesTheyName)
{
    // For the first variant a = 0.01 gives V = 0.000001, and with m = 2.7 the density is
    // 2.7/0.000001 = 2700000. The second gives 5.1/0.000008 = 637500, shown with three digits as
    // 638000. The columns keep the order of the lines in the file, whatever order the values are
    // computed in.
    expectRun(check("[Kysimused]\n"
                    "rho = 1, Tihedus, rho, g/m3, 0, 3, m/V\n"
                    "V = 2, Ruumala, V, m3, 1, 3, a*a*a\n"
                    "a = 0, Serv, a, m, 0, 3, #1\n"
                    "m = 0, Mass, m, g, 0, 3, #2\n"
                    "[Andmed]\n"
                    "0.01, 2.7\n"
                    "0.02, 5.1\n"
                    "0.05, 0.3\n"),
              0,
              "Nr.\t1.\t2.\t\t\n"
              "\trho\tV\ta\tm\n"
              "\tg/m3\tm3\tm\tg\n"
              "1.\t2700000\t1.00e-6\t0.0100\t2.70\n"
              "2.\t638000\t8.00e-6\t0.0200\t5.10\n"
              "3.\t2400\t1.25e-4\t0.0500\t0.300\n",
              "");
    // The values must be computed in the order c, b, a. The second variant then gives 10, 11 and
    // 12. Taken in line order, a would read the b left from the first variant, and the row could
    // not come to 12.0, which is why the two data values differ so much.
    expectRun(check("[Kysimused]\n"
                    "a = 1, a, a, , 0, 3, b+1\n"
                    "b = 2, b, b, , 0, 3, c+1\n"
                    "c = 3, c, c, , 0, 3, #1\n"
                    "[Andmed]\n"
                    "1\n"
                    "10\n"),
              0,
              "Nr.\t1.\t2.\t3.\n"
              "\ta\tb\tc\n"
              "\t\t\t\n"
              "1.\t3.00\t2.00\t1.00\n"
              "2.\t12.0\t11.0\t10.0\n",
              "");
}

// The fifth field of a question chooses the form of the answer and the sixth the number of digits.
// Each case has a single question, so the row consists of the variant number and the one cell
// under test.
TEST_F(SeriesCheckTest, AnswerCellsFollowTheAnswerFields)
{
    struct Case {
        const char* line;
        const char* cell;
        const char* err;
    };
    // With three digits 12345 shows as 12300 in form 0, as 1.23e4 in form 1 and as 12.3e3 in form
    // 3. Form -1 takes the whole part first, so 1234.5 gives 1230. The digit values -1 and -2
    // leave the cell empty but keep the column, and the exit status stays 0.
    const Case cases[] = {
        {"x = 1, t, , , 0, 3, 12345", "12300", ""},
        {"x = 1, t, , , 1, 3, 12345", "1.23e4", ""},
        {"x = 1, t, , , 3, 3, 12345", "12.3e3", ""},
        {"x = 1, t, , , -1, 3, 1234.5", "1230", ""},
        {"x = 1, t, , , 3, 3, 0", "0", ""},  // no exponent text for zero
        // A failed value is no load failure, but one in every variant is worth a word.
        {"x = 1, t, , , 1, 3, 1/0", "VIGA!",
         "sari.rvk:2: hoiatus: Suuruse `x` valem annab igas variandis VIGA!\n"},
        {"x = 1, t, , , 1, -1, 5", "", ""},        // the wide edit shows no answer
        {"x = 1, t, , , 1, -2, 5", "", ""},        // no edits at all
        {"x = 1, t, , , 0, 0, 2/3", "0.667", ""},  // digits 0: the setting's 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CheckRun r = check(std::string("[Kysimused]\n") + c.line + "\n[Andmed]\n1\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        std::vector<std::string> lines = splitLines(r.out);
        // An ASSERT, because the next check reads lines[3], which does not exist when the series
        // failed to load and no table was printed.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[3], std::string("1.\t") + c.cell);
    }
}

// A series that would not load prints nothing on standard output and every
// fault on standard error, in line order: FILE:LINE: for a line, with
// :COLUMN and the formula with a caret under the token for a formula, and
// only the first fault of each formula.
TEST_F(SeriesCheckTest, EveryFaultIsReported)
{
    // Status and standard output are no fields here, since each of these series must end with 1
    // and an empty output. Only the messages differ.
    struct Case {
        const char* name;
        const char* series;
        const char* err;
    };
    // A formula's column counts from the start of the line: in the line of `a` the formula `b+`
    // begins at column 21, so the value missing at its end is told at 23, one past the last
    // character. The line of `c` gets no message, although `a` and `b` are faulty themselves,
    // because both names exist. With `õ`, column 31 counts characters; counted in bytes it would
    // be 34, as three two-byte letters stand before it.
    const Case cases[] = {
        {"faulty lines",
         "[Kysimused]\n"
         "a = 1, \"Hea\", a, , 0, 3, 2\n"
         "  ilma võrdusmärgita, 3\n"
         "b = 2, \"Valemita\", b, , 0, 3,\n"
         "c = 3, \"Ka valemita\"\n"
         "[Andmed]\n"
         "1\n",
         "sari.rvk:3: viga: Mingi viga on andmete reas: real pole võrdusmärki `=`\n"
         "    ilma võrdusmärgita, 3\n"
         "sari.rvk:4: viga: Mingi viga on andmete reas: valemi väli on tühi\n"
         "    b = 2, \"Valemita\", b, , 0, 3,\n"
         "sari.rvk:5: viga: Mingi viga on andmete reas: valemi väli on tühi\n"
         "    c = 3, \"Ka valemita\"\n"},
        // The program stops at the first formula; the checker goes on.
        {"faulty formulas",
         "[Kysimused]\n"
         "a = 1, t, , , 0, 3, b+\n"
         "b = 2, t, , , 0, 3, (a\n"
         "c = 3, t, , , 0, 3, a*b\n"
         "d = 4, t, , , 0, 3, 2(3)\n"
         "e = 5, t, , , 0, 3, a*epsilon\n"
         "f = 6, t, , , 0, 3, (a/n)\n"
         "[Andmed]\n"
         "1\n",
         "sari.rvk:2:23: viga: Vale märk: valemi lõpus puudub arv või nimi (suurus `a`)\n"
         "    b+\n"
         "      ^\n"
         "sari.rvk:3:21: viga: Sulud ei klapi: `(` jääb sulgemata (suurus `b`)\n"
         "    (a\n"
         "    ^\n"
         "sari.rvk:5:22: viga: Tehtemärk vale: `(` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*` "
         "(suurus `d`)\n"
         "    2(3)\n"
         "     ^\n"
         "sari.rvk:6:23: viga: Vigane muutuja: tundmatu nimi `epsilon` (suurus `e`)\n"
         "    a*epsilon\n"
         "      ^~~~~~~\n"
         // The parentheses match: no "Sulud ei klapi" after the unknown name.
         "sari.rvk:7:24: viga: Vigane muutuja: tundmatu nimi `n` (suurus `f`)\n"
         "    (a/n)\n"
         "       ^\n"},
        // Columns count characters: the tab, the letter õ and a quoted formula.
        {"columns in characters",
         "[Kysimused]\n"
         "\tõ = 1, \"Tõus\", õ, , 0, 3, \"2*õõ\"\n",
         "sari.rvk:2:31: viga: Vigane muutuja: tundmatu nimi `õõ` (suurus `õ`)\n"
         "    2*õõ\n"
         "      ^~\n"},
        // In line order, whether a line or its formula is at fault.
        {"faulty line and formula",
         "[Kysimused]\n"
         "a = 1, t, , , 0, 3, nimeta\n"
         "vigane rida\n",
         "sari.rvk:2:21: viga: Vigane muutuja: tundmatu nimi `nimeta` (suurus `a`)\n"
         "    nimeta\n"
         "    ^~~~~~\n"
         "sari.rvk:3: viga: Mingi viga on andmete reas: real pole võrdusmärki `=`\n"
         "    vigane rida\n"},
        // The program refuses such a line with the same words.
        {"negative number",
         "[Kysimused]\n"
         "a = -1, \"Peidetud\", a, , 0, 3, 2\n"
         "[Andmed]\n"
         "1\n",
         "sari.rvk:2: viga: Küsimuse number ei tohi olla negatiivne\n"
         "    a = -1, \"Peidetud\", a, , 0, 3, 2\n"},
        // Formulas that need each other, at the ring's first formula; every ring is told.
        {"rings",
         "[Kysimused]\n"
         "x = 1, x, x, , 0, 3, y*2\n"
         "y = 2, y, y, , 0, 3, x+m\n"
         "m = 0, m, m, , 0, 3, #1\n"
         "s = 3, s, s, , 0, 3, 1+s\n"
         "[Andmed]\n"
         "1\n",
         "sari.rvk:2:22: viga: Valemid viitavad ringiga üksteisele: x → y → x (suurus `x`)\n"
         "sari.rvk:5:22: viga: Valem viitab iseendale: s → s (suurus `s`)\n"},
        // What reading finds is told beside the faults.
        {"fault and warning",
         "[Kysimused]\n"
         "a = 1, t, , , 0, 3, b\n"
         "[Andmed] \n"
         "1\n",
         "sari.rvk:2:21: viga: Vigane muutuja: tundmatu nimi `b` (suurus `a`)\n"
         "    b\n"
         "    ^\n"
         "sari.rvk:3: hoiatus: Päise `[Andmed]` järel on tühik (`[Andmed] `), nii et see pole päis: päis "
         "peab "
         "olema real üksi; selle jaotise 1 rida ei loeta\n"},
    };
    // Some of these series have no data section at all. They are still expected to give just the
    // faults of their lines and formulas, with no further message about missing variants.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(check(c.series), 1, "", c.err);
    }
}

// The limit is no fault: the exit status stays 0, the first 64 variants are printed and one
// warning gives both counts. The data values equal their own position, so a row taken from the
// wrong line would show.
TEST_F(SeriesCheckTest, MoreThan64DataLinesKeepsTheFirst64)
{
    // These are three lines, so the data line with value i stands on line i + 3 of the file.
    std::string series = "[Kysimused]\nx = 1, t, , , 0, 3, #1\n[Andmed]\n";
    for (int i = 1; i <= 70; ++i)
        series += std::to_string(i) + "\n";
    CheckRun r = check(series);
    EXPECT_EQ(r.status, 0);
    // At the first line left out: the 65th data line is line 68.
    EXPECT_EQ(r.err,
              "sari.rvk:68: hoiatus: Andmeridu on 70, tabelisse mahub 64. Arvesse lähevad 64 esimest.\n");
    std::vector<std::string> lines = splitLines(r.out);
    // Three heading rows and 64 variants. The last row must hold 64.0, which shows that the lines
    // kept are the first ones and not the last ones.
    ASSERT_EQ(lines.size(), 3u + 64u);
    EXPECT_EQ(lines.back(), "64.\t64.0");
}

// Exit 0 says exactly that the program shows the series: without variants it
// refuses it, so the checker fails it with the program's words; given
// quantities alone are shown, with a warning.
TEST_F(SeriesCheckTest, SeriesWithoutQuestionsOrVariants)
{
    // Status and output are part of each case here, because the same kind of gap is a fault in one
    // series and a warning in another.
    struct Case {
        const char* name;
        const char* series;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"empty file", "", 1, "",
         "sari.rvk:1: viga: Seerias pole küsimusi (jaotis [Kysimused] puudub või on tühi) ega variante "
         "(jaotis "
         "[Andmed] puudub või on tühi)\n"},
        {"name only", "[Ruvask]\nRuvaskNimi = Test\n", 1, "",
         "sari.rvk:1: viga: Seerias pole küsimusi (jaotis [Kysimused] puudub või on tühi) ega variante "
         "(jaotis "
         "[Andmed] puudub või on tühi)\n"},
        // At the header of the section that says nothing.
        {"no variants", "[Kysimused]\nx = 1, t, x, m, 0, 3, 2\n[Andmed]\n", 1, "",
         "sari.rvk:3: viga: Seerias pole variante (jaotis [Andmed] puudub või on tühi)\n"},
        {"given quantities only", "[Ruvask]\n[Kysimused]\nx = 0, t, x, m, 0, 3, #1\n[Andmed]\n1\n", 0,
         "Nr.\t\n\tx\n\tm\n1.\t1.00\n",
         "sari.rvk:2: hoiatus: Seerias pole küsimusi (kõigi [Kysimused] ridade number on 0)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(check(c.series), c.status, c.out, c.err);
    }
}

// The slips that load: one warning at each line, the exit status 0 and the
// table as without them; --werror fails the check and prints no table, -q
// says nothing and fails nothing.
TEST_F(SeriesCheckTest, SlipsWarnButTheSeriesLoads)
{
    // The table itself is not written out here. The loop takes it from a quiet run and compares
    // the other runs with that, so a case needs only its messages.
    struct Case {
        const char* name;
        const char* series;
        const char* err;
    };
    // The comma in `0,5*C` leaves `0` as the seventh field and `5*C` as an unused eighth. A
    // literal that is truly zero, such as `0.0e-400`, gets no warning, while `1e-400` does, as its
    // value is lost. In `22,4, 5` only the second comma has a blank after it, so the first is
    // taken for a decimal comma; `1,2,3` has no blanks and counts as three columns. `[ Andmed ]`
    // is followed by no lines, so its message gives no count.
    const Case cases[] = {
        {"comma in a formula, short data line, misspelt header, formula that always fails",
         "[Ruvask]\n"
         "RuvaskNimi = Libisemised\n"
         "[Kysimused]\n"
         "C = 0, C, C, , 0, 0, #1\n"
         "D = 0, D, D, , 0, 0, #2\n"
         "P = 1, \"Pool\", P, , 0, 3, 0,5*C\n"
         "f = 2, \"Alati viga\", f, , 0, 3, D/0\n"
         "[Küsimsed]\n"
         "g = 3, \"Kaob\", g, , 0, 3, C\n"
         "[Andmed]\n"
         "2, 4\n"
         "6\n",
         "sari.rvk:6: hoiatus: Küsimuse real on 8 välja, loetakse 7: kümnendkoma lõikab `0,5*C` kaheks "
         "väljaks; "
         "kirjutage `0.5*C`\n"
         "sari.rvk:7: hoiatus: Suuruse `f` valem annab igas variandis VIGA!\n"
         "sari.rvk:8: hoiatus: Tundmatu jaotise päis `[Küsimsed]` (kas `[Kysimused]`?); selle jaotise 1 rida "
         "ei "
         "loeta\n"
         "sari.rvk:12: hoiatus: Andmereas on 1 veerg, valemid kasutavad veerge kuni #2: puuduvad loetakse "
         "nulliks\n"},
        {"data values that are no numbers",
         "[Kysimused]\n"
         "x = 1, t, x, , 0, 3, #1*#2\n"
         "[Andmed]\n"
         "22.4n, kolm\n"
         "\"1,5\", 2\n"
         "1e39, 1\n"
         "1e-400, 0.0e-400\n"
         "[Kysimused]\n"
         "x2 = 0, t, x2, , 0, 3, 1\n"
         "y = 2, t, y, , 0, 3, x*1e-400 + 0e-400 + x2\n",
         "sari.rvk:4: hoiatus: Andmete väärtus `22.4n` veerus #1 pole arv: loetakse 22.4\n"
         "sari.rvk:4: hoiatus: Andmete väärtus `kolm` veerus #2 pole arv: loetakse 0\n"
         "sari.rvk:5: hoiatus: Andmete väärtus `1,5` veerus #1 pole arv (loetakse 1): kümnendmurru eraldaja "
         "on "
         "punkt\n"
         "sari.rvk:6: hoiatus: Andmete väärtus `1e39` veerus #1 on ujukomaarvuks liiga suur: loetakse "
         "VIGA!\n"
         "sari.rvk:7: hoiatus: Andmete väärtus `1e-400` veerus #1 on ujukomaarvuks liiga väike: loetakse 0\n"
         "sari.rvk:10: hoiatus: Valemi arv `1e-400` on ujukomaarvuks liiga väike: loetakse 0\n"},
        {"data lines that do not fit the formulas",
         "[Kysimused]\n"
         "x = 1, t, x, , 0, 3, #1+#3\n"
         "[Andmed]\n"
         "22,4, 5\n"
         "1, 2, 3, 4\n"
         "4,,9\n"
         "1, 2, 3\n"
         "1,2,3\n",  // no blank after any comma: three columns
         "sari.rvk:4: hoiatus: Kümnendkoma lõikab `22,4` kaheks veeruks; kirjutage `22.4`\n"
         "sari.rvk:5: hoiatus: Andmereas on 4 veergu, valemid kasutavad veerge kuni #3: ülejäänud jäävad "
         "kasutamata\n"
         "sari.rvk:6:3: hoiatus: Andmerea veerg #2 on tühi: see ja kõik järgmised loetakse nulliks, ka "
         "`9`\n"},
        {"headers the reader does not take",
         "x = 1\n"
         "y = 2\n"
         "[Kysimused]\n"
         "x = 1, t, x, , 0, 3, 2\n"
         "[Andmed] ; andmed\n"
         "1\n"
         "[ Andmed ]\n"
         "[Muu]\n"
         "2\n"
         "3\n"
         "[Andmed]\n"
         "4\n",
         "sari.rvk:1: hoiatus: Rida on enne esimest jaotise päist ja seda ei loeta (kokku 2 rida)\n"
         "sari.rvk:5: hoiatus: Päise `[Andmed]` järel on märkus (`[Andmed] ; andmed`), nii et see pole päis: "
         "päis "
         "peab olema real üksi; selle jaotise 1 rida ei loeta\n"
         "sari.rvk:7: hoiatus: Päises `[ Andmed ]` on tühikud, nii et see pole päis: kirjutage `[Andmed]`\n"
         "sari.rvk:8: hoiatus: Tundmatu jaotise päis `[Muu]` (jaotised on [Ruvask], [Kysimused] ja "
         "[Andmed]); "
         "selle jaotise 2 rida ei loeta\n"},
        {"fields and names",
         "[Kysimused]\n"
         "m = 0, m, m, , 0, 0, 2\n"
         "m = 1, t, , , 0, 3, m*2\n"
         "x = 2, t, , , 2, 11, 5\n"
         "y = 3, t, , , -2, -3, 5\n"
         "z = 4, Kui suur, on mass?, m, kg, 0, 3, 2\n"
         "[Andmed]\n"
         "1\n",
         "sari.rvk:3: hoiatus: Suurus `m` on juba real 2: valemid kasutavad sealset\n"
         "sari.rvk:4: hoiatus: Astmevormi väli on 2: tähendus on 0 (tavaline), -1 (täisosa), 1 (kümne "
         "astmega) "
         "või 3 (astmed jaguvad 3-ga); 2 toimib nagu 1\n"
         "sari.rvk:4: hoiatus: Tüvenumbrite väli on 11: tähendus on 1 kuni 10, 0 (seadete järgi), -1 (lai "
         "väli, "
         "vastust ei näidata) või -2 (vastuse välju pole)\n"
         "sari.rvk:5: hoiatus: Astmevormi väli on -2: tähendus on 0 (tavaline), -1 (täisosa), 1 (kümne "
         "astmega) "
         "või 3 (astmed jaguvad 3-ga); -2 näitab vastuse ilma kümne astmeta\n"
         "sari.rvk:5: hoiatus: Tüvenumbrite väli on -3: tähendus on 1 kuni 10, 0 (seadete järgi), -1 (lai "
         "väli, "
         "vastust ei näidata) või -2 (vastuse välju pole)\n"
         "sari.rvk:6: hoiatus: Küsimuse real on 8 välja, loetakse 7: kui tekstis on koma, pange see väli "
         "jutumärkidesse; ülejäänud väljad jäävad kasutamata\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quiet run comes first, because its output is the measure for the runs below. It must
        // itself succeed and say nothing on standard error.
        const CheckRun quiet = check(c.series, "-q");
        EXPECT_EQ(quiet.status, 0);
        EXPECT_EQ(quiet.err, "");
        // Without this an empty output would agree with another empty output, and the comparisons
        // below would hold for a checker that prints no table.
        EXPECT_NE(quiet.out, "");
        expectRun(check(c.series), 0, quiet.out, c.err);
        // The messages keep their word for a warning; only the exit status and the missing table
        // show that the check failed.
        expectRun(check(c.series, "--werror"), 1, "", c.err);
        // With both options -q wins: there is no message, so nothing is left for --werror to fail
        // on, and the table is printed as usual.
        expectRun(check(c.series, "-q --werror"), 0, quiet.out, "");
    }
}

// The table of the first example: the cells of the slips series worked out by hand.
TEST_F(SeriesCheckTest, SlipsLeaveTheTableAsTheProgramComputesIt)
{
    // P shows 0 because its formula was cut to `0` at the comma. The second data line has no
    // second column, so D is 0 there, and f fails in both rows: 4/0 in the first and 0/0 in the
    // second. C and D have digits 0 and so appear with the default three. The -q keeps standard
    // error empty, as the expectation needs.
    CheckRun r = check("[Kysimused]\n"
                       "C = 0, C, C, , 0, 0, #1\n"
                       "D = 0, D, D, , 0, 0, #2\n"
                       "P = 1, \"Pool\", P, , 0, 3, 0,5*C\n"
                       "f = 2, \"Alati viga\", f, , 0, 3, D/0\n"
                       "[Andmed]\n"
                       "2, 4\n"
                       "6\n",
                       "-q");
    expectRun(r, 0,
              "Nr.\t\t\t1.\t2.\n"
              "\tC\tD\tP\tf\n"
              "\t\t\t\t\n"
              "1.\t2.00\t4.00\t0\tVIGA!\n"
              "2.\t6.00\t0\t0\tVIGA!\n",
              "");
}

// Without options the settings file the program would read (beside it, its
// path with INI); --digits and --tolerance set what that file would.
TEST_F(SeriesCheckTest, SettingsAreTheStudentsOrTheOptions)
{
    // Both questions compute 2/3. The first has digits 0 and follows the settings, the second asks
    // for 2 digits itself, so each row shows at once what a setting changes and what it must leave
    // alone.
    const std::string series = "[Kysimused]\nx = 1, t, , , 0, 0, 2/3\ny = 2, t, , , 0, 2, 2/3\n[Andmed]\n1\n";
    const auto firstRow = [](const CheckRun& r) {
        std::vector<std::string> lines = splitLines(r.out);
        // When the table does not have its four lines, the messages are returned in brackets. The
        // comparison then fails with the checker's own words in view, where indexing would read
        // past the end.
        return lines.size() == 4 ? lines[3] : "(" + r.err + ")";
    };
    // This must run before the settings file is written: it is the one place in the test where no
    // such file exists and the built-in 3 digits count.
    EXPECT_EQ(firstRow(check(series)), "1.\t0.667\t0.67") << "the defaults";
    // The file stays in the folder for the next four checks. Its 5 digits are what they fall back
    // on wherever --digits is not given.
    write("tarmelik.INI", "[RUVASK]\nTyveNumbreid=5\nTolerants=20\n");
    EXPECT_EQ(firstRow(check(series)), "1.\t0.66667\t0.67") << "a line's own digits stay";
    EXPECT_EQ(firstRow(check(series, "--digits 2")), "1.\t0.67\t0.67");
    // Shows both ways to give a value, after an equals sign and as the next word, and that two
    // options can stand together.
    EXPECT_EQ(firstRow(check(series, "--digits=4 --tolerance 5")), "1.\t0.6667\t0.67");
    // An option replaces only its own setting: with just the tolerance given, the digits still
    // come from the file, hence 0.66667.
    EXPECT_EQ(firstRow(check(series, "--tolerance 50")), "1.\t0.66667\t0.67");
    // The program's decimal comma is for people: the table keeps its point unless asked.
    write("tarmelik.INI", "[RUVASK]\nKoma=1\n");
    // The file was replaced, so the 5 digits are gone and the default of 3 is back. What is tested
    // is that the file's Koma=1 leaves the decimal point in the table.
    EXPECT_EQ(firstRow(check(series)), "1.\t0.667\t0.67");
    EXPECT_EQ(firstRow(check(series, "--koma")), "1.\t0,667\t0,67");
    // 1/3000 in form 1 has its decimal mark inside the part before the exponent, so this shows
    // that the comma reaches numbers with an exponent too.
    EXPECT_EQ(firstRow(check("[Kysimused]\nx = 1, t, , , 1, 3, 1/3000\n[Andmed]\n1\n", "--koma")),
              "1.\t3,33e-4");
    // Exit status 2 marks a wrong call, as distinct from 1 for a series that fails the check.
    EXPECT_EQ(check(series, "--koma=1").status, 2) << "a switch takes no value";
}

// The help names the full path of the settings file and whether it exists at that moment. The
// order matters: the first half of the test needs the file to be missing, and only then is it
// written.
TEST_F(SeriesCheckTest, HelpSaysWhichSettingsFileCounts)
{
    const std::string settings = (dir / "tarmelik.INI").string();
    CheckRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the help begins with the usage line.
    EXPECT_EQ(r.out.rfind("Kasutus: tarmelik-check [VALIKUD] SEERIA.rvk\n", 0), 0u);
    EXPECT_NE(r.out.find(settings + "\n  (praegu puudub, nii et kehtivad vaikeväärtused)."),
              std::string::npos)
        << r.out;
    // The names are compared together with their value letters and short forms, so a change to the
    // wording of the option list has to be made here as well.
    for (const char* option :
         {"--digits N", "--tolerance P", "--plain", "--werror", "-q, --quiet", "-h, --help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    write("tarmelik.INI", "[RUVASK]\nTyveNumbreid=4\n");
    EXPECT_NE(run("-h").out.find(settings + "\n  (praegu olemas)."), std::string::npos);
}

// Compares the headings of the same series with and without --plain. Without it the marks stay in
// the text as they were written; with it they are removed and the letters between a pair of \s
// become Greek.
TEST_F(SeriesCheckTest, PlainHeadingsAndUnits)
{
    // The three questions cover a lowered letter, raised digits and Greek letters: `E\ak` becomes
    // Ek, `\sr\s` becomes ρ and `\sD\s\ip\n` becomes Δp. Raised digits turn into ordinary ones, so
    // `m\y2` reads m2. The backslashes are doubled here only because C++ requires it.
    const std::string series = "[Kysimused]\n"
                               "E = 1, t, \"E\\ak\", \"kg·m\\y2\\n/s\\y2\", 0, 3, 1\n"
                               "r = 2, t, \"\\sr\\s\", \"kg/dm\\y3\", 0, 3, 1\n"
                               "d = 3, t, \"\\sD\\s\\ip\\n\", \"\\sW\\s\", 0, 3, 1\n"
                               "[Andmed]\n"
                               "1\n";
    const std::vector<std::string> marked = splitLines(check(series).out);
    const std::vector<std::string> plain = splitLines(check(series, "--plain").out);
    ASSERT_EQ(marked.size(), 4u);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(marked[1], "\tE\\ak\t\\sr\\s\t\\sD\\s\\ip\\n") << "the default stays";
    EXPECT_EQ(marked[2], "\tkg·m\\y2\\n/s\\y2\tkg/dm\\y3\t\\sW\\s");
    EXPECT_EQ(plain[1], "\tEk\tρ\tΔp");
    EXPECT_EQ(plain[2], "\tkg·m2/s2\tkg/dm3\tΩ");
    // The option concerns headings and units alone: the row of values must be identical in both
    // runs.
    EXPECT_EQ(plain[3], marked[3]);
}

// Both kinds of failure end with status 2 and an empty standard output. They differ in the
// message: a file that cannot be read is named at the start of its line, while a wrong call names
// the program and is followed by the usage text.
TEST_F(SeriesCheckTest, UnreadableFileOrWrongCall)
{
    const std::string good = write("hea.rvk", "").string();
    // Appended to the message of each wrong call, and left off for the files that cannot be read,
    // where the call itself was in order.
    const std::string usage = "Kasutus: tarmelik-check [VALIKUD] SEERIA.rvk\nAbi: tarmelik-check --help\n";
    // Arguments and messages are std::string here because some are put together at run time from
    // the folder's path and the usage text.
    struct Case {
        const char* name;
        std::string arguments;
        std::string err;
    };
    // The values just past the limits are tried, 11 digits and 51 percent. `3x` shows that the
    // whole word must be a number, not just its beginning. With `--werror --strict` the message
    // names the option that is unknown and not the known one before it.
    const Case cases[] = {
        {"missing file", "puudub.rvk", "puudub.rvk: viga: Faili ei saa lugeda\n"},
        {"directory", quoted(dir.string()), dir.string() + ": viga: Faili ei saa lugeda\n"},
        {"no argument", "", "tarmelik-check: Seeria on andmata.\n" + usage},
        {"options only", "-q --plain", "tarmelik-check: Seeria on andmata.\n" + usage},
        {"two files", "hea.rvk hea.rvk", "tarmelik-check: Seeriaid saab kontrollida ühe kaupa.\n" + usage},
        {"unknown option", "--werror --strict hea.rvk", "tarmelik-check: Tundmatu valik --strict.\n" + usage},
        {"digits without a number", "hea.rvk --digits", "tarmelik-check: --digits vajab arvu.\n" + usage},
        {"digits out of range", "--digits 11 hea.rvk",
         "tarmelik-check: --digits 11: Tüvenumbreid peab olema 1 kuni 10.\n" + usage},
        {"digits not a number", "--digits=3x hea.rvk",
         "tarmelik-check: --digits 3x: Tüvenumbreid peab olema 1 kuni 10.\n" + usage},
        {"tolerance out of range", "--tolerance 51 hea.rvk",
         "tarmelik-check: --tolerance 51: Lubatud hälve peab olema 0 kuni 50 %.\n" + usage},
        {"value for a switch", "--plain=1 hea.rvk", "tarmelik-check: --plain ei võta väärtust.\n" + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(run(c.arguments), 2, "", c.err);
    }
    // After "--" a name that starts with '-' is a file.
    write("-q.rvk", "[Kysimused]\nx = 1, t, , , 0, 3, 2\n[Andmed]\n1\n");
    EXPECT_EQ(run("-- -q.rvk").status, 0);
}

// The examples must load, with every variant computable.
TEST_F(SeriesCheckTest, ExamplesLoadWithoutErrors)
{
    // Counts the series found, so that the loop cannot pass by finding nothing. The lower limit
    // after the loop has to be kept in step if examples are taken away.
    int examples = 0;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(TARMELIK_SOURCE_DIR) / "examples")) {
        if (entry.path().extension() != ".rvk")
            continue;
        ++examples;
        SCOPED_TRACE(entry.path().filename().string());
        CheckRun r = run(quoted(entry.path().string()));
        // No warning either: the examples show how a series is written.
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        // Searched for separately because a value that fails in only some variants gives no
        // warning, and the two checks above would not notice it.
        EXPECT_EQ(r.out.find("VIGA!"), std::string::npos);
        std::vector<std::string> lines = splitLines(r.out);
        // Three heading rows and at least twelve variants. As an ASSERT it leaves the whole test
        // on failure, so the examples that come later are not looked at in that run.
        ASSERT_GE(lines.size(), 3u + 12u);
        std::size_t columns = splitCells(lines[0]).size();
        // Rows of variants begin at index 3, and the row at index i must carry the number i - 2,
        // so index 3 is "1.". Each must have as many cells as the first heading row, which holds
        // because splitCells keeps empty cells.
        for (std::size_t i = 3; i < lines.size(); ++i) {
            std::vector<std::string> cells = splitCells(lines[i]);
            EXPECT_EQ(cells.size(), columns);
            EXPECT_EQ(cells[0], std::to_string(i - 2) + ".");
        }
    }
    EXPECT_GE(examples, 3);
}

// Worked out by hand: m = 1200 kg, v0 = 5 m/s, a = 2 m/s², t = 6 s.
TEST_F(SeriesCheckTest, MechanicsExampleFirstVariant)
{
    // The givens lead to the next cells by simple steps: 5 + 2*6 = 17, then 5*6 + 2*36/2 = 66, its
    // mean 66/6 = 11, and 1200*2 = 2400. The row also mixes plain numbers with both exponent forms
    // and with cells of two and three digits.
    CheckRun r = run(quoted(std::string(TARMELIK_SOURCE_DIR) + "/examples/mehaanika.rvk"));
    std::vector<std::string> lines = splitLines(r.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3],
              "1.\t1200\t5.00\t2.00\t6.00\t17.0\t66\t11.0\t2400\t14400\t173e3\t1.58e5\t1.58e5\t26e3\t14.7");
}

// A pipe, a FIFO with a writer and standard input read each byte once and
// give exactly what the file gives: messages, table and exit status. The
// series is larger than a pipe holds and has over-long lines, so that how
// the bytes arrive would show.
TEST_F(SeriesCheckTest, PipeFifoAndStandardInputReadAsTheFile)
{
    std::string series = readWholeFile(fs::path(TARMELIK_SOURCE_DIR) / "examples" / "mehaanika.rvk");
    // Each line has 44 characters and the digits of its number, about 95 thousand bytes in all,
    // which is more than the 65536 that a Linux pipe holds by default. They begin with a
    // semicolon, so they add bytes but no data.
    for (int i = 0; i < 2000; ++i)
        series += "; " + std::string(40, 'k') + " " + std::to_string(i) + "\n";
    // The header opens the questions once more after the example's own sections. The 5000 letters
    // make a single line longer than a usual read block of 4096 bytes.
    series += "[Kysimused]\nq = 20, \"" + std::string(5000, 'p') + "\", q, m, 0, 3, 2*m\n";
    // This line has no equals sign and makes the run fail, so there is a located message to
    // compare. It also means that no table is printed; the run with the other example at the end
    // of this test compares the table.
    series += "viga ilma võrdusmärgita\n";
    const std::string filePath = write("sari.rvk", series).string();
    const std::string file = quoted(filePath);
    const CheckRun expected = run(file);
    ASSERT_EQ(expected.status, 1);
    ASSERT_NE(expected.err, "");

    const std::string fifo = (dir / "toru.rvk").string();
    // The FIFO lies in the test's folder and is used by one case only. Opening it waits for the
    // other end, so that case starts its writer in the background before the checker opens it for
    // reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // A shell line whose last command is the checker, its output caught.
    auto runLine = [&](const std::string& line) { return tools_test::runChecker(dir, "(" + line + ")"); };
    const std::string checker = quoted(TARMELIK_CHECK);
    // The checker is the last command of each line, because a shell takes the exit status of a
    // pipeline from its last command. The case that writes to the FIFO puts cat before the `&`, so
    // there too the status is the checker's.
    struct Case {
        const char* name;
        std::string line;
        std::string shownPath;  // what the messages' locations name
    } cases[] = {
        {"standard input", checker + " - <" + file, "-"},
        {"a pipe on standard input", "cat " + file + " | " + checker + " -", "-"},
        {"a pipe by its name", "cat " + file + " | " + checker + " /dev/stdin", "/dev/stdin"},
        {"a FIFO with a writer", "cat " + file + " >" + quoted(fifo) + " & " + checker + " " + quoted(fifo),
         fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same messages, located in the input as it was named.
        std::string err = expected.err;
        // Replaces the path only where a colon follows, and keeps the colon. The position moves on
        // by the length of the new text, so the search goes on behind it and cannot find a
        // replacement again.
        for (std::size_t at = 0; (at = err.find(filePath + ":", at)) != std::string::npos;
             at += c.shownPath.size())
            err.replace(at, filePath.size(), c.shownPath);
        // If the path occurred in no message, nothing would have been replaced, and the comparison
        // below would say nothing about how the input is named.
        ASSERT_NE(err, expected.err);
        expectRun(runLine(c.line), expected.status, expected.out, err);
    }

    const std::string good = quoted(
        write("hea.rvk", readWholeFile(fs::path(TARMELIK_SOURCE_DIR) / "examples" / "optika.rvk")).string());
    // This series loads, so its table is what the piped run must repeat, with standard error
    // empty. It covers the successful outcome, which the cases above cannot show.
    const CheckRun table = run(good);
    ASSERT_EQ(table.status, 0);
    expectRun(runLine("cat " + good + " | " + checker + " -"), 0, table.out, "");
}

// UTF-8 text as a Windows editor's "Unicode" save: a byte-order mark, then
// UTF-16 in the given byte order.
std::string utf16Copy(const std::string& utf8, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Appends one 16-bit unit in the chosen byte order. Its callers pass values below 0x10000, so
    // two bytes hold the whole value.
    const auto put = [&](std::uint32_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    // The loop head has no step, because the index moves on by the length of each character inside
    // the body.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length: below 0x80 the character is a single byte, below 0xE0 it
        // has two, below 0xF0 three, and otherwise four.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's own value bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For õ, stored as C3 B5, the lead byte gives 3, and the next byte adds its low
        // six bits: 3 * 64 + 0x35 = 0xF5.
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        // Characters beyond 16 bits need a surrogate pair, ten bits in each half. For 𝑥, U+1D465,
        // the rest after subtracting 0x10000 is 0xD465, which gives the units D835 and DC65.
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
    }
    return bytes;
}

// The same lines ended by CR alone, as old Mac editors write them.
std::string crOnlyCopy(const std::string& text)
{
    // One character is replaced by one, so line numbers and columns are the same as in the source
    // text.
    std::string copy;
    for (char c : text)
        copy += c == '\n' ? '\r' : c;
    return copy;
}

// Files in other byte forms give exactly what their UTF-8 twin gives: the
// table, the messages with their columns, the exit status.
TEST_F(SeriesCheckTest, Utf16AndCrOnlyCopiesReadAsTheirUtf8Twin)
{
    // A fault and a warning beside the examples, so that located messages are compared too.
    const std::string faulty = "[Kysimused]\n"
                               "õ = 1, \"Tõus 𝑥\", õ, , 0, 3, 2*õõ\n"
                               "[Andmed] \n"
                               "1\n";
    // The text holds 𝑥 before the unknown name on the same line. It takes four bytes in UTF-8 and
    // two units in UTF-16, so a reader that counted either of them as more than one character
    // would print a different column.
    std::vector<std::pair<std::string, std::string>> twins = {{"a fault and a warning", faulty}};
    for (const char* example : {"optika.rvk", "mehaanika.rvk"})
        twins.emplace_back(example, readWholeFile(fs::path(TARMELIK_SOURCE_DIR) / "examples" / example));
    for (const auto& [name, text] : twins) {
        SCOPED_TRACE(name);
        // The UTF-8 form is checked first and the copies are then stored under the same file name,
        // so the messages can be compared without changing the paths in them.
        const CheckRun expected = check(text);
        // At least one of the two texts must be there, or the comparisons below would match
        // nothing with nothing.
        ASSERT_FALSE(expected.out.empty() && expected.err.empty());
        // In the last form the line ends are changed before the text is widened. That order is
        // needed, because crOnlyCopy works on single bytes and must see the text while it is still
        // UTF-8.
        const struct {
            const char* form;
            std::string bytes;
        } copies[] = {
            {"UTF-16 LE", utf16Copy(text, false)},
            {"UTF-16 BE", utf16Copy(text, true)},
            {"CR only", crOnlyCopy(text)},
            {"UTF-16 LE, CR only", utf16Copy(crOnlyCopy(text), false)},
        };
        for (const auto& copy : copies) {
            SCOPED_TRACE(copy.form);
            expectRun(check(copy.bytes), expected.status, expected.out, expected.err);
        }
    }
}

// The text behind a NUL byte would be dropped without a word, so that
// v0+a<NUL>*t computed v0+a: the line is faulty, with the NUL's column.
TEST_F(SeriesCheckTest, NulByteMakesALocatedFaultyLine)
{
    // An array and not a pointer, because its size counts the bytes behind the NUL. A string built
    // from the bare text would end at the NUL; the length given below is the size less the final
    // terminator. Column 27 counts the two leading blanks of the line, while the quoted line
    // leaves them out, so the caret stands under its 25th place. In such literals no octal digit
    // may follow \0, or it would become part of the escape.
    constexpr char series[] = "[Kysimused]\n"
                              "v0 = 0, v0, , , 0, 3, #1\n"
                              "a = 0, a, , , 0, 3, #2\n"
                              "t = 0, t, , , 0, 3, #3\n"
                              "  v = 1, v, , , 0, 3, v0+a\0*t\n"
                              "[Andmed]\n"
                              "1, 2, 3\n";
    expectRun(
        check(std::string(series, sizeof series - 1)), 1, "",
        "sari.rvk:5:27: viga: Mingi viga on andmete reas: Real on NUL-bait (kood 0): selle taga olev osa "
        "jääks lugemata.\n"
        "    v = 1, v, , , 0, 3, v0+a\n"
        "                            ^\n");
    // A variant's data line alike: "1, 2<NUL>, 3" would lose its third column.
    constexpr char data[] = "[Kysimused]\n"
                            "v0 = 0, v0, , , 0, 3, #1\n"
                            "a = 0, a, , , 0, 3, #2\n"
                            "v = 1, v, , , 0, 3, v0+a\n"
                            "[Andmed]\n"
                            "1, 2\0, 3\n"
                            "4, 5\n";
    expectRun(
        check(std::string(data, sizeof data - 1)), 1, "",
        "sari.rvk:6:5: viga: Mingi viga on andmete reas: Real on NUL-bait (kood 0): selle taga olev osa "
        "jääks lugemata.\n"
        "    1, 2\n"
        "        ^\n");
    // In a comment, or before any section, it harms nothing.
    constexpr char harmless[] = "; märkus\0lõpp\n[Kysimused]\nx = 1, t, , , 0, 3, 2\n[Andmed]\n1\n";
    expectRun(check(std::string(harmless, sizeof harmless - 1)), 0, "Nr.\t1.\n\t\n\t\n1.\t2.00\n", "");
}

// [Küsimused] is how Estonians type the header, in either encoding and case.
TEST_F(SeriesCheckTest, KusimusedWithUmlautOpensTheQuestions)
{
    // The body begins with the line end of the header, so each spelling of the header can be put
    // directly before it.
    const std::string body = "\nx = 1, t, x, m, 0, 3, #1*2\n[Andmed]\n4\n";
    const CheckRun expected = check("[Kysimused]" + body);
    ASSERT_EQ(expected.status, 0);
    // The first two are UTF-8; the last two hold a single byte, 0xFC or 0xDC, as Windows-1252
    // stores the letter. The hex escapes end at the `s`, which is no hex digit.
    for (const char* header : {"[Küsimused]", "[KÜSIMUSED]", "[K\xFCsimused]", "[k\xDCsimused]"}) {
        SCOPED_TRACE(header);
        // Standard error must stay empty: the umlaut form counts as the header itself, and not as
        // a misspelt one that would be warned of.
        expectRun(check(header + body), 0, expected.out, "");
    }
}

// A device never ends: it is refused at once as a file that cannot be read.
// The time bound only guards against a hang.
TEST_F(SeriesCheckTest, DevicesAreRefusedAtOnce)
{
    for (const std::string& arguments :
         {std::string("/dev/zero"), std::string("/dev/urandom"), std::string("- </dev/zero")}) {
        SCOPED_TRACE(arguments);
        // If the checker did not stop, timeout would end it and return 124. The comparison with 2
        // then fails, and the test run goes on.
        const CheckRun r = tools_test::runChecker(dir, "timeout 60 ./tarmelik-check " + arguments);
        // The argument `-` comes with its redirection in the same string, so the name to expect in
        // the message cannot be taken from it whole.
        const std::string shown = arguments[0] == '-' ? "-" : arguments;
        expectRun(r, 2, "", shown + ": viga: Faili ei saa lugeda\n");
    }
}

// --plain writes UTF-8 for an older Windows-1252 file; the default keeps
// the file's bytes, as scripts read them so.
TEST_F(SeriesCheckTest, PlainWritesUtf8ForAWindows1252File)
{
    // The bytes stand for õ, µ and an en dash in Windows-1252. The dash is the telling one: in
    // Latin-1 the byte 0x96 is a control character, so only the right code page gives `–`.
    const std::string series = "[Kysimused]\n"
                               "m = 1, t, \"\\i\xF5un\\n\", \"\xB5m\x96s\", 0, 3, 2\n"
                               "[Andmed]\n"
                               "1\n";
    const std::vector<std::string> marked = splitLines(check(series).out);
    const std::vector<std::string> plain = splitLines(check(series, "--plain").out);
    ASSERT_EQ(marked.size(), 4u);
    ASSERT_EQ(plain.size(), 4u);
    // Without the option each byte comes out as it stood in the file, so this output is not valid
    // UTF-8, and the comparison has to be with raw bytes.
    EXPECT_EQ(marked[1], "\t\\i\xF5un\\n");
    EXPECT_EQ(marked[2], "\t\xB5m\x96s");
    EXPECT_EQ(plain[1], "\tõun");
    EXPECT_EQ(plain[2], "\tµm–s");
}

// Slips in a formula or a quote that would otherwise load as values failing
// in every variant, or be named as some other fault: each at its column.
TEST_F(SeriesCheckTest, NumberAndQuoteSlipsAreLocated)
{
    // The marks cover the whole faulty piece: `2h` gets two characters from column 21, where the
    // formula begins, and `2.5.1` gets five from column 23. The unclosed quote is told at column
    // 8, where it opens, and not at the end of the line, where its lack is noticed.
    const struct {
        const char* name;
        const char* line;
        const char* err;
    } cases[] = {
        {"a unit after a number", "v = 1, t, , , 0, 3, 2h",
         "sari.rvk:2:21: viga: Vigane muutuja: arvu `2` ja nime `h` vahel puudub `*` (suurus `v`)\n"
         "    2h\n"
         "    ^~\n"},
        {"two decimal points", "v = 1, t, , , 0, 3, 1+2.5.1",
         "sari.rvk:2:23: viga: Vigane muutuja: arv `2.5.1` on vigane (suurus `v`)\n"
         "    1+2.5.1\n"
         "      ^~~~~\n"},
        {"a doubled point", "v = 1, t, , , 0, 3, 3..2",
         "sari.rvk:2:21: viga: Vigane muutuja: arv `3..2` on vigane (suurus `v`)\n"
         "    3..2\n"
         "    ^~~~\n"},
        // Not "the formula field is empty": the quote took the later fields.
        {"an unclosed quote", "v = 1, \"Kiirus, v, m/s, 0, 3, 2",
         "sari.rvk:2:8: viga: Mingi viga on andmete reas: jutumärk jääb sulgemata\n"
         "    v = 1, \"Kiirus, v, m/s, 0, 3, 2\n"
         "           ^\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRun(check(std::string("[Kysimused]\n") + c.line + "\n[Andmed]\n1\n"), 1, "", c.err);
    }
    // The program loads a quote left open in the last field, as the rest of the line.
    expectRun(check("[Kysimused]\n  v = 1, t, v, , 0, 3, \"2*3\n[Andmed]\n1\n"), 0,
              "Nr.\t1.\n\tv\n\t\n1.\t6.00\n",
              "sari.rvk:2: hoiatus: Jutumärk veerus 24 jääb sulgemata: väli ulatub rea lõpuni\n");
}

// A formula that fails in every variant only because one it reads fails is
// named at the root, in one warning; a root of its own gets its own.
TEST_F(SeriesCheckTest, AlwaysFailingFormulasWarnAtTheirRoot)
{
    // `a` fails by its own division and takes `b` with it, and through `b` also `c`. `e` reads
    // both `d` and `a`, so it is listed under both roots. `f` depends on `t` alone and is not
    // named. The data must stay positive, or the root of 0-t would no longer fail in each variant.
    const CheckRun r = check("[Kysimused]\n"
                             "t = 0, t, , , 0, 3, #1\n"
                             "a = 1, t, , , 0, 3, t/0\n"
                             "b = 2, t, , , 0, 3, a+t\n"
                             "c = 3, t, , , 0, 3, b*2\n"
                             "d = 4, t, , , 0, 3, sqrt(0-t)\n"
                             "e = 5, t, , , 0, 3, d+a\n"
                             "f = 6, t, , , 0, 3, t+1\n"
                             "[Andmed]\n"
                             "1\n"
                             "2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        r.err,
        "sari.rvk:3: hoiatus: Suuruse `a` valem annab igas variandis VIGA! Seetõttu ka suurused `b`, `c` "
        "ja `e`.\n"
        "sari.rvk:6: hoiatus: Suuruse `d` valem annab igas variandis VIGA! Seetõttu ka suurus `e`.\n");
}

}  // namespace

// Graded work hides the key from the student only: the teacher's checker
// prints it whole, and says when the key would not turn graded work on.
TEST_F(SeriesCheckTest, GradedWorkKeepsTheWholeKeyAndAValueThatIsNotZeroOrOneIsWarnedOf)
{
    // The same table is expected in each case, since the key changes nothing in what the checker
    // prints. `m` has the number 0 and therefore an empty cell in the first row.
    const std::string table = "Nr.\t\t1.\n"
                              "\tm\tE\n"
                              "\tkg\tJ\n"
                              "1.\t2.00\t4.00\n";
    const struct {
        const char* line;
        const char* err;
    } cases[] = {
        {"Kontrolltoo = 1", ""},
        {"Kontrolltoo = 0 ; harjutus", ""},
        {"Kontrolltoo = 2", "sari.rvk:3: hoiatus: Kontrolltoo väärtus `2` ei ole 0 ega 1: programm loeb "
                            "selle 0-ks, nii et vastused on "
                            "näha\n"},
        {"Kontrolltoo = jah", "sari.rvk:3: hoiatus: Kontrolltoo väärtus `jah` ei ole 0 ega 1: programm loeb "
                              "selle 0-ks, nii et vastused "
                              "on näha\n"},
        {"Kontrolltoo", "sari.rvk:3: hoiatus: Kontrolltoo real pole võrdusmärki: programm loeb selle 0-ks, "
                        "nii et vastused on "
                        "näha\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        expectRun(check(std::string("[Ruvask]\nRuvaskNimi = Proov\n") + c.line +
                        "\n[Kysimused]\nm = 0, Mass, m, kg, 0, 0, #1\nE = 1, Energia, E, J, 0, 3, m*2\n"
                        "[Andmed]\n2\n"),
                  0, table, c.err);
    }
}

// A tolerance that cannot be used is only warned of: the status is 0 and the table the same in
// each case, because a tolerance concerns the judging of answers and not their values.
TEST_F(SeriesCheckTest, ASeriesToleranceOutsideOneToFiftyIsWarnedOf)
{
    const std::string table = "Nr.\t\t1.\n"
                              "\tm\tE\n"
                              "\tkg\tJ\n"
                              "1.\t2.00\t4.00\n";
    // The common end of the messages, so each case writes out only what is wrong with its value.
    const std::string ignored = ": programm ei arvesta seda, vastuseid hinnatakse seadete lubatud hälbega\n";
    // The lowest allowed value, 1, passes, while 0 and 51 lie just outside. `2,5` is refused
    // because only whole numbers count. The second case also shows that the key may be written in
    // small letters and that a comment may follow the value.
    const struct {
        const char* line;
        std::string err;
    } cases[] = {
        {"Tolerants = 20", ""},
        {"tolerants=1 ; protsenti", ""},
        {"Tolerants = 0", "sari.rvk:3: hoiatus: Tolerants väärtus `0` ei ole täisarv 1 kuni 50" + ignored},
        {"Tolerants = 51", "sari.rvk:3: hoiatus: Tolerants väärtus `51` ei ole täisarv 1 kuni 50" + ignored},
        {"Tolerants = 2,5",
         "sari.rvk:3: hoiatus: Tolerants väärtus `2,5` ei ole täisarv 1 kuni 50" + ignored},
        {"Tolerants = palju",
         "sari.rvk:3: hoiatus: Tolerants väärtus `palju` ei ole täisarv 1 kuni 50" + ignored},
        {"Tolerants", "sari.rvk:3: hoiatus: Tolerants real pole võrdusmärki" + ignored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        expectRun(check(std::string("[Ruvask]\nRuvaskNimi = Proov\n") + c.line +
                        "\n[Kysimused]\nm = 0, Mass, m, kg, 0, 0, #1\nE = 1, Energia, E, J, 0, 3, m*2\n"
                        "[Andmed]\n2\n"),
                  0, table, c.err);
    }
}

// The checker reads the settings as the program does: the administrator's
// defaults under the user's file, both named by --help.
TEST_F(SeriesCheckTest, TheAdministratorsDefaultsStandUnderTheSettingsFile)
{
    // The checker finds this file through XDG_CONFIG_DIRS, which the runs inherit from this
    // process. The variable therefore has to be set before the first run and removed at the end.
    const fs::path admin = dir / "xdg" / "tarmelik" / "tarmelik.ini";
    ::setenv("XDG_CONFIG_DIRS", (dir / "xdg").c_str(), 1);
    const std::string series = "[Kysimused]\nx = 1, t, , , 0, 0, 2/3\n[Andmed]\n1\n";
    const auto firstRow = [](const CheckRun& r) {
        std::vector<std::string> lines = splitLines(r.out);
        return lines.size() == 4 ? lines[3] : "(" + r.err + ")";
    };
    // This has to precede the writing of the file, as the help must first report it missing. The
    // checks in this test are EXPECT, which go on after a failure, so the variable is removed in
    // any case; an ASSERT would return early and leave it set for the tests that follow.
    EXPECT_NE(run("--help").out.find(admin.string() + "\n  (praegu puudub)."), std::string::npos);
    fs::create_directories(admin.parent_path());
    write(admin.string(), "[RUVASK]\nTyveNumbreid=5\n");
    EXPECT_NE(run("--help").out.find(admin.string() + "\n  (praegu olemas)."), std::string::npos);
    // There is no user's file yet, so the 5 digits can only come from the administrator's. The
    // next step adds a user's file with another value, to show which of the two counts.
    EXPECT_EQ(firstRow(check(series)), "1.\t0.66667");
    write("tarmelik.INI", "[RUVASK]\nTyveNumbreid=2\n");
    EXPECT_EQ(firstRow(check(series)), "1.\t0.67") << "the user's file wins";
    ::unsetenv("XDG_CONFIG_DIRS");
}

namespace {

// Widens ASCII text to units of two or four bytes by adding zero bytes. The mark it can put in
// front is the little-endian one, so it goes with bigEndian false.
std::string wideCopy(const std::string& ascii, int width, bool bigEndian, bool mark)
{
    std::string bytes;
    // The four-byte mark contains zero bytes, so its length is given; taken as a plain C string it
    // would end after the second byte.
    if (mark)
        bytes = width == 4 ? std::string("\xFF\xFE\0\0", 4) : std::string("\xFF\xFE");
    for (char c : ascii) {
        std::string unit(static_cast<std::size_t>(width), '\0');
        // The character goes into the first byte of its unit in little-endian order and into the
        // last in big-endian. With width 4 an `n` becomes 6E 00 00 00 or 00 00 00 6E.
        unit[bigEndian ? unit.size() - 1 : 0] = c;
        bytes += unit;
    }
    return bytes;
}

}  // namespace

// Each slip named with what to write instead, at its line and column.
TEST_F(SeriesCheckTest, MessagesNameTheFix)
{
    const std::string head = "[Ruvask]\nRuvaskNimi=Lahus\n[Kysimused]\nn=0,n,n,mol,0,0,#1\n";
    struct Case {
        const char* name;
        std::string series;
        int status;
        const char* err;
    };
    // Numbers are kept in 16 bits, so 65536 wraps to 0, 65537 and -65535 both to 1, and 70000 to
    // 70000 - 65536 = 4464. 32768 would wrap to a negative number and is refused, but as too
    // large, since no minus was written. For an empty data field the column is that of the comma
    // that ends it: 4 in `1, ,58.44`. With `9.0; 180,16; 3` the warning is at the first semicolon,
    // column 6 after the two leading blanks.
    const Case cases[] = {
        {"a comma left out between two fields", head + "c=1,Kontsentratsioon,c,mol/l,0 3, n*2\n[Andmed]\n1\n",
         1,
         "sari.rvk:5:31: viga: Mingi viga on küsimuse reas: Väli 5 (astmevorm) on `0 3` — puudub koma? "
         "Valemi "
         "väli jäi tühjaks.\n"
         "    c=1,Kontsentratsioon,c,mol/l,0 3, n*2\n"
         "                                  ^\n"},
        {"the same where the formula is still there: the field reads by its first number",
         head + "c=1,c,c,mol/l,0,3 4,n*2,\n[Andmed]\n1\n", 0,
         "sari.rvk:5:18: hoiatus: Väli 6 (numbreid) on `3 4`: loetakse 3 — puudub koma?\n"},
        {"a unit written after the formula", head + "T=1,T,T,K,0,3,n+273.15 K\n[Andmed]\n1\n", 1,
         "sari.rvk:5:24: viga: Tehtemärk vale: `K`: ühik valemis? kirjutage ühik ühikute välja (suurus `T`)\n"
         "    n+273.15 K\n"
         "             ^\n"},
        {"a missing * before a quantity is still a missing *", head + "T=1,T,T,K,0,3,2 n\n[Andmed]\n1\n", 1,
         "sari.rvk:5:17: viga: Tehtemärk vale: `n` pole tehtemärk; korrutamine tuleb kirjutada märgiga `*` "
         "(suurus `T`)\n"
         "    2 n\n"
         "      ^\n"},
        {"a data line pasted from a spreadsheet", head + "x=1,x,x,,0,3,n+#2\n[Andmed]\n  9.0; 180,16; 3\n", 0,
         "sari.rvk:7:6: hoiatus: `;` alustab kommentaari: kas andmed on eraldatud semikooloniga? Eraldage "
         "need "
         "komadega\n"},
        {"a comment after a semicolon is no slip", head + "x=1,x,x,,0,3,n\n[Andmed]\n9 ; 3 mooli\n", 0, ""},
        {"an empty data field hides a later value",
         head + "x=1,x,x,,0,3,n+#3\n[Andmed]\n1, ,58.44\n1, 2, 3\n", 0,
         "sari.rvk:7:4: hoiatus: Andmerea veerg #2 on tühi: see ja kõik järgmised loetakse nulliks, ka "
         "`58.44`\n"},
        {"question numbers beyond 16 bits",
         head + "a=65536,a,a,,0,3,n\nb=65537,b,b,,0,3,n\nc=-65535,c,c,,0,3,n\n[Andmed]\n1\n", 0,
         "sari.rvk:5:3: hoiatus: Küsimuse number `65536` on väljaspool vahemikku -32768 kuni 32767: see "
         "loetakse "
         "arvuks 0\n"
         "sari.rvk:6:3: hoiatus: Küsimuse number `65537` on väljaspool vahemikku -32768 kuni 32767: see "
         "loetakse "
         "arvuks 1\n"
         "sari.rvk:7:3: hoiatus: Küsimuse number `-65535` on väljaspool vahemikku -32768 kuni 32767: see "
         "loetakse "
         "arvuks 1\n"},
        {"a field beyond 16 bits", head + "a=1,a,a,,70000,3,n\n[Andmed]\n1\n", 0,
         "sari.rvk:5:10: hoiatus: Väli 5 (astmevorm) `70000` on väljaspool vahemikku -32768 kuni 32767: see "
         "loetakse arvuks 4464\n"},
        {"a number that reads negative without a minus is too large, not negative",
         head + "a=32768,a,a,,0,3,n\nb=-2,b,b,,0,3,n\n[Andmed]\n1\n", 1,
         "sari.rvk:5: viga: Küsimuse number 32768 on liiga suur: suurim on 32767\n"
         "    a=32768,a,a,,0,3,n\n"
         "sari.rvk:6: viga: Küsimuse number ei tohi olla negatiivne\n"
         "    b=-2,b,b,,0,3,n\n"},
        {"given quantities shown with fewer digits than their data",
         "[Kysimused]\nM=0,M,M,g/mol,0,0,#1\np=0,p,p,kPa,0,4,#2\nq=0,q,q,,1,2,#3\nx=1,x,x,,0,3,M\n"
         "[Andmed]\n58.44, 101.3, 0.0125\n2, 101.35, 1.2e3\n",
         0,
         "sari.rvk:2: hoiatus: M: andmetes 58.44, näidatakse 58.4; kirjutage numbreid = 4\n"
         // As the program shows the 32-bit float nearest each value.
         "sari.rvk:3: hoiatus: p: andmetes 101.35, näidatakse 101.3; kirjutage numbreid = 5\n"
         "sari.rvk:4: hoiatus: q: andmetes 0.0125, näidatakse 1.2e-2; kirjutage numbreid = 3\n"},
        {"a UTF-32 file", wideCopy(head, 4, false, false), 1,
         "sari.rvk: viga: Fail on UTF-32, salvestage UTF-8-na\n"},
        {"a UTF-32 file with its mark", wideCopy(head, 4, false, true), 1,
         "sari.rvk: viga: Fail on UTF-32, salvestage UTF-8-na\n"},
        {"big-endian UTF-32", wideCopy(head, 4, true, false), 1,
         "sari.rvk: viga: Fail on UTF-32, salvestage UTF-8-na\n"},
        {"UTF-16 without its mark", wideCopy(head, 2, false, false), 1,
         "sari.rvk: viga: Fail on UTF-16 ilma baidijärjestuse märgita, salvestage UTF-8-na\n"},
        {"big-endian UTF-16 without its mark", wideCopy(head, 2, true, false), 1,
         "sari.rvk: viga: Fail on UTF-16 ilma baidijärjestuse märgita, salvestage UTF-8-na\n"},
        {"a record opened as a series", "Seeria,Variant,Nimi\nLahus,1,Mari\n", 1,
         "sari.rvk:1: viga: Fail pole seeria: selles pole ühtegi jaotise päist ([Ruvask], [Kysimused], "
         "[Andmed])\n"
         "sari.rvk:1: hoiatus: Rida on enne esimest jaotise päist ja seda ei loeta (kokku 2 rida)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is left out of the comparison here: only the messages and the status are
        // compared, as some of these series load and others do not.
        const CheckRun r = check(c.series);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
}
