// Start-up to the main window on the shipped data, in-process: a first start on a fresh copy of
// the game folder (every game-state file created) and a later start (every file already there).
// Sound starts as in the program, on SDL's dummy device, so the synthesizer's set-up is counted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/shipped_level.h"
#include "platform/forms/forms.h"
#include "platform/vb/end.h"
#include "platform/vb/program.h"
#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "shell/drawing_surfaces.h"
#include "shell/music.h"
#include "shell/sound_library.h"
#include "startup/globals.h"
#include "startup/open_files.h"
#include "startup/startup_shutdown.h"

namespace fs = std::filesystem;

namespace {

#ifndef KELDAR_BENCH_GAME_DIR
#define KELDAR_BENCH_GAME_DIR "build/game"
#endif

// A copy of the built game folder with a settings store of its own.
struct GameCopy {
    fs::path dir;
    GameCopy() {
        std::string tmpl = (fs::temp_directory_path() / "keldar-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        // Only what the build made (its list beside the folder), never a world played there.
        std::ifstream list(fs::path(KELDAR_BENCH_GAME_DIR).parent_path() / "game-files.txt");
        for (std::string f; std::getline(list, f);) {
            if (f.empty()) continue;
            fs::create_directories((dir / f).parent_path());
            fs::copy_file(fs::path(KELDAR_BENCH_GAME_DIR) / f, dir / f);
        }
        fs::create_directories(dir / "registry");
    }
    ~GameCopy() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void use() const {
        win32::registry::setStoreFolder((dir / "registry").string());
        vb::App::setPath(dir.string());
    }
};

void setUpRun() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    keldar::bench::ensureApplication();
    vb::setDialogDriver(std::make_shared<vb::ScriptedDialogs>());
    vb::setEndHandler([] { throw vb::ProgramEnd{}; });
    vb::setCommand("");
}

// What the ordered shut-down would do, short of ending the process.
void tearDownRun() {
    keldar::kelReleaseDCs();
    keldar::kelDeInitializeFX();
    keldar::kelStopMIDI();
    keldar::kelKillSound();
    vb::unloadAllForms();
    vb::DoEvents();
    keldar::kelCloseAllFiles();
    keldar::gbEnding = false;
}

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
