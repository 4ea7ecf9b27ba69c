#include "app/StudentRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(StudentRecordTest, NamesAreCleanedToOneLine)
{
    const struct {
        const char* typed;
        const char* clean;
    } cases[] = {
        {"Mari Maasikas", "Mari Maasikas"},
        {"  Mari   Maasikas ", "Mari Maasikas"},
        {"Mari\nMaasikas", "Mari Maasikas"},
        {"Mari\r\n\tMaasikas\n", "Mari Maasikas"},
        {"Mari\x01\x1b[2JMaasikas\x7f", "Mari [2JMaasikas"},
        {"Mari\xC2\x85Maasikas", "Mari Maasikas"},      // U+0085
        {"Mari\xE2\x80\xA8Maasikas", "Mari Maasikas"},  // U+2028
        {"Jüri Õunapuu", "Jüri Õunapuu"},
        {"\n\t ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(cleanStudentName(c.typed), c.clean);
    }
}

TEST(StudentRecordTest, TheProposedNameIsBuiltFromTheSeriesAndTheStudent)
{
    const struct {
        const char* series;
        const char* student;
        const char* proposed;
    } cases[] = {
        {"/kool/ruvaskid/optika.rvk", "Mari Maasikas", "/kool/ruvaskid/optika Mari Maasikas.csv"},
        {"optika.rvk", "Mari", "optika Mari.csv"},
        {"/kool/optika", "A/B: C?", "/kool/optika A_B_ C_.csv"},
        {"/kool/.rvk", "", "/kool/.rvk.csv"},
        {"/kool/v1.2.rvk", "Jüri", "/kool/v1.2 Jüri.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        EXPECT_EQ(proposedRecordPath(c.series, c.student), c.proposed);
    }
}

TEST(StudentRecordTest, FieldsThatHoldCommasQuotesOrBreaksAreQuoted)
{
    StudentRecord record;
    record.seriesName = "Optika, 1. osa";
    record.fileName = "optika.rvk";
    record.variant = 3;
    record.student = "Mari \"Mummu\" Maasikas";
    record.time = "2026-12-25 21:40";
    record.graded = true;
    record.right = 1;
    record.total = 2;
    record.rows = {
        {1, "Kui suur on f?", "3,5", "cm", AnswerState::RIGHT},
        {2, "Teine\nrida", "", "", AnswerState::UNANSWERED},
    };
    EXPECT_EQ(recordCsv(record), "Sari,\"Optika, 1. osa\"\r\n"
                                 "Fail,optika.rvk\r\n"
                                 "Variant,3\r\n"
                                 "Õpilane,\"Mari \"\"Mummu\"\" Maasikas\"\r\n"
                                 "Aeg,2026-12-25 21:40\r\n"
                                 "Režiim,Kontrolltöö\r\n"
                                 "Tulemus,1/2 · 50% õige\r\n"
                                 "\r\n"
                                 "Nr,Küsimus,Vastus,Ühik,Hinnang\r\n"
                                 "1,Kui suur on f?,\"3,5\",cm,õige\r\n"
                                 "2,\"Teine\nrida\",,,vastamata\r\n");
    // The page says it in the program's word; the file keeps the key its readers know.
    const std::vector<std::string> page = recordHeaderLines(record);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page[0], "Seeria: Optika, 1. osa");
}

}  // namespace
