// Reading a large series file: raw lines, the whole load with every formula
// compiled, and the answers table stepping through all variants.
#include "bench/Benchmarks.h"
#include "bench/TempDir.h"
#include "data/LineReader.h"
#include "tools/check/SeriesCheck.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The largest series: quantities up to position 254 can be referred to, and
// the table keeps 64 variants.
constexpr int QUANTITIES = 250;
constexpr int VARIANTS = 64;
// Both the values on a data line and the leading quantities that just read a column. The formulas
// below use columns up to #6 and look back up to three lines, so a smaller count could leave them
// without a column or an earlier quantity.
constexpr int GIVEN_COLUMNS = 8;
constexpr int RAW_LINES = 20000;

std::string quantity(int i)
{
    return "q" + std::to_string(i);
}

// Formulas over earlier lines and the columns, in the mix an author writes;
// their values stay well inside the float range.
std::string expressionFor(int i)
{
    if (i < GIVEN_COLUMNS)
        return "#" + std::to_string(i + 1);
    // The first computed quantities are q8 = (q7+q6)/2+#3, q9 = sqrt(q8*q8+#4), q10 =
    // q7*1.5-q8/3+sin(#5) and q11 = ln(sqr(q10)+1)*#6.
    switch (i % 4) {
    case 0:
        return "(" + quantity(i - 1) + "+" + quantity(i - 2) + ")/2+#3";
    case 1:
        return "sqrt(" + quantity(i - 1) + "*" + quantity(i - 1) + "+#4)";
    case 2:
        return quantity(i - 3) + "*1.5-" + quantity(i - 2) + "/3+sin(#5)";
    default:
        // The +1 keeps the logarithm's argument at 1 or more, even when the earlier quantity is 0.
        return "ln(sqr(" + quantity(i - 1) + ")+1)*#6";
    }
}

std::string dataLine(int variant)
{
    std::string line;
    for (int c = 0; c < GIVEN_COLUMNS; ++c) {
        if (c > 0)
            line += ", ";
        // Quarter steps from 1.0 to 13.25, never zero or negative: variant 1 with c = 2 gives 13 %
        // 50, so 1 + 13 / 4.0 = 4.25.
        line += std::to_string(1.0 + ((variant * 7 + c * 3) % 50) / 4.0);
    }
    return line + "\n";
}

std::string largeSeries()
{
    static constexpr int FORMS[] = {0, -1, 1, 3};
    static constexpr int DIGITS[] = {0, 3, 4, 2};
    std::string text = "[Ruvask]\nRuvaskNimi = Suur sari\n[Kysimused]\n";
    for (int i = 0; i < QUANTITIES; ++i) {
        // Column quantities get 0, the rest count from 1: q8 gets 1 and q249 gets 242.
        const int number = i < GIVEN_COLUMNS ? 0 : i - GIVEN_COLUMNS + 1;
        // The doubled backslashes reach the file as markup within the quoted texts; only the last
        // "\n" is a real line end, so each quantity stays on one line.
        text += quantity(i) + " = " + std::to_string(number) + ", \"Suurus " + std::to_string(i) +
                ": \\iq\\n\\a" + std::to_string(i) + "\\n\", " + quantity(i) + ", \"m/s\\y2\", " +
                std::to_string(FORMS[i % 4]) + ", " + std::to_string(DIGITS[i % 4]) + ", " +
                expressionFor(i) + "\n";
    }
    text += "[Andmed]\n";
    for (int v = 1; v <= VARIANTS; ++v)
        text += dataLine(v);
    return text;
}

std::string rawLines()
{
    std::string text;
    for (int i = 0; i < RAW_LINES; ++i)
        text += dataLine(i);
    return text;
}

}  // namespace

std::string largestSeriesText()
{
    return largeSeries();
}

void registerSeriesBenchmarks()
{
    // Shared by the lambdas, which run after this function returns, so the directory object
    // outlives the registration.
    auto dir = std::make_shared<TempDir>();
    const std::string raw = rawLines();
    const std::string rawPath = dir->write("read.txt", raw);
    const std::string seriesPath = dir->write("suur.rvk", largeSeries());

    benchmark::RegisterBenchmark(
        "ReadLines/20000", [dir, rawPath, bytes = raw.size()](benchmark::State& state) {
            for (auto _ : state) {
                // A new reader each round starts again at the first line, so opening the file is
                // timed too.
                LineReader reader(rawPath.c_str());
                int lines = 0;
                while (reader.nextLine() != nullptr)
                    ++lines;
                benchmark::DoNotOptimize(lines);
            }
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
        });
    benchmark::RegisterBenchmark("LoadSeries/250x64", [dir, seriesPath](benchmark::State& state) {
        for (auto _ : state) {
            SeriesCheck check;
            if (!check.load(seriesPath.c_str()))
                state.SkipWithError("the generated series does not load");
        }
    });
    benchmark::RegisterBenchmark("AnswersTable/250x64", [dir, seriesPath](benchmark::State& state) {
        SeriesCheck check;
        // Loaded once, before the loop, so the rounds time only the table.
        if (!check.load(seriesPath.c_str())) {
            state.SkipWithError("the generated series does not load");
            return;
        }
        for (auto _ : state)
            benchmark::DoNotOptimize(check.answersTable());
        // One round counts as 250 * 65 = 16250 formulas, and kIsRate divides the total by the
        // elapsed time.
        state.counters["formulas/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * QUANTITIES * (VARIANTS + 1),
                               benchmark::Counter::kIsRate);
    });
}
