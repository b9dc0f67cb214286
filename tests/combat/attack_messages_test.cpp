// The combat lines that report one group's attack on a member.
#include "combat/attack_messages.h"

#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

// Feeds hand-filled attack tallies to monProcessAttackString and compares the exact combat lines
// it sends out. A recorder set in SetUp collects the lines in the fixture, putting (1) before
// those of a nonzero type. report() empties that list first, so each comparison sees the lines of
// one call.
class AttackMessages : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        giNumSpells = 3;
        gudtSpells.ReDim(0, 3);
        gudtSpells(1).Name = "Fire Bolt";
        gudtSpells(2).Name = "Ice";
        kelSetCombatMessageRecorder(
            [this](const std::string& t, vb::Integer type) { lines.push_back(type == 0 ? t : "(1) " + t); });
    }
    std::vector<std::string> report(const AttackTally& t, vb::Integer character = 0) {
        lines.clear();
        monProcessAttackString(character, t, group(1, 3));
        return lines;
    }
};

TEST_F(AttackMessages, BlowsSpecialBlowsAndMisses) {
    EXPECT_TRUE(report(AttackTally{}).empty());
    AttackTally t;
    t.BlowDamage = 12;
    // Kind 10 is the critical hit; it takes its count from KindEvents and its damage from
    // BlowDamage, which it shares with ordinary blows.
    t.KindAttackers(10) = 1;
    t.KindEvents(10) = 1;
    EXPECT_EQ(report(t),
              std::vector<std::string>{"You were Critically hit by 1 Zombie 1 time for a total of 12 damage."});
    t.BlowDamage = 40;
    t.Hitters = 2;
    t.Blows = 3;
    // Kind 7 drains and gets a line of its own, worded with "also" because two phrases came before
    // it.
    t.KindAmount(7) = 1;
    t.KindAttackers(7) = 1;
    EXPECT_EQ(report(t),
              (std::vector<std::string>{"You were Critically hit by 1 Zombie 1 time,  and hit by 2 attacking "
                                        "Zombies 3 times for a total of 40 damage.",
                                        "You were also Drained by 1 Zombie."}));
    // One phrase before: the touch line goes on without "also".
    AttackTally m;
    m.Missers = 2;
    m.KindAmount(7) = 1;
    m.KindAttackers(7) = 1;
    EXPECT_EQ(report(m),
              (std::vector<std::string>{"You were missed by 2 attacking Zombies.", "You were Drained by 1 Zombie."}));
}

TEST_F(AttackMessages, BreathSpellsAndTheOtherMembersLines) {
    gudtCharacters.ReDimPreserve(1);
    gudtCharacters(1) = gudtCharacters(0);
    gudtCharacters(1).Name = "Bob";
    AttackTally t;
    t.KindAmount(3) = 30;
    t.KindAttackers(3) = 2;
    t.SpellDamage = 20;
    t.Casts = 3;
    // The spell counts add up to Casts, 2 and 1 to 3. The names come out in table order, Fire Bolt
    // before Ice, without their own counts.
    t.SpellCasts(2) = 2;
    t.SpellCasts(1) = 1;
    EXPECT_EQ(report(t, 1),
              std::vector<std::string>{"(1) \"Bob\" was Breathed on by 2 Zombies for 30 damage!  \"Bob\" had 3 "
                                       "Zombies cast \"Fire Bolt\" and \"Ice\" on them for 20 damage!  "});
    // For breath and spells character 0 is named too, instead of You, and the line is of type 0,
    // without the (1) mark.
    EXPECT_EQ(report(t, 0).front().substr(0, 14), "\"Ann\" was Brea");
}

TEST_F(AttackMessages, TouchEffectsAndThePickpocket) {
    AttackTally t;
    t.BlowDamage = 5;
    t.Hitters = 1;
    t.Blows = 1;
    t.KindAmount(0) = 1;
    t.KindAttackers(0) = 1;
    t.KindAttackers(13) = 1;  // took no gold, two items
    t.ItemsStolen = 2;
    // For kind 9 the amount is the ageing in days; it is set last here but reported first.
    t.KindAmount(9) = 300;
    t.KindAttackers(9) = 1;
    EXPECT_EQ(report(t),
              (std::vector<std::string>{
                  "You were hit by 1 attacking Zombie 1 time for a total of 5 damage.",
                  "You were Aged by 1 Zombie by 300 days, Poisoned by 1 Zombie,  and Pickpocketed by 1 Zombie "
                  "for 0 gold,  and 2 item(s)."}));
}

}  // namespace
