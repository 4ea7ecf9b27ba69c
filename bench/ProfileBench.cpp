// A large settings file (32 MB of other keys before the program's section):
// the four keys read as at start-up and written as at the end.
#include "bench/Benchmarks.h"
#include "bench/TempDir.h"
#include "platform/Kernel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* KEYS[] = {"TyveNumbreid", "KirjaSuurus", "JoonteTihedus", "Tolerants"};
constexpr std::size_t OTHER_BYTES = 32u << 20;

std::string largeSettings()
{
    std::string text = "[Muu]\n";
    for (int i = 0; text.size() < OTHER_BYTES; ++i)
        text += "Voti" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text + "[RUVASK]\nTyveNumbreid=3\nKirjaSuurus=12\nJoonteTihedus=5\nTolerants=10\n";
}

// Two copies taken in turn, so that every round reads its file from the disk
// as the first read after start-up does.
void readFourKeys(benchmark::State& state)
{
    TempDir dir;
    const std::string text = largeSettings();
    const std::string files[] = {dir.write("a.INI", text), dir.write("b.INI", text)};
    int round = 0;
    for (auto _ : state) {
        const std::string& file = files[round++ % 2];
        for (const char* key : KEYS) {
            char value[64];
            benchmark::DoNotOptimize(
                GetPrivateProfileString("RUVASK", key, "", value, sizeof value, file.c_str()));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// Values that change every round, so that each flush writes the file.
void writeFourKeys(benchmark::State& state)
{
    TempDir dir;
    const std::string text = largeSettings();
    const std::string file = dir.write("a.INI", text);
    int round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(round++ % 2);
        for (const char* key : KEYS)
            WritePrivateProfileString("RUVASK", key, value.c_str(), file.c_str());
        if (!WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()))
            state.SkipWithError("the settings file was not written");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

}  // namespace

void registerProfileBenchmarks()
{
    benchmark::RegisterBenchmark("Profile/ReadFourKeysOf32MB", readFourKeys)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Profile/WriteFourKeysOf32MB", writeFourKeys)->Unit(benchmark::kMillisecond);
}
