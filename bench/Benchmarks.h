// The benchmark groups; main registers them all.
#pragma once

void registerSeriesBenchmarks();
void registerFormulaBenchmarks();
void registerNumberBenchmarks();
void registerProfileBenchmarks();
void registerClassResultsBenchmarks();
// Nothing unless the benchmark is built with the program's window layer.
void registerAnswersTableBenchmarks();

#include <string>

// The largest series: 250 quantities and 64 variants, as a series file's text.
std::string largestSeriesText();
