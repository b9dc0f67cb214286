// The fixed-table loader, the guild spell columns, the guild masters, the store stock files with
// their re-mapping, and the version stamping at start.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "city/store_files.h"
#include "guilds/guild_masters.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "tests/records/sample_tables.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

using test::sampleGuild;
using test::sampleItem;
using test::sampleMonster;
using test::sampleName;
using test::sampleRace;
using test::sampleSound;
using test::sampleSpell;

// Fixture for the data file reader: the tests pack tables into the DATA folder, have
// kelReadDataFile load them by name, and compare the global tables with the source records. Store
// files get helpers of their own because their stock must match an item or monster table that was
// loaded earlier. Those helpers build and read the 16-byte records directly, so a test sees what
// is on disk and not what the loader believes.
class DataFiles : public test::FolderTest {
protected:
    // The race, guild and item type lists differ in length or content, so a reader that mixed up
    // the order of the tables would be noticed. A test that needs other guilds changes the list
    // before calling writeTables1.
    std::vector<RaceRecord> races{sampleRace("Human", 0), sampleRace("Elf", 1)};
    std::vector<GuildRecord> guilds{sampleGuild("Fighter", 0), sampleGuild("Mage", 1), sampleGuild("Thief", 2)};
    std::vector<NameEntry> itemTypes{sampleName("Sword", 0), sampleName("Robe", 1)};
    std::vector<NameEntry> itemClasses{sampleName("Weapon", 2), sampleName("Armour", 1)};
    std::vector<NameEntry> monsterTypes{sampleName("Animal", 0)};
    std::vector<NameEntry> monsterClasses{sampleName("Natural", 0)};

    void writeData(const std::string& name, const std::string& bytes) { writeFile("DATA/" + name, bytes); }
    std::string data(const std::string& name) { return readFile("DATA/" + name); }
    void writeTables1() {
        writeData("KDATA1.KEL", packRaceGuildFile(races, guilds, itemTypes, itemClasses, monsterTypes, monsterClasses));
    }
    // An item table of n items with the codes given (defaults 100 + index).
    void loadItems(Integer stamp, const std::vector<Integer>& codes) {
        std::vector<ItemRecord> items;
        for (std::size_t i = 0; i < codes.size(); ++i)
            items.push_back(sampleItem("Item", codes[i], static_cast<int>(i)));
        writeData("KDATA3.KEL", packItemFile(stamp, items));
        ASSERT_TRUE(kelReadDataFile("KDATA3.KEL"));
    }
    // A store file as kelSaveStoreFile writes it: stamp, count, entries.
    std::string storeFile(Integer stamp, const std::vector<StoreEntry>& entries, Integer count) {
        vb::Packer p;
        // Packs one value by itself and fills it with zeros to 16 bytes. The resize would cut a
        // longer value, so a record must pack into 16 bytes or fewer.
        auto record = [&](auto v) {
            vb::Packer r;
            r("", v);
            r.out.resize(16, 0);
            p.out.insert(p.out.end(), r.out.begin(), r.out.end());
        };
        record(std::string(kelVersionStamp));
        record(stamp);
        // The count is passed separately from the entries so that a test can claim more records
        // than it writes.
        record(count);
        for (const StoreEntry& e : entries) record(e);
        return std::string(p.out.begin(), p.out.end());
    }
    static StoreEntry entry(Integer index, Integer code, Integer unaligned, Integer good = 0) {
        StoreEntry e;
        e.TableIndex = index;
        e.Code = code;
        e.Counts(0) = unaligned;
        e.Counts(1) = good;
        return e;
    }
    // The entry records of a store file on disk.
    std::vector<StoreEntry> storedEntries(const std::string& name, Integer* count = nullptr, Integer* stamp = nullptr) {
        std::string bytes = data(name);
        // Record numbers start at 1, so record r covers bytes (r - 1) * 16 up to r * 16; record 4,
        // the first entry, starts at byte 48. Nothing checks the range here, so the file must hold
        // at least the stamp, table stamp and count records.
        auto at = [&](long r, auto& v) {
            std::vector<std::uint8_t> rec(bytes.begin() + (r - 1) * 16, bytes.begin() + r * 16);
            vb::unpack(rec, v);
        };
        Integer s = 0, n = 0;
        at(2, s);
        at(3, n);
        if (count) *count = n;
        if (stamp) *stamp = s;
        std::vector<StoreEntry> out;
        // The loop goes by the size of the file and not by the stored count, so records beyond the
        // count show up as well. An incomplete last record is left out.
        for (long r = 4; r * 16 <= static_cast<long>(bytes.size()); ++r) {
            StoreEntry e;
            at(r, e);
            out.push_back(e);
        }
        return out;
    }
};

TEST(Version, OnlyTheFirstThreeCharactersCount) {
    struct Case {
        const char* stamp;
        bool different;
    };
    // "0.97c" and "0.99" share "0.9" with the current version and pass, while "0." is too short to
    // match. The empty stamp counts as different here, although the file reader accepts it.
    for (Case c : {Case{"0.97b", false}, Case{"0.97c", false}, Case{"0.99", false}, Case{"0.9", false},
                   Case{"0.8", true}, Case{"1.0", true}, Case{"1.00", true}, Case{"", true}, Case{"0.", true}}) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(IsDifferentVersion(c.stamp), c.different);
    }
}

TEST_F(DataFiles, RaceGuildFileFillsSixTablesEachOneLargerThanItsCount) {
    writeTables1();
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    EXPECT_EQ(giNumRaces, 2);
    // Two races give elements 0 to 2. The extra last element stays blank, as the check on element
    // 2 shows.
    EXPECT_EQ(gudtRaces.UBound(), 2);
    EXPECT_EQ(gudtRaces(1), races[1]);
    EXPECT_EQ(gudtRaces(2), RaceRecord{});
    EXPECT_EQ(giNumGuilds, 3);
    EXPECT_EQ(gudtGuilds(2), guilds[2]);
    EXPECT_EQ(giNumItemTypes, 2);
    EXPECT_EQ(gudtItemTypes(1), itemTypes[1]);
    EXPECT_EQ(giNumItemClasses, 2);
    EXPECT_EQ(gudtItemClasses(0).Value, 2);
    EXPECT_EQ(giNumMonsterTypes, 1);
    EXPECT_EQ(gudtMonsterClasses(0).Name, "Natural");
    // A name that belongs to no known table gives False, and so does a known name in lower case.
    EXPECT_FALSE(kelReadDataFile("KDATA99.KEL"));
    EXPECT_FALSE(kelReadDataFile("kdata1.kel"));
}

TEST_F(DataFiles, TablesWithCountZeroLeaveOneEmptyElement) {
    // The six empty lists still produce a valid file made of a stamp and six zero counts.
    writeData("KDATA1.KEL", packRaceGuildFile({}, {}, {}, {}, {}, {}));
    writeData("KDATA2.KEL", packSpellFile({}));
    writeData("KDATA3.KEL", packItemFile(7, {}));
    writeData("KDATA5.KEL", packMonsterFile(8, {}));
    writeData("KDATA29.KEL", packSoundFile({}));
    for (const char* f : {"KDATA1.KEL", "KDATA2.KEL", "KDATA3.KEL", "KDATA5.KEL", "KDATA29.KEL"}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(kelReadDataFile(f));
    }
    EXPECT_EQ(gudtRaces.size(), 1u);
    EXPECT_EQ(gudtSpells.size(), 1u);
    EXPECT_EQ(giNumItems, 0);
    // The file stamp is taken even when the table has no entries, since store files are matched
    // against it.
    EXPECT_EQ(giItemFileStamp, 7);
    EXPECT_EQ(gudtItems.size(), 1u);
    EXPECT_EQ(giMonsterFileStamp, 8);
    EXPECT_EQ(gudtMonsters.size(), 1u);
    EXPECT_EQ(giNumSounds, 0);
    // Sounds are sized 0 to count - 1, which would be 0 to -1 here, so a count of zero needs its
    // own handling to leave one element.
    EXPECT_EQ(gudtSounds.UBound(), 0);
    EXPECT_EQ(giWaveHandles.UBound(), 0);
}

TEST_F(DataFiles, ItemMonsterSpellAndSoundTablesRoundTrip) {
    std::vector<ItemRecord> items{sampleItem("Dagger", 101, 0), sampleItem("Short Sword", 102, 1)};
    std::vector<MonsterRecord> monsters{sampleMonster("Rat", 201, 1), sampleMonster("Giant Bat", 202, 2),
                                        sampleMonster("Orc", 203, 3)};
    std::vector<SpellRecord> spells{sampleSpell("Flame", 0), sampleSpell("Frost", 1)};
    // The first sound has an empty name and an empty file name, which checks that strings of
    // length zero do not shift the fields after them.
    std::vector<SoundInfo> sounds{sampleSound("", "", 0), sampleSound("Swing", "SWING.WAV", 1)};
    // A negative stamp is valid: it is a signed number that is only compared, unlike a count.
    writeData("KDATA3.KEL", packItemFile(-1234, items));
    writeData("KDATA5.KEL", packMonsterFile(4321, monsters));
    writeData("KDATA2.KEL", packSpellFile(spells));
    writeData("KDATA29.KEL", packSoundFile(sounds));
    ASSERT_TRUE(kelReadDataFile("KDATA3.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA5.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA2.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA29.KEL"));
    EXPECT_EQ(giItemFileStamp, -1234);
    EXPECT_EQ(giNumItems, 2);
    EXPECT_EQ(gudtItems(1), items[1]);
    EXPECT_EQ(gudtItems.UBound(), 2);
    EXPECT_EQ(giMonsterFileStamp, 4321);
    EXPECT_EQ(gudtMonsters(2), monsters[2]);
    EXPECT_EQ(giNumSpells, 2);
    EXPECT_EQ(gudtSpells(0), spells[0]);
    EXPECT_EQ(giNumSounds, 2);
    EXPECT_EQ(gudtSounds.UBound(), 1);  // sounds are 0 To count - 1
    EXPECT_EQ(gudtSounds(1), sounds[1]);
    EXPECT_EQ(giWaveHandles.UBound(), 1);
    // Reading the table only sizes the array of handles. Each handle is 0 at this point.
    EXPECT_EQ(giWaveHandles(1), 0);
}

TEST_F(DataFiles, VersionMessagesOfEveryStampedFile) {
    struct Case {
        const char* file;
        std::string bytes;
        std::string text;
        int icon;
    };
    // The first three characters are "0.8" and not "0.9", which is enough to make the version
    // different.
    const std::string old = "0.85a";
    // For files read from front to back: the stamp is followed directly by zero counts, and extra
    // is the number of integers the file's header has after the stamp.
    auto stampOnly = [&](int extra) {
        vb::Packer p;
        p.put(old);
        for (int i = 0; i < extra; ++i) p.put(vb::Integer(0));
        return std::string(p.out.begin(), p.out.end());
    };
    // For files made of fixed-length records: the stamp is filled up to four whole records of the
    // given length, so the refusal comes from the version and not from a short file.
    auto record1 = [&](int len) {
        vb::Packer p;
        p.put(old);
        p.out.resize(static_cast<std::size_t>(len) * 4, 0);
        return std::string(p.out.begin(), p.out.end());
    };
    const Case cases[] = {
        {"KDATA1.KEL", stampOnly(6), "FILE_DATA versions are different! 0.85a,0.97b\rAborting!", vb::vbExclamation},
        {"KDATA2.KEL", stampOnly(1), "FILE_SPELLS versions are different! 0.85a,0.97b\rAborting!", vb::vbExclamation},
        {"KDATA3.KEL", stampOnly(2), "FILE_ITEMS versions are different! 0.85a,0.97b\rAborting!", vb::vbExclamation},
        {"KDATA5.KEL", stampOnly(2), "FILE_MONSTERS versions are different! 0.85a,0.97b\rAborting!", vb::vbExclamation},
        {"KDATA29.KEL", stampOnly(1), "FILE_SOUNDINFO versions are different! 0.85a,0.97b\rAborting!",
         vb::vbExclamation},
        {"KDATA22.KEL", stampOnly(1), "FILE_GSPELLS versions are different! 0.85a,0.97b", vb::vbQuestion},
        {"KDATA7.KEL", record1(128), "FILE_GUILDMASTERS versions are different! 0.85a,0.97b", vb::vbQuestion},
        {"KDATA6.KEL", record1(16), "FILE_STORE versions are different! 0.85a,0.97b", vb::vbQuestion},
        {"KDATA15.KEL", record1(16), "FILE_CSTORE versions are different! 0.85a,0.97b", vb::vbQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The list is emptied for each file, so the check for exactly one dialog also catches a
        // file that reports twice.
        dialogs->clear();
        writeData(c.file, c.bytes);
        EXPECT_FALSE(kelReadDataFile(c.file));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].prompt, c.text);
        EXPECT_EQ(dialogs->shown[0].title, "ERROR!");
        EXPECT_EQ(dialogs->shown[0].icon(), c.icon);
        EXPECT_EQ(dialogs->shown[0].buttonSet(), vb::vbOKOnly);
    }
}

// A refused masters file still leaves one (empty) master per guild for the guild window to read.
TEST_F(DataFiles, ARefusedMastersFileLeavesEmptyMasters) {
    giNumGuilds = 3;
    // With the old table gone, any masters found after the refused read must have been made by
    // that read.
    gudtGuildMasters.Erase();
    vb::Packer p;
    p.put(std::string("0.85a"));
    p.out.resize(128 * 4, 0);
    writeData("KDATA7.KEL", std::string(p.out.begin(), p.out.end()));
    EXPECT_FALSE(kelReadDataFile("KDATA7.KEL"));
    // Masters are sized 0 to guild count - 1, without the extra element that the race and item
    // tables have.
    ASSERT_EQ(gudtGuildMasters.UBound(), 2);
    EXPECT_EQ(gudtGuildMasters(2), NameEntry{});
}

// A stamp such as 0.98 or none at all is read as current.
TEST_F(DataFiles, CloseAndEmptyStampsAreAccepted) {
    writeData("KDATA2.KEL", packSpellFile({sampleSpell("A", 0)}, "0.98"));
    EXPECT_TRUE(kelReadDataFile("KDATA2.KEL"));
    // IsDifferentVersion calls an empty stamp different, so the reader has to let it through
    // before or apart from that test.
    writeData("KDATA2.KEL", packSpellFile({sampleSpell("A", 0)}, ""));
    EXPECT_TRUE(kelReadDataFile("KDATA2.KEL"));
    EXPECT_TRUE(dialogs->shown.empty());
}

// Short, truncated or garbage files give False, show nothing and leave the tables as they were.
TEST_F(DataFiles, DamagedFixedTablesFailWithoutTouchingTheTables) {
    writeTables1();
    std::vector<ItemRecord> items{sampleItem("Dagger", 101, 0), sampleItem("Sword", 102, 1)};
    writeData("KDATA3.KEL", packItemFile(5, items));
    // Both tables are loaded from sound files first, so the checks after the loop can show that no
    // failed read replaced or cleared them.
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA3.KEL"));
    const std::string good1 = data("KDATA1.KEL");
    const std::string good3 = data("KDATA3.KEL");

    vb::Packer big;  // a count far beyond what the file holds
    big.put(std::string(kelVersionStamp));
    big.put(vb::Integer(5));
    // The header is complete and promises 32767 items, but no item follows.
    big.put(vb::Integer(32767));
    std::string negativeName = good3;
    negativeName[11] = '\xFF';  // the length in front of the first item
    negativeName[12] = '\xFF';
    std::string negativeStamp = good1;
    // The high byte of the stamp's length becomes 80 hex, which makes the signed length negative.
    negativeStamp[1] = '\x80';
    std::string longStamp = good1;  // begins "0.9" still, but no version text is that long
    longStamp.replace(0, 2, "\xFF\x7F", 2);
    std::string unprintableStamp = good3;
    unprintableStamp[2] = '\x01';
    std::string negativeCount = good3;
    // In the item file the stamp takes bytes 0 to 6, the table stamp 7 and 8, and the count 9 and
    // 10. FF FF there reads as -1.
    negativeCount.replace(9, 2, "\xFF\xFF", 2);
    std::string negativeSounds = packSoundFile({sampleSound("Swing", "SWING.WAV", 1)});
    // Sound and race files have no table stamp, so their first count already starts at byte 7,
    // straight after the seven bytes of the version.
    negativeSounds.replace(7, 2, "\xFF\xFF", 2);
    vb::Packer negativeColumns;  // would leave a spell count of -1
    negativeColumns.put(std::string(kelVersionStamp));
    negativeColumns.put(vb::Integer(-1));
    std::string negativeRaces = good1;
    negativeRaces.replace(7, 2, "\xFF\xFF", 2);

    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", "KDATA1.KEL", ""},
        {"cut in the stamp", "KDATA1.KEL", good1.substr(0, 4)},
        {"cut in the counts", "KDATA1.KEL", good1.substr(0, 12)},
        {"cut in the last entry", "KDATA1.KEL", good1.substr(0, good1.size() - 1)},
        {"negative stamp length", "KDATA1.KEL", negativeStamp},
        {"a stamp longer than a version text", "KDATA1.KEL", longStamp},
        {"an unprintable stamp", "KDATA3.KEL", unprintableStamp},
        {"a negative item count", "KDATA3.KEL", negativeCount},
        {"a negative sound count", "KDATA29.KEL", negativeSounds},
        {"a negative race count", "KDATA1.KEL", negativeRaces},
        {"a negative guild spell count", "KDATA22.KEL",
         std::string(negativeColumns.out.begin(), negativeColumns.out.end())},
        {"bytes after the last entry", "KDATA3.KEL", good3 + std::string(4, '\0')},
        {"count beyond the file", "KDATA3.KEL", std::string(big.out.begin(), big.out.end())},
        {"cut in an item", "KDATA3.KEL", good3.substr(0, good3.size() - 100)},
        {"negative length in front", "KDATA3.KEL", negativeName},
        {"garbage", "KDATA3.KEL", std::string(300, '\xA5')},
        {"empty", "KDATA2.KEL", ""},
        {"empty", "KDATA5.KEL", ""},
        {"empty", "KDATA29.KEL", ""},
        {"empty", "KDATA22.KEL", ""},
    };
    // The spell count is remembered because no spell table is loaded in this test, and the
    // negative guild spell count must not reach it.
    const Integer spells = giNumSpells;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        writeData(c.file, c.bytes);
        EXPECT_FALSE(kelReadDataFile(c.file));
    }
    // An unreadable stamp counts as damage and not as another version, so none of these files may
    // bring up the version dialog.
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(giNumSpells, spells);
    EXPECT_EQ(giNumRaces, 2);
    EXPECT_EQ(gudtRaces(1), races[1]);
    EXPECT_EQ(giNumItems, 2);
    EXPECT_EQ(giItemFileStamp, 5);
    EXPECT_EQ(gudtItems(1), items[1]);
    vb::Kill(path("DATA/KDATA3.KEL"));
    EXPECT_FALSE(kelReadDataFile("KDATA3.KEL"));
    EXPECT_FALSE(exists("DATA/KDATA3.KEL"));  // reading never creates a missing table
}

TEST_F(DataFiles, GuildSpellColumnsReplaceTheSpellCount) {
    writeTables1();  // three guilds
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    std::vector<SpellRecord> spells{sampleSpell("A", 0), sampleSpell("B", 1), sampleSpell("C", 2)};
    writeData("KDATA2.KEL", packSpellFile(spells));
    ASSERT_TRUE(kelReadDataFile("KDATA2.KEL"));
    std::vector<SpellRecord> columns = spells;
    // One level and one cost are changed from the spell table's values, so the checks below can
    // tell the columns from what was loaded before.
    columns[0].GuildLevels(2) = 9;
    columns[1].GuildCosts(1) = 44;
    columns.pop_back();  // fewer spells than the spell table
    writeData("KDATA22.KEL", packGuildSpellFile(columns, 3));
    // The stamp takes 7 bytes and the count 2, which makes 9. Two spells with three guilds each
    // hold two integers per guild: 2 * 3 * 4 = 24 bytes, so the file has 33. The number of guilds
    // is not stored, so the race and guild file must be loaded first.
    EXPECT_EQ(data("KDATA22.KEL").size(), 9 + 4 * 2 * 3u);
    ASSERT_TRUE(kelReadDataFile("KDATA22.KEL"));
    // The count falls from 3 to 2 because the columns file has two spells. The table itself is not
    // resized.
    EXPECT_EQ(giNumSpells, 2);
    EXPECT_EQ(gudtSpells(0).GuildLevels(2), 9);
    EXPECT_EQ(gudtSpells(1).GuildCosts(1), 44);
    EXPECT_EQ(gudtSpells(2).Name, "C");  // hidden, still there

    // More spells than the table holds: a subscript error, nothing changed.
    std::vector<SpellRecord> many(5, sampleSpell("X", 0));
    writeData("KDATA22.KEL", packGuildSpellFile(many, 3));
    EXPECT_FALSE(kelReadDataFile("KDATA22.KEL"));
    // The count must change only after the columns have been accepted, or it would now be 5 with a
    // table made for three spells.
    EXPECT_EQ(giNumSpells, 2);
    EXPECT_EQ(gudtSpells(1).GuildCosts(1), 44);
}

TEST_F(DataFiles, GuildSpellColumnsHoldAtMostSixteenGuilds) {
    guilds.assign(17, sampleGuild("G", 0));
    writeTables1();
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    writeData("KDATA2.KEL", packSpellFile({sampleSpell("A", 0)}));
    ASSERT_TRUE(kelReadDataFile("KDATA2.KEL"));
    vb::Packer p;
    p.put(std::string(kelVersionStamp));
    p.put(vb::Integer(1));
    // Seventeen pairs match the seventeen guilds loaded, so the file has the right length and the
    // refusal can only come from the limit on guilds.
    for (int g = 0; g < 17; ++g) {
        p.put(vb::Integer(1));
        p.put(vb::Integer(2));
    }
    writeData("KDATA22.KEL", std::string(p.out.begin(), p.out.end()));
    EXPECT_FALSE(kelReadDataFile("KDATA22.KEL"));
}

TEST_F(DataFiles, GuildMastersOneRecordPerGuild) {
    writeTables1();
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    int f = vb::FreeFile();
    vb::Open(path("DATA/KDATA7.KEL"), vb::Mode::Random, f, 128);
    vb::Put(f, 1, std::string(kelVersionStamp));
    // Record 1 is the stamp, so the master of guild g is in record g + 2.
    vb::Put(f, 2, sampleName("Old Grom", 12));
    // An empty name is valid and must not end the reading, since guild 2 still follows.
    vb::Put(f, 3, sampleName("", 0));
    vb::Put(f, 4, sampleName("Ysolde", 30));
    vb::Close(f);
    ASSERT_TRUE(kelReadDataFile("KDATA7.KEL"));
    ASSERT_EQ(gudtGuildMasters.UBound(), 2);
    EXPECT_EQ(gudtGuildMasters(0), sampleName("Old Grom", 12));
    EXPECT_EQ(gudtGuildMasters(1).Name, "");
    EXPECT_EQ(gudtGuildMasters(2).Value, 30);

    // A name that claims more than its record holds is an error, not a read into the next record.
    std::string bytes = data("KDATA7.KEL");
    // Byte 128 is the low byte of the name length in record 2, which turns 8 into 127. With its
    // two length bytes the name would need 129 bytes, one more than the record has.
    bytes[128] = '\x7F';
    writeData("KDATA7.KEL", bytes);
    EXPECT_FALSE(kelReadDataFile("KDATA7.KEL"));
    // The masters loaded before are kept when a later read fails.
    EXPECT_EQ(gudtGuildMasters(0).Name, "Old Grom");
}

TEST_F(DataFiles, StoreFileOfTheSameTableIsTakenRecordForRecord) {
    loadItems(77, {100, 101, 102, 103, 104});
    // Written when the table had three items.
    writeData("KDATA6.KEL", storeFile(77, {entry(0, 100, 1), entry(1, 101, 2), entry(2, 102, 3)}, 3));
    ASSERT_TRUE(kelReadDataFile("KDATA6.KEL"));
    // The stock is sized by the item table and not by the file's count of 3: five items and the
    // extra blank element.
    ASSERT_EQ(gudtStoreStock.UBound(), 5);
    EXPECT_EQ(gudtStoreStock(1), entry(1, 101, 2));
    EXPECT_EQ(gudtStoreStock(2), entry(2, 102, 3));
    EXPECT_EQ(gudtStoreStock(3), StoreEntry{});
    EXPECT_EQ(gudtStoreStock(5), StoreEntry{});
    Integer count = 0;
    auto onDisk = storedEntries("KDATA6.KEL", &count);
    // The file is brought up to the item table as well, so its count goes from 3 to 5 and records
    // for the new items are added.
    EXPECT_EQ(count, 5);
    ASSERT_EQ(onDisk.size(), 5u);  // two empty records for the new items
    EXPECT_EQ(onDisk[4], StoreEntry{});
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(DataFiles, StoreFileClaimingMoreRecordsThanItHoldsLeavesTheRestEmpty) {
    loadItems(77, {100, 101, 102, 103, 104});
    // The count says 5 but the file ends after two entries. Unlike the fixed tables, a store file
    // that is too short is accepted, and the records it lacks read as empty.
    writeData("KDATA6.KEL", storeFile(77, {entry(0, 100, 1), entry(1, 101, 2)}, 5));
    ASSERT_TRUE(kelReadDataFile("KDATA6.KEL"));
    EXPECT_EQ(gudtStoreStock(1), entry(1, 101, 2));
    for (long i = 2; i <= 5; ++i) EXPECT_EQ(gudtStoreStock(i), StoreEntry{}) << i;
    Integer count = 0;
    storedEntries("KDATA6.KEL", &count);
    EXPECT_EQ(count, 5);
}

// A stored count below 0, or a stamp that is not a version text, is a damaged store file: it is
// refused as it is, for the same table and for another, never read as an empty stock.
TEST_F(DataFiles, ADamagedStoreFileIsRefusedAndLeftAsItIs) {
    loadItems(77, {100, 101, 102});
    // A sound file as the base, so each case below differs in one or two records only. Byte 0
    // starts the version's length, byte 16 the table stamp and byte 32 the count. Changing the
    // table stamp to 1 takes the second case down the re-mapping path, and 14 characters plus two
    // length bytes fill a record exactly, so that stamp fits but is still too long for a version.
    const std::string stock = storeFile(77, {entry(0, 100, 1), entry(1, 101, 2)}, 2);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a count of -1", std::string(stock).replace(32, 2, "\xFF\xFF", 2)},
        {"a count of -1 against another table",
         std::string(stock).replace(16, 2, "\x01\x00", 2).replace(32, 2, "\xFF\xFF", 2)},
        {"a stamp of 32767 characters", std::string(stock).replace(0, 2, "\xFF\x7F", 2)},
        {"a stamp of 14 characters", std::string(stock).replace(0, 2, "\x0E\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeData("KDATA6.KEL", c.bytes);
        // The update normally writes a fresh stamp into the store file. It runs before the read
        // here because stamping a damaged file would hide the damage, and the byte comparison
        // below covers both calls.
        kelBetaUpdate();
        EXPECT_FALSE(kelReadDataFile("KDATA6.KEL"));
        EXPECT_EQ(data("KDATA6.KEL"), c.bytes);
        EXPECT_TRUE(dialogs->shown.empty());
    }
}

// Stock written against another table follows each item by its identity code.
TEST_F(DataFiles, StoreFileOfAnotherTableIsRemappedByCodeAndRewritten) {
    // The old table had code 105 at index 5; the new one has it at 9 and two items of code 300.
    std::vector<Integer> codes{100, 101, 102, 103, 104, 0, 106, 300, 108, 105, 300, 0};
    // The items carry table stamp 2 and the store file below stamp 1. That difference is what
    // starts the re-mapping.
    loadItems(2, codes);
    std::vector<StoreEntry> old;
    // Fills indexes 0 to 5 with empty entries, so the two assignments below land at their old
    // positions and the next push_back becomes index 6.
    for (Integer i = 0; i <= 5; ++i) old.push_back(StoreEntry{});
    old[1] = entry(1, 101, 4);
    old[5] = entry(5, 105, 6, 1);
    old.push_back(entry(6, 300, 3));
    old.push_back(StoreEntry{});  // empty: code 0, belongs to no item
    writeData("KDATA6.KEL", storeFile(1, old, static_cast<Integer>(old.size())));
    ASSERT_TRUE(kelReadDataFile("KDATA6.KEL"));
    ASSERT_EQ(gudtStoreStock.UBound(), 12);
    // The entry moves from index 5 to 9 and its TableIndex is rewritten to match, while the counts
    // stay the same.
    EXPECT_EQ(gudtStoreStock(9), entry(9, 105, 6, 1));
    EXPECT_EQ(gudtStoreStock(1), entry(1, 101, 4));
    // Two items share code 300, and each gets the stock of the single stored entry. The search
    // therefore runs once per new item and does not use an entry up.
    EXPECT_EQ(gudtStoreStock(7), entry(7, 300, 3));
    EXPECT_EQ(gudtStoreStock(10), entry(10, 300, 3));
    // The item at index 5 has code 0, and so have the empty stored entries. Matching zeros would
    // give it an entry of its own, so code 0 has to be skipped.
    EXPECT_EQ(gudtStoreStock(5), StoreEntry{});  // code 0: no phantom entry
    EXPECT_EQ(gudtStoreStock(11), StoreEntry{});
    EXPECT_EQ(gudtStoreStock(6), StoreEntry{});  // code 106 had no stock
    Integer count = 0, stamp = 0;
    // The file now carries the new table stamp, so the next read finds equal stamps and takes the
    // records as they stand.
    auto onDisk = storedEntries("KDATA6.KEL", &count, &stamp);
    EXPECT_EQ(stamp, 2);
    EXPECT_EQ(count, 12);
    ASSERT_GE(onDisk.size(), 12u);
    EXPECT_EQ(onDisk[9], entry(9, 105, 6, 1));
    EXPECT_EQ(onDisk[10], entry(10, 300, 3));
}

// A shorter new table: stock of an item stored beyond the new count still finds its item.
TEST_F(DataFiles, RemapReadsEveryStoredRecordWhenTheTableShrank) {
    loadItems(9, {100, 108, 102});
    // Nine entries are stored, but the new table has three items. Code 108 was at index 8 and is
    // now at index 1, so a search limited to the new count would look at entries 0 to 2 and lose
    // its stock.
    std::vector<StoreEntry> old(9);
    old[8] = entry(8, 108, 5);
    writeData("KDATA6.KEL", storeFile(8, old, 9));
    ASSERT_TRUE(kelReadDataFile("KDATA6.KEL"));
    EXPECT_EQ(gudtStoreStock(1), entry(1, 108, 5));
}

TEST_F(DataFiles, CompanionStoreFollowsTheMonsterTable) {
    std::vector<MonsterRecord> monsters{sampleMonster("Rat", 201, 1), sampleMonster("Bat", 202, 2)};
    writeData("KDATA5.KEL", packMonsterFile(31, monsters));
    ASSERT_TRUE(kelReadDataFile("KDATA5.KEL"));
    // The stamp 30 differs from the monster table's 31, and the two codes are stored in the
    // opposite order. The stock must be matched against monsters here, not items.
    writeData("KDATA15.KEL", storeFile(30, {entry(0, 202, 2), entry(1, 201, 1)}, 2));
    ASSERT_TRUE(kelReadDataFile("KDATA15.KEL"));
    EXPECT_EQ(gudtCStoreStock(0), entry(0, 201, 1));
    EXPECT_EQ(gudtCStoreStock(1), entry(1, 202, 2));
    Integer stamp = 0;
    storedEntries("KDATA15.KEL", nullptr, &stamp);
    EXPECT_EQ(stamp, 31);
}

TEST_F(DataFiles, RemappedStoreThatCannotBeWrittenEndsTheProgram) {
    loadItems(2, {100, 101});
    // Four records of 16 bytes are 64 bytes, exactly the limit set below. Two items make the new
    // file five records, or 80 bytes, so the write has to fail at the last one.
    writeData("KDATA6.KEL", storeFile(1, {entry(0, 101, 1)}, 1));  // 4 records; the rewrite needs 5
    // No file of this process may grow past 64 bytes while the store is read: the rewrite fails.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Growing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the program can handle.
    auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // Only the soft limit is lowered. A process may raise that again up to the hard limit, so the
    // saved values can be put back.
    limit.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept in a flag and checked later, because the limit holds for every file of
    // the process and has to be lifted before the checks run.
    bool ended = false;
    try {
        kelReadDataFile("KDATA6.KEL");
    } catch (const vb::ProgramEnd&) { ended = true; }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_TRUE(ended);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Error saving re-mapped store file!");
    EXPECT_EQ(dialogs->shown[0].title, "ERROR!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbInformation);
    EXPECT_EQ(dialogs->shown[0].buttonSet(), vb::vbOKOnly);
}

TEST_F(DataFiles, SaveStoreFileWritesTheWholeStockOrRefusesAnotherVersion) {
    loadItems(42, {100, 101, 102});
    // Three items need elements 0 to 3 in memory. The extra one is not written, so the file gets a
    // count of 3 and three entries.
    gudtStoreStock.ReDim(0, 3);
    gudtStoreStock(2) = entry(2, 102, 7);
    // No store file exists yet, so this save also has to create it, with the version stamp in
    // record 1.
    ASSERT_TRUE(kelSaveStoreFile("KDATA6.KEL"));
    Integer count = 0, stamp = 0;
    auto onDisk = storedEntries("KDATA6.KEL", &count, &stamp);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(stamp, 42);
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[2], entry(2, 102, 7));
    EXPECT_EQ(data("KDATA6.KEL").substr(0, 7), std::string("\x05\x00", 2) + "0.97b");

    // A name that is no store file counts as success and writes nothing.
    EXPECT_TRUE(kelSaveStoreFile("KDATA99.KEL"));
    EXPECT_FALSE(exists("DATA/KDATA99.KEL"));

    // The five characters after the length are replaced, so the stamp stays well formed and only
    // its version differs.
    writeData("KDATA15.KEL", storeFile(0, {}, 0).replace(2, 5, "1.00b"));
    EXPECT_FALSE(kelSaveStoreFile("KDATA15.KEL"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // Saving has its own shorter text, without the two versions that the reading messages show.
    EXPECT_EQ(dialogs->shown[0].prompt, "FILE_CSTORE versions are different!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbQuestion);
    EXPECT_EQ(dialogs->shown[0].title, "ERROR!");
}

TEST_F(DataFiles, BetaUpdateStampsFourFilesAndBlanksSlotZero) {
    // The old version would be refused by kelReadDataFile. The update replaces the stamp without a
    // message, so it has to run before the files are read.
    writeData("KDATA6.KEL", storeFile(3, {entry(0, 100, 1)}, 1).replace(2, 5, "0.85a"));
    gudtCharacters(0).Name = "Someone";
    kelBetaUpdate();
    EXPECT_TRUE(dialogs->shown.empty());
    // Only the store file was there before. The other files did not exist, so the update must
    // create them.
    for (const char* f : {"KDATA7.KEL", "KDATA8.KEL", "KDATA6.KEL", "KDATA15.KEL"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(data(f).substr(0, 7), std::string("\x05\x00", 2) + "0.97b");
    }
    EXPECT_EQ(data("KDATA8.KEL").size(), 10u);
    // Only the stamp record is rewritten, and the stock behind it must survive.
    EXPECT_EQ(storedEntries("KDATA6.KEL")[0], entry(0, 100, 1));
    EXPECT_TRUE(gudtCharacters(0).Name.isBlank());

    vb::Kill(path("DATA/KDATA8.KEL"));
    // A folder under that name cannot be opened as a file. The update has to catch the error and
    // show it, since a failure that left the function would end this test.
    vb::MkDir(path("DATA/KDATA8.KEL"));  // a folder in the file's place
    kelBetaUpdate();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Error 'Path/File access error' occurred in MAINMOD:kelBetaUpdate!");
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
}

}  // namespace
}  // namespace keldar
