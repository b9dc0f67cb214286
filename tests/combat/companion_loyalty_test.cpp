// Companions and their binding: the leave chance and its words, the binding tick, and a companion
// that refuses the room's monsters or turns on the party.
#include "combat/companion_loyalty.h"

#include <algorithm>

#include "characters/game_state.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

constexpr vb::Integer kRat = 3;  // Neutral in the fixture's table

class CompanionLoyalty : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        giChestCountdown.ReDim(0, 4);
        gudtCombatActions = {};
        gudtRaces.ReDim(0, 0);
        gbNoFX = true;
        giCurrentChar = 0;
        giActiveChar = 0;
        giLoadedRoom = 18;
        Character& ann = gudtCharacters(0);
        ann.Hits = ann.MaxHits = 500;
        ann.Stats(4) = 15;  // Charisma
        ann.StatMods(4) = 0;
        ann.Guilds(0).Level = 10;
        gudtMonsters(kRat).Level = 10;
        rex(5);
    }
    // Companion slot 0 of Ann: "Rex", a Rat of 20 hits.
    CharCompanion& rex(vb::Integer binding, vb::Integer hits = 20) {
        CharCompanion& k = gudtCharacters(0).Companions(0);
        k = CharCompanion{};
        k.Name = "Rex";
        k.Monster = kRat;
        k.MaxHits = 20;
        k.Hits = hits;
        k.Binding = binding;
        k.Attack = 7;
        k.Defence = 4;
        k.Alignment = 1;
        return k;
    }
    vb::Integer compAttack(bool attacked) {
        vb::Integer slot = 0, a = attacked ? -1 : 0;
        return monCheckCompAttack(0, slot, a);
    }
};

TEST_F(CompanionLoyalty, LeaveChanceAndItsWords) {
    struct Case {
        vb::Integer level, binding, hits, maxHits;
        vb::Single chance;  // below 0: only the words are checked
        const char* words;
    } cases[] = {
        {10, 0, 20, 20, 11.82f, "Marginally bound"},    {10, 5, 20, 20, 0.82f, "Excellently bound"},
        {10, -5, 20, 20, 0.82f, "Excellently content"}, {10, 10, 20, 20, 0, "Completely bound"},
        {10, 0, 10, 20, 15.57f, "Weakly bound"},        {10, 2, 20, 20, -1, "Fairly bound"},
        {60, 0, 20, 20, -1, "Very Weakly bound"},       {10, 100, 1, 20, 0, "Bound for Life"},
        {10, 0, 0, 0, 11.82f, "Marginally bound"},  // no maximum hits: counted as unhurt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " binding " << c.binding << " hits " << c.hits);
        gudtMonsters(kRat).Level = c.level;
        CharCompanion& k = rex(c.binding, c.hits);
        k.MaxHits = c.maxHits;
        vb::Integer slot = 0;
        if (c.chance >= 0) { EXPECT_NEAR(monLeaveChance(0, slot), c.chance, 0.005); }
        EXPECT_EQ(monBindingText(0, slot), c.words);
    }
}

TEST_F(CompanionLoyalty, TheBindingTick) {
    struct Case {
        vb::Integer binding, hits;
        std::vector<vb::Single> draws;
        vb::Integer after;  // -999: Rex has left
        std::vector<std::string> said;
    } cases[] = {
        {3, 20, {0, 0.99f}, 2, {"\"Ann\" - \"Rex\" has broken a level of binding!"}},
        {1, 20, {0, 0.99f}, -999, {"\"Ann\" - \"Rex\" has broken a level of binding!", "\"Rex\" Left!"}},
        {0, 20, {0.99f, 0.99f}, -999, {"\"Rex\" Left!"}},
        {0, 20, {0, 0.99f}, 1, {"\"Ann\" - \"Rex\" has broken a level of binding!"}},
        {3, 20, {0.99f, 0, 0.99f, 0.99f}, -999, {"\"Rex\" Left!"}},  // the leave roll, then two turn draws that fail
        {-3, 10, {0, 0.99f}, -2, {"\"Ann\" - \"Rex\" is becoming restless!"}},
        {-3, 20, {0.002f, 0.99f}, -2, {"\"Ann\" - \"Rex\" is becoming restless!"}},  // the floor of 0.5
        {-3, 20, {0.003f, 0.99f}, -3, {}},
        {-5, 20, {0.99f, 0}, -999, {"\"Rex\" Left!"}},  // content: leaves and never turns
        {100, 1, {}, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "binding " << c.binding << " hits " << c.hits);
        rex(c.binding, c.hits);
        messages.clear();
        vb::ScriptRnd(c.draws);
        monCheckBinding(0);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        const CharCompanion& k = gudtCharacters(0).Companions(0);
        if (c.after == -999) {
            EXPECT_EQ(k.Monster, -1);
        } else {
            EXPECT_EQ(k.Monster, kRat);
            EXPECT_EQ(k.Binding, c.after);
        }
        EXPECT_EQ(messages, c.said);
    }
    // Another member's companion is named with its owner.
    giCurrentChar = 1;
    rex(0);
    messages.clear();
    vb::ScriptRnd({0.99f, 0.99f});
    monCheckBinding(0);
    EXPECT_EQ(messages, std::vector<std::string>{"\"Ann\": \"Rex\" Left!"});
}

TEST_F(CompanionLoyalty, TurningOrRefusingByAlignment) {
    struct Case {
        vb::Byte monster;  // the companion's monster's alignment: 0 Good, 1 Neutral, 2 Evil
        vb::Integer ann, binding;
        bool attacked;
        vb::Single evilDraw, neutralDraw;
        vb::Integer roomAlignment;  // -1: an empty room
        bool turns;
    } cases[] = {
        {0, 2, 5, false, 0.99f, 0.99f, -1, true},  // Good against Evil always turns
        {2, 1, 5, false, 0.74f, 0.99f, -1, true},
        {2, 1, 5, false, 0.75f, 0.99f, -1, false},
        {1, 0, 5, false, 0.99f, 0.14f, -1, true},
        {1, 0, 5, false, 0.99f, 0.15f, -1, false},
        {0, 0, 5, false, 0, 0, -1, false},
        {0, 0, -3, true, 0.99f, 0.99f, -1, true},  // struck by its owner: turns whatever its binding
        {2, 0, 5, false, 0, 0, 2, true},           // joins monsters of its own side
        {2, 0, 5, false, 0, 0, 0, false},          // refuses Good monsters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "monster " << int(c.monster) << " owner " << c.ann << " room "
                                        << c.roomAlignment);
        gudtRoomGroups = RoomGroups{};
        if (c.roomAlignment >= 0) {
            gudtRoomGroups(0) = group(1, 2);
            gudtRoomGroups(0).Hits = 5;
            gudtRoomGroups(0).Alignment = c.roomAlignment;
        }
        gudtMonsters(kRat).Alignment = c.monster;
        gudtCharacters(0).Alignment = c.ann;
        rex(c.binding);
        messages.clear();
        vb::ScriptRnd({c.evilDraw, c.neutralDraw, 0.99f, 0.99f, 0.99f, 0.99f});
        EXPECT_EQ(compAttack(c.attacked), c.turns ? -1 : 0);
        EXPECT_EQ(gudtCharacters(0).Companions(0).Monster, c.turns ? -1 : kRat);
        if (c.roomAlignment == 0) {
            EXPECT_EQ(messages, std::vector<std::string>{"Your companion refuses to join the current monsters!"});
        }
    }
    // A content companion that is not struck is dismissed by the caller: no draws, no turning.
    rex(-3);
    vb::ScriptRnd({0});
    EXPECT_EQ(compAttack(false), 0);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
}

TEST_F(CompanionLoyalty, ATurnedCompanionIsAFreshHostileGroup) {
    gudtRoomGroups = RoomGroups{};
    for (vb::Integer g = 0; g <= 1; ++g) {
        gudtRoomGroups(g) = group(kRat, 3);
        gudtRoomGroups(g).Hits = 5;
        gudtRoomGroups(g).Alignment = 1;
    }
    MonsterGroup& old = gudtRoomGroups(2);  // an emptied slot still holding an old group's marks
    old.BountySerial = 17;
    old.Sighted = 1;
    old.NoTalk = 1;
    old.TalkMark = 4;
    gudtRoomGroups(3) = group(kRat, 1);
    messages.clear();
    vb::ScriptRnd({0.99f, 0.99f});
    EXPECT_EQ(compAttack(true), -1);
    EXPECT_EQ(messages, std::vector<std::string>{"You've attacked \"Rex\"!"});
    const MonsterGroup& g = gudtRoomGroups(2);
    EXPECT_EQ(g.MonsterIndex, kRat);
    EXPECT_EQ(g.Count, 1);
    EXPECT_EQ(g.Hits, 20);
    EXPECT_EQ(g.Attack, 7);
    EXPECT_EQ(g.Defence, 4);
    EXPECT_EQ(g.Alignment, 1);
    EXPECT_EQ(g.BountySerial, -1);
    EXPECT_EQ(g.Sighted + g.NoTalk + g.TalkMark, 0);
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);

    // No slot left: the owner's blow does nothing.
    rex(5);
    EXPECT_EQ(compAttack(true), 0);
    EXPECT_EQ(gudtCharacters(0).Companions(0).Monster, kRat);
}

TEST_F(CompanionLoyalty, ATurnedCompanionStrikesAtOnceInAnEmptyRoom) {
    recordCombatLines();
    notices->facts[Query::CombatTimerOn] = 1;
    gudtMonsters(kRat).Stats(5) = 200;  // never misses its first strike
    gudtMonsters(kRat).AttacksPerRound = 1;
    gudtMonsters(kRat).Size = 5;
    gudtMonsters(kRat).Alignment = 1;
    gudtCharacters(0).Alignment = 2;
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty room" : "a fight going on");
        gudtRoomGroups = RoomGroups{};
        if (!empty) {
            gudtRoomGroups(0) = group(kRat, 2);
            gudtRoomGroups(0).Hits = 5;
            gudtRoomGroups(0).Alignment = 1;
        }
        notices->clear();
        lines.clear();
        rex(5);
        vb::ScriptRnd({0.5f, 0.0f});  // the turn draws: Neutral turns
        EXPECT_EQ(compAttack(false), -1);
        // Only the strike switches the timer off, and on again after it.
        std::vector<bool> timer;
        for (const auto& n : notices->seen)
            if (n.what == Notice::CombatTimer) timer.push_back(n.args.n[0] != 0);
        const std::vector<bool> strike = {false, true};
        EXPECT_EQ(std::search(timer.begin(), timer.end(), strike.begin(), strike.end()) != timer.end(), empty);
        EXPECT_EQ(lines.empty(), !empty) << "the new group's strike is reported";
    }
}

}  // namespace
