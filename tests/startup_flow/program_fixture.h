#pragma once
// The built program run as a player starts it, on a fresh copy of the game folder. The program
// runs with KELDAR_TEST_STARTUP, which answers its message boxes, writes them to the error stream
// and ends it once the main window is shown; run() returns its exit status and keeps its boxes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/vb/vb.h"
#include "tests/startup_flow/world_fixture.h"

extern char** environ;

namespace keldar::test {

namespace fs = std::filesystem;

struct Box {
    std::string kind, title, text;
    int buttons = 0;
};

class Program : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        copyBuiltGame();
        ASSERT_TRUE(exists("keldar2")) << "the build has not made the program";
        ASSERT_TRUE(exists("DATA/KDATA1.KEL")) << "the build has not made the game's data";
    }
    void TearDown() override {
        if (lockFd >= 0) ::close(lockFd);
        WorldTest::TearDown();
    }

    // Runs the copied program to its end; its exit status, or -1 when it did not exit normally.
    // mode holds the environment entries that say how it runs for the test; commandLine, when not
    // empty, is its one argument.
    int run(const std::vector<std::string>& mode = {"KELDAR_TEST_STARTUP=1"}, const std::string& commandLine = "") {
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "KELDAR_", 7) != 0) envText.emplace_back(*e);
        envText.push_back("KELDAR_REGISTRY_DIR=" + path("registry"));
        envText.insert(envText.end(), mode.begin(), mode.end());
        // Offscreen, on the screen a mode's own platform entry describes if it gives one.
        bool platform = false;
        for (const std::string& m : mode) platform = platform || m.rfind("QT_QPA_PLATFORM=", 0) == 0;
        if (!platform) envText.push_back("QT_QPA_PLATFORM=offscreen");
        envText.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = path("keldar2");
        std::string arguments = commandLine;
        std::vector<char*> argv{program.data()};
        if (!arguments.empty()) argv.push_back(arguments.data());
        argv.push_back(nullptr);
        const std::string err = folder() + "-stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int r = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (r != 0) return -1;
        int status = 0;
        int result = waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        parseBoxes(vb::readWholeFile(err));
        fs::remove(err);
        return result;
    }
    void parseBoxes(const std::string& output) {
        boxes.clear();
        marks.clear();
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            if (line == "KELDAR-SHOWN" || line == "KELDAR-CLOSED") marks.push_back(line);
            if (line.rfind("KELDAR-BOX\t", 0) != 0) continue;
            std::vector<std::string> parts;
            std::size_t start = 11;
            for (int i = 0; i < 3; ++i) {
                std::size_t tab = line.find('\t', start);
                parts.push_back(line.substr(start, tab - start));
                start = tab + 1;
            }
            parts.push_back(line.substr(start));
            boxes.push_back({parts[0], unescape(parts[1]), unescape(parts[3]), std::stoi(parts[2])});
        }
    }
    static std::string unescape(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\\' || i + 1 == s.size()) {
                out += s[i];
                continue;
            }
            char c = s[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        return out;
    }
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot() const {
        std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> m;
        for (const auto& e : fs::recursive_directory_iterator(folder()))
            if (e.is_regular_file()) m[e.path().string()] = {e.file_size(), e.last_write_time()};
        return m;
    }
    std::vector<Box> boxes;
    std::vector<std::string> marks;  // KELDAR-SHOWN and KELDAR-CLOSED, in the order written
    int lockFd = -1;
};

}  // namespace keldar::test
