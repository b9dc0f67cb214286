// Start-up to the main window on the shipped data, in-process: a first start on a fresh copy of
// the game folder (every game-state file created) and a later start (every file already there).
// Sound starts as in the program, on SDL's dummy device, so the synthesizer's set-up is counted.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_copy.h"
#include "startup/windows/startup_shutdown.h"

using keldar::bench::GameCopy;
using keldar::bench::setUpRun;
using keldar::bench::tearDownRun;

namespace {

void BM_FirstStart(benchmark::State& state) {
    setUpRun();
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<GameCopy>();
        copy->use();
        state.ResumeTiming();
        keldar::Main();
        state.PauseTiming();
        tearDownRun();
        copy.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

void BM_LaterStart(benchmark::State& state) {
    setUpRun();
    GameCopy copy;
    copy.use();
    keldar::Main();
    tearDownRun();
    for (auto _ : state) {
        keldar::Main();
        state.PauseTiming();
        tearDownRun();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

}  // namespace
