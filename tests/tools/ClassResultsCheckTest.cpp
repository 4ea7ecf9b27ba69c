// The checker's class table from hand-made records of the newer form: the
// value column, the tolerance and version they name, and the exit statuses.
#include "CheckerRun.h"

#include "data/Sha256.h"
#include "support/TempFolder.h"
#include "support/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Variant 1: b = 2, c = b + 1.
const std::string SMALL_SERIES = "[Ruvask]\nRuvaskNimi=Väike\nKontrolltoo=1\n[Kysimused]\n"
                                 "a=0,a,a,m,0,0,#1\nb=1,\"2a?\",b,m,0,3,2*a\nc=2,\"b+1?\",c,m,0,3,b+1\n"
                                 "[Andmed]\n1\n";

// Writes pupils' record files by hand, has the checker judge them against a small series, and
// compares the class table, messages and exit status. SetUp puts the series into the folder as
// s.rvk; record() builds a whole record from header lines and question rows, and replaced()
// changes one detail of it. One test covers records that load, including changed ones, which are
// remarked on in the table; the other covers records and calls that end in an error status.
class ClassResultsCheckTest : public tools_test::CheckerFolderTest {
protected:
    void SetUp() override
    {
        // The base puts the checker into the folder and has to run first; overriding SetUp would
        // otherwise drop that step.
        CheckerFolderTest::SetUp();
        write("s.rvk", SMALL_SERIES);
    }

    tools_test::CheckRun check(const std::string& arguments) const { return run(arguments); }
};

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Changes the first occurrence only. The text must contain from: if it does not, replace
    // throws std::out_of_range, so a case cannot run on an unchanged record by mistake.
    return text.replace(text.find(from), from.size(), to);
}

// keys: the newer header lines; rows: the question rows with their value column.
std::string record(const std::string& keys, const std::string& rows)
{
    return "\xEF\xBB\xBFSari,Väike\r\nFail,s.rvk\r\nVariant,1\r\nÕpilane,Mari\r\nAeg,2027-01-05 10:20\r\n"
           "Režiim,Kontrolltöö\r\nTulemus,1/2 · 50% õige\r\n" +
           keys + "\r\nNr,Küsimus,Vastus,Ühik,Hinnang,Väärtus\r\n" + rows;
}

TEST_F(ClassResultsCheckTest, NewerRecordsAreJudgedWithWhatTheyName)
{
    // SetUp wrote these same bytes to s.rvk, so the digest fits the file until a case replaces it.
    const std::string digest = sha256Hex(SMALL_SERIES);
    const std::string keys = "Õigesti vastatud,1/2\r\nOlek,esitatud\r\nAlgus,2027-01-05T10:15:03+02:00\r\n"
                             "Esitatud,2027-01-05T10:20:00+02:00\r\nSHA-256," +
                             digest + "\r\nTolerants,10\r\nNumbreid,3\r\nProgramm,Tarmelik 0.1\r\n";
    // The right answers are 2 and 3. The answer 2,1 is 5 % off, inside the 10 % the keys name, and
    // 9 is far outside, which gives 1 of 2. The long value is the float nearest 2.1 written out.
    const std::string oneRight = "1,2a?,\"2,1\",m,õige,2.0999999046325684\r\n2,b+1?,9,m,vale,9\r\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* remark;
        const char* scores;
    } cases[] = {
        {"as saved", record(keys, oneRight), "", "1\t2\tõige\tvale"},
        {"the shortest value that reads back",
         record(keys, "1,2a?,\"2,1\",m,õige,2.1\r\n2,b+1?,9,m,vale,9\r\n"), "", "1\t2\tõige\tvale"},
        {"a value with a decimal comma",
         record(keys, "1,2a?,\"2,1\",m,õige,\"2,0999999046325684\"\r\n2,b+1?,9,m,vale,9\r\n"), "",
         "1\t2\tõige\tvale"},
        {"the value column changed",
         record(keys, "1,2a?,\"2,1\",m,õige,2.0999999046325684\r\n2,b+1?,9,m,vale,3.0999999\r\n"),
         "muudetud: 2", "1\t2\tõige\tvale"},
        {"a value for no answer",
         record(keys, "1,2a?,\"2,1\",m,õige,2.0999999046325684\r\n2,b+1?,,m,vastamata,3\r\n"), "muudetud: 2",
         "1\t2\tõige\tvastamata"},
        {"the score changed", record(replaced(keys, "1/2", "2/2"), oneRight), "muudetud: tulemus",
         "1\t2\tõige\tvale"},
        // 5 % off: right within the record's 10 %, wrong within 1 %.
        {"a narrower tolerance",
         record(replaced(keys, "Tolerants,10", "Tolerants,1"),
                "1,2a?,\"2,1\",m,õige,2.0999999046325684\r\n2,b+1?,9,m,vale,9\r\n"),
         "muudetud: 1, tulemus", "0\t2\tvale\tvale"},
        {"another version", record(replaced(keys, digest, std::string(64, 'a')), oneRight), "teine versioon",
         "1\t2\tõige\tvale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("r.csv", c.bytes);
        const tools_test::CheckRun run = check("--tulemused s.rvk r.csv");
        // A changed record is not an error: the remark in its row tells of it, and the status
        // stays 0 with nothing on the error stream.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Skips the table's heading line and compares the rest whole, so an extra row or column
        // fails too. Without any line end, npos + 1 wraps to 0 and the whole output is compared.
        EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
                  std::string("Mari\t\t1\t2027-01-05T10:15:03+02:00\t2027-01-05T10:20:00+02:00\t") +
                      c.scores + "\t" + c.remark + "\n");
    }
}

TEST_F(ClassResultsCheckTest, FaultyRecordsAndCallsGiveTheirStatus)
{
    // Has none of the newer keys and still loads without a message, as the first case below shows.
    const std::string good = record("", "1,2a?,2,m,õige,2\r\n2,b+1?,,m,vastamata,\r\n");
    write("good.csv", good);
    write("short.csv", record("", "1,2a?,2,m,õige,2\r\n"));
    write("numbers.csv", record("", "1,2a?,2,m,õige,2\r\n3,b+1?,,m,vastamata,\r\n"));
    write("variant.csv", replaced(good, "Variant,1", "Variant,2"));
    write("tolerance.csv",
          replaced(good, "Tulemus,1/2 · 50% õige\r\n", "Tulemus,1/2 · 50% õige\r\nTolerants,99\r\n"));
    write("empty.csv", "");
    write("bad.rvk", "[Kysimused]\nb=1,x,b,m,0,3,2*\n[Andmed]\n1\n");
    // Status 1 is for a record that cannot be used, 2 for a series that cannot be read or a call
    // that is refused. A null err asks for some message without fixing its words. The case with
    // two bad records shows that the first does not end the run.
    const struct {
        std::string arguments;
        int status;
        const char* err;
    } cases[] = {
        {"--tulemused s.rvk good.csv", 0, ""},
        {"--tulemused s.rvk good.csv short.csv", 1, "short.csv: viga: küsimusi on 1, seerias 2\n"},
        {"--tulemused s.rvk numbers.csv", 1, "numbers.csv:11: viga: küsimuse number 3, seerias on siin 2\n"},
        {"--tulemused s.rvk variant.csv", 1, "variant.csv: viga: variant 2, seerias on variante 1\n"},
        {"--tulemused s.rvk tolerance.csv", 1, "tolerance.csv: viga: tolerants „99“ ei ole arv 0 kuni 50\n"},
        {"--tulemused s.rvk empty.csv missing.csv", 1,
         "empty.csv: viga: fail on tühi\nmissing.csv: viga: sellist faili pole\n"},
        {"--tulemused missing.rvk good.csv", 2, "missing.rvk: viga: Faili ei saa lugeda\n"},
        {"--tulemused s.rvk", 2, nullptr},
        {"--csv x.csv s.rvk", 2, nullptr},
        {"--tulemused --xlsx /nonexistent/x.xlsx s.rvk good.csv", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const tools_test::CheckRun run = check(c.arguments);
        EXPECT_EQ(run.status, c.status);
        if (c.err != nullptr)
            EXPECT_EQ(run.err, c.err);
        else
            EXPECT_NE(run.err, "");
    }
    // Kept out of the cases because just the start of the message is fixed here, and the output
    // must be empty as well.
    const tools_test::CheckRun bad = check("--tulemused bad.rvk good.csv");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("bad.rvk: viga: Seeria ei lae"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");
}

}  // namespace
