// The built program run as a player starts it, on a fresh copy of the game folder: a first start
// creates every game-state file; a missing item table ends it with its message; a second copy is
// refused without touching anything. The program runs with KELDAR_TEST_STARTUP, which answers its
// message boxes, writes them to the error stream and ends it once the main window is shown.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "dungeon/maze_file.h"
#include "guilds/guild_log.h"
#include "platform/vb/program.h"
#include "platform/win32/registry.h"
#include "startup/registry_settings.h"
#include "tests/startup_flow/world_fixture.h"

extern char** environ;

namespace keldar {
namespace {

namespace fs = std::filesystem;

struct Box {
    std::string kind, title, text;
    int buttons = 0;
};

class Program : public test::WorldTest {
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
    int run() {
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "KELDAR_", 7) != 0) envText.emplace_back(*e);
        envText.push_back("KELDAR_REGISTRY_DIR=" + path("registry"));
        envText.push_back("KELDAR_TEST_STARTUP=1");
        envText.push_back("QT_QPA_PLATFORM=offscreen");
        envText.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = path("keldar2");
        char* argv[] = {program.data(), nullptr};
        const std::string err = folder() + "-stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int r = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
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
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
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
    int lockFd = -1;
};

TEST_F(Program, AFirstStartCreatesEveryGameFile) {
    std::vector<std::string> fixed;
    for (const auto& e : fs::directory_iterator(path("DATA"))) fixed.push_back(e.path().filename().string());
    ASSERT_EQ(run(), 0);
    // The only box is the main menu's welcome of a first start.
    for (const Box& b : boxes)
        if (b.title != "Welcome!") ADD_FAILURE() << b.title << ": " << b.text;
    EXPECT_EQ(boxes.size(), 1u);

    // What the shipped tables and maze hold, read as the game reads them.
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA2.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA3.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA5.KEL"));
    int f = vb::FreeFile();
    vb::Open(path("DATA/KDATA11.KEL"), vb::Mode::Random, f, kMazeRecordLength, vb::Access::Read);
    MazeInfo info;
    vb::Get(f, 1, info);
    long squares = 0, rooms = 0;
    for (Integer l = 1; l <= info.LevelCount; ++l) {
        Long base = 0;
        LevelHeader h;
        vb::Get(f, l + 1L, base);
        vb::Get(f, base, h);
        EXPECT_EQ(Long{h.Rows} * h.Columns, 900) << "level " << l;
        squares += Long{h.Rows} * h.Columns;
        rooms += h.HighestArea;
    }
    vb::Close(f);
    const long n = info.LevelCount;
    ASSERT_GT(n, 0);

    EXPECT_EQ(size("DATA/KDATA8.KEL"), (3 + n * 901) * 10);
    EXPECT_EQ(record<std::string>("DATA/KDATA8.KEL", 1, 10), "0.97b");
    EXPECT_EQ(record<Long>("DATA/KDATA8.KEL", 2, 10), 1);
    EXPECT_EQ(record<Long>("DATA/KDATA8.KEL", 3, 10), 1);
    EXPECT_EQ(size("DATA/KDATA10.KEL"), (n + 1 + 5 * rooms) * 34);
    EXPECT_EQ(record<Integer>("DATA/KDATA10.KEL", 1, 34), n);
    EXPECT_EQ(size("DATA/KDATA36.KEL"), 2 + 4 * n + 14 * squares);
    EXPECT_EQ(at<Long>("DATA/KDATA36.KEL", 2), 4 * n + 3);
    EXPECT_EQ(readFile("DATA/KDATA37.KEL"), std::string(static_cast<std::size_t>(2 * n + 2), '\0'));
    EXPECT_EQ(size("DATA/KDATA14.KEL"), 546);
    EXPECT_EQ(size("DATA/KDATA13.KEL"), 8 + 58 * (giNumMonsters + giNumItems));
    EXPECT_EQ(at<Integer>("DATA/KDATA13.KEL", 0), giNumMonsters);
    EXPECT_EQ(at<Integer>("DATA/KDATA13.KEL", 2), giNumItems);
    EXPECT_EQ(size("DATA/KDATA22.KEL"), 9 + 4 * giNumSpells * giNumGuilds);
    EXPECT_EQ(size("DATA/KDATA6.KEL"), (3 + giNumItems) * 16);
    EXPECT_EQ(record<Integer>("DATA/KDATA6.KEL", 3, 16), giNumItems);
    EXPECT_EQ(size("DATA/KDATA15.KEL"), (3 + giNumMonsters) * 16);
    EXPECT_EQ(size("DATA/KDATA7.KEL"), 13 * 128);
    EXPECT_EQ(record<std::string>("DATA/KDATA7.KEL", 1, 128), "0.97b");
    EXPECT_EQ(kelReadGuildLog().size(), 12u);
    EXPECT_EQ(size("DATA/KDATA4.KEL"), 2 * 2900);
    EXPECT_EQ(record<std::string>("DATA/KDATA4.KEL", 1, 2900), "0.97b");
    EXPECT_EQ(record<Integer>("DATA/KDATA4.KEL", 2, 2900), 0);
    for (const char* name : {"KDATA24.KEL", "KDATA25.KEL", "KDATA28.KEL"})
        EXPECT_TRUE(exists(std::string("DATA/") + name)) << name;
    EXPECT_EQ(regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Pro", REG_SZ), "Courier New");

    // Nothing else was made in DATA, and a second start creates nothing more.
    std::vector<std::string> now;
    for (const auto& e : fs::directory_iterator(path("DATA"))) now.push_back(e.path().filename().string());
    EXPECT_EQ(now.size(), fixed.size() + 15);
    const std::string characters = readFile("DATA/KDATA4.KEL");
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(readFile("DATA/KDATA4.KEL"), characters);
}

TEST_F(Program, AMissingItemTableEndsTheStartWithItsMessage) {
    fs::remove(path("DATA/KDATA3.KEL"));
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, "MsgBox");
    EXPECT_EQ(boxes[0].title, "ERROR!");
    EXPECT_EQ(boxes[0].buttons, 64);
    EXPECT_EQ(boxes[0].text, "Error reading " + folder() + "\\DATA\\KDATA3.KEL!\rThe game reads its files from the "
                             "program's folder and its settings from " + path("registry") + "/HKEY_LOCAL_MACHINE.ini.");
    EXPECT_FALSE(exists("DATA/KDATA6.KEL"));  // the loader stopped there
}

TEST_F(Program, ASecondCopyShowsTheRefusalAndTouchesNoFile) {
    // A first copy holds the lock of the game folder while it runs.
    lockFd = ::open(path(vb::App::kInstanceLockName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    const auto before = snapshot();
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Sorry, only one instance of Keldar can be run at a time.");
    EXPECT_EQ(boxes[0].title, "Keldar 0.97b");
    EXPECT_EQ(boxes[0].buttons, 48);
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace keldar
