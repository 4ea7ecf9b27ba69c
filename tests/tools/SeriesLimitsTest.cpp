// The series checker on input at and past each limit: the full value, or
// exit status 1 with one message that names the line's fault and the limit.
#include "CheckerRun.h"
#include "support/Sanitizer.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/WholeFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using tools_test::CheckRun;

// The series as sari.rvk in a directory of its own, checked from there, so
// that the messages name it "sari.rvk".
CheckRun checkSeries(const std::string& series)
{
    const TempFolder dir("limits");
    writeWholeFile(dir / "sari.rvk", series);
    return tools_test::runChecker(dir.path(), tools_test::quoted(TARMELIK_CHECK) + " sari.rvk");
}

// "ä" is two bytes, "€" three.
const std::string A_UMLAUT = "\xC3\xA4";
const std::string EURO = "\xE2\x82\xAC";

// A series of one question x (plain form, the given digits) with formula and data line.
std::string oneQuestion(const std::string& formula, const std::string& data, int digits = 3)
{
    return "[Kysimused]\nx = 1, t, x, , 0, " + std::to_string(digits) + ", " + formula + "\n[Andmed]\n" +
           data + "\n";
}

// A faulty line: its place, the section's message with the limit, and the line as read.
std::string lineFault(int line, const std::string& reason, const std::string& excerpt)
{
    return "sari.rvk:" + std::to_string(line) + ": viga: Mingi viga on andmete reas: " + reason + "\n    " +
           excerpt + "\n";
}

const std::string QUESTION_FIELD = "Väli on liiga pikk: pikim lubatud on 511 baiti.";
const std::string DATA_FIELD = "Väli on liiga pikk: pikim lubatud on 255 baiti.";
const std::string DATA_ROW = "Rida on liiga pikk: väljad komadega kokku võivad olla kuni 1022 baiti.";
const std::string LINE = "Rida on liiga pikk: pikim lubatud on 4096 baiti.";

// A fault in the formula of x: at is the token's character in the formula and
// width its length (0 for none). Every question line here starts with the 21
// characters "x = 1, t, x, , 0, 3, ", so the formula starts at column 22.
std::string formulaFault(int line, const std::string& summary, const std::string& formula, int at, int width)
{
    return "sari.rvk:" + std::to_string(line) + ":" + std::to_string(21 + at) + ": viga: " + summary +
           " (suurus `x`)\n    " + formula + "\n    " + std::string(at - 1, ' ') + "^" +
           std::string(width > 1 ? width - 1 : 0, '~') + "\n";
}

struct LimitCase {
    const char* name;
    std::string series;
    std::string value;  // the first variant's cell of x; empty: the series does not load
    std::string err;    // the one message of a series that does not load, else its warnings
};

TEST(SeriesLimits, EachLimitGivesTheValueOrOneMessage)
{
    const std::string zeros38(38, '0');
    const std::string line4096 = "7" + std::string(4095, ' ');
    const std::string tenMegabytes = "7" + std::string(10 * 1024 * 1024, ' ');
    const std::string field255 = "2.5" + std::string(252, '0');
    const std::string longHeading = "x = 1, tt, " + repeated(A_UMLAUT, 400) + ", , 0, 3, 1";
    // Four lines of 13 new numbers each, 1 to 52; then 53 to 64, or to 65.
    std::string constants;
    for (int line = 0; line < 4; ++line) {
        std::string formula = std::to_string(line * 13 + 1);
        for (int k = 2; k <= 13; ++k)
            formula += "+" + std::to_string(line * 13 + k);
        constants += "c" + std::to_string(line) + " = 0, t, c, , 0, 3, " + formula + "\n";
    }
    const std::string upTo64 = "53+54+55+56+57+58+59+60+61+62+63+64";
    const std::string upTo65 = upTo64 + "+65";
    const std::string name64(64, 'n');
    const std::string long65 = "#1" + repeated("+#1", 64);
    const std::string deep32 = "#1" + repeated("*(#1", 31) + std::string(31, ')');

    const LimitCase cases[] = {
        // Question fields: 511 bytes.
        {"formula of 511", oneQuestion("#1" + std::string(507, ' ') + "*2", "3"), "6.00", ""},
        {"formula of 513: a, 510 blanks, *2",
         "[Kysimused]\nx = 1, t, x, , 0, 3, a" + std::string(510, ' ') +
             "*2\na = 0, a, a, , 0, 3, #1\n[Andmed]\n3\n",
         "", lineFault(2, QUESTION_FIELD, "x = 1, t, x, , 0, 3, a" + std::string(510, ' ') + "*2")},
        // The formula as cut would end in an operator: that fault is not the author's.
        {"formula of 512: #1, 508 blanks, *2", oneQuestion("#1" + std::string(508, ' ') + "*2", "3"), "",
         lineFault(2, QUESTION_FIELD, "x = 1, t, x, , 0, 3, #1" + std::string(508, ' ') + "*2")},
        {"heading of two-byte letters over 511", "[Kysimused]\n" + longHeading + "\n[Andmed]\n1\n", "",
         lineFault(2, QUESTION_FIELD, longHeading)},
        // Data fields: 255 bytes.
        {"data field of 255", oneQuestion("#1", field255), "2.50", ""},
        {"data field of 256", oneQuestion("#1", field255 + "0"), "",
         lineFault(4, DATA_FIELD, field255 + "0")},
        // The quotes go, the letters stay: a value, though not a number.
        {"data field of 85 three-byte letters", oneQuestion("#2", "1, \"" + repeated(EURO, 85) + "\""), "0",
         "sari.rvk:4: hoiatus: Andmete väärtus `" + repeated(EURO, 85) +
             "` veerus #2 pole arv: loetakse 0\n"},
        {"data field of 86 three-byte letters", oneQuestion("#2", "1, \"" + repeated(EURO, 86) + "\""), "",
         lineFault(4, DATA_FIELD, "1, \"" + repeated(EURO, 86) + "\"")},
        // The data row: fields joined by commas, 1022 bytes.
        {"row of 1022", oneQuestion("#170", fives(169) + ",12345678"), "12300000", ""},
        {"row of 1023", oneQuestion("#170", fives(169) + ",123456789"), "",
         lineFault(4, DATA_ROW, fives(169) + ",123456789")},
        // Physical lines: 4096 bytes, the line end not counted; past them the
        // line is shown as far as it was read.
        {"line of 4096", oneQuestion("#1", line4096), "7.00", ""},
        {"line of 4096 and CR LF",
         "[Kysimused]\r\nx = 1, t, x, , 0, 3, #1\r\n[Andmed]\r\n" + line4096 + "\r\n", "7.00", ""},
        {"line of 4097", oneQuestion("#1", line4096 + " "), "", lineFault(4, LINE, line4096)},
        {"line of 10 MB", oneQuestion("#1", tenMegabytes), "", lineFault(4, LINE, line4096)},
        // The top of the float range.
        {"largest float, one digit", oneQuestion("#1", "3.4028234e38", 1), "3" + zeros38, ""},
        {"largest float, seven digits", oneQuestion("#1", "3.4028234e38", 7),
         "3402824" + std::string(32, '0'), ""},
        {"largest float plus 1e31", oneQuestion("#1+1e31", "3.4028234e38"), "340" + std::string(36, '0'), ""},
        {"2.918e38, one digit", oneQuestion("#1", "2.918e38", 1), "3" + zeros38, ""},
        {"past the largest float", oneQuestion("#1", "3.4028236e38"), "VIGA!",
         "sari.rvk:2: hoiatus: Suuruse `x` valem annab igas variandis VIGA!\n"
         "sari.rvk:4: hoiatus: Andmete väärtus `3.4028236e38` veerus #1 on ujukomaarvuks liiga suur: "
         "loetakse VIGA!\n"},
        {"largest float plus 2e31", oneQuestion("#1+2e31", "3.4028234e38"), "VIGA!",
         "sari.rvk:2: hoiatus: Suuruse `x` valem annab igas variandis VIGA!\n"},
        // Formula limits, each at the token that passes it.
        {"64 constants", "[Kysimused]\n" + constants + "x = 1, t, x, , 0, 3, " + upTo64 + "\n[Andmed]\n1\n",
         "702", ""},
        // 65 after 12 numbers and 12 plus signs.
        {"65 constants", "[Kysimused]\n" + constants + "x = 1, t, x, , 0, 3, " + upTo65 + "\n[Andmed]\n1\n",
         "", formulaFault(6, "Seeria valemites on üle 64 erineva arvu", upTo65, 37, 2)},
        {"column #254", oneQuestion("#254", "1"), "0",
         "sari.rvk:4: hoiatus: Andmereas on 1 veerg, valemid kasutavad veerge kuni #254: puuduvad loetakse "
         "nulliks\n"},
        {"column #255", oneQuestion("#255", "1"), "",
         formulaFault(2, "Veerg #255 on liiga suur: suurim on #254", "#255", 1, 4)},
        {"name of 64", oneQuestion(name64, "1"), "",
         formulaFault(2, "Nimi või arv on liiga pikk: pikim on 63 baiti", name64, 1, 64)},
        {"127 entries", oneQuestion("#1" + repeated("+#1", 63), "1"), "64.0", ""},
        // 64 operands and 63 plus signs fill the form; the 65th #1 (at 3 * 65 - 2) is one too many.
        {"129 entries", oneQuestion(long65, "1"), "",
         formulaFault(2, "Valem on liiga pikk: arve, nimesid ja tehteid võib olla kokku kuni 127", long65,
                      193, 0)},
        {"31 levels", oneQuestion("#1" + repeated("*(#1", 30) + std::string(30, ')'), "1"), "1.00", ""},
        // The 32nd #1 (at 2 + 4 * 31 - 1) is the 32nd value pending.
        {"32 levels", oneQuestion(deep32, "1"), "",
         formulaFault(2, "Valem on liiga sügav: arvutamisel saab korraga pooleli olla kuni 31 väärtust",
                      deep32, 125, 0)},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckRun r = checkSeries(c.series);
        if (c.value.empty()) {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, c.err);
            continue;
        }
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        const std::size_t row = r.out.rfind("\n1.\t");
        ASSERT_NE(row, std::string::npos) << r.out;
        std::string cells = r.out.substr(row + 4);
        cells.pop_back();
        EXPECT_EQ(cells.substr(cells.rfind('\t') + 1), c.value);
    }
}

}  // namespace

namespace checker_memory {

// A series that needs more memory than the limit leaves: the check ends with
// its word and status 2, as for an input it cannot read, not with an abort.
TEST(CheckerMemoryTest, RunningOutOfMemoryEndsWithStatusTwoAndItsWord)
{
    if (ADDRESS_SANITIZER)
        GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than any limit leaves.";
    std::string pattern = (fs::temp_directory_path() / "tarmelik-memory-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    {
        std::ofstream series(dir / "suur.rvk", std::ios::binary);
        series << "[Kysimused]\n";
        for (int i = 0; i < 10000; ++i)
            series << "q" << i << " = " << i << ", t, q" << i << ", , 0, 3, "
                   << (i == 0 ? std::string("#1") : "q" + std::to_string(i - 1) + "+#1") << "\n";
        series << "[Andmed]\n1\n";
    }
    const CheckRun run =
        tools_test::runChecker(dir, "ulimit -v 20000 && " + tools_test::quoted(TARMELIK_CHECK) + " suur.rvk");
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tarmelik-check: Mälu ei jätku, kontroll lõpetab.\n");
}

}  // namespace checker_memory
