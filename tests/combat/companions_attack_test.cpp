// Companions in a fight: how often their attacks go astray and onto whom, and how much one breath
// can kill.
#include "combat/companions_attack.h"

#include "combat/combat_actions.h"
#include "dungeon/dungeon_window_calls.h"
#include "tests/combat/combat_fixture.h"

using namespace keldar;

namespace {

class CompanionsAttack : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        RoomTest::party({"Ann", "Bob"}, 100);
        giActiveChar = 0;
    }
    // Gives each member `each` living companions of monster 3.
    void companions(int each) {
        for (long i = 0; i <= gudtCharacters.UBound(); ++i)
            for (int j = 0; j <= 4; ++j) {
                CharCompanion& k = gudtCharacters(i).Companions(j);
                k = CharCompanion{};
                k.Monster = j < each ? 3 : -1;
                k.Hits = k.MaxHits = j < each ? 10 : 0;
            }
    }
};

TEST_F(CompanionsAttack, AccidentChancesHaveTheirFloorsAndCeilings) {
    struct Case {
        vb::Integer level;
        int each;         // companions per member: the count is 2 + 2 x each
        vb::Single limit[3];  // breath, spell, spit and blow
    };
    const Case cases[] = {{999, 4, {2, 1, 0.5f}}, {10, 3, {40, 40, 20}}};
    for (const Case& k : cases) {
        companions(k.each);
        gudtMonsters(3).Level = k.level;
        for (vb::Integer kind = 0; kind <= 2; ++kind) {
            SCOPED_TRACE(testing::Message() << "level " << k.level << " kind " << kind);
            vb::Integer m = 3;
            const vb::Single chance = k.limit[kind] / 100;
            vb::ScriptRnd({chance * 0.99f, 0.9f});  // astray, onto slot 1
            EXPECT_EQ(monAccidentChance(0, m, kind), 2);
            vb::ScriptRnd({chance * 1.01f});
            EXPECT_EQ(monAccidentChance(0, m, kind), 0);
            vb::ScriptRnd({chance * 0.99f, 0.1f});  // astray onto the owner's own slot: stays on the monsters
            EXPECT_EQ(monAccidentChance(0, m, kind), 0);
            EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        }
    }
    // A level-0 companion does not divide by nothing.
    gudtMonsters(3).Level = 0;
    vb::Integer m = 3, kind = 2;
    vb::ScriptRnd({0.99f});
    EXPECT_EQ(monAccidentChance(0, m, kind), 0);
}

TEST_F(CompanionsAttack, OneBreathKillsAtMostFiveOfAGroup) {
    RoomTest::party({"Ann"}, 100);
    companions(1);
    MonsterRecord& dragon = gudtMonsters(3);
    dragon.Level = 999;  // rarely astray
    dragon.AttackKinds(3) = 100;  // breathes fire, hard
    dragon.Stats(0) = 200;
    DungeonWindowCalls calls = recordingCalls();
    calls.combatTimerEnabled = [] { return true; };
    kelmazSetDungeonWindowCalls(calls);
    // Seven monsters of one hit each: the breath kills five, the blow at most one more.
    for (int seed = 1; seed < 200; ++seed) {
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(1, 7);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 1;
        gudtRoomGroups(0).Defence = 30000;  // the blow nearly always misses
        gudtRoomGroups(0).Hostile = 1;
        gudtCombatActions(0).TargetGroup = 0;
        gudtMonsters(1).AverageHits = 1;
        vb::Randomize(seed);
        vb::Integer room = 1;
        monCompanionsAttack(0, room);
        if (gudtRoomGroups(0).Count <= 2) {
            EXPECT_GE(gudtRoomGroups(0).Count, 1);
            return;
        }
    }
    ADD_FAILURE() << "no breath";
}

}  // namespace
