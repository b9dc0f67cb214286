// The hall of records: when a record falls, what is announced and logged, and the creature rank.
#include <gtest/gtest.h>

#include "characters/game_state.h"
#include "guilds/guild_log.h"
#include "guilds/hall_of_records.h"
#include "startup/messages.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

class Hall : public test::ChronicleTest {
protected:
    void SetUp() override {
        test::ChronicleTest::SetUp();
        giHallFile = 0;
        HallRecord r;
        r.Holder = "Old Guard";
        for (int c = 0; c < 13; ++c) {
            r.Value = vb::Currency(c == 6 ? 100 : 14);
            ASSERT_TRUE(kelhalWriteRecord(static_cast<vb::Integer>(c), r));
        }
    }
    void TearDown() override {
        vb::Reset();
        giHallFile = 0;
        test::ChronicleTest::TearDown();
    }
    HallRecord read(int c) {
        HallRecord r;
        EXPECT_TRUE(kelhalReadRecord(static_cast<vb::Integer>(c), r));
        return r;
    }
};

TEST_F(Hall, TheFileHoldsThirteenRecordsOf42Bytes) {
    EXPECT_EQ(vb::packedSize(HallRecord{}), 42u);
    vb::Close(giHallFile);
    EXPECT_EQ(readFile("DATA/KDATA14.KEL").size(), 546u);
    // The file is opened again when every file was closed.
    EXPECT_EQ(read(3).Holder.trimmed(), "Old Guard");
}

TEST_F(Hall, AnEqualValueStandsAndAHigherOneFalls) {
    gbInGame = true;
    kelhalCheckRecord(0, 0, vb::Currency(14));
    EXPECT_EQ(read(0).Holder.trimmed(), "Old Guard");
    kelhalCheckRecord(0, 0, vb::Currency(1500));
    HallRecord r = read(0);
    EXPECT_EQ(r.Holder.trimmed(), "Ann");
    EXPECT_EQ(r.Value, vb::Currency(1500));
    EXPECT_EQ(r.Date, vb::DayNumber(vb::Today()));
    auto log = kelReadGuildLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Text, "\"Ann\" set the record for Strongest Character with a value of 1,500.");
    // Beating one's own record changes it silently.
    kelhalCheckRecord(0, 0, vb::Currency(1600));
    EXPECT_EQ(read(0).Value, vb::Currency(1600));
    EXPECT_EQ(kelReadGuildLog().size(), 1u);
    gbInGame = false;
}

TEST_F(Hall, ExperienceSumsEveryGuild) {
    Character& c = gudtCharacters(0);
    c.Guild = 1;
    c.Guilds(0).Level = 3;
    c.Guilds(0).Experience = vb::Currency(10);
    c.Guilds(1).Level = 2;
    c.Guilds(1).Experience = vb::Currency(999);  // the current guild counts the character's own field
    c.Experience = vb::Currency(20);
    c.Guilds(2).Experience = vb::Currency(500);  // no level there: not counted
    kelhalCheckRecord(7, 0, vb::Currency(0));
    EXPECT_EQ(read(7).Value, vb::Currency(30));
    EXPECT_EQ(kelReadGuildLog()[0].Guild, 1);
}

TEST_F(Hall, CreaturesRankByWorthNotByCode) {
    // Record 6 holds code 100 (monster 0); monster 3 is far stronger.
    gudtMonsters(3).Level = 60;
    gudtMonsters(3).Attack = 300;
    gudtMonsters(3).Defence = 300;
    gudtMonsters(3).AverageHits = 2000;
    ASSERT_GT(kelhalGetIndexValue(6, 0, 103), kelhalGetIndexValue(6, 0, 100));
    kelhalCheckRecord(6, 0, vb::Currency(103));
    EXPECT_EQ(read(6).Value, vb::Currency(103));
    EXPECT_TRUE(kelReadGuildLog().empty());  // creature records are silent
    kelhalCheckRecord(6, 0, vb::Currency(101));
    EXPECT_EQ(read(6).Value, vb::Currency(103));
    // A code no monster has ranks 0, so any creature with worth takes the record.
    EXPECT_EQ(kelhalGetIndexValue(6, 0, 999), 0);
    EXPECT_EQ(kelhalGetIndexValue(0, 0, 0), 0);
}

TEST_F(Hall, PartyMessagesNameTheCharacter) {
    std::vector<std::string> posted;
    kelSetMessageRecorder([&](const std::string& text) { posted.push_back(text); });
    // Without a running game nothing is announced, but the log still gets the line.
    addMember("Bob");
    kelhalCheckRecord(2, 1, vb::Currency(20));
    EXPECT_EQ(read(2).Holder.trimmed(), "Bob");
    EXPECT_EQ(kelReadGuildLog().size(), 1u);
    EXPECT_TRUE(posted.empty());
    // In a game: the holder in quotes in a party, "You have" alone.
    gbInGame = true;
    kelhalCheckRecord(3, 1, vb::Currency(20));
    gudtCharacters.ReDimPreserve(0);
    kelhalCheckRecord(5, 0, vb::Currency(20));
    gbInGame = false;
    kelSetMessageRecorder(nullptr);
    EXPECT_EQ(posted, (std::vector<std::string>{"\"Bob\" just set the record for Healthiest Character!",
                                                "You have just set the record for Quickest Character!"}));
}

TEST_F(Hall, EachRecordIsLoggedWithItsWord) {
    const char* const words[] = {"Strongest Character",
                                 "most Intelligent Character",
                                 "Wisest Character",
                                 "Healthiest Character",
                                 "most Attractive Character",
                                 "Quickest Character",
                                 "",
                                 "",
                                 "wealthiest character",
                                 "highest fighting ability",
                                 "highest spell knowledge & power level",
                                 "highest thieving ability"};
    for (int c : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11}) {
        SCOPED_TRACE(c);
        writeFile("DATA/KDATA9.KEL", "");
        kelhalCheckRecord(static_cast<vb::Integer>(c), 0, vb::Currency(12345));
        const auto log = kelReadGuildLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].Text, std::string("\"Ann\" set the record for ") + words[c] + " with a value of 12,345.");
    }
    // Experience is logged under its word too, with the sum it found.
    writeFile("DATA/KDATA9.KEL", "");
    gudtCharacters(0).Experience = vb::Currency(1234567);
    kelhalCheckRecord(7, 0, vb::Currency(0));
    ASSERT_EQ(kelReadGuildLog().size(), 1u);
    EXPECT_EQ(kelReadGuildLog()[0].Text, "\"Ann\" set the record for most experience with a value of 1,234,567.");
}

TEST_F(Hall, TheSpellIndexWithoutTeachingGuildsIsZeroAndReported) {
    giNumSpells = 1;
    gudtSpells.ReDim(0, 1);
    EXPECT_EQ(kelhalGetIndexValue(10, 0, 0), 0);
    EXPECT_NE(readFile("KERROR.TXT").find("occurred in HALL:kelhalGetIndexValue."), std::string::npos);
    gudtSpells(0).GuildLevels(0) = 1;
    EXPECT_EQ(kelhalGetIndexValue(10, 0, 0), 0);  // level 1 gives spell level 1: ln 1 = 0
    gudtCharacters(0).Guilds(0).Level = 5;
    EXPECT_EQ(kelhalGetIndexValue(10, 0, 0), 17);  // round(1 x ln 3) / round(ln 255) = 1 / 6
}

}  // namespace
