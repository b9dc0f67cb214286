// One hostile combat round on shipped level 1 with the pauses off (the manual clock) and no sound:
// a party of five, each with two weapons and a companion, against the most a room holds, four
// groups of five. The members swing, the companions breathe, cast and strike, the monsters strike
// back. A 60 Hz frame is 16.7 ms; the aim is at most 1 % of it (167 us).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/shipped_level.h"
#include "combat/combat_actions.h"
#include "combat/combat_round.h"
#include "combat/combat_state.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "monsters/room_groups.h"
#include "platform/vb/datetime.h"
#include "platform/vb/rnd.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

using namespace keldar;

namespace {

long gLines = 0;  // combat lines posted

void tables() {
    giNumMonsters = 3;
    gudtMonsters.ReDim(0, 2);
    giNumMonsterTypes = 1;
    for (vb::Integer i = 0; i <= 2; ++i) {
        MonsterRecord& m = gudtMonsters(i);
        m = MonsterRecord{};
        m.Name = i == 2 ? "Fire Drake" : "Orc";
        m.Code = static_cast<vb::Integer>(100 + i);
        m.Level = 12;
        m.PowerLevel = 4;
        m.AverageHits = 30000;  // nobody dies: every round is a full one
        m.Attack = 40;
        m.Defence = 30;
        m.Stats(0) = 40;  // damage base
        m.Stats(3) = 12;  // toughness
        m.Stats(5) = 20;  // attack skill
        m.Size = 3;
        m.Courage = 1;
        m.AttacksPerRound = 2;
        m.SoleWeaponCode = -1;
        m.Reserved266 = -1;
    }
    // The drake companions breathe, strike hard and know a combat spell.
    MonsterRecord& drake = gudtMonsters(2);
    drake.AttackKinds(3) = 1;   // breathes fire
    drake.AttackKinds(10) = 1;  // critical hits
    drake.AttackKinds(6) = 1;   // electrocutes
    drake.SpellLevels(0) = 1;
    drake.CastChance = 50;

    giNumSpells = 2;
    gudtSpells.ReDim(0, 1);
    gudtSpells(0) = SpellRecord{};
    gudtSpells(0).Name = "No Spell";
    SpellRecord& fire = gudtSpells(1);
    fire = SpellRecord{};
    fire.Name = "Fire Bolt";
    fire.Number = 1;
    fire.Level = 4;
    fire.Groups = 2;
    fire.MonstersPerGroup = 3;
    fire.DamageBase = 20;
    fire.DamageSpread = 5;
    fire.Resistance = -1;

    gudtItems.ReDim(0, 1);
    ItemRecord& sword = gudtItems(1);
    sword = ItemRecord{};
    sword.Name = "Sword";
    sword.Code = 500;
    sword.Level = 10;
    sword.Swings = 1;
    sword.DamageFactor = 1;
    sword.Specials(4) = 1;  // critical hit
    sword.Specials(6) = 1;  // burns
    for (long t = 0; t <= 20; ++t) sword.TypeFactors(t) = 1;

    gudtRaces.ReDim(0, 0);
    gudtRaces(0) = RaceRecord{};
    gudtRaces(0).Size = 3;
    giNumGuilds = 1;
    gudtGuilds.ReDim(0, 1);
    for (vb::Integer k = 0; k <= 5; ++k) gudtGuilds(0).AbilityFactors(k) = 2;
}

void party() {
    const Character leader = gudtCharacters(0);
    gudtCharacters.ReDim(0, 4);
    const char* names[5] = {"Ann", "Bob", "Cid", "Dee", "Eve"};
    for (long i = 0; i <= 4; ++i) {
        Character& c = gudtCharacters(i);
        c = leader;
        c.Name = names[i];
        c.Hits = c.MaxHits = 30000;
        c.Stats(0) = 18;
        c.Stats(3) = 16;
        c.Stats(4) = 12;
        c.Stats(5) = 16;
        c.Attack = 40;
        c.Defence = 35;
        c.Swings = 1;
        c.Weapons(0) = c.Weapons(1) = 1;
        c.Guild = 0;
        c.Guilds(0).Level = 10;
        c.PinExperience = 2000000000;
        for (long s = 0; s <= 4; ++s) c.Companions(s).Monster = -1;
        CharCompanion& drake = c.Companions(0);
        drake.Monster = 2;
        drake.Hits = drake.MaxHits = 30000;
        drake.Attack = 40;
        drake.Defence = 30;
        gudtCombatActions(i) = CombatAction{};
        gudtCombatActions(i).Action = 1;  // Fight
        gudtCombatActions(i).Spell = -1;
        gudtCombatActions(i).TargetGroup = static_cast<vb::Integer>(i % 4);
    }
    giChestCountdown.ReDim(0, 4);
    for (long i = 0; i <= 4; ++i) giChestCountdown(i) = -1;
    gudtRoomGroups = RoomGroups{};
    for (vb::Integer g = 0; g <= 3; ++g) {
        MonsterGroup& grp = gudtRoomGroups(g);
        grp.MonsterIndex = grp.ShownIndex = 1;
        grp.Count = 5;
        grp.Hits = grp.MaxHits = 30000;
        grp.Attack = 40;
        grp.Defence = 30;
        grp.BountySerial = -1;
    }
    gudtRoomGroups(0).Hostile = 1;
}

// The party in a room of level 1 with the fight on; false when the level did not load.
bool prepare() {
    static const bool ready = [] {
        bench::ensureApplication();
        if (!bench::standOnShippedLevel1("combat")) return false;
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 5, 1).serial + 10.0 / 24});  // no pauses
        gbNoFX = true;
        DungeonWindowCalls calls;
        calls.combatTimerEnabled = [] { return true; };
        calls.addCombatMessage = [](const std::string&, vb::Integer) { ++gLines; };
        kelmazSetDungeonWindowCalls(calls);
        tables();
        party();
        return true;
    }();
    return ready;
}

void BM_CombatRoundFiveMembersFourGroups(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("level 1 did not load");
        return;
    }
    // The state before the first round ever played, so every repetition plays the same rounds.
    static const auto characters = gudtCharacters;
    static const RoomGroups groups = gudtRoomGroups;
    static const auto actions = gudtCombatActions;
    gLines = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        gudtCharacters = characters;
        gudtRoomGroups = groups;
        gudtCombatActions = actions;
        vb::SeedRnd(seed);
        seed = seed * 1103515245u + 12345u;  // each round draws differently
        state.ResumeTiming();
        kelmulInitiateCombatRound(gudtCharacters(0).Area);
    }
    state.counters["lines"] = benchmark::Counter(static_cast<double>(gLines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CombatRoundFiveMembersFourGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
