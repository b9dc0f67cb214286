// One step forward in the shipped maze with the first-person view recomposed and stretched onto a
// view box: the leader walks a corridor of level 1 back and forth, one square a step (a turn at
// each end). The box is the view's own size (201 pixels) and twice it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "dungeon/maze_view.h"
#include "platform/win32/gdi.h"
#include "platform/win32/registry.h"
#include "startup/character_record.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"
#include "tools/viewsheet/view_rig.h"

namespace fs = std::filesystem;

namespace {

#ifndef KELDAR_BENCH_GAME_DIR
#define KELDAR_BENCH_GAME_DIR "build/game"
#endif

// A game folder holding the shipped maze, with the view's surfaces made; false when it failed.
bool prepare() {
    static const bool ready = [] {
        std::string problem;
        if (!keldar::viewrig::makeSurfaces(KELDAR_BENCH_GAME_DIR, &problem)) return false;
        const fs::path folder = fs::temp_directory_path() / ("keldar-view-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "DATA");
        fs::create_directories(folder / "registry");
        static const struct Cleanup {
            fs::path path;
            ~Cleanup() {
                std::error_code ec;
                fs::remove_all(path, ec);
            }
        } cleanup{folder};
        win32::registry::setStoreFolder((folder / "registry").string());
        keldar::gsBasePath = folder.string() + "\\";
        keldar::kelInitialize();
        std::ifstream in(fs::path(KELDAR_BENCH_GAME_DIR) / "DATA" / "KDATA11.KEL", std::ios::binary);
        std::ostringstream maze;
        maze << in.rdbuf();
        keldar::viewrig::installMaze(maze.str());
        return keldar::viewrig::standParty({1, 3, 19, 2});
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
