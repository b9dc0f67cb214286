// The whole program as a player starts and ends it, against a bare Qt window: the built program in
// its test start-up mode (it marks the moment its main window is shown, ends in order and marks the
// moment its windows are closed and its files saved) and the bare Qt MDI program built beside it,
// started alternately. The time is the program's, from starting the process to its main window;
// the counters give the bare program's (bare_ms) and their ratio, the program's end (from its
// windows closed to the process gone: closed_to_end_ms; from the main window to its windows
// closed, the song's fade-out included: shown_to_closed_ms) and the CPU time of each whole run.
// Sound uses SDL's dummy device, so the synthesizer and its sound font are set up as on a real one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/game_copy.h"

extern char** environ;

#ifndef KELDAR_BENCH_BARE_MDI
#define KELDAR_BENCH_BARE_MDI "build/bench/keldar_bare_mdi"
#endif

namespace {

struct Run {
    double shownMs = -1, closedMs = -1, endMs = -1, cpuMs = 0;
    int status = -1;
};

// Starts a program with its error stream read line by line, and times its marks.
Run runProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& extra) {
    Run run;
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KELDAR_", 7) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
            envText.emplace_back(*e);
    envText.insert(envText.end(), extra.begin(), extra.end());
    envText.push_back("QT_QPA_PLATFORM=offscreen");
    envText.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string cwd = folder;
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    const auto start = std::chrono::steady_clock::now();
    const auto sinceStart = [&start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return run;
    }
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
            const std::string line = pending.substr(0, eol);
            if (line == "KELDAR-SHOWN" && run.shownMs < 0) run.shownMs = sinceStart();
            if (line == "KELDAR-CLOSED" && run.closedMs < 0) run.closedMs = sinceStart();
        }
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.endMs = sinceStart();
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_ProgramToMainWindowAgainstBareQt(benchmark::State& state) {
    keldar::bench::GameCopy copy;
    const std::string folder = copy.dir.string();
    const std::vector<std::string> env = {"KELDAR_TEST_STARTUP=1",
                                          "KELDAR_REGISTRY_DIR=" + (copy.dir / "registry").string()};
    const std::string game = folder + "/keldar2";
    // The first start writes the game's files; it is not counted.
    if (runProgram(game, folder, env).status != 0) {
        state.SkipWithError("the program did not start and end cleanly");
        return;
    }
    std::vector<double> shown, bare, closedToEnd, shownToClosed, cpu, bareCpu;
    for (auto _ : state) {
        const Run b = runProgram(KELDAR_BENCH_BARE_MDI, folder, {});
        const Run g = runProgram(game, folder, env);
        if (g.status != 0 || g.shownMs < 0 || g.closedMs < 0 || b.shownMs < 0) {
            state.SkipWithError("a run did not show its window or end cleanly");
            return;
        }
        state.SetIterationTime(g.shownMs / 1000);
        shown.push_back(g.shownMs);
        bare.push_back(b.shownMs);
        closedToEnd.push_back(g.endMs - g.closedMs);
        shownToClosed.push_back(g.closedMs - g.shownMs);
        cpu.push_back(g.cpuMs);
        bareCpu.push_back(b.cpuMs);
    }
    state.counters["median_ms"] = median(shown);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(shown) / median(bare);
    state.counters["closed_to_end_ms"] = median(closedToEnd);
    state.counters["shown_to_closed_ms"] = median(shownToClosed);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["bare_cpu_ms"] = median(bareCpu);
}
BENCHMARK(BM_ProgramToMainWindowAgainstBareQt)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
