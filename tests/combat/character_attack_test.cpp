// A member's swings: how many, which weapons cannot hurt, criticals and backstabs from the weapon's
// powers, the line a blow leaves, and turning to stone.
#include "combat/character_attack.h"

#include <cmath>

#include "combat/combat_actions.h"
#include "combat/hit_damage.h"
#include "tests/combat/combat_fixture.h"

using namespace keldar;

namespace {

// Draws that make a swing miss: no critical, no backstab, the blow's four draws with a failed hit roll.
const std::vector<vb::Single> kMiss = {0.99f, 0.99f, 0.5f, 0.5f, 0.5f, 0.99f};

class CharacterAttack : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        sword();
        RoomTest::party({"Ann"}, 100);
        Character& c = gudtCharacters(0);
        c.Stats(0) = 100;  // a heavy blow: a hit always does damage
        c.Swings = 0;
        c.Weapons(0) = 1;
        c.Weapons(1) = -1;
        giActiveChar = 0;
        gudtMonsters(2).SoleWeaponCode = -1;  // any weapon hurts it
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(2, 2);  // two Orcs
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 500;
        gudtRoomGroups(0).Hostile = 1;
        gudtCombatActions(0).Action = 1;
        gudtCombatActions(0).TargetGroup = 0;
        recordCombatLines();
    }
    struct StrikeCase {
        int critical, backstab;  // the two chance draws, in hundredths
        const char* start;       // how the blow's line begins
    };
    void strikeWithDraws(const StrikeCase& k) {
        SCOPED_TRACE(k.start);
        gudtCharacters(0).Stats(0) = 30;
        gudtRaces(0).Size = 5;  // far larger than the Orc: a plain blow does damage too
        gudtMonsters(2).Size = 0;
        lines.clear();
        gudtRoomGroups(0).Hits = 5000;
        attack({k.critical / 100.0f + 0.005f, k.backstab / 100.0f + 0.005f, 0.5f, 0.5f, 0.5f, 0.0f});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(k.start, 0), 0u) << lines[0];
    }
    void attack(std::vector<vb::Single> draws) {
        vb::ScriptRnd(draws);
        vb::Integer room = 1;
        monCharacterAttack(0, room);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    }
};

TEST_F(CharacterAttack, SwingsAreTheSwingCountPlusEachWeaponsOwn) {
    Character& c = gudtCharacters(0);
    c.Swings = 1;
    c.Weapons(1) = 1;
    std::vector<vb::Single> draws;
    for (int s = 0; s < 4; ++s) draws.insert(draws.end(), kMiss.begin(), kMiss.end());
    attack(draws);
    EXPECT_EQ(lines, std::vector<std::string>(4, "You missed!"));
}

TEST_F(CharacterAttack, WeaponsThatCannotHurtTheMonster) {
    struct Case {
        const char* what;
        vb::Integer sword, noWeapon, required;
        vb::Single resistance, complete;
        const char* line;
        vb::Integer action;
    };
    const Case cases[] = {
        {"empty hands", -1, 0, -1, 0, 0, "You are using no weapon!", 2},
        {"not the one weapon", 1, 0, 7, 0, 0, "Your Weapon is useless!", 2},
        {"weapon resistance beyond the weapon's level", 1, 0, -1, 1, 0, "Your Weapon has no effect!", 2},
        {"complete resistance leaves Fight", 1, 0, -1, 0, 1, "Your Weapon has no effect!", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lines.clear();
        gudtCombatActions(0).Action = 1;
        gudtCharacters(0).Weapons(0) = k.sword;
        MonsterRecord& orc = gudtMonsters(2);
        orc.SoleWeaponCode = k.required;
        orc.PowerLevel = 40;  // Int(40 / 2) = 20 is above the sword's level 10
        orc.Protections(4) = k.resistance;
        orc.Protections(5) = k.complete;
        attack({});
        EXPECT_EQ(lines, std::vector<std::string>{k.line});
        EXPECT_EQ(gudtCombatActions(0).Action, k.action);
    }
    // The one weapon hurts even through complete resistance.
    lines.clear();
    gudtCharacters(0).Weapons(0) = 1;
    gudtMonsters(2).SoleWeaponCode = 500;
    attack(kMiss);
    EXPECT_EQ(lines, std::vector<std::string>{"You missed!"});
}

TEST_F(CharacterAttack, CriticalAndBackstabChancesOfAWeaponsPowers) {
    // Store level 10: Critical Hit 1 gives 5.52 (draws 0-5), Backstab 1 gives 11.04 (draws 0-11).
    gudtItems(1).Specials(4) = 1;
    gudtItems(1).Specials(5) = 1;
    const StrikeCase cases[] = {{5, 99, "You Critically hit one Orc for"},
                                {6, 99, "You hit one Orc for"},
                                {99, 11, "You Backstabbed one Orc for"},
                                {99, 12, "You hit one Orc for"},
                                {5, 11, "You Severed one Orc for"}};  // both at once
    for (const StrikeCase& k : cases) strikeWithDraws(k);
}

TEST_F(CharacterAttack, CriticalAndBackstabChancesOfTheGuildsSkill) {
    // Level 999 with factor e - 1 against a level-0 Orc, no weapon powers: a critical at
    // Ln 2 x 100 / 3 / 2 = 11.55 (draws 0-11), a backstab at Ln 2 x 100 / 2 / 2 = 17.33 (draws 0-17).
    ASSERT_GT(giNumGuilds, 0);
    gudtGuilds(0).AbilityFactors(1) = static_cast<vb::Single>(std::exp(1.0) - 1);
    gudtGuilds(0).AbilityFactors(2) = static_cast<vb::Single>(std::exp(1.0) - 1);
    gudtCharacters(0).Guilds(0).Level = 999;
    gudtMonsters(2).Level = 0;
    const StrikeCase cases[] = {{11, 99, "You Critically hit one Orc for"},
                                {12, 99, "You hit one Orc for"},
                                {99, 17, "You Backstabbed one Orc for"},
                                {99, 18, "You hit one Orc for"}};
    for (const StrikeCase& k : cases) strikeWithDraws(k);
}

TEST_F(CharacterAttack, ABackstabWithTheWeaponsElementsReadsAsOneLine) {
    // A backstab whose blow deals 20 before the weapon's elements (store level 10, strength 1):
    // each adds dmg / 10 x (100 - resistance) / 100 / divisor x 10 / 3, in the order of the powers.
    gudtCharacters(0).Stats(0) = 30;
    struct Case {
        std::vector<vb::Integer> powers;
        vb::Integer resistance, resisted;  // the monster's resistance of that kind
        const char* line;
    } cases[] = {
        {{}, 0, 0, "You Backstabbed one Orc for 20 damage!"},
        {{6}, 0, 0, "You Backstabbed, and Burned one Orc for 27 damage!"},   // 26.67
        {{6}, 0, 50, "You Backstabbed, and Burned one Orc for 23 damage!"},  // 23.33
        {{6}, 0, 100, "You Backstabbed one Orc for 20 damage!"},
        {{7}, 1, 0, "You Backstabbed, and Froze one Orc for 27 damage!"},
        {{8}, 5, 0, "You Backstabbed, and Poisoned one Orc for 23 damage!"},  // divisor 2
        {{9}, 10, 0, "You Backstabbed, and Melted one Orc for 22 damage!"},   // divisor 3
        {{10}, 2, 0, "You Backstabbed, and Electrocuted one Orc for 27 damage!"},
        {{6, 8}, 0, 0, "You Backstabbed, Burned, and Poisoned one Orc for 32 damage!"},  // 27, then 31.5
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        ItemRecord& sword = gudtItems(1);
        for (long p = 6; p <= 10; ++p) sword.Specials(p) = 0;
        sword.Specials(5) = 1;  // Backstab
        for (vb::Integer p : k.powers) sword.Specials(p) = 1;
        MonsterRecord& orc = gudtMonsters(2);
        for (long r = 0; r <= 10; ++r) orc.Resistances(r) = 0;
        orc.Resistances(k.resistance) = k.resisted;
        lines.clear();
        gudtRoomGroups(0).Hits = 500;
        attack({0.99f, 0.0f, 0.30f, 0.5f, 0.5f, 0.0f});
        EXPECT_EQ(lines, std::vector<std::string>{k.line});
    }
}

TEST_F(CharacterAttack, StoneTakesTheFrontMonsterAboveItsThreshold) {
    // Toughness 10, Stone 1, store level 10: t = 25.13 - 10 = 15.13.
    gudtItems(1).Specials(11) = 1;
    gudtMonsters(2).Stats(3) = 10;
    struct Case {
        int k2;
        bool stoned;
    };
    for (const Case k : {Case{15, false}, Case{16, true}}) {
        SCOPED_TRACE(k.k2);
        lines.clear();
        gudtRoomGroups(0).Count = 2;
        gudtRoomGroups(0).Hits = 500;
        std::vector<vb::Single> draws = {0.99f, 0.99f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, test::RoomTest::roll(k.k2)};
        if (k.stoned) draws.insert(draws.end(), {0.5f, 0.5f});  // the next Orc's hits
        attack(draws);
        ASSERT_EQ(lines.size(), 1u);
        if (k.stoned) {
            EXPECT_EQ(lines[0], "You Stoned one Orc!");
            EXPECT_EQ(gudtRoomGroups(0).Count, 1);
        } else {
            EXPECT_EQ(lines[0].rfind("You hit one Orc for", 0), 0u) << lines[0];
        }
    }
}

TEST_F(CharacterAttack, ASlotBeyondThePartyDoesNothing) {
    dialogs->shown.clear();
    vb::ScriptRnd({0.5f});
    vb::Integer room = 1;
    monCharacterAttack(1, room);  // a party of one
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
    vb::ScriptRnd({});
}

TEST_F(CharacterAttack, AMonsterWithNoMaximumHitsCountsAsUnhurt) {
    gudtRoomGroups(0).MaxHits = 0;
    attack({0.99f, 0.99f, 0.5f, 0.5f, 0.5f, 0.0f});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("You hit one Orc for", 0), 0u) << lines[0];
}

}  // namespace
