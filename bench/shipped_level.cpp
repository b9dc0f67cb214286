/*
 * Puts the game's globals into the state of a party standing on level 1 of the built game, without
 * running the program's start. ensureApplication comes first, then standOnShippedLevel1 sets the
 * paths, initializes the game, installs the maze bytes and places the party.
 */
#include "bench/shipped_level.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/win32/registry.h"
#include "shell/window_layout.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"
#include "tools/viewsheet/view_rig.h"

namespace fs = std::filesystem;

#ifndef KELDAR_BENCH_GAME_DIR
// A relative default, so it resolves against the working directory unless the build defines
// another.
#define KELDAR_BENCH_GAME_DIR "build/game"
#endif

namespace keldar::bench {

void ensureApplication() {
    if (qApp) return;
    // The benchmark entry makes it; one made here is never destroyed, as destroying it at exit,
    // after the game's windows, crashes.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "keldar_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

bool standOnShippedLevel1(const char* tag) {
    // Tag and process id keep runs apart: "combat" in process 4711 gives keldar-combat-bench-4711.
    const fs::path folder =
        fs::temp_directory_path() / ("keldar-" + std::string(tag) + "-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "DATA");
    fs::create_directories(folder / "registry");
    struct Cleanup {
        fs::path path;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static std::list<Cleanup> cleanups;
    cleanups.push_back(Cleanup{folder});
    // The store folder and base path are set before kelInitialize, so it runs with them in place.
    win32::registry::setStoreFolder((folder / "registry").string());
    gsBasePath = folder.string() + "\\";
    kelInitialize();
    kelInitWindowLayout();
    std::ifstream in(fs::path(KELDAR_BENCH_GAME_DIR) / "DATA" / "KDATA11.KEL", std::ios::binary);
    std::ostringstream maze;
    // Copies the file byte for byte, as the stream is binary.
    maze << in.rdbuf();
    viewrig::installMaze(maze.str());
    return viewrig::standParty({1, 3, 19, 2});
}

}  // namespace keldar::bench
