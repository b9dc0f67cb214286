// A full replot of the automap of a 30 x 30 level with every bit of every square set: the most
// the plot ever draws (some 400 kB of pixels). The aim is at most 0.4 ms, a fortieth of a 60 Hz
// frame. The second benchmark adds the window's next paint, which shows the new map.
#include <benchmark/benchmark.h>

#include "bench/shipped_level.h"
#include "dungeon/automap_file.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/frmAutoMap.h"
#include "platform/forms/event_wait.h"
#include "platform/forms/testing.h"
#include "platform/vb/files.h"
#include "startup/globals.h"
#include "tools/viewsheet/view_rig.h"

namespace {

#ifndef KELDAR_BENCH_GAME_DIR
#define KELDAR_BENCH_GAME_DIR "build/game"
#endif

// The automap window open on level 1, grown to 30 x 30 and fully known; false when it failed.
bool prepare() {
    static const bool ready = [] {
        keldar::bench::ensureApplication();
        if (!keldar::viewrig::makeSurfaces(KELDAR_BENCH_GAME_DIR)) return false;
        if (!keldar::bench::standOnShippedLevel1("automap")) return false;
        keldar::gudtLevelHeader.Columns = 30;
        keldar::gudtLevelHeader.Rows = 30;
        if (!keldar::kelmazOpenAutoMap()) return false;
        const vb::Long all = static_cast<vb::Long>((1UL << (keldar::AutoMapBits::Annotation + 1)) - 1) |
                             (vb::Long{1} << keldar::AutoMapBits::Visited);
        for (vb::Integer x = 1; x <= 30; ++x)
            for (vb::Integer y = 1; y <= 30; ++y)
                vb::Put(keldar::giAutoMapFile, keldar::kelmazAutoMapRecord(1, x, y), all);
        keldar::gbNoBlinkCursor = true;
        keldar::kelShowAutoMapWindow();
        vb::testing::flush();
        return keldar::frmAutoMap.isLoaded();
    }();
    return ready;
}

void BM_ReplotFullAutomap30x30(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no graphic server or maze in the game folder");
        return;
    }
    for (auto _ : state) {
        keldar::frmAutoMap->kedPlotMaze();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReplotFullAutomap30x30)->Unit(benchmark::kMicrosecond);

void BM_ReplotFullAutomap30x30AndShowIt(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no graphic server or maze in the game folder");
        return;
    }
    for (auto _ : state) {
        keldar::frmAutoMap->kedPlotMaze();
        vb::repaintNow();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReplotFullAutomap30x30AndShowIt)->Unit(benchmark::kMicrosecond);

}  // namespace
