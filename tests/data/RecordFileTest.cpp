/*
 * Checks the reading of saved result records, CSV text with a header of keys, a blank line, a row
 * of column names and one row for each question. parseRecord works on bytes in memory;
 * readRecordFile first decides whether a path may be read at all. Both return false on failure and
 * explain it in a RecordFault. Most fault cases are made by changing one spot in a good record, so
 * the two sample records and the line numbers expected below have to be kept in step.
 */
#include "data/RecordFile.h"

#include "support/TempFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// As the program saved records before the keys of graded work: no mark, no
// value column.
const std::string OLD_RECORD = "Sari,Optika\r\n"
                               "Fail,optika.rvk\r\n"
                               "Variant,3\r\n"
                               "Õpilane,\"Mari \"\"Mummu\"\" Maasikas\"\r\n"
                               "Aeg,2026-12-25 21:40\r\n"
                               "Režiim,Kontrolltöö\r\n"
                               "Tulemus,1/2 · 50% õige\r\n"
                               "\r\n"
                               "Nr,Küsimus,Vastus,Ühik,Hinnang\r\n"
                               "1,Kui suur on f?,\"3,5\",cm,õige\r\n"
                               "2,\"Teine\nrida\",,,vastamata\r\n";

// This form starts with a UTF-8 byte-order mark, has three more header keys and a value column. An
// apostrophe shields a text that begins like a formula and is removed on reading, so '=Optika
// gives =Optika. The plain number -3,5 needs none. The value column takes a decimal comma or
// point, and its last entry is more exact than the answer beside it.
const std::string NEW_RECORD = "\xEF\xBB\xBF"
                               "Sari,'=Optika\r\n"
                               "Fail,optika.rvk\r\n"
                               "Variant,1\r\n"
                               "Õpilane,Jüri\r\n"
                               "Aeg,2027-01-05 10:20\r\n"
                               "Režiim,Kontrolltöö\r\n"
                               "Tulemus,1/2 · 50% õige\r\n"
                               "Õigesti vastatud,1/2\r\n"
                               "Olek,esitatud\r\n"
                               "Klass,9b\r\n"
                               "\r\n"
                               "Nr,Küsimus,Vastus,Ühik,Hinnang,Väärtus\r\n"
                               "1,q,\"-3,5\",cm,õige,\"-3,5\"\r\n"
                               "2,r,'-2 · 10^3,,vale,-2000.0000000000002\r\n";

TEST(RecordFileTest, OldAndNewRecordsRead)
{
    RecordFile old;
    RecordFault fault;
    ASSERT_TRUE(parseRecord(OLD_RECORD, old, fault)) << fault.line << ": " << fault.text;
    EXPECT_EQ(old.value("Õpilane"), "Mari \"Mummu\" Maasikas");
    EXPECT_FALSE(old.hasValueColumn);
    ASSERT_EQ(old.rows.size(), 2u);
    EXPECT_EQ(old.rows[0].answer, "3,5");
    EXPECT_EQ(old.rows[1].question, "Teine\nrida");
    EXPECT_EQ(old.rows[1].verdict, "vastamata");
    EXPECT_EQ(old.rows[1].line, 11);
    EXPECT_EQ(old.find("Klass"), nullptr);

    RecordFile current;
    ASSERT_TRUE(parseRecord(NEW_RECORD, current, fault)) << fault.line << ": " << fault.text;
    EXPECT_EQ(current.value("Sari"), "=Optika");
    EXPECT_EQ(current.value("Klass"), "9b");
    ASSERT_EQ(current.rows.size(), 2u);
    EXPECT_EQ(current.rows[0].value, -3.5);
    EXPECT_EQ(current.rows[1].answer, "-2 · 10^3");
    EXPECT_EQ(current.rows[1].value, -2000.0000000000002);
}

TEST(RecordFileTest, LineFeedsAloneAndTrailingBlankLinesRead)
{
    std::string unix;
    // The break inside the quoted question is a bare LF already, so dropping each CR changes line
    // ends only and leaves the fields alone.
    for (char c : OLD_RECORD) {
        if (c != '\r')
            unix += c;
    }
    RecordFile record;
    RecordFault fault;
    EXPECT_TRUE(parseRecord(unix + "\n\n", record, fault)) << fault.text;
    EXPECT_EQ(record.rows.size(), 2u);
}

// Each fault is told at its line, and nothing after it is taken.
TEST(RecordFileTest, FaultsNameTheirLine)
{
    // Only the first occurrence is changed, in a copy. If the searched text is not in the record,
    // find gives npos and replace throws std::out_of_range, so a case cannot quietly test an
    // unchanged record.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const struct {
        std::string bytes;
        int line;
        const char* says;
    } cases[] = {
        {"", 0, "tühi"},
        {"\xEF\xBB\xBF", 0, "tühi"},
        {std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         1, "ei ole tulemuste fail"},
        {"Nimi,Mari\r\n", 1, "ei ole tulemuste fail"},
        {replaced(OLD_RECORD, "Aeg,", "Aeg2,"), 5, "tundmatu võti „Aeg2“"},
        {replaced(OLD_RECORD, "Aeg,2026-12-25 21:40\r\n", ""), 7, "puudub võti „Aeg“"},
        {replaced(OLD_RECORD, "Fail,optika.rvk", "Sari,teine"), 2, "teist korda"},
        {replaced(OLD_RECORD, "Variant,3", "Variant,3,4"), 3, "3 välja"},
        {replaced(OLD_RECORD, "Variant,3", "Variant,kolm"), 3, "variant „kolm“"},
        {replaced(OLD_RECORD, "\"Mari \"\"Mummu\"\" Maasikas\"", "\"Mari\nMaasikas\""), 4, "reavahetus"},
        {replaced(OLD_RECORD, "\"Mari \"\"Mummu\"\" Maasikas\"", "=HYPERLINK(1)"), 4, "ülakomata"},
        {replaced(OLD_RECORD, "Hinnang\r\n", "Hinnang,Lisa\r\n"), 9, "veergude nimed"},
        {replaced(OLD_RECORD, "cm,õige", "cm,õige,x"), 10, "6 välja, veerge on 5"},
        {replaced(OLD_RECORD, "cm,õige", "cm,hea"), 10, "hinnang „hea“"},
        {replaced(OLD_RECORD, "1,Kui", "0,Kui"), 10, "küsimuse number „0“"},
        {replaced(OLD_RECORD, "rida\",", "rida,"), 11, "sulgemata"},
        {replaced(OLD_RECORD, "\"3,5\"", "\"3\"5"), 10, "jutumärkides"},
        {replaced(OLD_RECORD, "2,\"Teine", "\r\n2,\"Teine"), 12, "pärast tühja rida"},
        {replaced(OLD_RECORD, "\r\n\r\nNr", "\r\nNr"), 8, "leitud 5 välja"},
        {OLD_RECORD.substr(0, OLD_RECORD.find("\r\n\r\n") + 2), 8, "päise järel"},
        {replaced(NEW_RECORD, ",\"-3,5\"\r\n", ",kolm\r\n"), 13, "väärtus „kolm“"},
        {replaced(OLD_RECORD, "Teine", "Tei\xFFne"), 11, "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        RecordFile record;
        RecordFault fault;
        // ASSERT leaves the test at the first record wrongly accepted, as the fault would then
        // have nothing to compare.
        ASSERT_FALSE(parseRecord(c.bytes, record, fault));
        EXPECT_EQ(fault.line, c.line) << fault.text;
        EXPECT_NE(fault.text.find(c.says), std::string::npos) << fault.text;
    }
}

TEST(RecordFileTest, OnlyPlainFilesOfARecordsSizeAreRead)
{
    RecordFile record;
    RecordFault fault;
    const TempFile good(OLD_RECORD);
    EXPECT_TRUE(readRecordFile(good.path(), record, fault)) << fault.text;

    const TempFile large("");
    // The file grows to 100 MiB of zero bytes without the test writing them. Such bytes are no
    // record either, so the check of the text shows that the size was the reason.
    std::filesystem::resize_file(large.path(), 100 * 1024 * 1024);
    EXPECT_FALSE(readRecordFile(large.path(), record, fault));
    EXPECT_NE(fault.text.find("liiga suur"), std::string::npos);

    // A FIFO without a writer is refused at once instead of waited for.
    const std::string fifo = std::string(good.path()) + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // EXPECT lets the test go on after a failure, so the FIFO is still removed below; it is made
    // beside the temporary file and has to be deleted by name.
    EXPECT_FALSE(readRecordFile(fifo.c_str(), record, fault));
    EXPECT_NE(fault.text.find("ei ole tavaline fail"), std::string::npos);
    std::filesystem::remove(fifo);

    EXPECT_FALSE(readRecordFile("/nonexistent/record.csv", record, fault));
    EXPECT_EQ(fault.text, "sellist faili pole");
}

}  // namespace
