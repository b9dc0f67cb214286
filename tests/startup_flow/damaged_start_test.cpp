// A world the built program made, started again with one file damaged by a few bytes or cut
// short: each damaged file gives its one message and the start ends or goes on as the file
// demands (refused, set aside and made again, or repaired to what it holds whole), nothing
// crashes, and no other file of the world is changed by a byte.
#include <gtest/gtest.h>

#include <functional>

#include "platform/win32/registry.h"
#include "startup/character_file.h"
#include "startup/file_image.h"
#include "startup/registry_settings.h"
#include "startup/world_files.h"
#include "tests/startup_flow/program_fixture.h"

namespace keldar {
namespace {

using test::Program;
namespace fs = std::filesystem;

// What the start does with the damaged file.
enum class Outcome {
    Refused,   // the file is left as it is (the start may still go on without it)
    SetAside,  // moved to "<name>.damaged" and made again whole
    Repaired,  // the character file, rewritten with its whole records
};

struct Case {
    const char* what;
    const char* file;
    std::size_t offset;  // where the bytes go; the file is cut to the offset when bytes is empty
    std::string bytes;
    std::function<std::string(const std::string&)> message;  // the one box's text, or its start
    int icon;
    bool goesOn;  // the loader runs to its end
    Outcome outcome;
    const char* partner = nullptr;      // set aside with the file
    const char* alsoWritten = nullptr;  // a file that making it again writes to
};

class DamagedStart : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        ASSERT_EQ(run(), 0);  // the first start makes the world
        // Two characters, so that damage to the character file has something to lose.
        RecordImage characters(kCharRecordLength, readFile("DATA/KDATA4.KEL"));
        characters.put(2, Integer{2});
        characters.put(3, hero("Aldric"));
        characters.put(4, hero("Brenna"));
        writeFile("DATA/KDATA4.KEL", characters.bytes());
        world = dataFiles();
        data = folder() + "\\DATA\\";
    }
    static Character hero(const std::string& name) {
        Character c;
        c.Name = name;
        c.Facing = 1;
        c.Guilds(0).Level = 1;
        c.Hits = c.MaxHits = 15;
        c.Area = -1;
        return c;
    }
    std::string fatal(const char* file, bool withHint = false) const {
        const std::string hint = "\rThe game reads its files from the program's folder and its settings from " +
                                 path("registry") + "/HKEY_LOCAL_MACHINE.ini.";
        return "Error reading " + data + file + "!" + (withHint ? hint : "");
    }
    std::string setAside(const char* file, const std::string& fault) const {
        return "The game file " + data + file + " is damaged: " + fault + ".\rIt has been set aside as " + file +
               ".damaged";
    }
    std::string damagedHead(const char* file) const { return "The game file " + data + file + " is damaged: "; }
    using Message = std::function<std::string(const std::string&)>;
    Message aside(const char* file, std::string fault) const {
        return [=, this](const std::string&) { return setAside(file, fault); };
    }
    // The fault as the file's check words it; the box starts with the file's name.
    Message named(const char* file) const {
        return [=, this](const std::string&) { return damagedHead(file); };
    }
    std::size_t cutBy(const char* file, std::size_t n) const { return world.at(file).size() - n; }

    void runCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + ": " + c.what);
            for (const auto& [name, bytes] : world) writeFile("DATA/" + name, bytes);
            for (const auto& e : fs::directory_iterator(path("DATA")))
                if (!world.count(e.path().filename().string())) fs::remove_all(e.path());
            std::string damaged = world.at(c.file);
            if (c.bytes.empty()) damaged.resize(c.offset);
            else damaged.replace(c.offset, c.bytes.size(), c.bytes);
            writeFile(std::string("DATA/") + c.file, damaged);
            forgetFontDefault();

            ASSERT_EQ(run(), 0) << "the program crashed or failed";
            std::string shown;
            for (const test::Box& b : boxes) shown += b.title + ": " + b.text + "\n";
            ASSERT_EQ(boxes.size(), 1u) << shown;
            const std::string want = c.message(damaged);
            EXPECT_EQ(boxes[0].text.substr(0, want.size()), want);
            EXPECT_EQ(boxes[0].buttons, c.icon);
            EXPECT_EQ(loaderRanToItsEnd(), c.goesOn);
            const std::map<std::string, std::string> now = dataFiles();
            for (const auto& [name, bytes] : world) {
                if (name == c.file || (c.partner && name == c.partner) || (c.alsoWritten && name == c.alsoWritten))
                    continue;
                ASSERT_TRUE(now.count(name)) << name;
                EXPECT_TRUE(now.at(name) == bytes) << name << " changed";
            }
            switch (c.outcome) {
            case Outcome::Refused:
                EXPECT_TRUE(now.at(c.file) == damaged) << c.file << " was written";
                EXPECT_EQ(now.size(), world.size());
                break;
            case Outcome::SetAside:
                EXPECT_TRUE(now.at(std::string(c.file) + ".damaged") == damaged);
                if (c.partner) { EXPECT_TRUE(now.at(std::string(c.partner) + ".damaged") == world.at(c.partner)); }
                for (const char* made : {c.file, c.partner}) {
                    if (made && now.count(made)) { EXPECT_EQ(kelWorldFileFault(made, now.at(made)), "") << made; }
                }
                EXPECT_TRUE(now.count(c.file) || std::string(c.file) == "KDATA9.KEL") << c.file << " not made again";
                break;
            case Outcome::Repaired:
                EXPECT_EQ(kelWorldFileFault(c.file, now.at(c.file)), "");
                EXPECT_EQ(now.size(), world.size());
                break;
            }
        }
    }

    std::map<std::string, std::string> world;
    std::string data;

    std::map<std::string, std::string> dataFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(path("DATA")))
            if (e.is_regular_file())
                files[e.path().filename().string()] = readFile("DATA/" + e.path().filename().string());
        return files;
    }
    // The font default the loader's last steps write back: present again when the loader ran to
    // its end.
    bool loaderRanToItsEnd() {
        win32::registry::reload();
        return !regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Pro", REG_SZ).empty();
    }
    void forgetFontDefault() {
        win32::HKEY key = 0;
        ASSERT_EQ(win32::RegOpenKeyEx(win32::HKEY_LOCAL_MACHINE, gsRegKey, 0, win32::KEY_ALL_ACCESS, &key),
                  win32::ERROR_SUCCESS);
        win32::RegDeleteValue(key, "Pro");
        win32::RegCloseKey(key);
    }
};

std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

std::string word(const std::string& bytes, std::size_t at) {
    return std::to_string(
        static_cast<Integer>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The fixed tables the loader reads are refused by their readers; the sound table and the graphic
// server only take the sound or the pictures away.
TEST_F(DamagedStart, AFixedTableIsRefusedWithItsMessage) {
    const std::string graphicServer = "There is an error accessing the Keldar Graphic OLE Server...  Aborting Program.";
    const std::size_t serverSize = world.at("KGRAPH32.DLL").size();
    // The item count one lower than the entries the file holds.
    const std::string items = world.at("KDATA3.KEL");
    const int fewer = std::stoi(word(items, 9)) - 1;
    auto is = [](std::string text) { return [text](const std::string&) { return text; }; };
    runCases({
        {"an item stamp of 32767 characters", "KDATA3.KEL", 0, bytesOf({0xFF, 0x7F}), is(fatal("KDATA3.KEL", true)), 64,
         false, Outcome::Refused},
        {"an item count of -1", "KDATA3.KEL", 9, bytesOf({0xFF, 0xFF}), is(fatal("KDATA3.KEL", true)), 64, false,
         Outcome::Refused},
        {"an item count lower than its entries", "KDATA3.KEL", 9, bytesOf({fewer & 0xFF, fewer >> 8}),
         is(fatal("KDATA3.KEL", true)), 64, false, Outcome::Refused},
        {"an unprintable item stamp", "KDATA3.KEL", 2, bytesOf({0x01}), is(fatal("KDATA3.KEL", true)), 64, false,
         Outcome::Refused},
        {"a monster count of -1", "KDATA5.KEL", 9, bytesOf({0xFF, 0xFF}), is(fatal("KDATA5.KEL")), 64, false,
         Outcome::Refused},
        {"a character file stamp of 32767 characters", "KDATA4.KEL", 0, bytesOf({0xFF, 0x7F}), is(fatal("KDATA4.KEL")),
         64, false, Outcome::Refused},
        {"a sound count of -1", "KDATA29.KEL", 7, bytesOf({0xFF, 0xFF}), is(fatal("KDATA29.KEL")), 48, true,
         Outcome::Refused},
        {"the graphic server cut short", "KGRAPH32.DLL", serverSize - 300, "", is(graphicServer), 48, true,
         Outcome::Refused},
        {"a byte of the graphic server changed", "KGRAPH32.DLL", 4000, bytesOf({0x90}), is(graphicServer), 48, true,
         Outcome::Refused},
        // A fixed file read only in play cannot be made again: the start ends before play meets it.
        {"the maze cut short", "KDATA11.KEL", world.at("KDATA11.KEL").size() / 2, "", is(damagedHead("KDATA11.KEL")),
         48, false, Outcome::Refused},
        {"a text's position past the end", "KDATA19.KEL", 2, bytesOf({0xFF, 0xFF, 0xFF, 0x7F}),
         is(damagedHead("KDATA19.KEL")), 48, false, Outcome::Refused},
    });
}

// The character file keeps every character it holds whole; a bad record hides only itself.
TEST_F(DamagedStart, TheCharacterFileIsRepairedToTheCharactersItHoldsWhole) {
    const std::string file = "The character file " + data + "KDATA4.KEL is damaged: ";
    auto is = [](std::string text) { return [text](const std::string&) { return text; }; };
    const std::size_t r = kCharRecordLength;
    runCases({
        {"the second character cut short", "KDATA4.KEL", 3 * r + 1200, "",
         is(file +
            "its last record is cut short (1200 bytes).\rIt has been repaired: the 1 character it holds whole is kept."),
         48, true, Outcome::Repaired},
        {"both characters cut away", "KDATA4.KEL", 2 * r, "",
         is(file + "Count is 2 but the file holds 0 characters.\rIt has been repaired: the 0 characters"), 48, true,
         Outcome::Repaired},
        {"a count ahead of its records", "KDATA4.KEL", r, bytesOf({3, 0}),
         is(file +
            "Count is 3 but the file holds 2 characters.\rIt has been repaired: the 2 characters it holds whole are kept."),
         48, true, Outcome::Repaired},
        // A run killed between a new character's record and its count: the character is counted.
        {"a count behind its records", "KDATA4.KEL", r, bytesOf({1, 0}),
         is(file +
            "Count is 1 but the file holds 2 characters.\rIt has been repaired: the 2 characters it holds whole are kept."),
         48, true, Outcome::Repaired},
        {"cut inside its stamp", "KDATA4.KEL", 3, "",
         is(file + "it holds only 3 bytes.\rIt holds no whole record and has been set aside as KDATA4.KEL.damaged"), 48,
         true, Outcome::SetAside},
    });
}

// A record that fails its checks is named once and left out, as it is; the other character reads on.
TEST_F(DamagedStart, ARecordTheGameCannotPlayIsNamedAndLeftOut) {
    auto is = [](std::string text) { return [text](const std::string&) { return text; }; };
    const std::size_t first = 2 * kCharRecordLength;  // the first character's record
    const std::string unusable = "These characters in " + data +
                                 "KDATA4.KEL hold values the game cannot use; they are left out and stay in the file "
                                 "as they are:\rAldric: ";
    runCases({
        {"a guild that is not there", "KDATA4.KEL", first + 1676, bytesOf({99, 0}),
         is(unusable + "guild 99 is not a guild"), 48, true, Outcome::Refused},
        {"a race that is not there", "KDATA4.KEL", first + 30, bytesOf({99, 0}), is(unusable + "race 99 is not a race"),
         48, true, Outcome::Refused},
        {"dungeon level 99", "KDATA4.KEL", first + 42, bytesOf({99, 0}),
         is(unusable + "dungeon level 99 is not in the maze"), 48, true, Outcome::Refused},
        {"dungeon level -3", "KDATA4.KEL", first + 42, bytesOf({0xFD, 0xFF}),
         is(unusable + "dungeon level -3 is not in the maze"), 48, true, Outcome::Refused},
        {"a carried item 32767", "KDATA4.KEL", first + 84 + 4, bytesOf({0xFF, 0x7F}),
         is(unusable + "carried item 32767 is not an item"), 48, true, Outcome::Refused},
        {"a bank item 32767", "KDATA4.KEL", first + 822 + 4, bytesOf({0xFF, 0x7F}),
         is(unusable + "bank item 32767 is not an item"), 48, true, Outcome::Refused},
    });
}

// The other files the game writes are set aside and made again, with the file kept in step.
TEST_F(DamagedStart, AStoreOrGuildFileIsSetAsideAndMadeAgain) {
    runCases({
        {"a store count of -1", "KDATA6.KEL", 32, bytesOf({0xFF, 0xFF}), aside("KDATA6.KEL", "Count is below 0"), 48,
         true, Outcome::SetAside},
        {"a store stamp of 32767 characters", "KDATA6.KEL", 0, bytesOf({0xFF, 0x7F}),
         aside("KDATA6.KEL", "Bad record length"), 48, true, Outcome::SetAside},
        {"a store cut to 3 bytes", "KDATA6.KEL", 3, "", aside("KDATA6.KEL", "it holds only 3 bytes"), 48, true,
         Outcome::SetAside},
        {"a companion store count of -1", "KDATA15.KEL", 32, bytesOf({0xFF, 0xFF}),
         aside("KDATA15.KEL", "Count is below 0"), 48, true, Outcome::SetAside},
        // The masters made again are written into the guild log as they take office.
        {"the guild masters cut to 1 byte", "KDATA7.KEL", 1, "", aside("KDATA7.KEL", "it holds only 1 bytes"), 48, true,
         Outcome::SetAside, nullptr, "KDATA9.KEL"},
        {"the guild spell columns cut by a byte", "KDATA22.KEL", cutBy("KDATA22.KEL", 1), "", named("KDATA22.KEL"), 48,
         true, Outcome::SetAside},
    });
}

TEST_F(DamagedStart, AChronicleOrMazeFileIsSetAsideAndMadeAgain) {
    runCases({
        {"32767 monster slots in the library", "KDATA13.KEL", 0, bytesOf({0xFF, 0x7F}), named("KDATA13.KEL"), 48, true,
         Outcome::SetAside},
        {"-1 monster and item slots in the library", "KDATA13.KEL", 0, bytesOf({0xFF, 0xFF, 0xFF, 0xFF}),
         named("KDATA13.KEL"), 48, true, Outcome::SetAside},
        {"an empty news file", "KDATA24.KEL", 0, "", aside("KDATA24.KEL", "it holds only 0 bytes"), 48, true,
         Outcome::SetAside, "KDATA25.KEL"},
        {"the news cut by a byte", "KDATA24.KEL", cutBy("KDATA24.KEL", 1), "", named("KDATA24.KEL"), 48, true,
         Outcome::SetAside, "KDATA25.KEL"},
        {"the guild log cut short", "KDATA9.KEL", cutBy("KDATA9.KEL", 5), "", named("KDATA9.KEL"), 48, true,
         Outcome::SetAside},
        {"the monster rooms cut short", "KDATA10.KEL", cutBy("KDATA10.KEL", 1), "", named("KDATA10.KEL"), 48, true,
         Outcome::SetAside},
        {"the automap cut short", "KDATA8.KEL", cutBy("KDATA8.KEL", 1), "", named("KDATA8.KEL"), 48, true,
         Outcome::SetAside},
        {"the maze mirror cut short", "KDATA36.KEL", cutBy("KDATA36.KEL", 1), "", named("KDATA36.KEL"), 48, true,
         Outcome::SetAside, "KDATA37.KEL"},
        {"the placed items cut short", "KDATA37.KEL", cutBy("KDATA37.KEL", 1), "", named("KDATA37.KEL"), 48, true,
         Outcome::SetAside, "KDATA36.KEL"},
        {"the bounty list cut short", "KDATA28.KEL", cutBy("KDATA28.KEL", 1), "", named("KDATA28.KEL"), 48, true,
         Outcome::SetAside},
    });
}

// A folder where the guild log belongs is damage too, not an empty log.
TEST_F(DamagedStart, AFolderInPlaceOfAFileIsSetAside) {
    fs::remove(path("DATA/KDATA9.KEL"));
    fs::create_directory(path("DATA/KDATA9.KEL"));
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.substr(0, setAside("KDATA9.KEL", "it is a folder, not a file").size()),
              setAside("KDATA9.KEL", "it is a folder, not a file"));
    EXPECT_TRUE(fs::is_directory(path("DATA/KDATA9.KEL.damaged")));
}

}  // namespace
}  // namespace keldar
