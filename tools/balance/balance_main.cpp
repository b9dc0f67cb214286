// kelbalance: plays the game from scripts over seeds and prints the balance table (see README.md).
//
//   kelbalance [--seeds A-B] [--jobs N] [--only TEXT] [--game DIR] [--keep DIR]
//       plays every row of the table (--only: the rows whose title holds TEXT) on each seed and
//       prints the table;
//   kelbalance --check NAME [--seeds A-B] [--jobs N] [--game DIR] [--keep DIR]
//       plays the rows of one check and ends with status 1, naming what fell short, when the
//       outcomes do not show what the check asks (--check list names them);
//   kelbalance --play --game DIR --plan TEXT --seed N --out FILE --transcript FILE
//       one game in this process (how the others run their games).
//
// Each game runs in a process of its own on a copy of the game folder, the built one by default.
// --keep DIR keeps each game's transcript (a script that plays the same game again) there.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "tools/balance/play.h"
#include "tools/balance/table.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace keldar::balance;

namespace {

struct Options {
    int firstSeed = 1, lastSeed = 10, jobs = 5;
    std::string only, game = KELDAR_BALANCE_GAME_DIR, keep, check;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A game folder the game may write to: its data copied, the rest linked.
void copyGame(const fs::path& from, const fs::path& to) {
    fs::create_directories(to / "DATA");
    fs::create_directories(to / "registry");
    for (const auto& e : fs::directory_iterator(from / "DATA")) {
        if (e.path().filename() == "KGRAPH32.DLL") fs::create_symlink(e.path(), to / "DATA" / e.path().filename());
        else fs::copy_file(e.path(), to / "DATA" / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        if (name == "DATA" || name == "keldar2") continue;
        fs::create_symlink(e.path(), to / name);
    }
}

struct Game {
    std::size_t row = 0;
    int seed = 0;
    fs::path folder;
    pid_t pid = 0;
};

pid_t start(const std::string& self, const Game& g, const Plan& plan) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KELDAR_", 7) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    env.push_back("KELDAR_REGISTRY_DIR=" + (g.folder / "registry").string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<std::string> args = {self,           "--play",
                                     "--game",       (g.folder / "game").string(),
                                     "--plan",       plan.text(),
                                     "--seed",       std::to_string(g.seed),
                                     "--out",        (g.folder / "outcome.txt").string(),
                                     "--transcript", (g.folder / "transcript.txt").string()};
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string err = (g.folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int r = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) throw std::runtime_error("cannot start " + self);
    return pid;
}

// Plays every row on every seed, `jobs` games at a time, and fills in the rows' runs.
void playRows(std::vector<Row>& rows, const Options& o, const std::string& self) {
    std::vector<Game> waiting;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int s = o.firstSeed; s <= o.lastSeed; ++s) waiting.push_back({r, s, {}, 0});
    const fs::path base = fs::temp_directory_path() / ("kelbalance-" + std::to_string(::getpid()));
    fs::create_directories(base);
    std::map<pid_t, Game> running;
    std::size_t next = 0;
    int done = 0;
    while (next < waiting.size() || !running.empty()) {
        while (next < waiting.size() && static_cast<int>(running.size()) < o.jobs) {
            Game g = waiting[next++];
            g.folder = base / (std::to_string(g.row) + "-" + std::to_string(g.seed));
            copyGame(o.game, g.folder / "game");
            g.pid = start(self, g, rows[g.row].plan);
            running[g.pid] = g;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        Game g = it->second;
        running.erase(it);
        Row& row = rows[g.row];
        const std::string outcome = readFile(g.folder / "outcome.txt");
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !outcome.empty();
        Outcome out = ok ? Outcome::parse(outcome.substr(0, outcome.find('\n'))) : Outcome{};
        if (ok && out.stopped.rfind("the player failed", 0) != 0) row.runs.push_back(out);
        else ++row.failed;
        if (!o.keep.empty()) {
            fs::create_directories(o.keep);
            const std::string name = "row" + std::to_string(g.row) + "-seed" + std::to_string(g.seed);
            fs::copy_file(g.folder / "transcript.txt", fs::path(o.keep) / (name + ".txt"),
                          fs::copy_options::overwrite_existing);
        }
        if (!ok || !out.stopped.empty())
            std::cerr << row.plan.title() << ", seed " << g.seed << ": "
                      << (ok ? out.stopped
                             : "the game did not end in order (" + readFile(g.folder / "stderr.txt").substr(0, 400) +
                                   ")")
                      << "\n";
        fs::remove_all(g.folder);
        ++done;
    }
    fs::remove_all(base);
}

int usage() {
    std::cerr
        << "usage: kelbalance [--check NAME|list] [--seeds A-B] [--jobs N] [--only TEXT] [--game DIR] [--keep DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    auto value = [&](std::size_t& i) -> std::string {
        if (i + 1 >= a.size()) throw std::invalid_argument(a[i] + " needs a value");
        return a[++i];
    };
    try {
        if (!a.empty() && a[0] == "--play") {
            PlayRequest r;
            for (std::size_t i = 1; i < a.size(); ++i) {
                if (a[i] == "--game") r.game = value(i);
                else if (a[i] == "--plan") r.plan = value(i);
                else if (a[i] == "--seed") r.seed = std::stoi(value(i));
                else if (a[i] == "--out") r.outcome = value(i);
                else if (a[i] == "--transcript") r.transcript = value(i);
                else return usage();
            }
            return playGame(argv[0], r);
        }
        Options o;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == "--seeds") {
                const std::string s = value(i);
                const auto dash = s.find('-');
                o.firstSeed = std::stoi(s.substr(0, dash));
                o.lastSeed = dash == std::string::npos ? o.firstSeed : std::stoi(s.substr(dash + 1));
            } else if (a[i] == "--jobs") {
                o.jobs = std::max(1, std::stoi(value(i)));
            } else if (a[i] == "--only") {
                o.only = value(i);
            } else if (a[i] == "--game") {
                o.game = value(i);
            } else if (a[i] == "--keep") {
                o.keep = value(i);
            } else if (a[i] == "--check") {
                o.check = value(i);
            } else {
                return usage();
            }
        }
        const std::string self = fs::canonical("/proc/self/exe").string();
        if (!o.check.empty()) {
            for (Check& c : checks()) {
                if (o.check == "list") {
                    std::cout << c.name << ": " << c.what << "\n";
                    continue;
                }
                if (c.name != o.check) continue;
                playRows(c.rows, o, self);
                std::cout << formatTable(c.rows);
                const std::string faults = judge(c);
                if (faults.empty()) {
                    std::cout << "\n" << c.name << " holds: " << c.what << "\n";
                    return 0;
                }
                std::cout << "\n" << c.name << " fails (" << c.what << "):\n" << faults;
                return 1;
            }
            if (o.check == "list") return 0;
            std::cerr << "no check " << o.check << " (--check list names them)\n";
            return 2;
        }
        std::vector<Row> rows;
        for (Row& r : tableRows())
            if (o.only.empty() || r.plan.title().find(o.only) != std::string::npos) rows.push_back(r);
        playRows(rows, o, self);
        std::cout << formatTable(rows);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kelbalance: " << e.what() << "\n";
        return 2;
    }
}
