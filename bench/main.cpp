// tarmelik-bench: the engine's reading, compiling, evaluating and number
// conversions, with muparser evaluating the same expressions beside it.
#include "bench/Benchmarks.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerSeriesBenchmarks();
    registerFormulaBenchmarks();
    registerNumberBenchmarks();
    registerAnswersTableBenchmarks();
    registerProfileBenchmarks();
    registerClassResultsBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
