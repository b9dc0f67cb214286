// Companions: adding, counting, names, the body a character carries, and rewriting a carried
// character's stored record.
#include <gtest/gtest.h>

#include "characters/companions.h"
#include "monsters/room_groups.h"
#include "tests/characters/items_fixture.h"
#include "tests/characters/party_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

// The tests follow a companion from joining a character to being carried as a body or dropped.
// Most work on tables in memory: the fixture sets up three monsters of growing size and one race,
// and the tests fill companion slots and then read the slots, Carrying and the lines told to the
// player. A slot whose Monster is -1 is empty, and Carrying holds a slot number, or -1 for
// nothing. The last test uses a fixture of its own, because it compares the character file before
// and after a carried character's record is rewritten.
class Companions : public test::ItemsTest {
protected:
    void SetUp() override {
        test::ItemsTest::SetUp();
        giNumMonsters = 3;
        gudtMonsters.ReDim(0, 3);
        for (int m = 0; m < 3; ++m) {
            // Codes start at 40 so that they differ from the table index: monster 1 has code 41,
            // and a mix-up of the two shows in the checks.
            gudtMonsters(m).Code = static_cast<vb::Integer>(40 + m);
            gudtMonsters(m).Size = static_cast<vb::Byte>(m + 2);  // 2, 3, 4 against the race's 2
        }
        gudtRaces(0).Size = 2;
    }
    // Fills one slot, counted from 0, and leaves its other fields as they were. Hits of 0 or less
    // make a dead companion; maxHits serves as the weight when bodies are compared.
    CharCompanion& companion(vb::Integer s, vb::Integer monster, vb::Integer hits, vb::Integer maxHits,
                             const char* name = "", long character = 0) {
        CharCompanion& c = member(character).Companions(s);
        c.Monster = monster;
        c.Hits = hits;
        c.MaxHits = maxHits;
        c.Name = std::string(name);
        return c;
    }
};

// Bruno with 50 maximum hits outweighs Rex with 30. Alive has 90 but still lives, so it is neither
// carried nor dropped.
TEST_F(Companions, TheHeaviestDeadCompanionIsCarriedAndTheRestDropped) {
    companion(0, 0, 0, 30, "Rex");
    companion(1, 0, 5, 90, "Alive");
    companion(2, 1, -3, 50, "Bruno");
    kelcharGetCarry(0);
    EXPECT_EQ(member(0).Carrying, 2);
    EXPECT_EQ(member(0).Companions(0).Monster, -1);
    EXPECT_EQ(member(0).Companions(1).Monster, 0);
    // The carried body keeps its slot, and its hits are raised from -3 to 0.
    EXPECT_EQ(member(0).Companions(2).Hits, 0);
    // Nothing was carried before, so there is no body to tell of dropping for the heavier one.
    EXPECT_EQ(combatLines, (Lines{"You are now carrying \"Bruno\".", "You had to drop \"Rex\"."}));
    combatLines.clear();
    // At 60 it outweighs Bruno's 50. It has no name, so the lines call it by its slot counted from
    // 1: slot 3 is Companion #4.
    companion(3, 0, 0, 60);
    kelcharGetCarry(0);  // heavier than the one carried
    EXPECT_EQ(member(0).Carrying, 3);
    EXPECT_EQ(member(0).Companions(2).Monster, -1);
    EXPECT_EQ(combatLines, (Lines{"\"Ann\" dropped \"Bruno\" to carry Companion #4.",
                                  "You are now carrying Companion #4.", "You had to drop \"Bruno\"."}));
}

// Both bodies weigh 40 although their sizes differ, so only the slot decides. Size is a separate
// limit: against the race's 2, a body of 3 can be carried and one of 4 cannot.
TEST_F(Companions, EqualBodiesKeepTheLowerSlotAndTooBigIsLeftBehind) {
    partyOf(2);
    giActiveChar = 1;               // Ann is not the acting member: her lines are of type 1
    companion(1, 1, 0, 40, "Low");  // size 3: one above the race, carried
    companion(3, 0, 0, 40, "High");
    kelcharGetCarry(0);
    EXPECT_EQ(member(0).Carrying, 1);
    EXPECT_EQ(member(0).Companions(3).Monster, -1);
    EXPECT_EQ(combatLines, (Lines{"Ann, you are now carrying \"Low\". [1]", "\"Ann\" had to drop \"High\". [1]"}));
    combatLines.clear();
    // Ann has to carry nothing here, so that the giant is judged as a new body. It is refused, yet
    // its slot is emptied all the same.
    member(0).Carrying = -1;
    companion(1, 2, 0, 40, "Giant");  // size 4: too big
    kelcharGetCarry(0);
    EXPECT_EQ(member(0).Carrying, -1);
    EXPECT_EQ(member(0).Companions(1).Monster, -1);
    EXPECT_EQ(combatLines, Lines{"Ann, \"Giant\" was too big to carry. [1]"});
    combatLines.clear();
    // With Ann as the acting member the same event is told without her name and without the type
    // mark.
    giActiveChar = 0;
    companion(1, 2, 0, 40, "Giant");
    kelcharGetCarry(0);
    EXPECT_EQ(combatLines, Lines{"\"Giant\" was too big to carry."});
}

TEST_F(Companions, CarryingAStoredCharacterDropsEveryDeadCompanion) {
    partyOf(2);
    giActiveChar = 1;
    // The slots run from 0 to 3, so 4 names no companion; it stands for a stored character being
    // carried. That body stays whatever the dead companions weigh, and Rex is dropped despite his
    // 80.
    member(0).Carrying = 4;
    companion(0, 0, 0, 80, "Rex");
    companion(2, 0, 7, 10, "Alive");
    kelcharGetCarry(0);
    EXPECT_EQ(member(0).Carrying, 4);
    EXPECT_EQ(member(0).Companions(0).Monster, -1);
    EXPECT_EQ(member(0).Companions(2).Monster, 0);
    EXPECT_EQ(combatLines, Lines{"\"Ann\" had to drop \"Rex\". [1]"});
}

TEST_F(Companions, ANewCompanionIsTheMonsterAsTheTableGivesIt) {
    MonsterRecord& m = gudtMonsters(1);
    m.AverageHits = 17;
    m.Alignment = 2;
    m.Attack = 9;
    m.Defence = 4;
    CharCompanion expected;  // no name, binding 0, ID level 0
    expected.Monster = 1;
    expected.Code = 41;
    expected.Hits = expected.MaxHits = 17;
    expected.Alignment = 2;
    expected.Attack = 9;
    expected.Defence = 4;
    // Compares whole records, so a field that the function fills beyond those set above fails the
    // test too.
    EXPECT_TRUE(kelcharNewCompanion(1) == expected);
}

TEST_F(Companions, AddingCountingAndNaming) {
    MonsterGroup g;
    g.MonsterIndex = 1;
    g.MaxHits = 25;
    g.Alignment = 2;
    g.Attack = 6;
    g.Defence = 4;
    gudtMonsters(1).Level = 3;
    member(0).Guilds(0).Level = 0;  // no identification skill at all
    vb::Integer hits = 0, binding = -10;
    // With 0 hits nothing is added: all four slots are still free afterwards.
    kelcharAddCompanion(0, g, hits, binding);
    EXPECT_EQ(kelcharFreeCompanionSlots(0), 4);
    hits = 20;
    // Occupies the first slot, so the next companion has to go to slot 1, the lowest free one.
    companion(0, 0, 5, 5);
    kelcharAddCompanion(0, g, hits, binding);
    const CharCompanion& added = member(0).Companions(1);
    EXPECT_EQ(added.Monster, 1);
    EXPECT_EQ(added.Code, 41);
    EXPECT_EQ(added.Hits, 20);
    EXPECT_EQ(added.MaxHits, 25);
    EXPECT_EQ(added.Alignment, 2);
    EXPECT_EQ(added.Attack, 6);
    EXPECT_EQ(added.Defence, 4);
    EXPECT_EQ(added.Binding, -10);
    EXPECT_EQ(added.IDLevel, 3);  // no guild skill to tell it by
    EXPECT_EQ(kelcharFreeCompanionSlots(0), 2);
    giNumSpells = 2;
    gudtSpells.ReDim(0, 2);
    gudtSpells(1).Number = 7;
    gudtSpells(1).Level = 12;  // its casting time
    // A positive binding is looked up by the spell's Number, not its table index, and the Level
    // found is stored: 7 finds entry 1 and becomes 12. The -10 above was stored unchanged.
    binding = 7;               // bound by the spell numbered 7
    kelcharAddCompanion(0, g, hits, binding);
    EXPECT_EQ(member(0).Companions(2).Binding, 12);

    partyOf(2);
    companion(2, 0, 1, 1);
    companion(0, 0, 3, 3, "", 1);
    companion(1, 0, 0, 3, "", 1);  // dead: not counted
    EXPECT_EQ(kelcharCountCompanions(), 6);
    // A party array with no elements has to count as 0 rather than raise an error. It is given one
    // member again below because the naming checks need a slot to write to.
    gudtCharacters.Erase();
    EXPECT_EQ(kelcharCountCompanions(), 0);
    gudtCharacters.ReDim(0, 0);
    companion(3, 0, 1, 1);
    EXPECT_EQ(kelcharCompanionName(0, 3), "Companion #4");
    companion(3, 0, 1, 1, "Fang");
    EXPECT_EQ(kelcharCompanionName(0, 3), "\"Fang\"");
}

class CarriedRecord : public test::PartyTest {};

TEST_F(CarriedRecord, OnlyTheCarriedCharactersRecordIsPatched) {
    Character body = character("Bob");
    body.Status = 1;
    body.Hits = 0;
    store(body);
    // A second record in the file, so that a write landing in the wrong place would be noticed.
    Character other = character("Cid");
    store(other);
    kelmazGetChars();
    leader().DungeonLevel = 3;
    leader().X = 7;
    leader().Y = 9;
    leader().Area = 12;
    const std::string before = readFile("DATA/KDATA4.KEL");
    long bob = 0;
    // The update takes a roster index, not a record number, so the index is found by name once the
    // roster has been read.
    for (long i = 0; i <= gudtCharRoster.UBound(); ++i)
        if (gudtCharRoster(i).Name == "Bob") bob = i;
    // The record receives the leader's level, square and area, the two numbers given here and the
    // leader's name as raiser.
    kelcharUpdateCarried(static_cast<vb::Integer>(bob), 63, 23);
    Character want = stored("Bob");
    EXPECT_EQ(want.DungeonLevel, 3);
    EXPECT_EQ(want.X, 7);
    EXPECT_EQ(want.Y, 9);
    EXPECT_EQ(want.Area, 12);
    EXPECT_EQ(want.RaiseChance, 63);
    EXPECT_EQ(want.RaiseKind, 23);
    EXPECT_EQ(want.RaiserName.trimmed(), "Ann");
    // The roster in memory has to follow the file, or the two would disagree until the next
    // reading.
    EXPECT_EQ(gudtCharRoster(bob).RaiseChance, 63);
    // Put the old values back: every other byte of the file is as it was.
    const std::string after = readFile("DATA/KDATA4.KEL");
    // The record is rewritten in place, so the length stays. The loop below also relies on this,
    // as it indexes both strings by the size of one.
    ASSERT_EQ(after.size(), before.size());
    long differing = 0;
    const long record = gudtCharRoster(bob).RecordNo;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            // Records are numbered from 1 and start at the file's first byte: bytes 0 to
            // kCharRecordLength - 1 belong to record 1, the next one to record 2.
            EXPECT_EQ(static_cast<long>(i) / kCharRecordLength + 1, record) << "byte " << i;
            ++differing;
        }
    // Without a single changed byte the loop would have checked nothing and passed.
    EXPECT_GT(differing, 0);
    // Zeros do not wipe an offer already stored: the chance stays 63.
    kelcharUpdateCarried(static_cast<vb::Integer>(bob), 0, 0);  // carrying alone gives no offer
    EXPECT_EQ(stored("Bob").RaiseChance, 63);
}

}  // namespace
