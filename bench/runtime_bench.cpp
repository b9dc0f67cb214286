// Record packing and file access: the start-up loader reads thousands of records through these.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/vb/vb.h"
#include "startup/character_file.h"

namespace {

// Times packing alone; DoNotOptimize keeps the compiler from dropping the unused result.
void BM_PackCharacter(benchmark::State& state) {
    keldar::Character c;
    c.Name = "Aldric";
    for (auto _ : state) benchmark::DoNotOptimize(vb::pack(c));
}
BENCHMARK(BM_PackCharacter);

void BM_CharacterRecordRoundTrip(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "keldar-bench-chars.kel").string();
    int f = vb::FreeFile();
    vb::Open(path, vb::Mode::Random, f, keldar::kCharRecordLength);
    keldar::Character c;
    long rec = 1;
    for (auto _ : state) {
        // Put comes before Get, so the record read always exists and c keeps the same content from
        // round to round.
        vb::Put(f, rec, c);
        vb::Get(f, rec, c);
        // Cycles through records 1 to 50 (49 gives 50, 50 gives 1), which bounds the file's size.
        rec = rec % 50 + 1;
    }
    vb::Close(f);
    std::filesystem::remove(path);
}
BENCHMARK(BM_CharacterRecordRoundTrip);

}  // namespace
