// The built program run as a player starts it, on a fresh copy of the game folder: a first start
// creates every game-state file; a missing item table ends it with its message; a second copy is
// refused without touching anything. The program runs with KELDAR_TEST_STARTUP, which answers its
// message boxes, writes them to the error stream and ends it once the main window is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "dungeon/maze_file.h"
#include "guilds/guild_log.h"
#include "platform/vb/program.h"
#include "platform/win32/registry.h"
#include "startup/registry_settings.h"
#include "tests/startup_flow/program_fixture.h"

namespace keldar {
namespace {

using test::Box;
using test::Program;
namespace fs = std::filesystem;

TEST_F(Program, AFirstStartCreatesEveryGameFile) {
    std::vector<std::string> fixed;
    for (const auto& e : fs::directory_iterator(path("DATA"))) fixed.push_back(e.path().filename().string());
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(marks, (std::vector<std::string>{"KELDAR-SHOWN", "KELDAR-CLOSED"})) << "shown, then closed in order";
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
    // None of them is a file the build makes, which is all a test or an install copies.
    const std::vector<std::string> built = test::builtGameFiles();
    for (const std::string& name : now) {
        if (std::find(fixed.begin(), fixed.end(), name) != fixed.end()) continue;
        EXPECT_EQ(std::find(built.begin(), built.end(), "DATA/" + name), built.end()) << name;
    }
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
    EXPECT_EQ(boxes[0].text, "Error reading " + folder() +
                                 "\\DATA\\KDATA3.KEL!\rThe game reads its files from the "
                                 "program's folder and its settings from " +
                                 path("registry") + "/HKEY_LOCAL_MACHINE.ini.");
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

// A lock file that is not a plain file tells nothing about another copy: the start ends with a
// box that names it, instead of running beside another copy.
TEST_F(Program, ALockFileThatCannotBeOpenedAsAFileEndsTheStartWithItsCause) {
    fs::create_directory(path(vb::App::kInstanceLockName));
    const auto before = snapshot();
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Keldar 0.97b");
    EXPECT_NE(boxes[0].text.find("lock file (it is not a plain file: " + path(vb::App::kInstanceLockName) + ")"),
              std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(snapshot(), before);
}

// A whole-file rewrite killed before its rename leaves "<name>.tmp"; the next start removes it.
TEST_F(Program, AStartRemovesTheTemporaryFilesAKilledRunLeft) {
    writeFile("DATA/KDATA6.KEL.tmp", "half");
    ASSERT_EQ(run(), 0);
    EXPECT_FALSE(exists("DATA/KDATA6.KEL.tmp"));
}

// A settings store that cannot be written on a first start is named as the cause, not the
// graphic server, which cannot be registered without it.
TEST_F(Program, ASettingsStoreThatCannotBeWrittenIsNamedInsteadOfTheGraphicServer) {
    fs::remove_all(path("registry"));
    writeFile("registry", "a file where the settings folder belongs");
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind(
                  "The settings store " + path("registry") + "/HKEY_LOCAL_MACHINE.ini could not be written: ", 0),
              0u)
        << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("The Keldar Graphic OLE Server cannot be registered without it."), std::string::npos);
}

// Reported errors go to the error log unless the command line says "/NODEBUGFILE".
TEST_F(Program, TheErrorLogIsWrittenUnlessTheSwitchSaysNot) {
    fs::remove_all(path("registry"));
    writeFile("registry", "a file where the settings folder belongs");
    ASSERT_EQ(run({"KELDAR_TEST_STARTUP=1"}, "/NODEBUGFILE"), 0);
    EXPECT_FALSE(exists("KERROR.TXT"));
    ASSERT_EQ(run(), 0);
    EXPECT_NE(readFile("KERROR.TXT").find("HKEY_LOCAL_MACHINE.ini"), std::string::npos);
}

// scripts/install-game (what scripts/run plays in): the files the build made replace their older
// copies, the world's files stay as they are, and the desktop entry starts the game in the folder.
TEST_F(Program, InstallingReplacesTheBuiltFilesAndKeepsTheWorld) {
    const std::string target = path("home/Keldar $II");
    auto install = [&] {
        const std::string command = "'" + test::sourceFolder() + "/scripts/install-game' '" +
                                    fs::path(test::builtGameFolder()).parent_path().string() + "' '" + target + "'";
        return std::system(command.c_str());
    };
    ASSERT_EQ(install(), 0);
    writeFile("home/Keldar $II/DATA/KDATA4.KEL", "the world's characters");
    writeFile("home/Keldar $II/DATA/KDATA1.KEL", "an older table");
    ASSERT_EQ(install(), 0);
    EXPECT_EQ(readFile("home/Keldar $II/DATA/KDATA4.KEL"), "the world's characters");
    EXPECT_EQ(readFile("home/Keldar $II/DATA/KDATA1.KEL"), readFile("DATA/KDATA1.KEL"));
    for (const std::string& f : test::builtGameFiles()) EXPECT_TRUE(exists("home/Keldar $II/" + f)) << f;
    const std::string entry = readFile("home/Keldar $II/keldar2.desktop");
    EXPECT_NE(entry.find("\nExec=\"" + path("home/Keldar \\\\$II") + "/keldar2\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nPath=" + target + "\n"), std::string::npos) << entry;
}

}  // namespace
}  // namespace keldar
