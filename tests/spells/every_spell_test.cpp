// Every spell of the shipped spell table cast through the real casting procedure, on the shipped
// first level with the shipped tables, each in a situation it fits: a fight for the combat spells,
// a chest for the chest spells, a stored character for the locate and fetch spells, a dead and a
// bound companion for the raise and binding spells, an open square ahead for the step through. None may report an
// error, and each is paid.
#include "characters/game_state.h"
#include "combat/combat_actions.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "spells/teleport.h"
#include "startup/data_files.h"
#include "tests/square_arrival/arrival_fixture.h"

using namespace keldar;

namespace {

using vb::Integer;

class EverySpell : public test::ArrivalTest {
protected:
    void SetUp() override {
        ArrivalTest::SetUp();
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 5, 1).serial + 10.0 / 24});
        partyOf(2);
        member(1).Name = "Cora";
        enterShippedStairs();
        for (const char* f : {"KDATA1.KEL", "KDATA3.KEL", "KDATA5.KEL", "KDATA2.KEL"})
            ASSERT_TRUE(kelReadDataFile(f)) << f;
        monIndexMonsterTypes();
        // Dee, stored and lying dead on the first level outside any room: to be located and fetched.
        gudtCharacters.ReDimPreserve(2);
        Character& dee = member(2);
        dee = Character{};
        dee.Name = "Dee";
        dee.DungeonLevel = 1;
        dee.X = dee.Y = 2;
        dee.Status = 8;
        ASSERT_TRUE(kelcharSave(2));
        gudtCharacters.ReDimPreserve(1);
        kelmazGetChars();
        weakMonster = strongMonster = -1;
        for (Integer m = 1; m < giNumMonsters; ++m) {
            if (weakMonster < 0 && gudtMonsters(m).PowerLevel == 1) weakMonster = m;
            if (gudtMonsters(m).Level >= 5 && strongMonster < 0) strongMonster = m;
        }
        ASSERT_GE(weakMonster, 0);
        ASSERT_GE(strongMonster, 0);
        for (Integer i = 0; i < giNumItems; ++i)
            if (gudtItems(i).Level == 1) {
                lowItem = i;
                break;
            }
        ASSERT_GE(lowItem, 0);
        // The party stands on the stairs facing a square that is not rock, for the step through.
        start = member(0);
        start.Facing = 0;
        for (Integer f = 1; f <= 4 && start.Facing == 0; ++f) {
            int x = start.X, y = start.Y;
            mazeimage::stepFrom(x, y, f);
            const Integer ax = kelWrapCoordinate(static_cast<Integer>(x), gudtLevelHeader.Columns);
            const Integer ay = kelWrapCoordinate(static_cast<Integer>(y), gudtLevelHeader.Rows);
            const vb::Long ahead = kelmazGetSquareFlags(kelmazGetSquareIndex(ax, ay));
            if (!SquareFlags::has(ahead, SquareFlags::Rock) && !SquareFlags::has(ahead, SquareFlags::AntiTeleport))
                start.Facing = f;
        }
        ASSERT_NE(start.Facing, 0);
    }

    void TearDown() override {
        vb::clock::useSystem();
        ArrivalTest::TearDown();
    }

    // The caster knows every spell at spell level 85, is whole, poisoned and diseased; Cora is
    // hurt; a dead companion and a bound living one follow the caster.
    void prepare(Integer spell, bool fight) {
        for (Integer i = 0; i <= 1; ++i) {
            Character& c = member(i);
            for (Integer g = 0; g < giNumGuilds; ++g) c.Guilds(g).Level = 170;
            for (Integer k = 0; k <= 5; ++k) c.Stats(k) = 30;
            c.Hits = i == 0 ? 500 : 1;
            c.MaxHits = 500;
            c.SpellPoints = 30000;
            c.Conditions(0) = 3;
            c.Conditions(1) = 2;
            c.Carrying = -1;
            c.Status = 0;
            c.X = start.X;
            c.Y = start.Y;
            c.DungeonLevel = start.DungeonLevel;
            c.Area = start.Area;
            c.Facing = start.Facing;
            c.Sanctuary = SanctuaryCoords{c.X, c.Y, c.DungeonLevel};
            for (CharCompanion& k : c.Companions) {
                k = CharCompanion{};
                k.Monster = -1;
            }
        }
        CharCompanion& dead = member(0).Companions(0);
        dead.Monster = weakMonster;
        dead.Name = "Fang";
        dead.MaxHits = 20;
        CharCompanion& bound = member(0).Companions(1);
        bound.Monster = weakMonster;
        bound.Name = "Wolf";
        bound.Hits = bound.MaxHits = 20;
        bound.Binding = 3;
        gudtCombatActions = {};
        gudtRoomGroups = RoomGroups{};
        gudtRoomGroups(0).MonsterIndex = -1;
        gudtRoomHeader = RoomHeader{};
        const Integer mode = gudtSpells(spell).EffectMode;
        if (mode == 30 || mode == 31 || mode == 37) {
            gudtRoomHeader.ChestKind = 2;
            gudtRoomHeader.ChestMonster = weakMonster;
            gudtRoomHeader.Sealed = mode == 30 ? 1 : -1;
            gudtRoomHeader.TrapKind = 2;
        }
        if (fight) {
            MonsterGroup& g = gudtRoomGroups(0);
            g.MonsterIndex = g.ShownIndex = strongMonster;
            g.Count = 3;
            g.Hits = g.MaxHits = 30000;
            g.Hostile = 1;
            g.BountySerial = -1;
            gudtCombatActions(0).TargetGroup = 0;  // the dungeon window aims at the first group it shows
        }
        kelmazLoadLevel(0);
        gbCastingSpell = false;
        vb::Randomize(static_cast<double>(spell));
    }

    // Answers every target prompt the way a player would: the first member of the party, Dee where
    // a stored character is wanted, the bound companion, else a name to search for or a jump that
    // stays in place; at most three prompts a cast.
    void answerPrompts() {
        prompts = 0;
        answering = [this](const Question& q) -> QuestionAnswer {
            if (++prompts > 3) return {true, {}};
            switch (q.mode) {
            case QuestionMode::Spell:
            case QuestionMode::SpellHeal: return {false, "0"};
            case QuestionMode::SpellRaise:
            case QuestionMode::Locate:
            case QuestionMode::Fetch:
                for (long r = 0; r <= gudtCharRoster.UBound(); ++r)
                    if (gudtCharRoster(r).Name == "Dee") return {false, std::to_string(r)};
                return {true, {}};
            case QuestionMode::Companion: return {false, "-11"};
            case QuestionMode::Inquiry: {
                const bool item = q.question.find("Item") != std::string::npos;
                return {false, item ? gudtItems(lowItem).Name : gudtMonsters(weakMonster).Name};
            }
            case QuestionMode::Teleport: return {false, "+0,+0,+0"};
            case QuestionMode::Displacement: return {false, "+0,+0"};
            default: return {true, {}};
            }
        };
    }

    int prompts = 0;
    Character start;
    Integer weakMonster = -1, strongMonster = -1, lowItem = -1;
};

TEST_F(EverySpell, EveryShippedSpellCastsWithoutAnErrorAndIsPaid) {
    ASSERT_GT(giNumSpells, 100);
    for (Integer s = 1; s < giNumSpells; ++s) {
        const SpellRecord& sp = gudtSpells(s);
        SCOPED_TRACE(sp.Name + " (mode " + std::to_string(sp.EffectMode) + ")");
        const bool fight = kelGetSpellClass(s) == SpellClass::Combat;
        prepare(s, fight);
        answerPrompts();
        messages.clear();
        combat.clear();
        const Integer cost = kelcharGetSpellPoints(0, s);
        // A spell no guild teaches comes only from items: cast as an item's, at its level, unpaid.
        bool taught = false;
        for (Integer g = 0; g < giNumGuilds; ++g) taught = taught || sp.GuildLevels(g) > 0;
        const Integer result = taught ? kelcharCastSpell(0, s, 0, -1) : kelcharCastSpell(0, 1000 + s, 10, -1);
        EXPECT_EQ(errorLog(), "");
        if (!errorLog().empty()) writeFile("KERROR.TXT", "");
        EXPECT_EQ(result, -1) << (messages.empty() ? "" : messages.back());
        // Wild Surge sets the caster's spell points at random before the payment.
        if (sp.EffectMode != 19) { EXPECT_EQ(member(0).SpellPoints, taught ? 30000 - cost : 30000); }
        EXPECT_FALSE(gbCastingSpell);
        // A combat spell tells its outcome in the fight's list.
        if (fight) { EXPECT_FALSE(combat.empty()); }
        EXPECT_EQ(member(0).Status, 0);
    }
}

}  // namespace
