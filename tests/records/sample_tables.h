/*
 * Builds filled game records from a name and a small number, so that tests get repeatable values
 * that still differ from record to record. Each builder starts from a default record, sets chosen
 * fields and returns it by value; fields it leaves alone keep their defaults. The builders share
 * no state and can be called in any order. The byte comparison at the end turns a mismatch between
 * two byte strings into a readable message for a failing test.
 */
#pragma once
// Small sample tables shared by the record tests and the fixtures.
#include <string>
#include <vector>

#include "city/store_files.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/sound_table.h"

namespace keldar::test {

// The seed shifts both limits together: seed 1 gives minimums 4 to 9 and a maximum of 19. The
// highest minimum is 8 + seed, so it stays below 18 + seed for each seed.
inline RaceRecord sampleRace(const std::string& name, int seed) {
    RaceRecord r;
    r.Name = name;
    for (long i = 0; i <= 5; ++i) {
        r.MinStats(i) = static_cast<Integer>(3 + seed + i);
        r.MaxStats(i) = static_cast<Integer>(18 + seed);
    }
    r.Resistances(0) = static_cast<Integer>(5 * seed);
    r.Resistances(10) = -5;
    r.AlignmentMask = 7;
    r.Size = 2;
    r.CreationPoints = static_cast<Integer>(20 + seed);
    r.MaxAge = static_cast<Integer>(90 + 10 * seed);
    // Steps of a quarter are exact in a Single, so seed 2 gives exactly 1.5 and can be compared
    // without a tolerance.
    r.ExperienceFactor = 1.0f + 0.25f * static_cast<float>(seed);
    return r;
}

// Only HitsPerLevel and MinStats(0) follow the seed; two guilds built with different seeds agree
// in the other figures.
inline GuildRecord sampleGuild(const std::string& name, int seed) {
    GuildRecord g;
    g.Name = name;
    g.HitsPerLevel = static_cast<Integer>(4 + seed);
    g.LevelLimit = 20;
    g.HitsAfterLimit = 2;
    g.ExperienceFactor = 1.5f;
    g.MinStats(0) = static_cast<Integer>(10 + seed);
    g.AlignmentMask = 5;
    g.AbilityFactors(4) = 0.75f;
    g.QuestChance = 30;
    g.RaceMask = 3;
    g.GoldFactor = 100;
    g.ItemLevelFactor = 0.5f;
    // Neither 1.1 nor 0.9 is exact in binary, so a comparison has to use the Single value and not
    // the Double of the same digits.
    g.PenaltyFactor1 = 1.1f;
    g.PenaltyFactor2 = 0.9f;
    g.RaiseThreshold = 30;
    g.RaiseDivisor = 7.5f;
    g.PenaltyFactor3 = 3;
    return g;
}

inline NameEntry sampleName(const std::string& name, Integer value) {
    NameEntry n;
    n.Name = name;
    n.Value = value;
    return n;
}

// The code is passed apart from the seed, so a test can give an item a code unlike its place in
// the table. Seed 3 gives attack 6, defence 3, price 400 and item type 1.
inline ItemRecord sampleItem(const std::string& name, Integer code, int seed) {
    ItemRecord it;
    it.Name = name;
    it.Code = code;
    it.Attack = static_cast<Integer>(2 * seed);
    it.Defence = static_cast<Integer>(seed);
    it.BasePrice = 100 * (seed + 1);
    it.Level = static_cast<Integer>(seed);
    it.Rarity = 50;
    it.Specials(4) = 2.5f;
    it.Swings = 1;
    it.Charges = static_cast<Integer>(seed);
    it.GuildMask = 0xFFFF;
    it.DamageFactor = 1.0f;
    it.AlignmentMask = 15;
    it.Hands = 1;
    it.ItemType = static_cast<Integer>(seed % 2);
    // A type factor of 1 is neutral in the worth calculation, so these entries do not change an
    // item's worth.
    for (long k = 0; k <= 20; ++k) it.TypeFactors(k) = 1.0f;
    it.InfoText = static_cast<Integer>(seed);
    it.Picture = static_cast<Integer>(seed + 1);
    it.SwingSounds(0) = 7;
    it.KillSounds(2) = 9;
    return it;
}

// The varying figures all come from the number: 4 gives class 1, level 5, and level 5 at cost 9
// for guild 0.
inline SpellRecord sampleSpell(const std::string& name, Integer number) {
    SpellRecord s;
    s.Name = name;
    s.Number = number;
    s.Class = static_cast<Integer>(number % 3);
    s.Level = static_cast<Integer>(number + 1);
    s.MonstersPerGroup = 3;
    s.Groups = 1;
    s.DamageBase = 4;
    s.DamageSpread = 6;
    s.EffectMode = 1;
    s.MinStats(1) = 12;
    s.Resistance = 0;
    s.InfoText = number;
    s.GuildLevels(0) = static_cast<Integer>(number + 1);
    s.GuildCosts(0) = static_cast<Integer>(2 * number + 1);
    s.GuildLevels(1) = 3;
    s.GuildCosts(1) = 5;
    return s;
}

// Attack, defence and hits are multiples of the seed, so seed 0 gives zero for all three.
// PowerLevel is a Byte and keeps only the low eight bits of a seed above 255.
inline MonsterRecord sampleMonster(const std::string& name, Integer code, int seed) {
    MonsterRecord m;
    m.Name = name;
    m.Attack = static_cast<Integer>(10 * seed);
    m.Defence = static_cast<Integer>(8 * seed);
    m.Code = code;
    m.AverageHits = static_cast<Integer>(12 * seed);
    m.GroupCount = 2;
    m.CastChance = 10;
    m.Picture = static_cast<Integer>(seed);
    m.PowerLevel = static_cast<Byte>(seed);
    m.Resistances(1) = 25;
    m.Protections(0) = 1.0f;
    m.AttackKinds(0) = 0.2f;
    m.SpellLevels(0) = static_cast<Integer>(seed);
    m.Frequency = 5;
    m.Alignment = static_cast<Byte>(seed % 3);
    m.GoldLevel = 2;
    m.TrapMask = 6;
    m.Level = static_cast<Integer>(seed);
    m.Stats(5) = 14;
    m.MonsterType = static_cast<Integer>(seed % 2);
    m.AttacksPerRound = 1;
    // The whole array is filled with -1 before entry 0 gets its own value; in the other order the
    // loop would overwrite the -7.
    for (long k = 0; k <= 10; ++k) m.Treasure(k) = -1;
    m.Treasure(0) = -7;
    m.SoleWeaponCode = -1;
    m.InfoText = static_cast<Integer>(seed);
    for (long k = 0; k <= 4; ++k) m.TalkEntries(k) = -1;
    m.AttackSounds(0) = 12;
    m.HitSoundKind = 1;
    return m;
}

inline SoundInfo sampleSound(const std::string& name, const std::string& wave, Integer mode) {
    SoundInfo s;
    s.Name = name;
    s.WaveFile = wave;
    // The two levels differ, so a test notices if they are swapped.
    s.Level = 20;
    s.RightLevel = 10;
    s.LevelMode = mode;
    s.VaryMode = 1;
    s.PitchVary = 8;
    s.PitchMode = 1;
    return s;
}

// A character with a value in every part of the record.
inline Character sampleCharacter(const std::string& name, int seed) {
    Character c;
    c.Name = name;
    c.Race = static_cast<Integer>(seed % 2);
    c.Alignment = 1;
    c.Sex = static_cast<Integer>(seed % 2);
    c.Age = 5840.5f;
    c.SpellPoints = 20;
    c.DungeonLevel = static_cast<Integer>(seed);
    c.X = 17;
    c.Y = 19;
    c.Attack = 10.25f;
    c.Defence = 11;
    for (long i = 0; i <= 5; ++i) c.Stats(i) = static_cast<Integer>(10 + i);
    c.StatMods(0) = 2;
    // Index and code hold different numbers, 3 and 103, so that mixing up the two fields shows.
    c.Items(0).Item = 3;
    c.Items(0).Code = 103;
    c.Items(0).Equipped = 1;
    // Entries far from the start of an array, like this one and Guilds(15) below, reveal a wrong
    // element size or offset that entry 0 would hide.
    c.Items(40).Cursed = -1;
    c.BankItems(5).Charges = 99;
    c.ClassCounts(35) = 1;
    c.Facing = 2;
    c.Portrait = 7;
    // Currency counts ten-thousandths, so this raw value is 12345.6789, and the raw 1 in BankGold
    // is 0.0001, the smallest step. Both are lost if the amount passes through whole numbers.
    c.Experience = vb::Currency::fromRaw(123456789);
    c.Gold = vb::Currency(1500);
    c.Hits = 15;
    c.MaxHits = 15;
    c.BankGold = vb::Currency::fromRaw(1);
    c.Guild = 1;
    c.Guilds(1).Level = static_cast<Integer>(seed + 1);
    c.Guilds(1).Experience = vb::Currency(250);
    c.Guilds(15).DefencePart = 0.5f;
    c.Companions(0).Name = "Fang";
    c.Companions(0).Monster = 4;
    c.Companions(0).Code = 44;
    // A Monster of -1 marks an empty companion slot. Slot 0 is occupied above, so the loop starts
    // at 1.
    for (long k = 1; k <= 3; ++k) {
        c.Companions(k).Monster = -1;
        c.Companions(k).Code = -1;
    }
    c.RaiserName = "Nobody";
    c.Counters(6) = vb::Currency(35000);
    c.Options(0) = -1;
    c.Options(1) = -1;
    c.Options(5) = 1;
    c.Conditions(0) = 1;
    c.Resistances(3) = 20;
    c.EffectBits = 4;
    c.SpellResistances(11) = 95;
    c.Carrying = -1;
    c.WindowPos(0).Left = 120;
    c.WindowPos(20).WindowState = 2;
    c.PinExperience = 1999;
    c.ItemBits = 8;
    c.ItemResistances(0) = 30;
    c.Weapons(0) = -1;
    c.Weapons(1) = -1;
    c.ADInterval = 3;
    for (long k = 0; k <= 9; ++k) c.QuickSlots(k) = -1;
    c.Area = -1;
    c.Sanctuary.X = 4;
    c.Sanctuary.Y = 5;
    c.Sanctuary.Level = 1;
    c.LostFlags(2) = 1;
    return c;
}

// "" when the two byte strings are equal, else where and how they first differ.
inline std::string firstDifference(const std::string& a, const std::string& b) {
    // Only the common length is compared byte by byte, so differing sizes are reported just when
    // the shorter string is the start of the longer. "abc" and "abd" give "byte 2: 99 against
    // 100". The casts to unsigned char make a byte 0xFF print as 255 and not as -1.
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(static_cast<unsigned char>(a[i])) + " against " +
                   std::to_string(static_cast<unsigned char>(b[i]));
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " against " + std::to_string(b.size());
    return "";
}

}  // namespace keldar::test
