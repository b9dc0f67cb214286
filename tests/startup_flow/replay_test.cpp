// Whole games played by the built program from the scripts in tests/replays/<name>/, on a fresh
// game folder. Each script's transcript is compared line by line with the folder's expected.txt;
// with KELDAR_UPDATE_REPLAYS=1 the test writes expected.txt afresh instead, so a change in the
// game's behaviour shows as a diff of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    // Plays one script of the replay; the transcript, or a failure with the program's complaint.
    std::string play(const std::string& name, const std::string& script) {
        const std::string transcript = path("transcript.txt");
        const int status = run({"KELDAR_SCRIPT=" + replayFolder(name) + script, "KELDAR_TRANSCRIPT=" + transcript});
        std::string text = exists("transcript.txt") ? readFile("transcript.txt") : "";
        std::string failure;
        for (const std::string& line : linesOf(text))
            if (line.rfind("FAILED", 0) == 0) failure = line;
        EXPECT_EQ(status, 0) << script << ": " << failure;
        fs::remove(transcript);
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
        EXPECT_EQ(diff, "") << name << " transcript differs from " << expectedFile
                            << " (KELDAR_UPDATE_REPLAYS=1 writes it afresh)";
    }

    // Every game file as the dumper prints it (the raw bytes where it cannot).
    std::map<std::string, std::string> dumps() {
        std::map<std::string, std::string> out;
        const std::string keldump = builtGameFolder() + "/../bin/keldump";
        for (const auto& e : fs::directory_iterator(path("DATA"))) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() != ".KEL") continue;
            const std::string dump = path(name + ".dump");
            const std::string command = "'" + keldump + "' '" + e.path().string() + "' > '" + dump + "' 2>/dev/null";
            out[name] = std::system(command.c_str()) == 0 ? vb::readWholeFile(dump) : vb::readWholeFile(e.path().string());
            fs::remove(dump);
        }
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
// climb back to town, make a level at the guild, leave; then start again and load the character.
TEST_F(Replay, AnAdventureIsKeptWhole) {
    const std::string adventure = play("adventure", "play.txt");
    ASSERT_FALSE(HasFailure());
    const auto before = dumps();
    const std::string reload = play("adventure", "reload.txt");
    ASSERT_FALSE(HasFailure());
    compareWithExpected("adventure", adventure + "----- the program started again -----\n" + reload);

    // The character as it left is the character loaded again, and loading changed no file.
    const auto left = stateLines(adventure), loaded = stateLines(reload);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(left.back(), loaded.front());
    const auto after = dumps();
    for (const auto& [name, text] : before) {
        ASSERT_TRUE(after.count(name)) << name << " is gone";
        EXPECT_EQ(firstDifference(text, after.at(name)), "") << name << " changed after the restart";
    }
    EXPECT_FALSE(exists("KERROR.TXT")) << readFile("KERROR.TXT");
}

}  // namespace
}  // namespace keldar::test
