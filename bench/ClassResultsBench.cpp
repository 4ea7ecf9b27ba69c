// A class's results: 1,000 students' records of a 64-question series read,
// judged again and written as the class table, the CSV and the workbook.
#include "bench/Benchmarks.h"
#include "bench/TempDir.h"
#include "data/Sha256.h"
#include "tools/check/ClassResults.h"
#include "tools/check/ClassTable.h"
#include "tools/check/SeriesCheck.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Registration generates all the input: a series is written to a temporary directory and loaded to
// learn its right answers, and one CSV record per student is built from those answers and the
// series' digest. Two benchmarks then share these files. The first loads the series, reads all the
// records and builds the class table in every iteration; the second reads them once and times only
// the CSV and workbook output. The series text, its digest and the records have to agree with each
// other.
constexpr int CLASS_QUESTIONS = 64;
constexpr int CLASS_VARIANTS = 64;
// Not a multiple of the variants: 1000 = 15 * 64 + 40, so variants 1 to 40 get 16 records each and
// 41 to 64 get 15.
constexpr int CLASS_RECORDS = 1000;

// Every question reads the given quantity, so each typed answer is judged
// after the pool follows it through the rest.
std::string classSeries()
{
    std::string text = "[Ruvask]\nRuvaskNimi = Klassitöö\nKontrolltoo = 1\n[Kysimused]\n"
                       "g = 0, \"g =\", g, m, 0, 0, #1\n";
    for (int i = 1; i <= CLASS_QUESTIONS; ++i) {
        // Question i is g times i.01 plus the second column. For variant 3, g is 3 and #2 is 4, so
        // question 2 comes to 3 * 2.01 + 4 = 10.03.
        text += "q" + std::to_string(i) + " = " + std::to_string(i) + ", \"Küsimus " + std::to_string(i) +
                ", mitu meetrit?\", q, m, 0, 3, g*" + std::to_string(i) + ".01+#2\n";
    }
    text += "[Andmed]\n";
    // The first column is the variant's number, which becomes g; the second runs through 1 to 7,
    // so variant 6 has 7 and variant 7 has 1.
    for (int v = 1; v <= CLASS_VARIANTS; ++v)
        text += std::to_string(v) + ", " + std::to_string(v % 7 + 1) + "\n";
    return text;
}

// The answer to question q of variant v ends up at [v - 1][q - 1]. This relies on three lines
// standing above the first variant and on at least two cells in every row.
std::vector<std::vector<std::string>> answerRows(SeriesCheck& check)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(check.answersTable());
    std::string line;
    for (int skip = 0; skip < 3; ++skip)
        std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        // The variant's number and the given quantity come first.
        rows.emplace_back(cells.begin() + 2, cells.end());
    }
    return rows;
}

// Student s answers most questions right, one wrong and one not at all.
std::string classRecord(int s, const std::vector<std::string>& answers, int variant,
                        const std::string& digest)
{
    // 62 of 64 is 96.875%, written with the fraction cut off. The percentage is a literal, so it
    // does not follow a change of CLASS_QUESTIONS.
    std::string text = "\xEF\xBB\xBFSari,Klassitöö\r\nFail,klass.rvk\r\nVariant," + std::to_string(variant) +
                       "\r\nÕpilane,Õpilane " + std::to_string(s) +
                       "\r\nAeg,2027-01-05 10:20\r\nRežiim,Kontrolltöö\r\nTulemus," +
                       std::to_string(CLASS_QUESTIONS - 2) + "/" + std::to_string(CLASS_QUESTIONS) +
                       " · 96% õige\r\nSHA-256," + digest + "\r\n\r\nNr,Küsimus,Vastus,Ühik,Hinnang\r\n";
    for (int q = 1; q <= CLASS_QUESTIONS; ++q) {
        // Student 0 leaves question 1 empty and gets 8 wrong; student 57 leaves 58 empty and the
        // wrong one wraps round to 1. The offset of 7 keeps the two apart, which the fixed score
        // of two misses depends on.
        const bool unanswered = q == s % CLASS_QUESTIONS + 1;
        const bool wrong = q == (s + 7) % CLASS_QUESTIONS + 1;
        // "1" is wrong for every question and variant: the smallest right answer is 1 * 1.01 + 2 =
        // 3.01.
        std::string typed = unanswered ? "" : wrong ? "1" : answers[static_cast<std::size_t>(q - 1)];
        const std::string verdict = unanswered ? "vastamata" : wrong ? "vale" : "õige";
        // An answer holding a comma is quoted, or it would split into two CSV cells.
        text += std::to_string(q) + ",\"Küsimus " + std::to_string(q) + ", mitu meetrit?\"," +
                (typed.find(',') != std::string::npos ? "\"" + typed + "\"" : typed) + ",m," + verdict +
                "\r\n";
    }
    return text;
}

}  // namespace

void registerClassResultsBenchmarks()
{
    // Shared because the benchmarks run after this function has returned: the copies in the
    // lambdas keep the directory and its files in place until then.
    auto dir = std::make_shared<TempDir>();
    const std::string series = classSeries();
    const std::string seriesPath = dir->write("klass.rvk", series);
    auto records = std::make_shared<std::vector<std::string>>();
    {
        SeriesCheck check;
        // If the series does not load, neither benchmark is registered.
        if (!check.load(seriesPath.c_str()))
            return;
        const auto answers = answerRows(check);
        const std::string digest = sha256Hex(series);
        for (int s = 0; s < CLASS_RECORDS; ++s) {
            // This is also the number of the question the student leaves empty, so the records of
            // students s and s + 64 differ only in the student's number.
            const int variant = s % CLASS_VARIANTS + 1;
            records->push_back(
                dir->write(("r" + std::to_string(s) + ".csv").c_str(),
                           classRecord(s, answers[static_cast<std::size_t>(variant - 1)], variant, digest)));
        }
    }
    // As tarmelik-check --tulemused does it, without the process's start.
    benchmark::RegisterBenchmark(
        "ClassResults/1000x64", [dir, series, seriesPath, records](benchmark::State& state) {
            for (auto _ : state) {
                // Inside the loop, so loading the series counts towards the measured time.
                SeriesCheck check;
                if (!check.load(seriesPath.c_str())) {
                    state.SkipWithError("the generated series does not load");
                    return;
                }
                ClassResults results(check, series);
                for (const std::string& path : *records)
                    results.addRecord(path);
                // The faults are tested first, so the first row is looked at only when there are
                // none. That row stands as a sample; the others are not checked for changes.
                if (!results.faults().empty() || results.rows().front().changed) {
                    state.SkipWithError(results.faults().empty() ? "a record reads as changed"
                                                                 : results.faults().front().c_str());
                    return;
                }
                benchmark::DoNotOptimize(classTableTsv(results));
            }
            state.counters["records/s"] = benchmark::Counter(
                static_cast<double>(state.iterations()) * CLASS_RECORDS, benchmark::Counter::kIsRate);
        });
    benchmark::RegisterBenchmark("ClassTableFiles/1000x64",
                                 [dir, series, seriesPath, records](benchmark::State& state) {
                                     SeriesCheck check;
                                     if (!check.load(seriesPath.c_str())) {
                                         state.SkipWithError("the generated series does not load");
                                         return;
                                     }
                                     // Built before the loop, so reading and judging the records
                                     // stay out of the measured time.
                                     ClassResults results(check, series);
                                     for (const std::string& path : *records)
                                         results.addRecord(path);
                                     // The empty file is made to get a path in the directory;
                                     // every iteration writes the workbook to that same path.
                                     const std::string workbook = dir->write("tabel.xlsx", "");
                                     for (auto _ : state) {
                                         benchmark::DoNotOptimize(classTableCsv(results));
                                         std::string error;
                                         if (!writeClassWorkbook(results, workbook, error)) {
                                             state.SkipWithError(error.c_str());
                                             return;
                                         }
                                     }
                                 });
}
