// A world played by the built program (the adventure's first trip), damaged in one file at a time
// (cut in half, or six bytes in its middle overwritten) and then toured by a script through every
// building, the guild's log and library, the dungeon and the menus. Whatever the damage, the start
// deals with it (refused, repaired or made again, with its box) and nothing surfaces in play as a
// run-time error in KERROR.TXT; nothing crashes.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/startup_flow/program_fixture.h"

namespace keldar::test {
namespace {

// The files of the played world, in the groups the tests below tour.
const std::vector<std::vector<std::string>>& groups() {
    static const std::vector<std::vector<std::string>> g = {
        {"KDATA4.KEL", "KDATA6.KEL", "KDATA7.KEL", "KDATA12.KEL", "KDATA15.KEL", "KDATA22.KEL"},
        {"KDATA9.KEL", "KDATA13.KEL", "KDATA14.KEL", "KDATA24.KEL", "KDATA25.KEL", "KDATA28.KEL"},
        {"KDATA8.KEL", "KDATA10.KEL", "KDATA11.KEL", "KDATA36.KEL", "KDATA37.KEL"},
        {"KDATA1.KEL", "KDATA2.KEL", "KDATA3.KEL", "KDATA5.KEL", "KDATA29.KEL", "KDATA16.KEL", "KDATA17.KEL"},
        {"KDATA18.KEL", "KDATA19.KEL", "KDATA20.KEL", "KDATA21.KEL", "KDATA31.KEL", "KDATA32.KEL", "KDATA33.KEL",
         "KDATA38.KEL", "KDATA39.KEL"},
    };
    return g;
}

class DamagedPlay : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        ASSERT_EQ(playScript("adventure/play.txt"), 0) << "the adventure no longer plays";
        for (const auto& e : fs::directory_iterator(path("DATA")))
            world[e.path().filename().string()] = readFile("DATA/" + e.path().filename().string());
    }

    int playScript(const std::string& script) {
        const int status = run({"KELDAR_SCRIPT=" + sourceFolder() + "/tests/replays/" + script,
                                "KELDAR_TRANSCRIPT=" + path("transcript.txt")});
        transcript = exists("transcript.txt") ? readFile("transcript.txt") : "";
        fs::remove(path("transcript.txt"));
        return status;
    }

    void restoreWorld() {
        for (const auto& e : fs::directory_iterator(path("DATA")))
            if (!world.count(e.path().filename().string())) fs::remove_all(e.path());
        for (const auto& [name, bytes] : world) writeFile("DATA/" + name, bytes);
        fs::remove(path("KERROR.TXT"));
    }

    void tour(const std::vector<std::string>& files) {
        // "Error '<description>' occurred in MODULE:procedure", the form every run-time error takes.
        const std::regex runTimeError("Error '[^']*' (occurred )?in [A-Z0-9]+:");
        for (const std::string& file : files) {
            ASSERT_TRUE(world.count(file)) << file << " is not in the played world";
            const std::string whole = world.at(file);
            std::string middle = whole;
            for (std::size_t i = whole.size() / 2; i < std::min(whole.size(), whole.size() / 2 + 6); ++i)
                middle[i] = static_cast<char>(i % 2 ? 0x7F : 0xFF);
            const struct {
                const char* what;
                std::string bytes;
            } damages[] = {{"cut in half", whole.substr(0, whole.size() / 2)}, {"six bytes overwritten", middle}};
            for (const auto& d : damages) {
                SCOPED_TRACE(file + " " + d.what);
                restoreWorld();
                writeFile("DATA/" + file, d.bytes);
                const int status = playScript("tour/play.txt");
                // 3: the tour could not go on (the start refused the file, or the character is
                // left out); never a crash.
                EXPECT_TRUE(status == 0 || status == 3) << "status " << status;
                const std::string errors = exists("KERROR.TXT") ? readFile("KERROR.TXT") : "";
                std::istringstream lines(errors);
                for (std::string line; std::getline(lines, line);)
                    EXPECT_FALSE(std::regex_search(line, runTimeError)) << line;
                if (status != 3) continue;
                EXPECT_NE(transcript.find("box MsgBox"), std::string::npos) << "the tour stopped without a word";
            }
        }
    }

    std::map<std::string, std::string> world;
    std::string transcript;
};

TEST_F(DamagedPlay, EveryFileOfThePlayedWorldIsToured) {
    std::set<std::string> toured;
    for (const auto& g : groups()) toured.insert(g.begin(), g.end());
    for (const auto& [name, bytes] : world) {
        if (name.rfind("KDATA", 0) != 0) continue;
        EXPECT_TRUE(toured.count(name)) << name << " is toured by no group";
    }
    // The tour itself plays through on the whole world, whose files all pass the start's checks.
    restoreWorld();
    ASSERT_EQ(playScript("tour/play.txt"), 0) << transcript;
    EXPECT_FALSE(exists("KERROR.TXT")) << readFile("KERROR.TXT");
    EXPECT_EQ(transcript.find("box MsgBox \"Damaged Game File\""), std::string::npos) << transcript;
    for (const auto& e : fs::directory_iterator(path("DATA"))) EXPECT_NE(e.path().extension(), ".damaged") << e.path();
}

// Window places out of all reason in the character's record (the character sheet's and the objects
// window's width and height at their largest) open on the screen: the tour plays through.
TEST_F(DamagedPlay, AStoredWindowPlaceOutOfAllReasonOpensOnTheScreen) {
    restoreWorld();
    std::string characters = world.at("KDATA4.KEL");
    const std::size_t record = 2 * 2900, places = 2429, place = 18;
    for (std::size_t slot : {0, 2})
        for (std::size_t field : {8, 12})  // Width, Height
            characters.replace(record + places + slot * place + field, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    writeFile("DATA/KDATA4.KEL", characters);
    EXPECT_EQ(playScript("tour/play.txt"), 0) << transcript;
    EXPECT_FALSE(exists("KERROR.TXT")) << readFile("KERROR.TXT");
}

TEST_F(DamagedPlay, CharacterStoreAndGuildFiles) { tour(groups()[0]); }
TEST_F(DamagedPlay, ChronicleFiles) { tour(groups()[1]); }
TEST_F(DamagedPlay, MazeFiles) { tour(groups()[2]); }
TEST_F(DamagedPlay, FixedTablesAndStories) { tour(groups()[3]); }
TEST_F(DamagedPlay, FixedTexts) { tour(groups()[4]); }

}  // namespace
}  // namespace keldar::test
