/*
 * Pairs the in-memory struct of each table record with a field list that fixes its packed form. A
 * list hands the members to an archive one at a time in file order, so the same list can serve a
 * reader and a writer. The at() marks give the offset reached at that point; they equal the
 * running sum of the sizes before them, with 2 bytes to an Integer, 4 to a Long or Single and 1 to
 * a Byte. The loaded records sit in global arrays, each with its own count.
 */
#pragma once
// The fixed game tables: races, guilds, the four name tables, items, spells and monsters, with the
// packed layout of their records in the table files. Offsets in the field lists count from the
// first byte after the record's name (a.origin()), as the files are described.
#include <string>

#include "platform/vb/vb.h"

namespace keldar {

using vb::Block;
using vb::Byte;
using vb::FixedArray;
using vb::Integer;
using vb::Long;
using vb::Single;

// MinStats and MaxStats share the bounds 0 To 6, so one index picks both limits of a stat. The
// bounds are part of the file format: one more element would add 2 bytes and shift everything
// behind it.
struct RaceRecord {
    std::string Name;
    FixedArray<Integer, 0, 6> MinStats;
    FixedArray<Integer, 0, 6> MaxStats;
    FixedArray<Integer, 0, 11> Resistances;
    Long AlignmentMask = 0;
    Integer Size = 0;
    Integer CreationPoints = 0;
    Integer MaxAge = 0;
    Single ExperienceFactor = 0;
    // Compares every member, the name included, so one differing value makes two records unequal.
    // The Single is compared exactly, without a tolerance.
    friend bool operator==(const RaceRecord&, const RaceRecord&) = default;
};

// The order of the calls decides the byte order, not the order of the struct's members. A member
// added to the struct but not listed here is neither read nor written, and swapping two calls
// changes the format even if the struct stays the same.
template <class A>
void fields(A& a, RaceRecord& r) {
    a("Name", r.Name);
    // The name lies outside the count, so the offsets below hold whatever its length.
    a.origin();
    a("MinStats", r.MinStats);
    // Seven Integers take 14 bytes, so MaxStats runs from 14 to 28; the twelve Resistances then
    // add 24 and end at 52.
    a.at(14);
    a("MaxStats", r.MaxStats);
    a.at(28);
    a("Resistances", r.Resistances);
    a.at(52);
    a("AlignmentMask", r.AlignmentMask);
    a("Size", r.Size);
    a("CreationPoints", r.CreationPoints);
    a("MaxAge", r.MaxAge);
    // The Long at 52 and three Integers give 52 + 4 + 6 = 62. A Single at 62 is not on a multiple
    // of four: the file has no alignment padding, so the struct cannot be copied to or from it as
    // raw memory.
    a.at(62);
    a("ExperienceFactor", r.ExperienceFactor);
    // The closing mark is the record's length after its name: 62 + 4 = 66.
    a.at(66);
}

// The number in a Reserved member's name is its offset: Reserved66 starts at byte 66. These
// members hold their place in the layout and carry their bytes through a read and a write;
// dropping one would move every field behind it.
struct GuildRecord {
    std::string Name;
    Integer HitsPerLevel = 0;
    Integer LevelLimit = 0;
    Integer HitsAfterLimit = 0;
    Single ExperienceFactor = 0;
    Integer Reserved10 = 0;
    FixedArray<Integer, 0, 6> MinStats;
    Long AlignmentMask = 0;
    FixedArray<Single, 0, 5> AbilityFactors;
    Integer Reserved54 = 0;
    Integer Reserved56 = 0;
    Integer Reserved58 = 0;
    Block<4> Reserved60;
    Integer QuestChance = 0;
    Block<192> Reserved66;
    Long RaceMask = 0;
    Integer GoldFactor = 0;
    Single ItemLevelFactor = 0;
    Single PenaltyFactor1 = 0;
    Single PenaltyFactor2 = 0;
    Integer RaiseThreshold = 0;
    Single RaiseDivisor = 0;
    Integer PenaltyFactor3 = 0;
    Block<12> Reserved284;
    friend bool operator==(const GuildRecord&, const GuildRecord&) = default;
};

template <class A>
void fields(A& a, GuildRecord& r) {
    a("Name", r.Name);
    a.origin();
    a("HitsPerLevel", r.HitsPerLevel);
    a("LevelLimit", r.LevelLimit);
    a("HitsAfterLimit", r.HitsAfterLimit);
    a("ExperienceFactor", r.ExperienceFactor);
    a("Reserved10", r.Reserved10);
    a.at(12);
    a("MinStats", r.MinStats);
    a.at(26);
    a("AlignmentMask", r.AlignmentMask);
    a("AbilityFactors", r.AbilityFactors);
    // The mask at 26 takes 4 bytes and the six Singles 24, which gives 54.
    a.at(54);
    a("Reserved54", r.Reserved54);
    a("Reserved56", r.Reserved56);
    a("Reserved58", r.Reserved58);
    a("Reserved60", r.Reserved60);
    a.at(64);
    a("QuestChance", r.QuestChance);
    a("Reserved66", r.Reserved66);
    // The block of 192 bytes from 66 ends here, at 66 + 192 = 258.
    a.at(258);
    a("RaceMask", r.RaceMask);
    a("GoldFactor", r.GoldFactor);
    a("ItemLevelFactor", r.ItemLevelFactor);
    a("PenaltyFactor1", r.PenaltyFactor1);
    a("PenaltyFactor2", r.PenaltyFactor2);
    // From 258: a Long, an Integer and three Singles, 4 + 2 + 12 = 18 bytes.
    a.at(276);
    a("RaiseThreshold", r.RaiseThreshold);
    a("RaiseDivisor", r.RaiseDivisor);
    a("PenaltyFactor3", r.PenaltyFactor3);
    a.at(284);
    a("Reserved284", r.Reserved284);
    a.at(296);
}

// A name with a value: item types (value: the item class), item classes (value: how many of the
// class may be equipped at once), monster types (value: the monster class), monster classes, and the
// guild masters (value: the master's level).
struct NameEntry {
    // Nothing in the record tells which table it came from, so Value can be read rightly only by
    // knowing the array that holds the entry.
    std::string Name;
    Integer Value = 0;
    friend bool operator==(const NameEntry&, const NameEntry&) = default;
};

// One list serves all the name tables because their records have the same shape: a name, then a
// single Integer.
template <class A>
void fields(A& a, NameEntry& r) {
    a("Name", r.Name);
    a.origin();
    a("Value", r.Value);
    a.at(2);
}

struct ItemRecord {
    std::string Name;
    Integer Code = 0;
    Integer Attack = 0;
    Integer Defence = 0;
    // A Long, because an Integer ends at 32,767. It takes 4 bytes in the file, so the next field
    // starts at 10 and not at 8.
    Long BasePrice = 0;
    Integer Level = 0;
    Integer Rarity = 0;
    FixedArray<Single, 0, 13> Specials;
    Integer Swings = 0;
    Integer SpecialKind = 0;
    Integer Spell = 0;
    Integer Reserved76 = 0;
    Integer Charges = 0;
    Integer Reserved80 = 0;
    Long GuildMask = 0;
    Integer GuildLevelBase = 0;
    Single DamageFactor = 0;
    Long AlignmentMask = 0;
    Integer Hands = 0;
    Integer ItemType = 0;
    FixedArray<Integer, 0, 11> Resistances;
    FixedArray<Integer, 0, 6> MinStats;
    FixedArray<Integer, 0, 6> StatMods;
    Integer Cursed = 0;
    Integer SpellLevel = 0;
    Integer ClassRestricted = 0;
    FixedArray<Single, 0, 20> TypeFactors;
    Integer GuildInterest = 0;
    Integer InfoText = 0;
    Integer KnowledgeSpell = 0;
    Integer Reserved248 = 0;
    Integer Reserved250 = 0;
    Integer Unique = 0;
    Integer Picture = 0;
    Integer Reserved256 = 0;
    FixedArray<Integer, 0, 3> SwingSounds;
    FixedArray<Integer, 0, 3> HitSounds;
    FixedArray<Integer, 0, 3> AltHitSounds;
    FixedArray<Integer, 0, 3> KillSounds;
    Integer Reserved290 = 0;
    friend bool operator==(const ItemRecord&, const ItemRecord&) = default;
};

template <class A>
void fields(A& a, ItemRecord& r) {
    a("Name", r.Name);
    a.origin();
    a("Code", r.Code);
    a("Attack", r.Attack);
    a("Defence", r.Defence);
    a("BasePrice", r.BasePrice);
    a.at(10);
    a("Level", r.Level);
    a("Rarity", r.Rarity);
    a("Specials", r.Specials);
    // Fourteen Singles from offset 14 take 56 bytes and end at 70.
    a.at(70);
    a("Swings", r.Swings);
    a("SpecialKind", r.SpecialKind);
    a("Spell", r.Spell);
    a("Reserved76", r.Reserved76);
    a("Charges", r.Charges);
    a("Reserved80", r.Reserved80);
    a.at(82);
    a("GuildMask", r.GuildMask);
    a("GuildLevelBase", r.GuildLevelBase);
    a("DamageFactor", r.DamageFactor);
    a.at(92);
    a("AlignmentMask", r.AlignmentMask);
    a("Hands", r.Hands);
    a("ItemType", r.ItemType);
    a.at(100);
    a("Resistances", r.Resistances);
    a.at(124);
    a("MinStats", r.MinStats);
    a.at(138);
    a("StatMods", r.StatMods);
    a.at(152);
    a("Cursed", r.Cursed);
    a("SpellLevel", r.SpellLevel);
    a("ClassRestricted", r.ClassRestricted);
    a.at(158);
    a("TypeFactors", r.TypeFactors);
    // Element i of TypeFactors lies at 158 + 4 x i; the last, 20, starts at 238 and ends here at
    // 242.
    a.at(242);
    a("GuildInterest", r.GuildInterest);
    a("InfoText", r.InfoText);
    a("KnowledgeSpell", r.KnowledgeSpell);
    a("Reserved248", r.Reserved248);
    a("Reserved250", r.Reserved250);
    a("Unique", r.Unique);
    a("Picture", r.Picture);
    a("Reserved256", r.Reserved256);
    // The four sound lists hold four Integers each, so they start 8 bytes apart: 258, 266, 274 and
    // 282.
    a.at(258);
    a("SwingSounds", r.SwingSounds);
    a.at(266);
    a("HitSounds", r.HitSounds);
    a.at(274);
    a("AltHitSounds", r.AltHitSounds);
    a.at(282);
    a("KillSounds", r.KillSounds);
    a.at(290);
    a("Reserved290", r.Reserved290);
    a.at(292);
}

struct SpellRecord {
    std::string Name;
    Integer Number = 0;
    Integer Class = 0;
    Integer Level = 0;
    Integer Reserved6 = 0;
    Integer Reserved8 = 0;
    Integer Reserved10 = 0;
    Integer MonstersPerGroup = 0;
    Integer Groups = 0;
    Integer DamageBase = 0;
    Integer DamageSpread = 0;
    Integer EffectMode = 0;
    FixedArray<Integer, 0, 6> MinStats;
    Integer Resistance = 0;
    Integer InfoText = 0;
    FixedArray<Integer, 0, 3> Reserved40;
    // GuildLevels and GuildCosts have the same bounds, 0 To 15, so an index valid in one is valid
    // in the other. Both must keep sixteen elements for the marks at 80 and 112 to hold.
    FixedArray<Integer, 0, 15> GuildLevels;
    FixedArray<Integer, 0, 15> GuildCosts;
    FixedArray<Integer, 0, 6> Reserved112;
    friend bool operator==(const SpellRecord&, const SpellRecord&) = default;
};

template <class A>
void fields(A& a, SpellRecord& r) {
    a("Name", r.Name);
    a.origin();
    a("Number", r.Number);
    a("Class", r.Class);
    a("Level", r.Level);
    a("Reserved6", r.Reserved6);
    a("Reserved8", r.Reserved8);
    a("Reserved10", r.Reserved10);
    a.at(12);
    a("MonstersPerGroup", r.MonstersPerGroup);
    a("Groups", r.Groups);
    a("DamageBase", r.DamageBase);
    a("DamageSpread", r.DamageSpread);
    a("EffectMode", r.EffectMode);
    a.at(22);
    a("MinStats", r.MinStats);
    a.at(36);
    a("Resistance", r.Resistance);
    a("InfoText", r.InfoText);
    a.at(40);
    a("Reserved40", r.Reserved40);
    // Element i of GuildLevels lies at 48 + 2 x i and its partner in GuildCosts at 80 + 2 x i: for
    // i = 5, bytes 58 and 90.
    a.at(48);
    a("GuildLevels", r.GuildLevels);
    a.at(80);
    a("GuildCosts", r.GuildCosts);
    a.at(112);
    a("Reserved112", r.Reserved112);
    a.at(126);
}

// Byte members hold 0 to 255 and no negative value; a larger number needs an Integer, which would
// lengthen the record. The Aux names carry their offsets as the Reserved ones do.
struct MonsterRecord {
    std::string Name;
    Integer Attack = 0;
    Integer Defence = 0;
    Integer Code = 0;
    Integer AverageHits = 0;
    Byte GroupCount = 0;
    Byte CastChance = 0;
    Integer Picture = 0;
    Integer GoldBonusChance = 0;
    Byte PowerLevel = 0;
    Byte TrapChance = 0;
    FixedArray<Integer, 0, 11> Resistances;
    FixedArray<Single, 0, 6> Protections;
    FixedArray<Single, 0, 15> AttackKinds;
    FixedArray<Integer, 0, 25> SpellLevels;
    Integer Frequency = 0;
    FixedArray<Integer, 0, 1> ContainerChances;
    Integer NeverHostile = 0;
    Byte Alignment = 0;
    Byte BlockKind = 0;
    Byte GroupSize = 0;
    Byte Courage = 0;
    Long GoldLevel = 0;
    Long TrapMask = 0;
    Integer Level = 0;
    FixedArray<Integer, 0, 6> Stats;
    Integer MonsterType = 0;
    Integer AttacksPerRound = 0;
    Integer Aux224 = 0;
    Integer EscortType = 0;
    Integer EscortMode = 0;
    Integer Reserved230 = 0;
    FixedArray<Integer, 0, 10> Treasure;
    Integer GroupCode = 0;
    Integer EscortCode = 0;
    Byte Size = 0;
    Byte PartyScaled = 0;
    Integer TreasureLevel = 0;
    Integer TreasureChance = 0;
    Integer SoleWeaponCode = 0;
    Integer Reserved266 = 0;
    Integer InfoText = 0;
    FixedArray<Integer, 0, 4> TalkEntries;
    Integer VictoryText = 0;
    Block<12> Reserved282;
    Integer AttacksWhenTalkedTo = 0;
    Integer Aux296 = 0;
    Integer LeavesAfterTalk = 0;
    FixedArray<Integer, 0, 2> AttackSounds;
    FixedArray<Integer, 0, 2> DeathSounds;
    FixedArray<Integer, 0, 2> HurtSounds;
    FixedArray<Integer, 0, 2> NoiseSounds;
    FixedArray<Integer, 0, 2> HitSounds;
    Integer HitSoundKind = 0;
    friend bool operator==(const MonsterRecord&, const MonsterRecord&) = default;
};

template <class A>
void fields(A& a, MonsterRecord& r) {
    a("Name", r.Name);
    a.origin();
    a("Attack", r.Attack);
    a("Defence", r.Defence);
    a("Code", r.Code);
    a("AverageHits", r.AverageHits);
    a.at(8);
    a("GroupCount", r.GroupCount);
    a("CastChance", r.CastChance);
    a("Picture", r.Picture);
    a("GoldBonusChance", r.GoldBonusChance);
    // The two Bytes at 8 and 9 fill the room of one Integer, so Picture starts at 10 and
    // GoldBonusChance ends at 14.
    a.at(14);
    a("PowerLevel", r.PowerLevel);
    a("TrapChance", r.TrapChance);
    a.at(16);
    a("Resistances", r.Resistances);
    a.at(40);
    a("Protections", r.Protections);
    a.at(68);
    a("AttackKinds", r.AttackKinds);
    a.at(132);
    a("SpellLevels", r.SpellLevels);
    // Sixteen Singles from 68 reach 132, and twenty-six Integers from there take 52 bytes and
    // reach 184.
    a.at(184);
    a("Frequency", r.Frequency);
    a("ContainerChances", r.ContainerChances);
    a.at(190);
    a("NeverHostile", r.NeverHostile);
    a("Alignment", r.Alignment);
    a("BlockKind", r.BlockKind);
    a("GroupSize", r.GroupSize);
    a("Courage", r.Courage);
    // Four single Bytes, 192 to 195, come before the Long at 196.
    a.at(196);
    a("GoldLevel", r.GoldLevel);
    a("TrapMask", r.TrapMask);
    a("Level", r.Level);
    a.at(206);
    a("Stats", r.Stats);
    a.at(220);
    a("MonsterType", r.MonsterType);
    a("AttacksPerRound", r.AttacksPerRound);
    a("Aux224", r.Aux224);
    a("EscortType", r.EscortType);
    a("EscortMode", r.EscortMode);
    a("Reserved230", r.Reserved230);
    a.at(232);
    a("Treasure", r.Treasure);
    // Eleven Integers from 232 take 22 bytes: the bounds 0 To 10 include both ends.
    a.at(254);
    a("GroupCode", r.GroupCode);
    a("EscortCode", r.EscortCode);
    a("Size", r.Size);
    a("PartyScaled", r.PartyScaled);
    a.at(260);
    a("TreasureLevel", r.TreasureLevel);
    a("TreasureChance", r.TreasureChance);
    a("SoleWeaponCode", r.SoleWeaponCode);
    a("Reserved266", r.Reserved266);
    a("InfoText", r.InfoText);
    a.at(270);
    a("TalkEntries", r.TalkEntries);
    a.at(280);
    a("VictoryText", r.VictoryText);
    a("Reserved282", r.Reserved282);
    a.at(294);
    a("AttacksWhenTalkedTo", r.AttacksWhenTalkedTo);
    a("Aux296", r.Aux296);
    a("LeavesAfterTalk", r.LeavesAfterTalk);
    // Five lists of three Integers follow, 6 bytes each, from 300 to 330; HitSoundKind then closes
    // the record at 332.
    a.at(300);
    a("AttackSounds", r.AttackSounds);
    a.at(306);
    a("DeathSounds", r.DeathSounds);
    a.at(312);
    a("HurtSounds", r.HurtSounds);
    a.at(318);
    a("NoiseSounds", r.NoiseSounds);
    a.at(324);
    a("HitSounds", r.HitSounds);
    a.at(330);
    a("HitSoundKind", r.HitSoundKind);
    a.at(332);
}

// The tables, dimensioned 0 To count: elements 0 to count - 1 hold the entries, the last stays empty.
extern Integer giNumRaces;
// Loop to the count less one, not to the upper bound, which would also visit the empty element:
// with 5 races the entries are 0 to 4, and element 5 is blank.
extern vb::Array<RaceRecord> gudtRaces;
extern Integer giNumGuilds;
extern vb::Array<GuildRecord> gudtGuilds;
extern Integer giNumItemTypes;
// An item type leads to its equip limit in two steps: its Value gives the class, and the Value of
// that class gives the limit.
extern vb::Array<NameEntry> gudtItemTypes;
extern Integer giNumItemClasses;
extern vb::Array<NameEntry> gudtItemClasses;
extern Integer giNumMonsterTypes;
extern vb::Array<NameEntry> gudtMonsterTypes;
extern Integer giNumMonsterClasses;
extern vb::Array<NameEntry> gudtMonsterClasses;
extern Integer giNumSpells;
extern vb::Array<SpellRecord> gudtSpells;
// The identity numbers of the loaded item and monster files; a store file remembers the one it was
// written against.
extern Integer giItemFileStamp;
extern Integer giNumItems;
// The stamp, the count and the array describe one loaded file, so they belong together: entries
// replaced without their stamp would be taken for those of the earlier file.
extern vb::Array<ItemRecord> gudtItems;
extern Integer giMonsterFileStamp;
extern Integer giNumMonsters;
extern vb::Array<MonsterRecord> gudtMonsters;

}  // namespace keldar
