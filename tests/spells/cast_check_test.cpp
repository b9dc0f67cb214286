// Whether a character may cast a spell now: every refusal with its two wordings, the quiet and
// free asks, and spells that start a fight.
#include "spells/cast_check.h"

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "startup/vocabulary.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

// Indexes into gudtSpells; reset gives each one its record.
enum Spell : vb::Integer { kFireBolt = 1, kLight = 2, kStorm = 3, kWard = 4, kHidden = 5 };

// Asks about character 0 in a world that reset makes plain enough for a cast to fail for one
// chosen reason at a time.
class CastCheck : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // The vocabulary outlives a single test, so it is loaded only when the statistic names are
        // not there yet. The refusal for a low statistic quotes one of them.
        if (gsStatNames.UBound() < 5) kelInitialize();
        giChestCountdown.ReDim(0, 4);
        reset();
    }
    // Five spells the leader knows but one, on a plain square, with no monsters about.
    void reset() {
        // Kept apart from SetUp because the table of refusals needs a fresh world for each case
        // inside one test.
        gudtCombatActions = {};
        gudtRoomGroups = RoomGroups{};
        setSquare(1, 0);
        giNumSpells = 6;
        gudtSpells.ReDim(0, 6);
        // The casting time goes into Level, and teach is the spell level at which guild 0 teaches
        // the spell; 0, as for Hidden, means it doesn't. The record is returned so that Ward can
        // set one more field.
        auto spell = [](vb::Integer n, const char* name, vb::Integer damage, vb::Integer time, vb::Integer teach) {
            SpellRecord& s = gudtSpells(n);
            s.Name = name;
            s.DamageBase = damage;
            s.Level = time;
            s.GuildLevels(0) = teach;
            s.GuildCosts(0) = 2;
            return &s;
        };
        spell(kFireBolt, "Fire Bolt", 5, 3, 2);
        spell(kLight, "Light", 0, 1, 1);
        spell(kStorm, "Storm", 5, 8, 1);
        spell(kWard, "Ward", 5, 7, 1)->EffectMode = 7;  // either in or out of a fight
        spell(kHidden, "Hidden", 5, 1, 0);
        Character& c = gudtCharacters(0);
        c.DungeonLevel = 1;
        // Spell level 2 is just enough for Fire Bolt, taught at 2. The refusal case raises that to
        // 3 and so misses by one.
        c.Guilds(0).Level = 3;  // spell level 2
        c.SpellPoints = 10;
        for (vb::Integer i = 0; i <= 5; ++i) c.Stats(i) = 10;
        giCurrentChar = 0;
    }
    void monsters(vb::Integer hostile) {
        gudtRoomGroups(0) = group(1, 2);
        gudtRoomGroups(0).Hostile = hostile;
    }
    // Fills in the queued action before asking, so a test can tell whether the check withdrew the
    // spell (-1) or left it alone. The 7 is only a marker for the item slot. The answer is -1 for
    // yes and 0 for no, and messages holds just this ask's lines.
    vb::Integer ask(vb::Integer spell, vb::Integer freeCast = 0, vb::Integer quiet = 0) {
        messages.clear();
        CombatAction& a = gudtCombatActions(0);
        a.Spell = spell;
        a.ItemSlot = 7;
        return kelcharCheckCast(0, spell, freeCast, quiet);
    }
};

TEST_F(CastCheck, EachRefusalSaysWhyAndWithdrawsTheSpell) {
    struct Case {
        const char* what;
        vb::Integer spell;
        std::function<void()> setUp;
        const char* current;
        const char* other;
        bool itemSlotToo;
    } cases[] = {
        {"knowledge", kHidden, [] {}, "You do not know \"Hidden\".", "\"Ann\" does not know \"Hidden\".", false},
        {"spell level", kFireBolt, [] { gudtSpells(kFireBolt).GuildLevels(0) = 3; },
         "Spell Level too low to cast \"Fire Bolt\"!", "\"Ann\", your Spell Level is too low to cast \"Fire Bolt\"!",
         false},
        {"statistics", kFireBolt,
         [] {
             gudtSpells(kFireBolt).MinStats(0) = 12;  // Strength and Dexterity both short: Strength is named
             gudtSpells(kFireBolt).MinStats(5) = 12;
         },
         "Your Strength is too low to cast \"Fire Bolt\"!", "Anns Strength is too low to cast \"Fire Bolt\"!", false},
        {"spell points", kFireBolt, [] { gudtCharacters(0).SpellPoints = 2; },
         "Not enough spell points to cast \"Fire Bolt\"!",
         "Ann doesn't have enough spell points to cast \"Fire Bolt\"!", false},
        {"non-combat in a fight", kLight, [this] { monsters(1); }, "\"Light\" is a Non-Combat Spell!",
         "\"Light\" is a Non-Combat Spell, Ann.", true},
        {"combat spell without monsters", kFireBolt, [] {}, "\"Fire Bolt\" is a Combat Spell!",
         "\"Fire Bolt\" is a Combat Spell!", true},
        {"slow spell at peaceful monsters", kStorm, [this] { monsters(0); },
         "\"Storm\" Takes too long to throw when peaced, Ann.", "\"Storm\" Takes too long to throw when peaced, Ann.",
         true},
    };
    // Each case spoils one thing in the fresh world and runs twice: with the caster as current
    // character, which gives the first wording, and with character 1 current, which gives the
    // second.
    for (const Case& c : cases) {
        for (vb::Integer shown : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.what << (shown == 0 ? " (shown)" : " (not shown)"));
            reset();
            c.setUp();
            // Has to come after reset, which sets the current character back to 0.
            giCurrentChar = shown;
            EXPECT_EQ(ask(c.spell), 0);
            EXPECT_EQ(messages, std::vector<std::string>{shown == 0 ? c.current : c.other});
            EXPECT_EQ(gudtCombatActions(0).Spell, -1);
            // The refusals over knowledge, level, statistics and points leave the item slot alone;
            // those that turn on the fight clear it as well.
            EXPECT_EQ(gudtCombatActions(0).ItemSlot, c.itemSlotToo ? -1 : 7);
        }
    }
}

TEST_F(CastCheck, AntiMagicRefusesEvenAFreeCastAndTurnsTheActionToFight) {
    // Either flag alone is enough, and both give the same message. Ward can be cast in or out of a
    // fight and the cast is free, so nothing but the square can refuse it.
    for (SquareFlags::Bit b : {SquareFlags::AntiMagic, SquareFlags::Extinguish}) {
        setSquare(1, SquareFlags::bit(b));
        gudtCombatActions(0).Action = 1;
        EXPECT_EQ(ask(kWard, -1), 0);
        EXPECT_EQ(messages, std::vector<std::string>{"Anti-Magic area!"});
        EXPECT_EQ(gudtCombatActions(0).Spell, -1);
        EXPECT_EQ(gudtCombatActions(0).ItemSlot, -1);
        EXPECT_EQ(gudtCombatActions(0).Action, 1);
    }
}

TEST_F(CastCheck, QuietAsksOnlyKnowledgeLevelAndStatistics) {
    // No points and an anti-magic square would each refuse an ordinary ask, yet the quiet one
    // below still says yes to Fire Bolt.
    gudtCharacters(0).SpellPoints = 0;
    setSquare(1, SquareFlags::bit(SquareFlags::AntiMagic));
    EXPECT_EQ(ask(kFireBolt, 0, -1), -1);
    EXPECT_EQ(ask(kHidden, 0, -1), 0);
    EXPECT_TRUE(messages.empty());
    // A quiet refusal only answers: the queued spell stays and no message is added.
    EXPECT_EQ(gudtCombatActions(0).Spell, kHidden);
}

TEST_F(CastCheck, FreeCastsItemSpellsAndTheCity) {
    gudtCharacters(0).Guilds(0).Level = 0;
    gudtCharacters(0).SpellPoints = 0;
    EXPECT_EQ(ask(kLight, -1), -1);                     // no guild, no points: free
    EXPECT_EQ(ask(kItemSpellBase + kWard, -1), -1);     // an item's spell code
    // The message names Fire Bolt, so the base is taken off the code before the spell is looked
    // up. Being free waives the guild and the points, not the need for something to fight.
    EXPECT_EQ(ask(kItemSpellBase + kFireBolt, -1), 0);  // still a combat spell with nobody to fight
    EXPECT_EQ(messages, std::vector<std::string>{"\"Fire Bolt\" is a Combat Spell!"});
    // Level 0 changes nothing for these three: Ward and Light may be cast, Fire Bolt still may
    // not.
    gudtCharacters(0).DungeonLevel = 0;  // the city
    EXPECT_EQ(ask(kWard, -1), -1);
    EXPECT_EQ(ask(kLight, -1), -1);
    EXPECT_EQ(ask(kFireBolt, -1), 0);
}

TEST_F(CastCheck, AQuickSpellAtPeacefulMonstersStartsTheFight) {
    gudtCharacters(0).Options(5) = 2;  // defends by default
    monsters(0);
    // Time 7 is the quick side of the limit; Storm, with 8, is refused at peaceful monsters in the
    // table of refusals. Casting turns the group hostile.
    EXPECT_EQ(ask(kWard), -1);  // casting time 7
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
    EXPECT_EQ(gudtCombatActions(0).Spell, kWard);  // something queued: no default action
    // Makes the group peaceful again after Ward, so the 0 checked below shows that Light left it
    // so.
    monsters(0);
    EXPECT_EQ(ask(kLight), -1);  // peaceful monsters allow a non-combat spell
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 0);
}

}  // namespace
