// A combat round: its guard, and the peaceful branch (running away, noticing, turning hostile).
#include "combat/combat_round.h"

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "dungeon/dungeon_window_calls.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

class CombatRound : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        giChestCountdown.ReDim(0, 4);
        for (long i = 0; i <= 4; ++i) giChestCountdown(i) = -1;
        gudtCombatActions = {};
        gudtRaces.ReDim(0, 0);
        gbNoFX = true;
        RoomTest::party({"Ann"}, 100);
        giActiveChar = 0;
        Character& c = gudtCharacters(0);
        c.Stats(4) = 18;  // Charisma
        c.Attack = c.Defence = 0;
        MonsterRecord& zombie = gudtMonsters(1);
        zombie.Attack = zombie.Defence = 0;
        zombie.Level = 0;
        zombie.Courage = 1;
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(1, 1);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 8;
        gudtRoomGroups(0).Hostile = 0;
        gudtCombatActions(0).TargetGroup = 0;
        recordCombatLines();
    }
    // A leader with 3000 more hit points than the zombie's base: a fear of exactly 100.
    void feared() { gudtCharacters(0).Hits = gudtCharacters(0).MaxHits = static_cast<vb::Integer>(3000 + gudtMonsters(1).AverageHits); }
};

TEST_F(CombatRound, DoesNothingWhileARoundRunsOrNoMonstersAreNear) {
    feared();
    gbInCombatRound = -1;
    vb::ScriptRnd({roll(1)});
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
    EXPECT_EQ(gbInCombatRound, -1);
    gbInCombatRound = 0;
    gudtRoomGroups(0).Count = 0;
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
    EXPECT_EQ(gbInCombatRound, 0);
    vb::ScriptRnd({});
}

TEST_F(CombatRound, FrightenedPeacefulMonstersRunAwayOnTheLowDraws) {
    // Fear 100: 100 / 4 = 25 is above draws 1 to 24. A good leader of Charisma 18 is never noticed by
    // evil monsters (b 10 - a 22), so a draw of 25 only adds the notice draw.
    feared();
    struct Case {
        int draw;
        bool ran;
    };
    for (const Case k : {Case{1, true}, Case{24, true}, Case{25, false}}) {
        SCOPED_TRACE(k.draw);
        lines.clear();
        gudtRoomGroups(0).Count = 1;
        std::vector<vb::Single> draws = {roll(k.draw)};
        if (!k.ran) draws.push_back(roll(1));
        vb::ScriptRnd(draws);
        kelmulInitiateCombatRound(gudtCharacters(0).Area);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        EXPECT_EQ(lines, k.ran ? std::vector<std::string>{"One Zombie ran away!"} : std::vector<std::string>{});
        EXPECT_EQ(gudtRoomGroups(0).Count, k.ran ? 0 : 1);
        EXPECT_EQ(gudtRoomGroups(0).Hostile, 0);
        EXPECT_EQ(gbInCombatRound, 0);
    }
}

TEST_F(CombatRound, NoticingMonstersTurnHostile) {
    // An evil leader of Charisma 1 facing good monsters: noticed on draws 1 to 99, unless afraid.
    Character& c = gudtCharacters(0);
    c.Alignment = 2;
    c.Stats(4) = 0;  // counts as 1
    gudtMonsters(1).Alignment = 0;
    struct Case {
        int notice;
        bool hostile;
    };
    for (const Case k : {Case{100, false}, Case{99, true}}) {
        SCOPED_TRACE(k.notice);
        gudtRoomGroups(0).Hostile = 0;
        vb::Randomize(3);
        std::vector<vb::Single> draws = {roll(100), roll(k.notice)};  // no flight; the notice
        if (k.hostile) draws.push_back(roll(50));                     // a fear of 3: they dare
        vb::ScriptRnd(draws);
        gbNoFX = true;
        kelmulInitiateCombatRound(c.Area);
        EXPECT_EQ(gudtRoomGroups(0).Hostile, k.hostile ? 1 : 0);
        EXPECT_EQ(gbInCombatRound, 0);
    }
}

}  // namespace
