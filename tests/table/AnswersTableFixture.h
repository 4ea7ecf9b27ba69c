// The answers table in the real main window under the offscreen platform,
// opened through its menu command on series written for each test or
// taken from examples/.
#pragma once

#include "elements/RuleElement.h"
#include "questions/QuestionViewFixture.h"
#include "table/AnswersTable.h"
#include "table/TableRow.h"

#include <string>
#include <vector>

namespace table_test {

using questions_test::examplePath;
using questions_test::textOf;
namespace test = platform::test;

// A series "Tabel" with the quantity lines given and one data line per
// variant whose only column is the variant's number.
inline std::string seriesWith(int variants, const std::vector<std::string>& quantities)
{
    std::string text = "[Ruvask]\nRuvaskNimi=Tabel\n[Kysimused]\n";
    for (const std::string& line : quantities)
        text += line + "\n";
    text += "[Andmed]\n";
    for (int i = 1; i <= variants; ++i)
        text += std::to_string(i) + "\n";
    return text;
}

// A given quantity (the variant's number) and a numbered question (twice it).
inline std::string givenAndQuestion(int variants)
{
    return seriesWith(variants, {"x=0,Arv,x,m,0,0,#1", "y=1,Kahekordne,y,m,0,3,2*x"});
}

// 64 variants and 45 questions; every fifth writes its answer with a power of ten
// (variant n: n·1000), the others n times their number.
inline std::string fullKey()
{
    std::vector<std::string> lines;
    for (int q = 1; q <= 45; ++q) {
        const bool power = q % 5 == 0;
        lines.push_back("q" + std::to_string(q) + "=" + std::to_string(q) + ",K,h" + std::to_string(q) +
                        ",u," + (power ? "1" : "0") + ",3,#1*" + (power ? "1000" : std::to_string(q)));
    }
    return seriesWith(64, lines);
}

class TableTest : public questions_test::SeriesTest {
protected:
    AnswersTable* table() { return static_cast<AnswersTable*>(window().answersTable()); }

    // The menu command "Vastuste &tabel".
    void toggle()
    {
        SendMessage(handle(), WM_COMMAND, CMD_ANSWERS_TABLE, 0);
        test::ProcessPendingMessages();
    }

    void openTableOn(const std::string& seriesText)
    {
        openSeriesText(seriesText);
        toggle();
        ASSERT_NE(table(), nullptr);
    }

    void key(WORD virtualKey)
    {
        SendMessage(handle(), WM_KEYDOWN, virtualKey, 0);
        test::ProcessPendingMessages();
    }

    void scrollTable(UINT message, WORD code, int position = 0)
    {
        SendMessage(handle(), message, code, MAKELPARAM(static_cast<WORD>(position), 0));
        test::ProcessPendingMessages();
    }

    std::vector<TableRow*> rows()
    {
        std::vector<TableRow*> found;
        for (Element* child = table()->firstChild(); child; child = child->nextSibling()) {
            if (child->kind() == KIND_TABLE_ROW)
                found.push_back(static_cast<TableRow*>(child));
        }
        return found;
    }

    // The separator rules between variant rows: for each, the number of the variant above it.
    std::vector<int> rulesAfterVariants()
    {
        std::vector<int> after;
        int variant = 0;
        bool inData = false;
        for (Element* child = table()->firstChild(); child; child = child->nextSibling()) {
            if (child == table()->headerRule())
                inData = true;
            else if (inData && child->kind() == KIND_TABLE_ROW)
                ++variant;
            else if (inData && child->kind() == KIND_RULE)
                after.push_back(variant);
        }
        return after;
    }

    std::string cellText(int row, int column) { return textOf(rows().at(row)->cell(column)); }
};

}  // namespace table_test
