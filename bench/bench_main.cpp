// Benchmark entry: the application lives in main, as in the tests, so it goes before the game's
// windows and globals are destroyed at exit (a static one crashed in its destructor).
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "shell/window_notices.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QApplication app(argc, argv);
    // The benchmarks measure the game as it runs: its windows hear what the rules tell them.
    keldar::kelInstallWindowNotices();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
