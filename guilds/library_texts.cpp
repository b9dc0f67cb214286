/*
 * Composes the prose description of a monster or an item from its table record and its library
 * entry. The name is looked up first, then the entry is read, and sentences are appended to one
 * string, with more facts as the entry's Knowledge rises. When the entry cannot be read its
 * defaults stand, and the text comes out as for something never recorded. Lists are built with a
 * trailing separator that is cut off or used by the words that follow, so the order of the pieces
 * matters.
 */
#include "guilds/library_texts.h"

#include <cstdlib>

#include "characters/game_state.h"
#include "guilds/library_file.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"
#include "startup/vocabulary.h"
#include "startup/worth.h"

namespace keldar {

// Changed by a monster lookup that succeeds; a failed lookup or an item text leaves the former
// index in place.
vb::Integer giLibraryMonster = 0;

namespace {

using vb::Integer;

const std::string NL = "\r\n";

// Callers cast table Integers to long to pick this overload over the one for Single.
std::string n(long v) { return vb::CStr(v); }
std::string n(vb::Single v) { return vb::CStr(v); }
std::string n(const vb::Currency& v) { return vb::CStr(v); }

// A list built with ", " after each element, less the last two characters.
std::string listed(const std::string& s) { return s.size() >= 2 ? s.substr(0, s.size() - 2) : s; }

// The distance is absolute, so a date three days ahead also gives 3. An unset date of 0 gives a
// huge number, which is why callers test for 0 before using the result.
long daysSince(vb::Long day) { return std::labs(static_cast<long>(day) - vb::DayNumber(vb::Today())); }

std::string monsterText(const std::string& name) {
    // The loop ends at the first exact match, case included; -1 doubles as "still searching" and
    // "not found".
    Integer index = -1;
    for (Integer m = 0; m < giNumMonsters && index < 0; ++m)
        if (gudtMonsters(m).Name == name) index = m;
    if (index < 0) return "ERROR looking up " + name + "!";
    giLibraryMonster = index;
    const MonsterRecord& mon = gudtMonsters(index);
    LibraryEntry e;
    // The result is ignored on purpose: after a failed read the entry keeps Knowledge -1, and the
    // branches for 1 to 4 below are skipped.
    kelGetLibraryEntry(index, 0, e);
    const Integer K = e.Knowledge;
    MonsterGroup group;
    // A scratch group whose real and shown index agree, made just to ask monGroupName for the name
    // used as the plural.
    group.MonsterIndex = index;
    group.ShownIndex = index;
    const std::string plural = monGroupName(giActiveChar, 2, group);
    const std::string size = gsSizes(mon.Size);
    const std::string type = gudtMonsterTypes(mon.MonsterType).Name;
    std::string t = "MONSTER: " + name + NL + NL;
    // Level 1 tells the size, 2 adds the type, 3 adds alignment, averages and stats, and 4 adds
    // abilities and resistances.
    if (K == 1) t += "All that is known about " + plural + " is that they are " + size + " in Size.";
    if (K == 2) t += "All that is known about " + plural + " is that they are " + size + " sized " + type + "s.";
    if (K == 3 || K == 4) {
        t += plural + " are " + size + " sized " + type + "s who are generally " + gsAlignments(mon.Alignment) +
             " in nature." + NL + "With an average A/D of " + n(static_cast<long>(mon.Attack)) + "/" +
             n(static_cast<long>(mon.Defence)) + ", and average hits of " + n(static_cast<long>(mon.AverageHits)) +
             " and a ";
        // The trailing ", " is kept here, because the sentence for level 3 or 4 runs straight on
        // from the list.
        for (Integer s = 0; s <= 5; ++s)
            if (mon.Stats(s) > 0) t += n(static_cast<long>(mon.Stats(s))) + " " + gsStatNames(s) + ", ";
    }
    if (K == 3) t += "it is not yet known if or what special abilities this creature has.";
    if (K == 4) {
        // Gathered before the sentence is written, since its wording depends on whether the list
        // is empty and whether attacks are in it.
        std::string abilities;
        bool attacks = false;
        for (Integer p = 0; p <= 5; ++p)
            if (mon.Protections(p) > 0) abilities += gsMonsterProtections(p) + "(" + n(mon.Protections(p)) + "), ";
        for (Integer a = 0; a <= 14; ++a)
            if (mon.AttackKinds(a) > 0) {
                abilities += gsMonsterAttacks(a) + "(" + n(mon.AttackKinds(a)) + "), ";
                attacks = true;
            }
        for (Integer c = 0; c <= 22; ++c)
            if (mon.SpellLevels(c) > 0)
                abilities += "\"" + gsSpellClasses(c) + "(" + n(static_cast<long>(mon.SpellLevels(c))) + ")\" Spells, ";
        t += "it is also known that these creatures";
        if (abilities.empty()) t += " have no special attacks or abilities.";
        else
            t += std::string(attacks ? " abilities and attacks include: " : " abilities include: ") +
                 listed(abilities) + ".";
        // Two resistances give "50% a, 25% b, "; listed() cuts the last two characters before "
        // resistant." is added.
        std::string resist;
        for (Integer r = 0; r <= 10; ++r)
            if (mon.Resistances(r) > 0)
                resist += n(static_cast<long>(mon.Resistances(r))) + "% " + gsResistances(r) + ", ";
        t += NL + plural + " are " +
             (resist.empty() ? std::string("not resistant to anything.") : listed(resist) + " resistant.");
    }
    t += NL + NL;
    const char* const estimates[] = {"", "It is estimated that very little is known about this creature.",
                                     "It is estimated that there is a good amount more to learn about this creature.",
                                     "It is estimated that almost everything is known about this creature.",
                                     "It is estimated that all is known about this creature."};
    // Knowledge can be -1 or 0, so the range test keeps the first out of the array bounds and
    // leaves the estimate out for both.
    if (K >= 1 && K <= 4) t += estimates[K];
    t += NL + NL;
    if (e.Kills != 0)
        t += "Records have it that Explorers have been killed by this creature " + n(static_cast<long>(e.Kills)) +
             (e.Kills == 1 ? " time." : " times.");
    else t += "There are no known deaths associated with this monster.";
    t += NL;
    if (e.Count > vb::Currency(0)) t += "A total of " + n(e.Count) + " of these creatures have been seen." + NL;
    // Fixed-width text may carry trailing blanks, so it is trimmed before the test for empty.
    const std::string first = vb::RTrim(e.FirstRecorder.str());
    t += first.empty() ? std::string("It is not known who first recorded this Creature.")
                       : "\"" + first + "\" was the first to record this Creature.";
    t += NL;
    const std::string place = vb::RTrim(e.Place.str());
    t += place.empty() ? std::string("This creature was last seen by a lost character, ")
                       : "This creature was last seen at " + place + ", ";
    const long d = daysSince(e.Date);
    // The zero date must be tested first; otherwise the text would give the day number of today as
    // the number of days.
    if (e.Date == 0) t += "it is not known how many days ago.";
    else if (d == 0) t += "just Today.";
    else if (d == 1) t += "just 1 day ago.";
    else t += n(d) + " days ago.";
    // Text number 0 is valid and a negative one means there is none.
    if (K == 4 && mon.InfoText >= 0)
        t += NL + NL + "Additional Information:" + NL + kelReadInfoFile("KDATA19.KEL", mon.InfoText);
    return t;
}

// Returns a clause that starts with a space and ends with a comma, to fit between "to equip or
// use," and the class sentence. Kinds 11 to 15 have fixed wording and pass over the stat changes.
// Kinds 1 to 10 make the changes permanent, and other kinds apply them while equipped. No changes
// and no fixed wording give an empty string.
std::string usePhrase(const ItemRecord& it) {
    std::string mods;
    // Tested against zero rather than above it, so penalties such as -2 are listed too.
    for (Integer s = 0; s <= 5; ++s)
        if (it.StatMods(s) != 0) mods += n(static_cast<long>(it.StatMods(s))) + " " + gsStatNames(s) + ", ";
    mods = listed(mods);
    switch (it.SpecialKind) {
    case 11: return " and adding 50 Spell Points when used,";
    case 12: return " and adding 200 Spell Points when used,";
    case 13: return " and subtracting 1 year of age when used,";
    case 14: return " and subtracting 10 years of age when used,";
    case 15: return " and contains spells knowledge,";
    default: break;
    }
    if (mods.empty()) return "";
    if (it.SpecialKind >= 1 && it.SpecialKind <= 10) return " and adding " + mods + " permanently when used,";
    return " and modifying " + mods + " when equipped,";
}

std::string itemText(const std::string& name) {
    Integer index = -1;
    for (Integer i = 0; i < giNumItems && index < 0; ++i)
        if (gudtItems(i).Name == name) index = i;
    if (index < 0) return "ERROR looking up " + name + "!";
    const ItemRecord& it = gudtItems(index);
    LibraryEntry e;
    // As with monsters, a failed read leaves the defaults, and the text then takes the branches
    // for knowledge below 4.
    kelGetLibraryEntry(index, 1, e);
    const Integer K = e.Knowledge;
    std::string t = "ITEM: " + name + NL + NL;
    t += "This item is a member of the " + gudtItemTypes(it.ItemType).Name + " class." + NL;
    t += "Offering an A/D of " + n(static_cast<long>(it.Attack)) + "/" + n(static_cast<long>(it.Defence));
    // The damage modifier is told at full knowledge, and just for item types whose Value is 0.
    if (K == 4 && it.DamageFactor != 0 && gudtItemTypes(it.ItemType).Value == 0)
        t += " and a damage modifier of " + n(it.DamageFactor);
    t += " to a properly aligned character, this item ";
    if (K == 4 && it.Cursed != 0) t += "is CURSED, ";
    if (it.Hands < 1) {
        t += "requires no hands";
    } else {
        // A swing count below 1 is passed over in silence, while the handedness is still told.
        if (it.Swings == 1) t += "offers 1 swing and ";
        else if (it.Swings > 1) t += "offers " + n(static_cast<long>(it.Swings)) + " swings and ";
        t += "is a " + gsCounts(it.Hands) + "-handed Item";
    }
    // Spell counts from 1 with 0 for none, so spell 1 is entry 0 of the table.
    if (K == 4 && it.Spell > 0)
        t += " and Casts \"" + vb::RTrim(gudtSpells(it.Spell - 1).Name) + "\" up to " +
             n(static_cast<long>(it.Charges)) + " times.";
    else t += ".";
    t += NL;
    if (K == 4) {
        std::string list;
        for (Integer s = 0; s <= 5; ++s)
            if (it.Specials(s) > 0) list += gsItemSpecials(s) + "(" + n(it.Specials(s)) + ") Ability, ";
        for (Integer r = 0; r <= 10; ++r)
            if (it.Resistances(r) > 0)
                list += gsResistances(r) + "(" + n(static_cast<long>(it.Resistances(r))) + ") Resistance, ";
        t += "This item ";
        t += list.empty() ? std::string("offers no special abilities or resistances.")
                          : "also offers the following when equipped: " + listed(list) + ".";
    }
    t += NL;
    std::string needs;
    for (Integer s = 0; s <= 5; ++s)
        if (it.MinStats(s) != 0) needs += n(static_cast<long>(it.MinStats(s))) + " " + gsStatNames(s) + ", ";
    t +=
        "Requiring " + (needs.empty() ? std::string("no stats to equip or use,") : listed(needs) + " to equip or use,");
    if (K == 4) {
        t += usePhrase(it);
        // -1 is the value Visual Basic stores for True, so the flags are compared with it.
        t += it.ClassRestricted == -1 ? " this is a Class Restricted Item " : " this is a non-Class Restricted Item ";
        if (it.GuildInterest == -1) t += " and a Guild Interest Item ";
        t += "that is usable by the following Guilds: ";
    } else {
        t += " this item is usable by the following Guilds: ";
    }
    for (Integer g = 0; g < giNumGuilds; ++g) {
        // GuildMask has one bit per guild, tested by the guild's table index.
        if (!TestBit(g, vb::Currency(static_cast<long>(it.GuildMask)))) continue;
        t += gudtGuilds(g).Name;
        t += K == 4 ? " (" + n(static_cast<long>(kelGetGuildItemPrice(index, g))) + "), " : std::string(", ");
    }
    // Here listed() trims the whole text, which ends in the separator after the last guild. With
    // no guild it takes off the ": " instead, and the sentence ends at "Guilds."
    t = listed(t) + "." + NL + NL;
    t += K == 4 ? "It is estimated that all is known about this Item."
                : "It is estimated that almost everything is known about this Item.";
    t += NL + NL;
    if (e.Count > vb::Currency(0)) {
        t += "Reports have it that " + n(e.Count) + " of these items have been found, the last one from a ";
        const std::string place = vb::RTrim(e.Place.str());
        // A negative Source names no monster, so Place decides the wording. Place "7" gives
        // "unknown monster on level 7", while "the city" has a Val of 0 and gives "unknown source
        // in the city".
        if (e.Source < 0) {
            t += vb::Val(place) != 0 ? "unknown monster on level " : "unknown source in ";
        } else {
            // Source holds a monster's number, not its table index. A number that is not found
            // leaves the name blank.
            const Integer m = monFindByNumber(e.Source);
            t += (m >= 0 ? vb::RTrim(gudtMonsters(m).Name) : std::string()) + " on level ";
        }
        t += place;
        const long d = daysSince(e.Date);
        if (e.Date == 0) t += ", it is not known how many days ago.";
        else if (d == 0) t += " just Today.";
        else if (d == 1) t += ", just 1 day ago.";
        else t += ", " + n(d) + " days ago.";
        t += NL;
    }
    const std::string first = vb::RTrim(e.FirstRecorder.str());
    t += first.empty() ? std::string("It is not known who first recorded this Item.")
                       : "\"" + first + "\" was the first to record this Item.";
    if (K == 4 && it.InfoText >= 0)
        t += NL + NL + "Additional Information:" + NL + kelReadInfoFile("KDATA20.KEL", it.InfoText);
    return t;
}

}  // namespace

std::string kelGetLibraryEntryText(const std::string& name, Integer section) {
    // Any section other than 0 is treated as an item.
    return section == 0 ? monsterText(name) : itemText(name);
}

}  // namespace keldar
