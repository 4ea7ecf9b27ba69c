// Reading typed answers and writing values with significant digits.
#include "bench/Benchmarks.h"
#include "formula/AnswerReading.h"
#include "formula/NumberText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times number reading and formatting over small tables of cases. Each entry becomes a benchmark
// of its own, and its lambda holds a copy of the entry, so nothing refers to the loop variable
// when the benchmarks run later. A reading case is a text with an optional separate exponent, null
// when there is none.
struct ReadCase {
    const char* value;
    const char* exponent;
};

// Covers blanks around the number, an exponent inside the text or apart from it, and a text that
// is no number.
constexpr ReadCase READ_CASES[] = {
    {"12.5", nullptr},    {"  -12.5 ", ""},      {"1.5", "3"},
    {"-1.5e-3", nullptr}, {"6.022e23", nullptr}, {"abc", nullptr},
};

// The forms students write, which the answer fields read on top of readNumber's.
constexpr ReadCase ANSWER_CASES[] = {
    {"12,5", nullptr}, {"3,2·10^-5", nullptr}, {"3.2×10⁻⁵", nullptr}, {"3,2", "−5"}, {"3.2*10^", nullptr},
};

struct FormatCase {
    const char* name;
    float value;
    // As the case names tell, 0 is plain, 1 scientific, 3 engineering and -1 whole.
    std::int16_t exponentForm;
    std::int16_t digits;
};

constexpr FormatCase FORMAT_CASES[] = {
    {"12345 plain", 12345.0f, 0, 3},          {"12345 engineering", 12345.0f, 3, 3},
    {"0.012345 scientific", 0.012345f, 1, 3}, {"1234.5 whole", 1234.5f, -1, 3},
    {"6.022e23 scientific", 6.022e23f, 1, 4}, {"2/3 seven digits", 2.0f / 3.0f, 0, 7},
};

}  // namespace

void registerNumberBenchmarks()
{
    for (const ReadCase& c : READ_CASES) {
        std::string name = std::string("ReadNumber/") + c.value;
        // A null pointer must not be appended to a std::string. An empty exponent still adds " e
        // ", so the name tells it from a null one.
        if (c.exponent != nullptr)
            name += std::string(" e ") + c.exponent;
        benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(readNumber(c.value, c.exponent));
        });
    }
    for (const ReadCase& c : ANSWER_CASES) {
        std::string name = std::string("ReadAnswer/") + c.value;
        if (c.exponent != nullptr)
            name += std::string(" e ") + c.exponent;
        benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(readAnswer(c.value, c.exponent));
        });
    }
    for (const FormatCase& c : FORMAT_CASES) {
        const std::string name = std::string("FormatNumber/") + c.name;
        benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State& state) {
            // Both buffers are reused by every iteration. They are arrays here, not pointers, so
            // sizeof passes their full capacity.
            char mantissa[NUMBER_TEXT_SIZE];
            char exponent[NUMBER_TEXT_SIZE];
            for (auto _ : state) {
                formatNumber(c.value, c.exponentForm, c.digits, mantissa, sizeof mantissa, exponent,
                             sizeof exponent);
                benchmark::DoNotOptimize(mantissa);
            }
        });
    }
}
