// The end of a battle: the room's gold shared, stolen gold back, the room marked as won, the
// monster's stories and news, its follow-up bounty, and the final adversary's end.
#include "monsters/end_of_battle.h"

#include "combat/combat_actions.h"
#include "guilds/bounty_list.h"
#include "guilds/guild_log.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "startup/info_files.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

// The fixture puts the party in room 18 and sets up a beaten group by hand, so no fight has to be
// run. A test fills the room header, calls monGetGold() or monEndBattle(), then compares the
// captured lines, the party in memory and the room as stored on file.
class EndOfBattle : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Stolen gold is kept here per member, so leftovers from another test would change the
        // shares and the line shown.
        gudtCombatActions = {};
        giLoadedRoom = 18;
        recordCombatLines();
    }
    // Every member is a copy of slot 0 with a new name (Ann, Bnn, Cnn) and no gold. Whatever a
    // test sets on slot 0 beforehand, such as Status, therefore spreads to the whole party.
    void party(int members) {
        gudtCharacters.ReDimPreserve(members - 1);
        for (long i = 0; i < members; ++i) {
            gudtCharacters(i) = gudtCharacters(0);
            gudtCharacters(i).Name = std::string(1, static_cast<char>('A' + i)) + "nn";
            gudtCharacters(i).Gold = vb::Currency(0);
        }
    }
    // A group with a monster but a count of 0 is what a won fight leaves behind. Call it before
    // each monEndBattle(), which clears the group.
    void won(vb::Integer monster = 1) {
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(monster, 0);
    }
};

TEST_F(EndOfBattle, TheRoomsGoldIsShared) {
    struct Case {
        long gold;
        int members;
        vb::Integer chest;
        long each;
        const char* line;
    } cases[] = {
        {1000, 4, 0, 250, "Your share is 250 Gold!"},
        {1000, 4, 2, 375, "Your share is 375 Gold!"},  // a Chest's gold counts half again
        {1000, 3, 0, 333, "Your share is 333 Gold!"},
        {0, 1, 0, 0, "You didn't find any Gold!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lines.clear();
        party(c.members);
        gudtCharacters(c.members - 1).Status = 1;  // the dead get their share too
        gudtRoomHeader = RoomHeader{c.chest, 1, vb::Currency(c.gold), 0, 0};
        // The return value is the whole pot, not the sum of the shares: 1000 among 3 gives 333
        // each and still returns 1000. A Chest turns 1000 into 1500, or 375 for each of 4.
        EXPECT_EQ(monGetGold(), c.members * c.each > 0 ? (c.chest == 2 ? 1500 : c.gold) : 0);
        for (int i = 0; i < c.members; ++i) EXPECT_EQ(gudtCharacters(i).Gold, vb::Currency(c.each)) << i;
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        // The stored gold must be zero too, or the same room would pay out again when loaded.
        EXPECT_EQ(stored(18).header.Gold, vb::Currency(0));
    }
}

TEST_F(EndOfBattle, StolenGoldComesBackToItsOwner) {
    party(2);
    struct Case {
        long gold;
        const char* line;
    } cases[] = {
        {0, "You didn't find any gold, but 40 gold was recovered from the remains!"},
        {1000, "Your share is 500 and you recovered 40 Gold!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lines.clear();
        gudtCharacters(0).Gold = gudtCharacters(1).Gold = vb::Currency(0);
        // Each member gets back their own loss on top of the share, but the line names only the
        // first member's 40. With 1000 in the room they end with 540 and 507.
        gudtCombatActions(0).GoldStolen = vb::Currency(40);
        gudtCombatActions(1).GoldStolen = vb::Currency(7);
        gudtRoomHeader = RoomHeader{0, 1, vb::Currency(c.gold), 0, 0};
        monGetGold();
        EXPECT_EQ(gudtCharacters(0).Gold, vb::Currency(40 + c.gold / 2));
        EXPECT_EQ(gudtCharacters(1).Gold, vb::Currency(7 + c.gold / 2));
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        EXPECT_EQ(gudtCombatActions(0).GoldStolen, vb::Currency(0));
    }
    // With a chest the gold waits for the opening, but what was stolen comes back at once.
    gudtCombatActions(1).GoldStolen = vb::Currency(7);
    // Chest kind 1 keeps the 1000 in the header. The second member starts from the 507 of the last
    // case above, so only the 7 is added.
    gudtRoomHeader = RoomHeader{1, 1, vb::Currency(1000), 0, 0};
    won();
    monEndBattle();
    EXPECT_EQ(gudtCharacters(1).Gold, vb::Currency(507 + 7));
    EXPECT_EQ(gudtCombatActions(1).GoldStolen, vb::Currency(0));
    EXPECT_EQ(gudtRoomHeader.Gold, vb::Currency(1000));
}

TEST_F(EndOfBattle, TheWonRoomIsSavedOnce) {
    // Record 2 is the counter of level 1, as records are numbered level + 1. The win takes it from
    // 5 to 4.
    vb::Put(giRoomFile, 2, vb::Integer{5});
    won();
    gudtRoomGroups(0).Joiners = 2;
    gudtRoomHeader = RoomHeader{0, 1, vb::Currency(100), 0, 0};
    monEndBattle();
    EXPECT_EQ(lines, (std::vector<std::string>{"Victory!", "Your share is 100 Gold!"}));
    Room r = stored(18);
    EXPECT_EQ(r.groups(0).MonsterIndex, -1);
    EXPECT_EQ(r.groups(0).Joiners, 0);
    // 36000 is the fixture's clock, ten in the morning in seconds since midnight. The win restamps
    // the group, so the wait for new monsters counts from here.
    EXPECT_FLOAT_EQ(r.groups(0).CreatedAt, 36000);
    EXPECT_EQ(counter(), 4);
    lines.clear();
    monEndBattle();  // nothing is left to win
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(counter(), 4);
}

TEST_F(EndOfBattle, VictoryTextsFollowTheirStories) {
    // VictoryText counts these entries from 0. "[12]" shows only once story 12 is told, "<12>"
    // only until then.
    writeFile("DATA/KDATA18.KEL", packInfoFile({"[12]The zombies fall.", "<12>Nobody saw.", "*W*Glory.", "*X*Quiet."}));
    gudtMonsters(1).Reserved282.bytes[0] = 1;  // to the message window
    struct Case {
        vb::Integer text;
        bool story12;       // told from this case on
        const char* shown;  // "" nothing
    } cases[] = {
        {1, false, "Nobody saw."}, {0, false, ""},       {0, true, "The zombies fall."}, {1, true, ""},
        {2, false, "Glory."},      {3, false, "Quiet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        // A told story stays told, so the cases that need story 12 untold must come first.
        if (c.story12) kelWriteStoryIndex(12);
        gudtMonsters(1).VictoryText = c.text;
        won();
        gudtRoomHeader = RoomHeader{1, 1, vb::Currency(0), 0, 0};
        monEndBattle();
        EXPECT_EQ(messages, c.shown[0] ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    }
    // Showing text 2 or 3 marks story 1000 plus its number as told.
    EXPECT_TRUE(kelCheckStoryIndex(1002));
    EXPECT_TRUE(kelCheckStoryIndex(1003));
    EXPECT_EQ(kelReadNewsEntry(1), "(Today) \"Glory.\"");
    EXPECT_EQ(kelReadNewsEntry(2), "");  // "*X*" files no news
}

TEST_F(EndOfBattle, AFollowUpBountyIsIssuedOnce) {
    PredefinedBounty b;
    b.Level = 1;
    b.Kind = 1;
    b.Target = 103;
    writeFile("DATA/KDATA21.KEL", packPredefinedBountyFile({b}));
    gudtMonsters(1).Reserved282.bytes[6] = 0;
    gudtMonsters(1).Reserved282.bytes[7] = 0;
    // The first win issues entry 0 and marks it as used; the second finds the mark and adds
    // nothing.
    for (int fight = 0; fight < 2; ++fight) {
        won();
        gudtRoomHeader = RoomHeader{1, 1, vb::Currency(0), 0, 0};
        monEndBattle();
    }
    EXPECT_TRUE(kelCheckBountyIndex(0));
    // The mark alone can't reveal a duplicate, so the matching bounties themselves are counted.
    int issued = 0;
    for (const Bounty& x : gudtBounties)
        if (x.Kind == 1 && x.Target == 103) ++issued;
    EXPECT_EQ(issued, 1);
}

TEST_F(EndOfBattle, TheFinalAdversarysEnd) {
    gudtMonsters(2).Code = kFinalAdversaryCode;
    giNumGuilds = 2;
    gudtGuilds.ReDim(0, 2);
    for (int members : {3, 1}) {
        SCOPED_TRACE(members);
        dialogs->shown.clear();
        party(members);
        gudtCharacters(0).Guild = 1;
        // The log grows from one pass to the next, so new entries are found relative to its size
        // before the battle.
        const std::size_t before = kelReadGuildLog().size();
        won(2);
        // Unlike the other wins, this group still counts one monster, yet the battle ends and the
        // room is cleared.
        gudtRoomGroups(0).Count = 1;
        gudtRoomHeader = RoomHeader{1, 2, vb::Currency(0), 0, 0};
        monEndBattle();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        const std::string text = dialogs->shown[0].prompt;
        EXPECT_EQ(dialogs->shown[0].title, "A dark realization...");
        EXPECT_EQ(vb::Split(text, "\r\r").size(), 6u);
        // The closing sentence is 39 characters long, so this checks that the text ends with it.
        EXPECT_EQ(text.rfind("...is this really the last of Asmodeus?"), text.size() - 39);
        const std::vector<GuildLogEntry> log = kelReadGuildLog();
        // One entry is logged per member, the first member's first. The assertion stops the test
        // before a missing entry is read.
        ASSERT_EQ(log.size(), before + members);
        EXPECT_EQ(log[before].Guild, 1);
        EXPECT_EQ(log[before].Text, members == 1 ? "\"Ann\" single handedly defeated Asmodeus."
                                                 : "\"Ann\" was part of the party that defeated Asmodeus.");
        EXPECT_EQ(stored(18).groups(0).MonsterIndex, -1);
    }
}

}  // namespace
