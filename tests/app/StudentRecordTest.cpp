/*
 * Pins down the text a student's work is turned into: a name cleaned to one line, a proposed CSV
 * path, and the record with its header lines and answer rows. One sample record feeds the full
 * layout check, and altered copies of it feed the check of work states, so changing the sample
 * changes the strings both expect. The value and time test sets a global decimal setting and the
 * TZ variable, which tests in one process share, and clears both at its end.
 */
#include "app/StudentRecord.h"
#include "data/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(StudentRecordTest, NamesAreCleanedToOneLine)
{
    // A run of blanks and control characters becomes one blank, and runs at either end vanish:
    // \x01\x1b gives a single blank, while the printable [2J after it stays. Text of nothing but
    // blanks ends up empty.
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
    // The folder comes from the series path, and only the last extension is dropped, so v1.2.rvk
    // keeps v1.2. A name that starts with its only dot stays whole, and an empty student adds no
    // trailing blank. Slashes, colons, question marks and control characters in the name parts
    // each become one underscore.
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
        {"/kool/rida\nkaks.rvk", "Mari\tMaasikas\x7F", "/kool/rida_kaks Mari_Maasikas_.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        EXPECT_EQ(proposedRecordPath(c.series, c.student), c.proposed);
    }
    // A name of 400 bytes: the file name fits the file system's 255 and
    // ends on a whole letter.
    std::string longName;
    // Each letter adds two bytes. Beside "optika " (7 bytes) and ".csv" (4), a limit of 255 leaves
    // 244 bytes, room for 122 whole letters.
    while (longName.size() < 400)
        longName += "Õ";
    const std::string proposed = proposedRecordPath("/kool/optika.rvk", longName);
    const std::string file = proposed.substr(proposed.rfind('/') + 1);
    EXPECT_LE(file.size(), 255u);
    // Seven bytes of "optika " and the first byte of Õ: the cut shortens the student's name, not
    // the series name.
    EXPECT_EQ(file.substr(0, 8), "optika \xC3");
    EXPECT_EQ(file.substr(file.size() - 6), "\xC3\x95.csv") << "a letter is never cut in two";
}

// Returned by value, so a test may alter its copy freely. The texts hold a comma, quotes and a
// line break on purpose, to make the quoting rules show.
StudentRecord handedInRecord()
{
    StudentRecord record;
    record.seriesName = "Optika, 1. osa";
    record.fileName = "optika.rvk";
    record.variant = 3;
    record.student = "Mari \"Mummu\" Maasikas";
    record.time = "2026-12-25 21:40";
    record.graded = true;
    record.handedIn = true;
    record.right = 1;
    record.total = 2;
    record.started = "2026-12-25T21:10:03+02:00";
    record.handedInTime = "2026-12-25T21:40:00+02:00";
    record.seriesSha256 = std::string(64, 'a');
    record.tolerance = 20;
    record.digits = 3;
    record.program = "Tarmelik 0.1";
    record.rows = {
        {1, "Kui suur on f?", "3,5", "cm", AnswerState::RIGHT, "3.5"},
        {2, "Teine\nrida", "", "", AnswerState::UNANSWERED, ""},
    };
    return record;
}

TEST(StudentRecordTest, FieldsThatHoldCommasQuotesOrBreaksAreQuoted)
{
    // Quotes inside a field are doubled, and the break inside "Teine\nrida" stays a bare LF
    // although rows end in CR LF. The sample sets no class, so no Klass row appears. One right
    // answer of two gives 50%.
    EXPECT_EQ(recordCsv(handedInRecord()), "\xEF\xBB\xBFSari,\"Optika, 1. osa\"\r\n"
                                           "Fail,optika.rvk\r\n"
                                           "Variant,3\r\n"
                                           "Õpilane,\"Mari \"\"Mummu\"\" Maasikas\"\r\n"
                                           "Aeg,2026-12-25 21:40\r\n"
                                           "Režiim,Kontrolltöö\r\n"
                                           "Tulemus,1/2 · 50% õige\r\n"
                                           "Õigesti vastatud,1/2\r\n"
                                           "Olek,esitatud\r\n"
                                           "Algus,2026-12-25T21:10:03+02:00\r\n"
                                           "Esitatud,2026-12-25T21:40:00+02:00\r\n"
                                           "SHA-256," +
                                               std::string(64, 'a') +
                                               "\r\n"
                                               "Tolerants,20\r\n"
                                               "Numbreid,3\r\n"
                                               "Programm,Tarmelik 0.1\r\n"
                                               "\r\n"
                                               "Nr,Küsimus,Vastus,Ühik,Hinnang,Väärtus\r\n"
                                               "1,Kui suur on f?,\"3,5\",cm,õige,3.5\r\n"
                                               "2,\"Teine\nrida\",,,vastamata,\r\n");
    // The page says it in the program's word; the file keeps the key its readers know.
    const std::vector<std::string> page = recordHeaderLines(handedInRecord());
    // Stops the test on an empty list, before page[0] is read.
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page[0], "Seeria: Optika, 1. osa");
}

// Graded work saved before hand-in says so and judges nothing; practice
// gives the score the screen shows; a class is written only when given.
TEST(StudentRecordTest, WhatTheStateOfTheWorkChangesInTheRecord)
{
    // Returns the raw text after a key, quotes included. The leading CR LF ties the match to a
    // row's start, so the first row, which follows the byte order mark, can't be looked up.
    // "(none)" tells a missing row from one with an empty value.
    const auto valueOf = [](const std::string& csv, const std::string& key) {
        const std::size_t at = csv.find("\r\n" + key + ",");
        if (at == std::string::npos)
            return std::string("(none)");
        const std::size_t start = at + 2 + key.size() + 1;
        return csv.substr(start, csv.find("\r\n", start) - start);
    };
    StudentRecord unfinished = handedInRecord();
    unfinished.handedIn = false;
    unfinished.handedInTime.clear();
    StudentRecord practice = handedInRecord();
    practice.graded = false;
    practice.handedIn = false;
    practice.handedInTime.clear();
    practice.shownScore = "75% õige";
    practice.studentClass = "9b";
    // With graded set but handedIn not, both result and state read "pooleli" and the judgement
    // between "cm" and "3.5" is empty. Without graded, shownScore replaces the computed result and
    // the judgement is written. The count stays 1/2 in both.
    const struct {
        const char* name;
        StudentRecord record;
        const char* result;
        const char* state;
        const char* handedIn;
        const char* studentClass;
        const char* firstRow;
    } cases[] = {
        {"unfinished", unfinished, "pooleli", "pooleli", "", "(none)", "1,Kui suur on f?,\"3,5\",cm,,3.5"},
        {"practice", practice, "75% õige", "harjutus", "", "9b", "1,Kui suur on f?,\"3,5\",cm,õige,3.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string csv = recordCsv(c.record);
        EXPECT_EQ(valueOf(csv, "Tulemus"), c.result);
        EXPECT_EQ(valueOf(csv, "Õigesti vastatud"), "1/2");
        EXPECT_EQ(valueOf(csv, "Olek"), c.state);
        EXPECT_EQ(valueOf(csv, "Esitatud"), c.handedIn);
        EXPECT_EQ(valueOf(csv, "Klass"), c.studentClass);
        // Row ends on both sides make this match a whole row, not a part of a longer one.
        EXPECT_NE(csv.find("\r\n" + std::string(c.firstRow) + "\r\n"), std::string::npos) << csv;
    }
}

TEST(StudentRecordTest, ValuesAreWrittenShortestAndTimesWithTheirOffset)
{
    const struct {
        float value;
        const char* text;
    } values[] = {
        {3.5f, "3.5"}, {6.1f, "6.1"}, {-0.002f, "-0.002"}, {1e-20f, "1e-20"}, {12345678.0f, "12345678"}};
    // 6.1f isn't exactly 6.1; the text is the shortest that still names the same float.
    for (const auto& v : values)
        EXPECT_EQ(recordValueText(v.value), v.text);
    // The setting changes the decimal sign of the result. It must go back to 0, or later tests
    // that expect a point would fail.
    decimalComma = 1;
    EXPECT_EQ(recordValueText(-0.002f), "-0,002");
    decimalComma = 0;

    ::setenv("TZ", "EET-2EEST,M3.5.0/3,M10.5.0/4", 1);
    ::tzset();
    // In a POSIX zone string EET-2 means two hours ahead of UTC, so 10:15:03 UTC reads 12:15:03.
    // The summer case starts from 11:35:03 UTC and gains three hours.
    EXPECT_EQ(isoLocalTime(1798366503), "2026-12-27T12:15:03+02:00");  // winter
    EXPECT_EQ(isoLocalTime(1782905703), "2026-07-01T14:35:03+03:00");  // summer
    ::unsetenv("TZ");
    ::tzset();
}

// A name or series that a spreadsheet would run as a formula is kept text;
// typed numbers stay numbers.
TEST(StudentRecordTest, TextsThatWouldRunAsFormulasAreMarkedAsText)
{
    StudentRecord record;
    record.seriesName = "=HYPERLINK(\"http://x\",\"y\")";
    record.student = "@Mari";
    record.rows = {
        {1, "-kraadi", "-3,5", "+m", AnswerState::WRONG, "-3.5"},
        {2, "q", "-2 · 10^3", "", AnswerState::WRONG, "-2000"},
    };
    const std::string csv = recordCsv(record);
    // The apostrophe goes in before quoting, so it stands inside the outer quotes.
    EXPECT_NE(csv.find("Sari,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Õpilane,'@Mari\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("1,'-kraadi,\"-3,5\",'+m,vale,-3.5\r\n"), std::string::npos) << csv;
    // The answer starts with a minus but isn't a plain number as a whole, so it is marked; the
    // computed -2000 isn't.
    EXPECT_NE(csv.find("2,q,'-2 · 10^3,,vale,-2000\r\n"), std::string::npos) << csv;
}

}  // namespace
