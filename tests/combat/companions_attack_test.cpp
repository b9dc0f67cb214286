// Companions in a fight: how often their attacks go astray and onto whom, and how much one breath
// can kill.
#include "combat/companions_attack.h"

#include "combat/combat_actions.h"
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
    // The owner's companions take their turn on exactly these draws; the lines start empty.
    void strike(vb::Integer owner, const std::vector<vb::Single>& draws) {
        lines.clear();
        messages.clear();
        vb::ScriptRnd(draws);
        vb::Integer room = 1;
        monCompanionsAttack(owner, room);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    }
};

TEST_F(CompanionsAttack, AccidentChancesHaveTheirFloorsAndCeilings) {
    struct Case {
        vb::Integer level;
        int each;             // companions per member: the count is 2 + 2 x each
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
    dragon.Level = 999;           // rarely astray
    dragon.AttackKinds(3) = 100;  // breathes fire, hard
    recordCombatLines();
    notices->facts[Query::CombatTimerOn] = 1;
    // Seven Zombies of one hit each in the group the breath reaches first, three in the next.
    gudtMonsters(1).AverageHits = 1;
    gudtRoomGroups = RoomGroups{};
    for (vb::Integer g : {0, 1}) {
        gudtRoomGroups(g) = group(1, g == 0 ? 7 : 3);
        gudtRoomGroups(g).Hits = gudtRoomGroups(g).MaxHits = 1;
    }
    gudtRoomGroups(0).Defence = 30000;
    gudtRoomGroups(0).Hostile = 1;
    gudtCombatActions(0).TargetGroup = 0;
    // The breath's chance and accident draws; a hit and the next Zombie's two draws per kill: five
    // in the first group, three in the second (its last kill brings nobody forward); the spit and
    // blow accident; the blow's four draws, a miss.
    std::vector<vb::Single> draws = {0.0f, 0.99f};
    for (int kill = 0; kill < 5; ++kill) draws.insert(draws.end(), {0.5f, 0.5f, 0.5f});
    for (int kill = 0; kill < 3; ++kill) draws.push_back(0.5f);
    draws.insert(draws.end(), {0.5f, 0.5f, 0.5f, 0.5f});
    draws.insert(draws.end(), {0.99f, 0.5f, 0.5f, 0.5f, 0.99f});
    vb::ScriptRnd(draws);
    vb::Integer room = 1;
    monCompanionsAttack(0, room);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(gudtRoomGroups(0).Count, 2);
    EXPECT_EQ(gudtRoomGroups(1).Count, 0);
}

TEST_F(CompanionsAttack, AttacksThatGoAstrayOntoAnotherMember) {
    // Ann's Rat companion goes astray onto Bob (a draw of 0.9 picks slot 1), or Bob's onto Ann.
    struct Case {
        const char* what;
        vb::Integer owner;
        bool spell, stone, electrocute, bobsCompanion;
        vb::Integer victimHits;
        std::vector<vb::Single> draws;
        std::vector<std::string> combat, messages;
        vb::Integer hitsAfter, status, companionHits;
    };
    // clang-format off
    const Case cases[] = {
        {"a spell that kills", 0, true, false, false, false, 10,
         {0.99f, 0.0f, 0.0f, 0.0f, 0.0f, 0.9f, 0.0f},
         {"\"Bob\" was accidently damaged for 13!", "Companion #1 - \"Oops...\""}, {"Bob, \"Aigh!\""}, 0, 1, 0},
        {"a spell that also strikes the victim's companion", 0, true, false, false, true, 100,
         {0.99f, 0.0f, 0.0f, 0.0f, 0.0f, 0.9f, 0.0f, 0.0f},
         {"\"Bob\" was accidently damaged for 13!"},
         {"Ann: Companion #1 accidently cast \"Fire\" on \"Bob\" and his companions!"}, 87, 0, 7},
        {"a blow that stones", 0, false, true, false, false, 100,
         {0.0f, 0.9f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f},
         {"\"Bob\" was accidently hit for 6!"}, {"Ann: Companion #1 accidently stoned \"Bob\"!"}, 0, 2, 0},
        {"an electrocution of another member reads by name", 0, false, false, true, false, 100,
         {0.0f, 0.9f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f},
         {"\"Bob\" was accidently hit for 6!", "\"Bob\" was accidently electrocuted for 4!"},
         {"Ann: Companion #1 accidently electrocuted \"Bob\"!"}, 90, 0, 0},
        {"an electrocution of the acting member", 1, false, false, true, false, 100,
         {0.0f, 0.1f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f},
         {"You were accidently hit for 6!", "You were accidently electrocuted for 4!"},
         {"Bob: Companion #1 accidently electrocuted \"Ann\"!"}, 90, 0, 0},
    };
    // clang-format on
    giNumSpells = 1;
    gudtSpells.ReDim(0, 0);
    SpellRecord& fire = gudtSpells(0);
    fire.Name = "Fire";
    fire.Level = 1;
    fire.DamageBase = 10;  // 13 from a level-1 companion on a draw of 0
    fire.DamageSpread = 1;
    fire.MonstersPerGroup = 1;
    fire.Resistance = -1;
    recordCombatLines();
    notices->facts[Query::CombatTimerOn] = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const vb::Integer victim = 1 - k.owner;
        companions(0);
        RoomTest::party({"Ann", "Bob"}, 100);
        for (long i = 0; i <= 1; ++i) {
            gudtCharacters(i).Stats(3) = 10;  // Constitution: a stone threshold of 25.13 - 1
            gudtCombatActions(i).TargetGroup = 0;
        }
        CharCompanion& rat = gudtCharacters(k.owner).Companions(0);
        rat.Monster = 3;
        rat.Hits = rat.MaxHits = 20;
        rat.Attack = 20;
        if (k.bobsCompanion) {
            CharCompanion& other = gudtCharacters(victim).Companions(0);
            other.Monster = 3;
            other.Hits = other.MaxHits = 20;
        }
        gudtCharacters(victim).Hits = k.victimHits;
        MonsterRecord& m = gudtMonsters(3);
        m.Stats(0) = 10;
        m.SpellLevels(0) = k.spell ? 1 : 0;
        m.CastChance = 100;
        m.AttackKinds(8) = k.stone ? 1 : 0;
        m.AttackKinds(6) = k.electrocute ? 1 : 0;
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(2, 1);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 50;
        gudtRoomGroups(0).Hostile = 1;
        strike(k.owner, k.draws);
        EXPECT_EQ(lines, k.combat);
        EXPECT_EQ(messages, k.messages);
        const Character& v = gudtCharacters(victim);
        EXPECT_EQ(v.Hits, k.hitsAfter);
        EXPECT_EQ(v.Status, k.status);
        EXPECT_EQ(v.Companions(0).Hits, k.companionHits);
        EXPECT_EQ(gudtRoomGroups(0).Hits, 50);  // the monsters were spared
    }
}

}  // namespace

namespace {

// Ann's Rat "Rex" against two Orcs of 50 hits, or astray onto Bob and his Rat "Fang".
class CompanionLines : public CompanionsAttack {
protected:
    struct Case {
        const char* what;
        vb::Integer owner;
        std::vector<vb::Integer> powers;  // attack kinds of the Rat
        std::vector<vb::Single> draws;
        std::vector<std::string> combat, messages;
        vb::Integer fangAfter;     // Fang's hits after the turn
        vb::Integer orcHits = 50;  // the front Orc's
    };
    void run(const Case& k) {
        SCOPED_TRACE(k.what);
        companions(0);
        RoomTest::party({"Ann", "Bob"}, 100);
        for (long i = 0; i <= 1; ++i) gudtCombatActions(i).TargetGroup = 0;
        CharCompanion& rex = gudtCharacters(k.owner).Companions(0);
        rex.Name = "Rex";
        rex.Monster = 3;
        rex.Hits = rex.MaxHits = 20;
        rex.Attack = 20;
        CharCompanion& fang = gudtCharacters(1 - k.owner).Companions(0);
        fang.Name = "Fang";
        fang.Monster = 3;
        fang.Hits = fang.MaxHits = 20;
        MonsterRecord& rat = gudtMonsters(3);
        rat.Stats(0) = 10;
        rat.Stats(3) = 10;  // toughness: a stone threshold of 25.13 - 1
        for (long p = 0; p <= 14; ++p) rat.AttackKinds(p) = 0;
        for (vb::Integer p : k.powers) rat.AttackKinds(p) = 1;
        gudtMonsters(2).Stats(3) = 10;
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(2, 2);
        gudtRoomGroups(0).Hits = k.orcHits;
        gudtRoomGroups(0).MaxHits = 50;
        gudtRoomGroups(0).Hostile = 1;
        recordCombatLines();
        notices->facts[Query::CombatTimerOn] = 1;
        strike(k.owner, k.draws);
        EXPECT_EQ(lines, k.combat);
        EXPECT_EQ(messages, k.messages);
        EXPECT_EQ(fang.Hits, k.fangAfter);
    }
};

TEST_F(CompanionLines, WhatTheLinesSay) {
    // Astray: 0.0 and then 0.9 send an attack onto Bob; 0.5 then keeps it on Bob, 0.0 and 0.0 pick Fang.
    // The blow's four draws end in 0.99 for a miss, 0.0 for a hit.
    // clang-format off
    const Case cases[] = {
        {"breath onto a member and his companions", 0, {3},
         {0.0f, 0.0f, 0.9f, 0.5f, 0.0f, 0.99f, 0.5f, 0.5f, 0.5f, 0.99f},
         {"\"Bob\" was accidently Breathed on for 4!"}, {}, 18},
        {"spit onto a member", 0, {5}, {0.0f, 0.9f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.99f},
         {"\"Bob\" was accidently Spit on for 6!"}, {}, 20},
        {"spit onto a member's companion", 0, {5}, {0.0f, 0.9f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.99f},
         {"Ann's \"Rex\" accidently spit on \"Fang\" belonging to \"Bob\"!"}, {}, 14},
        {"blow onto a member's companion", 0, {}, {0.0f, 0.9f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f}, {},
         {"Ann: \"Rex\" accidently hit \"Fang\" belonging to \"Bob\"!"}, 13},
        {"stone onto a member's companion", 0, {8}, {0.0f, 0.9f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f}, {},
         {"Ann: \"Rex\" accidently hit \"Fang\" belonging to \"Bob\"!",
          "Ann: \"Rex\" accidently stoned \"Fang\" belonging to \"Bob\"!"},
         0},
        // On the monsters: the Orc in front is stoned, and the next steps up.
        {"stones a monster", 0, {8}, {0.99f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f}, {"\"Rex\" stoned one!"}, {}, 20},
        {"stones a monster for another member", 1, {8}, {0.99f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f},
         {"\"Bob\", your \"Rex\" stoned one!"}, {}, 20},
        // A blow of 7 and a shock of 6 finish an Orc of 10 hits.
        {"electrocutes a monster", 0, {6}, {0.99f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f}, {"\"Rex\" Electrocuted one!"},
         {}, 20, 10},
    };
    // clang-format on
    for (const Case& k : cases) run(k);
}

}  // namespace
