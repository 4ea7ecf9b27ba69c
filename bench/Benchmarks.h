// The benchmark groups; main registers them all.
#pragma once

void registerSeriesBenchmarks();
void registerFormulaBenchmarks();
void registerNumberBenchmarks();
void registerProfileBenchmarks();
