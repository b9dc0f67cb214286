// One step forward in the shipped maze with the first-person view recomposed and stretched onto a
// view box: the leader walks a corridor of level 1 back and forth, one square a step (a turn at
// each end). The box is the view's own size (201 pixels) and twice it.
#include <benchmark/benchmark.h>

#include "bench/shipped_level.h"
#include "dungeon/windows/maze_view.h"
#include "platform/win32/gdi.h"
#include "startup/character_record.h"
#include "startup/globals.h"
#include "tools/viewsheet/view_rig.h"

namespace {

#ifndef KELDAR_BENCH_GAME_DIR
#define KELDAR_BENCH_GAME_DIR "build/game"
#endif

// A game folder holding the shipped maze, with the view's surfaces made; false when it failed.
bool prepare() {
    static const bool ready = [] {
        std::string problem;
        if (!keldar::viewrig::makeSurfaces(KELDAR_BENCH_GAME_DIR, &problem)) return false;
        return keldar::bench::standOnShippedLevel1("view");
    }();
    return ready;
}

void BM_StepForwardWithTheView(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no graphic server or maze in the game folder");
        return;
    }
    const int side = static_cast<int>(state.range(0));
    win32::Surface box;
    box.image = QImage(side, side, QImage::Format_RGB32);
    const win32::HDC boxDC = win32::surfaceDC(&box);
    keldar::kelmazSetViewWindow([&] { return keldar::ViewBox{static_cast<vb::Long>(boxDC), side, side}; }, {});
    keldar::Character& leader = keldar::gudtCharacters(0);
    for (auto _ : state) {
        // The corridor of (3, 19) to (9, 19): east, then a turn, then west.
        if (leader.Facing == 2) {
            if (leader.X < 9) ++leader.X;
            else leader.Facing = 4;
        } else {
            if (leader.X > 3) --leader.X;
            else leader.Facing = 2;
        }
        keldar::kelmazShowMaze();
        benchmark::ClobberMemory();
    }
    keldar::kelmazSetViewWindow({}, {});
    win32::releaseSurfaceDC(boxDC);
}
BENCHMARK(BM_StepForwardWithTheView)->Arg(201)->Arg(402)->Unit(benchmark::kMicrosecond);

}  // namespace
