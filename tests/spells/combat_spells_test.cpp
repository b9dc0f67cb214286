// Combat spells against the room's groups: the walk from the target group with its wrap, spells
// that fail, charms, the "A Lot" count, a cast at no group; life drain, companions' casts and the
// kill that ends the battle.
#include "spells/combat_spells.h"

#include <algorithm>

#include "characters/companions.h"
#include "combat/combat_actions.h"
#include "spells/casting.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

// Runs the combat spells directly with one character, Ann, and a table of one spell, Fire, so that
// every expected number follows from values set here. Monster 2 is the Orc and monster 3 the Rat.
class CombatSpells : public test::RoomTest {
protected:
    // The base set-up and kelInitialize come first, so that the values the tests count on are
    // written last and stand.
    void SetUp() override {
        RoomTest::SetUp();
        kelInitialize();
        gbNoFX = true;
        RoomTest::party({"Ann"}, 100);
        giActiveChar = 0;
        gudtCombatActions = {};
        giNumSpells = 1;
        // Bounds 0 to 0 leave exactly one record, matching giNumSpells. The reference below is
        // taken after the resize, since resizing may move the storage it would point to.
        gudtSpells.ReDim(0, 0);
        SpellRecord& s = gudtSpells(0);
        s.Name = "Fire";
        s.Number = 5;
        s.Reserved6 = 0;    // "Melted"
        s.DamageBase = 10;  // at level 1 and a draw of 0: 13 damage
        s.Resistance = -1;
        gudtMonsters(3).AverageHits = 3;  // a fresh Rat has 2 hits on draws of 0
        recordCombatLines();
    }
};

// Each row puts rats in group 0 and a lone Orc in group 1, then compares the complete list of
// combat lines. Groups count from 0 in the data and from 1 in the text, so target 3 is announced
// as group #4 and -1 as group #0.
TEST_F(CombatSpells, KindsOfSpell) {
    struct Case {
        const char* what;
        // Class 7 charms and mode 100 kills outright or does nothing. requiredSpell is the one
        // spell number that affects the Orc, with -1 for no such limit; Fire is number 5, so a 9
        // makes it fail.
        vb::Integer cls, mode, groups, perGroup, target, requiredSpell;
        vb::Integer rats, ratHits, orcHits;  // rats in group 0, the Orc alone in group 1
        std::vector<std::string> lines;
        // When the targeted group is wiped out, the target moves on to one that still has
        // monsters: to 1 after the rats die, and round to 0 after the Orc is charmed. The Orc
        // loses 13 of 50 hits and keeps 37, or is taken along if it had only 9.
        vb::Integer ratsLeft, orcHits2, targetAfter, companions;
    };
    // clang-format off
    const Case cases[] = {
        {"one group from an empty one wraps to the first", 0, 0, 1, 3, 3, -1, 2, 2, 50,
         {"You cast \"Fire\" on group #4!", "You Melted Two Rats!"}, 0, 50, 1, 0},
        {"kill or nothing on a stronger monster", 0, 100, 1, 3, 1, -1, 2, 2, 50,
         {"You cast \"Fire\" on group #2!", "Failed!"}, 2, 50, 1, 0},
        {"a monster only another spell affects", 0, 0, 1, 3, 1, 9, 2, 2, 50,
         {"You cast \"Fire\" on group #2!", "Failed!"}, 2, 50, 1, 0},
        {"two groups: kills the rats, hurts the Orc", 0, 0, 2, 3, 0, -1, 2, 2, 50,
         {"You cast \"Fire\" on group #1!", "You Melted Two Rats!", "You damaged one Orc for 13!"}, 0, 37, 1, 0},
        {"twelve killed is a lot", 0, 0, 1, 20, 0, -1, 12, 2, 50,
         {"You cast \"Fire\" on group #1!", "You Melted A Lot Rats!"}, 0, 50, 1, 0},
        {"a charm that would not kill leaves the monster whole", 7, 0, 1, 3, 1, -1, 2, 2, 50,
         {"You cast \"Fire\" on group #2!", "Failed!"}, 2, 50, 1, 0},
        {"a charm that would kill takes the monster along", 7, 0, 1, 3, 1, -1, 2, 2, 9,
         {"You cast \"Fire\" on group #2!", "You  charmed One!"}, 2, 0, 0, 1},
        {"no target group: the cast line only", 0, 0, 1, 3, -1, -1, 2, 2, 50,
         {"You cast \"Fire\" on group #0!"}, 2, 50, -1, 0},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SpellRecord& s = gudtSpells(0);
        s.Class = k.cls;
        s.EffectMode = k.mode;
        s.Groups = k.groups;
        s.MonstersPerGroup = k.perGroup;
        gudtMonsters(2).Reserved266 = k.requiredSpell;
        gudtMonsters(3).Reserved266 = -1;
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0) = group(3, k.rats);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = k.ratHits;
        gudtRoomGroups(1) = group(2, 1);
        gudtRoomGroups(1).Hits = gudtRoomGroups(1).MaxHits = k.orcHits;
        // A free slot is marked by Monster being -1, so that is written after the reset. With all
        // four free, the check below can count charmed monsters as 4 minus the free slots.
        for (CharCompanion& c : gudtCharacters(0).Companions) c = CharCompanion{}, c.Monster = -1;
        gudtCombatActions(0).TargetGroup = k.target;
        // Starts at 0 so that a 1 after a failed spell can only have been put there by the cast.
        gudtCombatActions(0).Action = 0;
        lines.clear();
        vb::ScriptRnd(std::vector<vb::Single>(200, 0.0f));
        gbCastingSpell = true;
        kelcharCastCombatSpell(0, 0, 1, -1);
        EXPECT_EQ(lines, k.lines);
        EXPECT_EQ(gudtRoomGroups(0).Count, k.ratsLeft);
        EXPECT_EQ(gudtRoomGroups(1).Hits, k.orcHits2);
        EXPECT_EQ(gudtCombatActions(0).TargetGroup, k.targetAfter);
        EXPECT_EQ(4 - kelcharFreeCompanionSlots(0), k.companions);
        // Expected in every row, including those aimed at the Orc and the one with no target at
        // all.
        EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
        if (k.lines.back() == "Failed!") {
            EXPECT_EQ(gudtCombatActions(0).Action, 1);  // back to fighting
        }
    }
}

TEST_F(CombatSpells, CharmWithNoFreeSlotIsRefusedUnpaid) {
    gudtSpells(0).Class = 7;
    gudtSpells(0).Groups = 1;
    gudtSpells(0).MonstersPerGroup = 1;
    Character& c = gudtCharacters(0);
    // All four slots are taken, which leaves a charmed monster nowhere to go. The refusal has to
    // come before the cast line, the payment and any change to the rats.
    for (vb::Integer j = 0; j <= 3; ++j) c.Companions(j).Monster = 3, c.Companions(j).Hits = 5;
    c.SpellPoints = 40;
    gudtRoomGroups = RoomGroups{};
    gudtRoomGroups(0) = group(3, 2);
    gudtCombatActions(0).TargetGroup = 0;
    gbCastingSpell = true;
    // Level 0 makes this a cast Ann would have to pay for, so her untouched 40 points show that
    // the refusal itself is free. The flag raised above must be lowered on this early way out too.
    kelcharCastCombatSpell(0, 0, 0, -1);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(gbCastingSpell);
    EXPECT_EQ(c.SpellPoints, 40);
    EXPECT_EQ(gudtRoomGroups(0).Count, 2);
}

// The caster who drains gets half the damage back: 13 / 2 = 6.5, rounded to the even 6, takes Ann
// from 50 to 56 and from 95 only to her maximum of 100. When a companion casts, it gets the hits
// and Ann gets the experience, less than for her own cast.
TEST_F(CombatSpells, LifeDrainCompanionCastsAndTheLastKill) {
    // Fire does 13 on a draw of 0, for Ann (level 1) and for her Rat companion alike.
    struct Case {
        const char* what;
        vb::Integer companion, cls, orcHits, hits, maxHits;
        std::vector<std::string> lines;
        vb::Integer hitsAfter;
        // Only Ann's own kill is counted. A companion's kill brings her experience, 14 against 56
        // for her own, but leaves the counter at 0.
        double experience, kills;
    };
    // clang-format off
    const Case cases[] = {
        {"a drain takes half the damage as hits, halves to even", -1, 18, 50, 50, 100,
         {"You cast \"Fire\" on group #1!", "You damaged one Orc for 13!"}, 56, 75, 0},
        {"up to the maximum", -1, 19, 50, 95, 100, {"You cast \"Fire\" on group #1!", "You damaged one Orc for 13!"}, 100, 75, 0},
        {"a companion's drain heals the companion", 0, 20, 50, 10, 20,
         {"Your Companion #1 cast \"Fire\" on group #1!", "Your Companion #1 damaged one Orc for 13!"}, 16, 19, 0},
        {"a companion's kill of the last monster ends the battle, unpaid and uncounted", 0, 0, 9, 20, 20,
         {"Your Companion #1 cast \"Fire\" on group #1!", "Your Companion #1 Melted One Orc!", "Victory!"}, 20, 14, 0},
        {"her own kill counts", -1, 0, 9, 100, 100,
         {"You cast \"Fire\" on group #1!", "You Melted One Orc!", "Victory!"}, 100, 56, 1},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SpellRecord& s = gudtSpells(0);
        s.Class = k.cls;
        s.Groups = 1;
        s.MonstersPerGroup = 1;
        gudtMonsters(2).Reserved266 = -1;
        gudtRoomGroups = RoomGroups{};
        // The Orc is the only monster in the room, so killing it is what brings the Victory line.
        gudtRoomGroups(0) = group(2, 1);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = k.orcHits;
        Character& c = gudtCharacters(0);
        for (CharCompanion& m : c.Companions) m = CharCompanion{}, m.Monster = -1;
        c.Experience = vb::Currency(0);
        c.PinExperience = 1000000;
        c.Counters(0) = vb::Currency(0);
        c.SpellPoints = 40;
        c.Hits = c.MaxHits = 100;
        if (k.companion >= 0) {
            CharCompanion& rat = c.Companions(k.companion);
            rat.Monster = 3;
            rat.Hits = k.hits;
            rat.MaxHits = k.maxHits;
        } else {
            c.Hits = k.hits;
            c.MaxHits = k.maxHits;
        }
        gudtCombatActions(0).TargetGroup = 0;
        lines.clear();
        vb::ScriptRnd(std::vector<vb::Single>(20, 0.0f));
        gbCastingSpell = true;
        // A companion's cast comes with no spell level; Ann's with level 1 (a level given: unpaid too).
        kelcharCastCombatSpell(0, 0, k.companion >= 0 ? 0 : 1, k.companion);
        const auto victory = std::find(lines.begin(), lines.end(), "Victory!");
        // The search result is tested first because stepping past end() is undefined, and the
        // draining rows have no Victory line.
        if (victory != lines.end()) lines.erase(victory + 1, lines.end());  // the share that follows is not ours
        EXPECT_EQ(lines, k.lines);
        EXPECT_EQ(k.companion >= 0 ? c.Companions(k.companion).Hits : c.Hits, k.hitsAfter);
        EXPECT_EQ(c.Experience.toDouble(), k.experience);
        EXPECT_EQ(c.Counters(0).toDouble(), k.kills);
        EXPECT_EQ(c.SpellPoints, 40);
    }
}

}  // namespace
