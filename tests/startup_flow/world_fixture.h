/*
 * Builds a small, fully known world on disk and offers helpers to read back what the game's
 * creators make of it. SetUp resets the globals, the clock and the open files; installFixedFiles
 * then packs records made from levels and numGuilds into the game's file formats, so a test that
 * changes either member must call it again. The record values follow simple formulas in the index,
 * which lets a test work out what to expect instead of storing it. The templates at the end unpack
 * values by byte offset or record number.
 */
#pragma once
// A game folder holding only the fixed files of a small world: twelve guilds, sixteen monster
// types, a few items and spells, a sound table, the text files the creators read, two predefined
// bounties and a three-level maze whose levels have different room counts.
#include <string>
#include <vector>

#include "city/store_files.h"
#include "dungeon/maze_file.h"
#include "dungeon/maze_image.h"
#include "guilds/bounty_list.h"
#include "guilds/guild_masters.h"
#include "guilds/library_file.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/info_files.h"
#include "startup/sound_table.h"
#include "tests/support/game_folder.h"

namespace keldar::test {

// One level of the test maze; it is square, so a single size gives rows and columns.
struct MazeLevelShape {
    Integer size;   // rows = columns
    Integer rooms;  // highest area: areas 0 to rooms
};

class WorldTest : public GameFolderTest {
protected:
    // The game keeps its state in globals that outlive a test, so everything a creator depends on
    // is put back here. The clock stands at noon of a fixed day, which keeps dates from changing
    // during a test, and a bounty serial of 0 makes the first new bounty number 1.
    void SetUp() override {
        GameFolderTest::SetUp();
        kelResetLibraryState();
        kelmazCloseMazeFiles();
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + 0.5});
        gsRegKey = "SOFTWARE\\Harrowgate\\Keldar II";
        glBountySerial = 0;
        emptyTables();
    }
    void TearDown() override {
        // A full load leaves the library open, so the files are closed before the base class
        // finishes with the folder.
        kelResetLibraryState();
        kelmazCloseMazeFiles();
        GameFolderTest::TearDown();
    }

    // Nothing loaded, as when the program starts.
    static void emptyTables() {
        // Counts and arrays are cleared together: a count left above zero over an erased array
        // would send a loop to elements that are not there.
        giNumRaces = giNumGuilds = giNumItemTypes = giNumItemClasses = giNumMonsterTypes = giNumMonsterClasses = 0;
        giNumSpells = giNumItems = giNumMonsters = giNumSounds = 0;
        giItemFileStamp = giMonsterFileStamp = 0;
        gudtRaces.Erase();
        gudtGuilds.Erase();
        gudtItemTypes.Erase();
        gudtItemClasses.Erase();
        gudtMonsterTypes.Erase();
        gudtMonsterClasses.Erase();
        gudtSpells.Erase();
        gudtItems.Erase();
        gudtMonsters.Erase();
        gudtSounds.Erase();
        gudtGuildMasters.Erase();
        gudtStoreStock.Erase();
        gudtCStoreStock.Erase();
    }

    // Equal sizes matter to the automap test, while the different room counts let a mix-up between
    // levels show.
    std::vector<MazeLevelShape> levels{{6, 2}, {6, 3}, {6, 1}};
    // Raising it takes effect at the next installFixedFiles. Several tests expect twelve as a
    // plain number.
    int numGuilds = 12;

    // Packed into the item and monster files; the tests look for them again in the headers of the
    // two stores.
    static constexpr Integer kItemStamp = 4242;
    static constexpr Integer kMonsterStamp = 5151;

    std::vector<GuildRecord> guilds() const {
        std::vector<GuildRecord> g;
        for (int i = 0; i < numGuilds; ++i) {
            GuildRecord r;
            r.Name = "Guild" + std::to_string(i);
            g.push_back(r);
        }
        return g;
    }
    // Two monsters of every type 0 to 15 except type 7, which has one; codes 1000 + index.
    std::vector<MonsterRecord> monsters() const {
        std::vector<MonsterRecord> m;
        MonsterRecord none;
        none.Name = "Nothing";
        none.Code = 1000;
        m.push_back(none);
        for (Integer t = 0; t < 16; ++t) {
            // Index 0 is the placeholder, so types below 7 take indices 2t + 1 and 2t + 2, type 7
            // only 15, and later types 2t and 2t + 1. Type 8 is 16 and 17, and the table has 32
            // entries.
            for (int k = 0; k < (t == 7 ? 1 : 2); ++k) {
                MonsterRecord r;
                r.Name = "Monster" + std::to_string(m.size());
                // The size before the push is the index the record will get, so code and index
                // stay 1000 apart.
                r.Code = static_cast<Integer>(1000 + m.size());
                r.MonsterType = t;
                r.Alignment = static_cast<Byte>(m.size() % 3);
                r.Level = static_cast<Integer>(t + 1);
                m.push_back(r);
            }
        }
        return m;
    }
    std::vector<ItemRecord> items() const {
        struct Row {
            Integer code, level;
            Long price, mask;
            Integer cursed;
        };
        // Each row is there for one stock or library rule, and the tests refer to rows by index,
        // so new ones belong at the end. Price 200001 is the one that counts as too dear.
        const Row rows[] = {{2000, 0, 150, 1, 0}, {2001, 1, 150, 1, 0}, {2002, 1, 200001, 1, 0}, {358, 5, 0, 0, -1},
                            {2004, 1, 0, 0, 0},   {2005, 2, 10, 1, 0},  {2006, 1, 80, 14, 0},    {2007, 1, 80, 1, -1}};
        std::vector<ItemRecord> v;
        for (const Row& r : rows) {
            ItemRecord it;
            it.Name = "Item" + std::to_string(r.code);
            it.Code = r.code;
            it.Level = r.level;
            it.BasePrice = r.price;
            it.AlignmentMask = r.mask;
            it.Cursed = r.cursed;
            v.push_back(it);
        }
        return v;
    }
    std::vector<SpellRecord> spells() const {
        std::vector<SpellRecord> v;
        for (Integer s = 0; s < 5; ++s) {
            SpellRecord r;
            r.Name = "Spell" + std::to_string(s);
            r.Number = s;
            // Sixteen guilds are filled whatever numGuilds says. Spell 2 in guild 3 gets level 6
            // and cost 23.
            for (long g = 0; g < 16; ++g) {
                r.GuildLevels(g) = static_cast<Integer>(s + g + 1);
                r.GuildCosts(g) = static_cast<Integer>(10 * s + g);
            }
            v.push_back(r);
        }
        return v;
    }

    // Can be called repeatedly: it writes every fixed file afresh from the current members,
    // including a maze that a test has deleted.
    void installFixedFiles() {
        std::vector<RaceRecord> races(2);
        races[0].Name = "Human";
        races[1].Name = "Elf";
        std::vector<NameEntry> types, classes, mtypes, mclasses;
        for (int i = 0; i < 3; ++i) types.push_back(NameEntry{"Type" + std::to_string(i), Integer(i)});
        for (int i = 0; i < 3; ++i) classes.push_back(NameEntry{"Class" + std::to_string(i), 2});
        for (int i = 0; i < 16; ++i) mtypes.push_back(NameEntry{"MType" + std::to_string(i), Integer(i % 4)});
        for (int i = 0; i < 4; ++i) mclasses.push_back(NameEntry{"MClass" + std::to_string(i), 0});
        writeFile("DATA/KDATA1.KEL", packRaceGuildFile(races, guilds(), types, classes, mtypes, mclasses));
        writeFile("DATA/KDATA2.KEL", packSpellFile(spells()));
        writeFile("DATA/KDATA3.KEL", packItemFile(kItemStamp, items()));
        writeFile("DATA/KDATA5.KEL", packMonsterFile(kMonsterStamp, monsters()));
        SoundInfo beep;
        beep.Name = "Beep";
        beep.WaveFile = "BEEP.WAV";
        writeFile("DATA/KDATA29.KEL", packSoundFile({beep}));
        writeFile("DATA/KDATA16.KEL", packInfoFile({"The town of Keldar opens its gates.", "Second text."}));
        // The predefined bounties name these texts by position from 0, so their order decides
        // which bounty reads which.
        writeFile("DATA/KDATA33.KEL", packInfoFile({"Slay the rat.", "Bring the lost ring."}));
        writePredefinedBounties(true, true);
        writeMaze();
    }

    // Predefined bounties 0 and 1; a missing one has its slot pointing past the file's end.
    void writePredefinedBounties(bool first, bool second) {
        PredefinedBounty p0, p1;
        p0.Level = 2;
        p0.TextNumber = 0;
        p0.Kind = 1;
        p0.Target = 1003;
        p0.RewardKind = 2;
        p0.Gold = vb::Currency(250);
        p1.Level = 0;
        p1.TextNumber = 1;
        p1.Kind = 0;
        p1.Target = 2001;
        p1.RewardKind = 2;
        p1.Gold = vb::Currency(900);
        std::string file = packPredefinedBountyFile({p0, p1});
        // The slots at bytes 7 and 11: a missing entry's points past the end.
        if (!first) file.replace(6, 2, "\x30\x75", 2);
        if (!second) file.replace(10, 2, "\x30\x75", 2);
        writeFile("DATA/KDATA21.KEL", file);
    }

    // The maze in its file form, packed as the maze builder packs it: record 1 the level count,
    // then a pointer per level and each level's block (header, squares, areas, no teleporters or
    // chutes).
    void writeMaze() {
        mazeimage::Maze maze;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const MazeLevelShape& shape = levels[k];
            // Levels and squares are numbered from 1, although both are stored in vectors from 0.
            const Integer l = static_cast<Integer>(k + 1);
            mazeimage::Level level;
            level.header.Rows = shape.size;
            level.header.Columns = shape.size;
            for (Integer i = 1; i <= shape.size * shape.size; ++i) level.squares.push_back(square(l, i));
            // One more than rooms, because area 0 exists as well.
            level.areas.assign(static_cast<std::size_t>(shape.rooms) + 1, MazeArea{});
            maze.levels.push_back(level);
        }
        writeFile("DATA/KDATA11.KEL", mazeimage::packMaze(maze));
    }
    // Depends on nothing but level and i, so a test can rebuild any square to compare. With 36
    // squares a level, Value differs for every square of the maze: level 1 ends at 136 and level 2
    // starts at 201.
    static MazeSquare square(Integer level, Integer i) {
        MazeSquare s;
        s.Area = static_cast<Integer>(i % 3);
        s.Flags = vb::Currency(static_cast<long>(i * 3 + level));
        s.Kind = static_cast<Integer>(i % 2);
        s.Value = static_cast<Integer>(100 * level + i);
        return s;
    }

    // The fixed files a fresh installation holds.
    static std::vector<std::string> fixedFiles() {
        return {"KDATA1.KEL",  "KDATA2.KEL",  "KDATA3.KEL",  "KDATA5.KEL", "KDATA11.KEL",
                "KDATA16.KEL", "KDATA21.KEL", "KDATA29.KEL", "KDATA33.KEL"};
    }

    // A value packed at a byte offset of a file.
    template <class T>
    T at(const std::string& relative, std::size_t offset) {
        std::string bytes = readFile(relative);
        T v{};
        // Everything from the offset to the end is handed over, and unpack takes what T needs from
        // the front. The min turns an offset past the end into an empty buffer instead of an
        // invalid iterator.
        std::vector<std::uint8_t> raw(bytes.begin() + static_cast<long>(std::min(offset, bytes.size())), bytes.end());
        vb::unpack(raw, v);
        return v;
    }
    // Record r (from 1) of a record file.
    template <class T>
    T record(const std::string& relative, long r, int recLen) {
        return at<T>(relative, static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(recLen));
    }
    long size(const std::string& relative) { return static_cast<long>(readFile(relative).size()); }
};

}  // namespace keldar::test
