/*
 * Describes one saved character as plain structs and pairs each struct with a fields template that
 * walks its members in file order. The archive passed in decides what happens to a member, so
 * different uses can share one description of the layout. The calls to at give the byte offset
 * reached so far, which ties the declared types to fixed places in the file. The order of calls in
 * fields is therefore the format, and a member added to a struct alone has no place in it.
 */
#pragma once
// The character record and its parts, with their packed layout in the character file (2887 bytes
// at the start of each 2900-byte record).
#include "platform/vb/vb.h"

namespace keldar {

using vb::Byte;
using vb::Currency;
using vb::FixedArray;
using vb::FixedString;
using vb::Integer;
using vb::Long;
using vb::Single;

// Takes 18 bytes in the file: eight two-byte Integers and two Bytes. Character holds two arrays of
// it, so a change of its size moves everything that follows Items.
struct CharItem {
    Integer X = 0;
    Integer Y = 0;
    Integer Item = 0;
    Integer Code = 0;
    Integer Alignment = 0;
    Integer Charges = 0;
    Byte Equipped = 0;
    Byte Display = 0;
    Integer IDLevel = 0;
    Integer Cursed = 0;
    friend bool operator==(const CharItem&, const CharItem&) = default;
};

template <class A>
void fields(A& a, CharItem& r) {
    a("X", r.X);
    a("Y", r.Y);
    a("Item", r.Item);
    a("Code", r.Code);
    a("Alignment", r.Alignment);
    a("Charges", r.Charges);
    a("Equipped", r.Equipped);
    a("Display", r.Display);
    a("IDLevel", r.IDLevel);
    a("Cursed", r.Cursed);
    // The offset counts from the start of this item, not of the character: 12 bytes of Integers, 2
    // of Bytes and 4 more of Integers.
    a.at(18);
}

// In memory the compiler may put padding around the eight-byte Experience, so the struct has to go
// through fields and cannot be copied to the file as raw bytes.
struct CharGuild {
    Integer Level = 0;
    Currency Experience;
    Integer QuestKind = 0;
    Integer QuestTarget = 0;
    Integer QuestDone = 0;
    Single AttackPart = 0;
    Single DefencePart = 0;
    friend bool operator==(const CharGuild&, const CharGuild&) = default;
};

template <class A>
void fields(A& a, CharGuild& r) {
    a("Level", r.Level);
    a("Experience", r.Experience);
    a("QuestKind", r.QuestKind);
    a("QuestTarget", r.QuestTarget);
    a("QuestDone", r.QuestDone);
    a("AttackPart", r.AttackPart);
    a("DefencePart", r.DefencePart);
    // 2 for Level, 8 for Experience, 6 for the three quest Integers and 8 for the two Singles.
    a.at(24);
}

// Fifteen bytes of Name and nine Integers make 33, an odd length with no filler: the five
// companions start at 2062, 2095, 2128, 2161 and 2194.
struct CharCompanion {
    FixedString<15> Name;
    Integer Monster = 0;
    Integer Code = 0;
    Integer Hits = 0;
    Integer MaxHits = 0;
    Integer Alignment = 0;
    Integer Attack = 0;
    Integer Defence = 0;
    Integer Binding = 0;
    Integer IDLevel = 0;
    friend bool operator==(const CharCompanion&, const CharCompanion&) = default;
};

template <class A>
void fields(A& a, CharCompanion& r) {
    a("Name", r.Name);
    a("Monster", r.Monster);
    a("Code", r.Code);
    a("Hits", r.Hits);
    a("MaxHits", r.MaxHits);
    a("Alignment", r.Alignment);
    a("Attack", r.Attack);
    a("Defence", r.Defence);
    a("Binding", r.Binding);
    a("IDLevel", r.IDLevel);
    a.at(33);
}

// Four Longs and an Integer make 18 bytes, and the 21 positions of a character fill offsets 2429
// to 2807.
struct CharWindowPos {
    Long Left = 0;
    Long Top = 0;
    Long Width = 0;
    Long Height = 0;
    Integer WindowState = 0;
    friend bool operator==(const CharWindowPos&, const CharWindowPos&) = default;
};

template <class A>
void fields(A& a, CharWindowPos& r) {
    a("Left", r.Left);
    a("Top", r.Top);
    a("Width", r.Width);
    a("Height", r.Height);
    a("WindowState", r.WindowState);
    a.at(18);
}

struct SanctuaryCoords {
    Integer X = 0;
    Integer Y = 0;
    Integer Level = 0;
    friend bool operator==(const SanctuaryCoords&, const SanctuaryCoords&) = default;
};

template <class A>
void fields(A& a, SanctuaryCoords& r) {
    a("X", r.X);
    a("Y", r.Y);
    a("Level", r.Level);
    a.at(6);
}

// Equality compares member by member, the Reserved ones included, so two records that differ just
// there are unequal.
struct Character {
    FixedString<30> Name;
    Integer Race = 0;
    Integer Alignment = 0;
    Integer Sex = 0;
    Single Age = 0;
    Integer SpellPoints = 0;
    Integer DungeonLevel = 0;
    Integer X = 0;
    Integer Y = 0;
    Single Attack = 0;
    Single Defence = 0;
    // Both bounds of a FixedArray count: 0 to 6 is seven Integers or 14 bytes, so Stats and
    // StatMods together span 56 to 84.
    FixedArray<Integer, 0, 6> Stats;
    FixedArray<Integer, 0, 6> StatMods;
    FixedArray<CharItem, 0, 40> Items;
    FixedArray<CharItem, 0, 40> BankItems;
    FixedArray<Integer, 0, 35> ClassCounts;
    // The Reserved members hold a place in the file; without these ten bytes Facing would no
    // longer fall at 1642.
    Integer Reserved1 = 0;
    vb::Block<4> Reserved2;
    vb::Block<4> Reserved3;
    Integer Facing = 0;
    Integer Portrait = 0;
    Currency Experience;
    Currency Gold;
    Integer Hits = 0;
    Integer MaxHits = 0;
    Currency BankGold;
    Integer Swings = 0;
    Integer Guild = 0;
    FixedArray<CharGuild, 0, 15> Guilds;
    FixedArray<CharCompanion, 0, 4> Companions;
    Integer HandCount = 0;
    Integer RaiseKind = 0;
    Integer RaiseChance = 0;
    FixedString<30> RaiserName;
    FixedArray<Currency, 0, 8> Counters;
    FixedArray<Integer, 0, 5> Options;
    FixedArray<Integer, 0, 7> Conditions;
    FixedArray<Integer, 0, 11> Resistances;
    Long EffectBits = 0;
    FixedArray<Integer, 0, 11> SpellResistances;
    Integer Status = 0;
    Integer Carrying = 0;
    // May hold a hashed password or, from an older file, one kept as typed; kelIsHashedPassword
    // tells them apart.
    FixedString<10> Password;
    FixedArray<CharWindowPos, 0, 20> WindowPos;
    Integer RecordNo = 0;
    Long PinExperience = 0;
    Long ItemBits = 0;
    FixedArray<Integer, 0, 11> ItemResistances;
    FixedArray<Integer, 0, 1> Weapons;
    Integer ADInterval = 0;
    FixedArray<Integer, 0, 10> QuickSlots;
    Integer Area = 0;
    Integer Reserved4 = 0;
    Integer Reserved5 = 0;
    SanctuaryCoords Sanctuary;
    FixedArray<Integer, 0, 2> LostFlags;
    friend bool operator==(const Character&, const Character&) = default;
};

template <class A>
void fields(A& a, Character& c) {
    a("Name", c.Name);
    a("Race", c.Race);
    a("Alignment", c.Alignment);
    a("Sex", c.Sex);
    a("Age", c.Age);
    a("SpellPoints", c.SpellPoints);
    a("DungeonLevel", c.DungeonLevel);
    a("X", c.X);
    a("Y", c.Y);
    a("Attack", c.Attack);
    a("Defence", c.Defence);
    // Name 30, three Integers 6, Age 4, four Integers 8 and two Singles 8 add up to 56.
    a.at(56);
    a("Stats", c.Stats);
    a("StatMods", c.StatMods);
    a.at(84);
    a("Items", c.Items);
    // 41 items of 18 bytes take 738, and 84 + 738 = 822; the bank adds the same again to reach
    // 1560.
    a.at(822);
    a("BankItems", c.BankItems);
    a.at(1560);
    a("ClassCounts", c.ClassCounts);
    a("Reserved1", c.Reserved1);
    a("Reserved2", c.Reserved2);
    a("Reserved3", c.Reserved3);
    a.at(1642);
    a("Facing", c.Facing);
    a("Portrait", c.Portrait);
    a("Experience", c.Experience);
    a("Gold", c.Gold);
    a("Hits", c.Hits);
    a("MaxHits", c.MaxHits);
    a("BankGold", c.BankGold);
    a("Swings", c.Swings);
    a("Guild", c.Guild);
    a.at(1678);
    a("Guilds", c.Guilds);
    // Sixteen guilds of 24 bytes take 384, and 1678 + 384 = 2062.
    a.at(2062);
    a("Companions", c.Companions);
    a.at(2227);
    a("HandCount", c.HandCount);
    a("RaiseKind", c.RaiseKind);
    a("RaiseChance", c.RaiseChance);
    a("RaiserName", c.RaiserName);
    a.at(2263);
    a("Counters", c.Counters);
    a.at(2335);
    a("Options", c.Options);
    a("Conditions", c.Conditions);
    a.at(2363);
    a("Resistances", c.Resistances);
    a("EffectBits", c.EffectBits);
    a("SpellResistances", c.SpellResistances);
    a.at(2415);
    a("Status", c.Status);
    a("Carrying", c.Carrying);
    a("Password", c.Password);
    a.at(2429);
    a("WindowPos", c.WindowPos);
    a.at(2807);
    a("RecordNo", c.RecordNo);
    a("PinExperience", c.PinExperience);
    a("ItemBits", c.ItemBits);
    a("ItemResistances", c.ItemResistances);
    a.at(2841);
    a("Weapons", c.Weapons);
    a("ADInterval", c.ADInterval);
    a("QuickSlots", c.QuickSlots);
    a.at(2869);
    a("Area", c.Area);
    a("Reserved4", c.Reserved4);
    a("Reserved5", c.Reserved5);
    a("Sanctuary", c.Sanctuary);
    a.at(2881);
    a("LostFlags", c.LostFlags);
    // This leaves 13 bytes of the 2900-byte record, the most that new fields can take without
    // changing the record length.
    a.at(2887);
}

// The active characters: element 0 is the party leader and holds the party's place.
extern vb::Array<Character> gudtCharacters;

}  // namespace keldar
