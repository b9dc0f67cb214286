// The guild spell file and a guild master's record are written where the readers look.
#include <gtest/gtest.h>

#include "guilds/guild_files.h"
#include "guilds/guild_masters.h"
#include "startup/data_files.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Checks two writers against the exact bytes they leave on disk. The spell columns are also read
// back through the general data file loader, while a guild master's record is compared by its
// position in the file.
class GuildFiles : public test::ChronicleTest {};

TEST_F(GuildFiles, SpellColumnsRoundTripThroughTheLoader) {
    giNumSpells = 2;
    gudtSpells.ReDim(0, 2);
    gudtSpells(0).GuildLevels(2) = 4;
    gudtSpells(0).GuildCosts(2) = 12;
    gudtSpells(1).GuildLevels(0) = -3;  // learnable from an item
    gudtSpells(1).GuildCosts(0) = -9;
    modUpdateGSFile();
    std::string file = readFile("DATA/KDATA22.KEL");
    // The header is 9 bytes: a two-byte length, five characters and a two-byte spell count. Each
    // of 2 spells then has a level and a cost of two bytes for each of 3 guilds, 24 bytes, so 33
    // in all.
    EXPECT_EQ(file.size(), 9u + 4 * 2 * 3);
    EXPECT_EQ(file.substr(0, 9), std::string("\x05\x00"
                                             "0.97b"
                                             "\x02\x00",
                                             9));
    // Cleared in memory, so the values checked below must come from the loader.
    gudtSpells(0).GuildLevels(2) = 0;
    gudtSpells(1).GuildCosts(0) = 0;
    std::string name = "KDATA22.KEL";
    ASSERT_TRUE(kelReadDataFile(name));
    EXPECT_EQ(gudtSpells(0).GuildLevels(2), 4);
    EXPECT_EQ(gudtSpells(0).GuildCosts(2), 12);
    EXPECT_EQ(gudtSpells(1).GuildCosts(0), -9);
}

TEST_F(GuildFiles, AMasterGoesToItsGuildsRecord) {
    gudtGuildMasters.ReDim(0, 3);
    gudtGuildMasters(3).Name = "Ann";
    gudtGuildMasters(3).Value = 12;
    writeFile("DATA/KDATA7.KEL", std::string("\x05\x00"
                                             "0.97b",
                                             7));
    kelWriteGuildMasterRecord(3);
    std::string file = readFile("DATA/KDATA7.KEL");
    // Records are 128 bytes and the first is the header, so master 3 is the fifth: it starts at 4
    // x 128 = 512 and ends at 640.
    ASSERT_EQ(file.size(), 640u);
    EXPECT_EQ(file.substr(512, 7), std::string("\x03\x00"
                                               "Ann"
                                               "\x0C\x00",
                                               7));
    // Writing a far record must leave the header as it was.
    EXPECT_EQ(file.substr(0, 7), std::string("\x05\x00"
                                             "0.97b",
                                             7));
}

}  // namespace
