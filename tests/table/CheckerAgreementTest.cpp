// The program's answers table and question view against the series checker's
// table, cell for cell, on the examples and on series whose formulas name later lines.
#include "data/VariantTable.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/WholeFile.h"
#include "table/AnswersTableFixture.h"
#include "tools/CheckerRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using table_test::TableTest;
using table_test::textOf;
namespace test = platform::test;

// "8.15·10\y5" in the table is "8.15e5" in the checker's.
std::string asChecker(std::string cell)
{
    const std::string times = "·10\\y";
    const std::size_t at = cell.find(times);
    if (at != std::string::npos)
        cell.replace(at, times.size(), "e");
    return cell;
}

class CheckerAgreementTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        fs::copy_file(TARMELIK_CHECK, checkerDir / "tarmelik-check");
    }

    // A folder of its own, so that no settings file beside the checker changes its digits.
    TempFolder scratch_{"agree"};
    fs::path checkerDir = scratch_.path();
};

TEST_F(CheckerAgreementTest, EveryVariantsAnswersAreTheCheckersCellForCell)
{
    std::vector<std::string> series;
    for (const char* example : {"mehaanika.rvk", "elekter.rvk", "gaasid.rvk", "optika.rvk"})
        series.push_back(readWholeFile(table_test::examplePath(example)));
    // Density above volume, a chain through two later lines, a name used twice.
    series.push_back("[Kysimused]\nrho=1,Tihedus,rho,g/m3,0,3,m/V\nV=2,Ruumala,V,m3,1,3,a*a*a\n"
                     "a=0,Serv,a,m,0,3,#1\nm=0,Mass,m,g,0,3,#2\n[Andmed]\n0.01,2.7\n0.02,5.1\n0.05,0.3\n");
    series.push_back("[Kysimused]\np=1,P,p,,3,3,q*r\nq=2,Q,q,,0,2,r+1\nr=0,R,r,,0,0,#1/7\n"
                     "q=3,Teine q,q,,0,4,q*2\n[Andmed]\n1\n-20\n300\n0\n");
    for (const std::string& text : series) {
        SCOPED_TRACE(text.substr(0, 80));
        openTableOn(text);
        const tools_test::CheckRun run = tools_test::runChecker(
            checkerDir, "./tarmelik-check " + tools_test::quoted((directory / "series.rvk").string()));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto expected = tabSeparated(run.out);
        const int variants = window().variantTable()->count();
        ASSERT_EQ(static_cast<int>(expected.size()), 3 + variants);
        const std::vector<TableRow*> shown = rows();
        ASSERT_EQ(static_cast<int>(shown.size()), 3 + variants);
        for (int row = 3; row < 3 + variants; ++row) {
            ASSERT_EQ(shown[row]->cellCount(), static_cast<int>(expected[row].size())) << "row " << row;
            for (int column = 0; column < shown[row]->cellCount(); ++column) {
                SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
                EXPECT_EQ(asChecker(cellText(row, column)), expected[row][column]);
            }
        }
        toggle();

        // The question view, the variants chosen last to first, shows the same answers;
        // every row in sight, as a row below the view gets its answer only when shown.
        resizeClient(640, 1400);
        for (int variant = variants; variant >= 1; --variant) {
            SendMessage(handle(), UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
            test::ProcessPendingMessages();
            int column = 1;
            for (Element* e = window().nextAnswerQuestion(nullptr); e != nullptr;
                 e = window().nextAnswerQuestion(e), ++column) {
                const auto* item = static_cast<const QuestionItem*>(e);
                if (item->valueEdit() == nullptr || item->digits() < 0)
                    continue;
                SCOPED_TRACE("variant " + std::to_string(variant) + ", column " + std::to_string(column));
                const std::string exponent = textOf(item->exponentEdit());
                EXPECT_EQ(textOf(item->valueEdit()) + (exponent.empty() ? "" : "e" + exponent),
                          expected[2 + variant][column]);
            }
        }
    }
}

}  // namespace
