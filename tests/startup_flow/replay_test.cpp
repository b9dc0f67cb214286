// Whole games played by the built program from the scripts in tests/replays/<name>/, on a fresh
// game folder. Each script's transcript is compared line by line with the folder's expected.txt;
// with KELDAR_UPDATE_REPLAYS=1 the test writes expected.txt afresh instead, so a change in the
// game's behaviour shows as a diff of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/startup_flow/program_fixture.h"

namespace keldar::test {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first line where two texts differ, or "" when they are the same.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    const auto e = linesOf(expected), a = linesOf(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        const std::string x = i < e.size() ? e[i] : "(nothing)", y = i < a.size() ? a[i] : "(nothing)";
        if (x != y) return "line " + std::to_string(i + 1) + ": expected\n  " + x + "\nbut got\n  " + y;
    }
    return "";
}

class Replay : public Program {
protected:
    std::string replayFolder(const std::string& name) const { return sourceFolder() + "/tests/replays/" + name + "/"; }

    // Plays a script; its exit status, and the transcript into text.
    int playScript(const std::string& script, std::string& text, const std::vector<std::string>& more = {}) {
        const std::string transcript = path("transcript.txt");
        std::vector<std::string> mode = {"KELDAR_SCRIPT=" + script, "KELDAR_TRANSCRIPT=" + transcript};
        mode.insert(mode.end(), more.begin(), more.end());
        const int status = run(mode);
        text = exists("transcript.txt") ? readFile("transcript.txt") : "";
        fs::remove(transcript);
        return status;
    }

    // Plays one script of the replay; the transcript, or a failure with the program's complaint.
    std::string play(const std::string& name, const std::string& script) {
        std::string text;
        const int status = playScript(replayFolder(name) + script, text);
        std::string failure;
        for (const std::string& line : linesOf(text))
            if (line.rfind("FAILED", 0) == 0) failure = line;
        // A step that fails names its line: the game no longer plays as the script expects (a seeded
        // room may hold another group, say), and the script needs the change too.
        EXPECT_EQ(status, 0) << replayFolder(name) << script << ": " << failure;
        return text;
    }

    void compareWithExpected(const std::string& name, const std::string& transcript) {
        const std::string expectedFile = replayFolder(name) + "expected.txt";
        const char* update = std::getenv("KELDAR_UPDATE_REPLAYS");
        if (update && std::string(update) == "1") {
            std::ofstream(expectedFile, std::ios::binary | std::ios::trunc) << transcript;
            return;
        }
        ASSERT_TRUE(fs::exists(expectedFile)) << "run once with KELDAR_UPDATE_REPLAYS=1 to write " << expectedFile;
        const std::string diff = firstDifference(vb::readWholeFile(expectedFile), transcript);
        EXPECT_EQ(diff, "")
            << name << " transcript differs from " << expectedFile
            << ".\nWhen the change of behaviour is meant, write it afresh and commit it with the change:\n"
            << "  KELDAR_UPDATE_REPLAYS=1 build/tests/test_startup_flow --gtest_filter='Replay*'";
    }

    // A game file as the dumper prints it; its raw bytes where the dumper has no dump for it.
    std::string dumpOf(const std::string& dataFile) {
        const std::string keldump = builtGameFolder() + "/../bin/keldump";
        const std::string file = path("DATA/" + dataFile), dump = path(dataFile + ".dump");
        const std::string command = "'" + keldump + "' '" + file + "' > '" + dump + "' 2>/dev/null";
        std::string text = std::system(command.c_str()) == 0 ? vb::readWholeFile(dump) : vb::readWholeFile(file);
        fs::remove(dump);
        return text;
    }

    std::map<std::string, std::string> dumps() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(path("DATA")))
            if (e.path().extension() == ".KEL")
                out[e.path().filename().string()] = dumpOf(e.path().filename().string());
        return out;
    }

    static std::vector<std::string> stateLines(const std::string& transcript) {
        std::vector<std::string> out;
        for (const std::string& line : linesOf(transcript))
            if (line.rfind("state: ", 0) == 0) out.push_back(line);
        return out;
    }
};

// Create a character, buy a sword and wear it, fight the first room's group and open its chest,
// climb back to town, make a level at the guild, leave; then start again and load the character,
// and once more to play on.
TEST_F(Replay, AnAdventureIsKeptWhole) {
    const std::string adventure = play("adventure", "play.txt");
    ASSERT_FALSE(HasFailure());
    const auto before = dumps();
    const std::string reload = play("adventure", "reload.txt");
    ASSERT_FALSE(HasFailure());

    // The character as it left is the character loaded again, and loading changed no file.
    const auto left = stateLines(adventure), loaded = stateLines(reload);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(left.back(), loaded.front());
    // The stored files hold what the windows showed: the character, the guild log, the library
    // (the first to meet the goblin), the automap of the walk.
    std::smatch gold;
    ASSERT_TRUE(std::regex_search(left.back(), gold, std::regex(" gold (\\d+) ")));
    const std::string& characters = before.at("KDATA4.KEL");
    for (const std::string& field :
         std::vector<std::string>{".Name=\"Brenna\"\n", ".Gold=" + gold[1].str() + "\n", ".Guilds(0).Level=2\n"})
        EXPECT_NE(characters.find(field), std::string::npos) << field;
    EXPECT_NE(before.at("KDATA9.KEL").find("=\"\\\"Brenna\\\" joined our guild.\""), std::string::npos);
    EXPECT_NE(before.at("KDATA13.KEL").find(".FirstRecorder=\"Brenna\""), std::string::npos);
    EXPECT_NE(before.at("KDATA8.KEL").find("DeepestEntered=1\n"), std::string::npos);
    EXPECT_NE(before.at("KDATA8.KEL").find("\nMasks("), std::string::npos);
    const auto after = dumps();
    for (const auto& [name, text] : before) {
        ASSERT_TRUE(after.count(name)) << name << " is gone";
        EXPECT_EQ(firstDifference(text, after.at(name)), "") << name << " changed after the restart";
    }

    // Into the game once more: its windows show the character as it was left.
    const std::string again = play("adventure", "again.txt");
    compareWithExpected("adventure", adventure + "----- the program started again -----\n" + reload +
                                         "----- and again -----\n" + again);
    EXPECT_FALSE(exists("KERROR.TXT")) << readFile("KERROR.TXT");
}

// Menu, Run, a walk on level 1 by keys and by the mouse, out to the menu from the dungeon: the
// character file keeps the square and facing it left on, the party file its leader.
TEST_F(Replay, AWalkIsStoredWhereItEnded) {
    const std::string walk = play("walk", "play.txt");
    ASSERT_FALSE(HasFailure());
    compareWithExpected("walk", walk);
    const std::string characters = dumpOf("KDATA4.KEL");
    for (const char* field : {".Name=\"Corwin\"\n", ".DungeonLevel=1\n", ".X=17\n", ".Y=19\n", ".Facing=4\n"})
        EXPECT_NE(characters.find(field), std::string::npos) << field;
    EXPECT_NE(readFile("DATA/KDATA12.KEL").find("Corwin"), std::string::npos);
    // Preloading is off for a new character: the next start offers no character.
    EXPECT_NE(walk.find("setting Character = \n"), std::string::npos);
    EXPECT_FALSE(exists("KERROR.TXT")) << readFile("KERROR.TXT");
}

// The tour's play through the game's windows (scripts/tour-game.txt, without its screenshots) on a
// screen of each supported size: every step plays, the windows that open together cover none of
// one another, and every text fits its control.
class WindowsFit : public Replay, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WindowsFit, EveryTextFitsAndNoWindowCoversAnother) {
    const auto [w, h] = GetParam();
    std::string script;
    for (const std::string& line : linesOf(vb::readWholeFile(sourceFolder() + "/scripts/tour-game.txt")))
        if (line.rfind("screen ", 0) != 0) script += line + "\n";
    writeFile("tour.txt", script);
    writeFile("screen.json", "{\"screens\": [{\"name\": \"tour\", \"x\": 0, \"y\": 0, \"width\": " + std::to_string(w) +
                                 ", \"height\": " + std::to_string(h) +
                                 ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    std::string text;
    const int status = playScript(
        path("tour.txt"), text,
        {"QT_QPA_PLATFORM=offscreen:configfile=" + path("screen.json"), "KELDAR_PRINTER_PDF=" + path("print.pdf")});
    std::string failure, misfits, form;
    for (const std::string& line : linesOf(text)) {
        if (line.rfind("FAILED", 0) == 0 || line.find("overlap:") != std::string::npos) failure += line + "\n";
        if (line.rfind("fits ", 0) == 0) form = line;
        if (line.find("does not fit:") != std::string::npos) misfits += form + line + "\n";
    }
    EXPECT_EQ(status, 0) << failure;
    EXPECT_EQ(misfits, "");
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsFit,
                         ::testing::Values(std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 960}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// A step whose check fails, or that names no control, ends the program with status 3 and says
// which line and what it found; the steps after it are not played.
TEST_F(Replay, AFailingStepEndsTheProgramNamingIt) {
    struct Case {
        const char* script;
        const char* failure;
    };
    for (const Case& c : {
             Case{"# a comment\nexpect frmMenu.cmdCommand(0) \"&Run\"\nclick frmMenu.cmdCommand(2)\n",
                  "FAILED at line 2 (expect frmMenu.cmdCommand(0) \"&Run\"): frmMenu.cmdCommand(0) shows "
                  "\"&Create a Character\", not \"&Run\""},
             Case{"click frmMenu.cmdNothing\n",
                  "FAILED at line 1 (click frmMenu.cmdNothing): window frmMenu has no "
                  "control cmdNothing"},
             Case{"click frmCityMain.cmdCommand(0)\n",
                  "FAILED at line 1 (click frmCityMain.cmdCommand(0)): no window "
                  "frmCityMain is loaded"},
             Case{"answer Yes\nclick frmMenu.cmdCommand(2)\nnote \"never played\"\n",
                  "FAILED at line 2 (click frmMenu.cmdCommand(2)): the program ended before the script did"},
         }) {
        SCOPED_TRACE(c.script);
        writeFile("script.txt", c.script);
        std::string transcript;
        EXPECT_EQ(playScript(path("script.txt"), transcript), 3);
        EXPECT_NE(transcript.find(std::string(c.failure) + "\n"), std::string::npos) << transcript;
        EXPECT_EQ(transcript.find("never played"), std::string::npos);
    }
}

}  // namespace
}  // namespace keldar::test
