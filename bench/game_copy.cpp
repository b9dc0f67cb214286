/*
 * Lets a benchmark start and end the game repeatedly inside one process, on files of its own. The
 * constructor fills a fresh temporary folder from the build's file list, and use() points the
 * settings store and program path at it, which has to happen before the game starts. setUpRun
 * prepares the process-wide state, and tearDownRun releases what a start opened so that another
 * can follow.
 */
#include "bench/game_copy.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <stdlib.h>

#include "bench/shipped_level.h"
#include "platform/forms/forms.h"
#include "platform/sound/dws.h"
#include "platform/sound/sdl_backend.h"
#include "platform/vb/end.h"
#include "platform/vb/program.h"
#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "shell/drawing_surfaces.h"
#include "shell/music.h"
#include "shell/sound_library.h"
#include "startup/globals.h"
#include "startup/open_files.h"

#ifndef KELDAR_BENCH_GAME_DIR
#define KELDAR_BENCH_GAME_DIR "build/game"
#endif

namespace fs = std::filesystem;

namespace keldar::bench {

GameCopy::GameCopy() {
    std::string tmpl = (fs::temp_directory_path() / "keldar-bench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    // Only what the build made (its list beside the folder), never a world played there.
    std::ifstream list(fs::path(KELDAR_BENCH_GAME_DIR).parent_path() / "game-files.txt");
    for (std::string f; std::getline(list, f);) {
        if (f.empty()) continue;
        // copy_file makes no folders, so a listed name such as DATA/x needs its parent made first.
        fs::create_directories((dir / f).parent_path());
        fs::copy_file(fs::path(KELDAR_BENCH_GAME_DIR) / f, dir / f);
    }
    fs::create_directories(dir / "registry");
}

GameCopy::~GameCopy() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void GameCopy::use() const {
    win32::registry::setStoreFolder((dir / "registry").string());
    vb::App::setPath(dir.string());
}

void setUpRun() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ensureApplication();
    vb::setDialogDriver(std::make_shared<vb::ScriptedDialogs>());
    // The throw unwinds to whoever started the game, leaving the process running.
    vb::setEndHandler([] { throw vb::ProgramEnd{}; });
    vb::setCommand("");
}

void tearDownRun() {
    kelReleaseDCs();
    kelDeInitializeFX();
    kelStopMIDI();
    kelKillSound();
    // The device drains on a thread of its own; the next start would wait for it.
    if (auto* sdl = dynamic_cast<dws::SdlBackend*>(&dws::backend())) sdl->waitForClose();
    vb::unloadAllForms();
    vb::DoEvents();
    kelCloseAllFiles();
    // A global outlives the run, so it is reset by hand for the next start.
    gbEnding = false;
}

}  // namespace keldar::bench
