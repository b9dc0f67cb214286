/*
 * Takes one carried item through a fixed order of tests, then its spell, then its special effect.
 * Outside a fight the spell is cast first, a charge is taken next, and only then is the special
 * effect weighed by alignment and passed to younger or statisticsStep. In a fight the spell is
 * only queued as the character's combat action and use ends there, with no charge taken here and
 * no special effect. kelcharUseItem wraps it all so that an error becomes a report.
 */
#include "characters/item_use.h"

#include <cstdlib>

#include "characters/ageing.h"
#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/equipping.h"
#include "characters/item_slots.h"
#include "characters/wording.h"
#include "combat/combat_actions.h"
#include "combat/fight_setup.h"
#include "guilds/hall_of_records.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "spells/cast_check.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

constexpr Single kYoungest = 5840;  // 16 years

bool isGuildIssued(Integer code) { return code >= 500 && code <= 499 + giNumGuilds; }

// Types that work only while worn.
bool mustBeWorn(Integer type) { return (type >= 1 && type <= 22) || type == 29 || (type >= 32 && type <= 34); }

// Adds the item's six modifiers to the character's statistics. With reversed set a gain becomes a
// loss, while a negative modifier lowers the statistic either way.
void statisticsStep(Integer character, const ItemRecord& item, bool reversed) {
    Character& c = gudtCharacters(character);
    const RaceRecord& race = gudtRaces(c.Race);
    kelcharSetAD(character, 0);
    for (Integer i = 0; i < 6; ++i) {
        const Integer m = item.StatMods(i);
        if (m == 0) continue;
        const Integer top = static_cast<Integer>(race.MaxStats(i) + 5);
        if (m > 0 && reversed) {
            c.Stats(i) = static_cast<Integer>(c.Stats(i) - m);
            // The ceiling is the race's maximum plus 5. With a maximum of 18 it is 23: a statistic
            // of 22 raised by 3 reaches 25, is cut to 23, and gets no change message.
            if (c.Stats(i) > top) c.Stats(i) = top;
            else kelcharStatRaiseMessage(character, i, static_cast<Integer>(-m));
        } else {
            c.Stats(i) = static_cast<Integer>(c.Stats(i) + m);
            if (c.Stats(i) > top) c.Stats(i) = top;
            else kelcharStatRaiseMessage(character, i, m);
            kelhalCheckRecord(i, character, vb::Currency(c.Stats(i)));
        }
    }
    // The first loop checks only the ceiling, so this pass lifts any statistic that a loss took
    // below the race's minimum.
    for (Integer i = 0; i < 6; ++i)
        if (c.Stats(i) < race.MinStats(i)) c.Stats(i) = race.MinStats(i);
    kelcharSetAD(character, 1);
    kelcharCheckItems(character, -1);
    if (item.ItemType == 25) kelcharAddAge(-1, character, 28, 0);
    kelRedrawCharSheetPage(2);
    kelcharFillSpellClasses();
}

void younger(Integer character, Integer code) {
    Character& c = gudtCharacters(character);
    // Ages are in days. Code 14 at 8000 days gives 4350, which is under the limit, so the age
    // becomes 5840.
    c.Age -= code == 13 ? 365.0f : 3650.0f;
    if (c.Age < kYoungest) {
        c.Age = kYoungest;
        kelAddMessage("You cannot get any younger.");
    } else {
        kelAddMessage(code == 13 ? "You are now one year younger." : "You are now ten years younger.");
    }
    kelcharStats(SheetForce::WhenActing, SheetSection::Age);
}

void use(Integer character, Integer slotNumber) {
    if (gudtCharacters(character).Status > 0) return;
    if (slotNumber < 0 || slotNumber > 39) return;
    const CharItem& slot = gudtCharacters(character).Items(slotNumber);
    if (slotNumber >= 1 && slot.Item < 1) return;
    const ItemRecord& item = gudtItems(slot.Item);
    if (item.SpecialKind < 0) return;
    if (item.Charges <= 0) {
        kelAddMessage(kelQuotedName(character) + ", the Item doesn't appear to do much of anything.");
        return;
    }
    if (slot.Charges <= 0) {
        kelAddMessage(kelQuotedName(character) + ", the Item is out of charges!");
        return;
    }
    if (!kelcharCanUseItem(character, slot.Item, -1, -1)) return;

    if (item.Spell > 0) {
        // Spell is stored one higher than the spell's number, which leaves 0 to mean no spell.
        const Integer spell = static_cast<Integer>(item.Spell - 1);
        // The slot's alignment is also stored one higher, with 0 for none: a character of
        // alignment 1 needs a 2 here. A spell demands this exact match and has no reversed form.
        if (slot.Alignment > 0 && slot.Alignment != gudtCharacters(character).Alignment + 1) {
            kelAddMessage("Nothing Happens.");
            return;
        }
        if (mustBeWorn(item.ItemType) && slot.Equipped == 0) {
            kelAddMessage("Item must be Equipped to use!");
            return;
        }
        MonsterGroup& encounter = gudtRoomGroups(0);
        const Integer cls = kelGetSpellClass(spell);
        // Against monsters with Hostile 0 only spell classes 0 and 2 start a fight; a spell of
        // another class is cast at once, as it would be in an empty room.
        const bool combat =
            monCountMonsters() > 0 && (encounter.Hostile == 1 || (encounter.Hostile == 0 && (cls == 0 || cls == 2)));
        if (combat) {
            if (!kelcharCheckCast(character, spell, item.SpellLevel, 0)) return;
            encounter.Hostile = 1;
            kelmulLoadFight(-1);
            CombatAction& action = gudtCombatActions(character);
            action.Action = 0;
            action.Spell = static_cast<Integer>(spell + kItemSpellBase);
            action.ItemSlot = slotNumber;
            monShowMood();
            monShowCursor();
            return;
        }
        // A cast that returns 0 leaves before the charge is taken.
        if (kelcharCastSpell(character, spell, item.SpellLevel, -1) == 0) return;
    }
    // The cast may have shrunk the party.
    if (character > gudtCharacters.UBound()) character = static_cast<Integer>(gudtCharacters.UBound());
    kelcharSubtractItemUse(character, slotNumber);
    Character& c = gudtCharacters(character);
    const CharItem& used = c.Items(slotNumber);
    bool reversed = false;
    if (used.Alignment >= 1) {
        // This is the distance between the character's alignment and the slot's value less 1. For
        // a character of 0, slot value 1 gives 0 and works, 2 gives 1 and does nothing, 3 gives 2
        // and is reversed. The charge is already spent in all three cases.
        const int d = std::abs(c.Alignment - used.Alignment + 1);
        if (d == 1) {
            kelAddMessage("Nothing Happens.");
            return;
        }
        reversed = d > 1;
    }
    const Integer code = item.SpecialKind;
    if (code < 1) return;
    if (!isGuildIssued(code)) kelPlayWave(Sound::Spell);
    if ((code == 11 || code == 12) && !reversed) {
        c.SpellPoints = static_cast<Integer>(c.SpellPoints + (code == 11 ? 50 : 200));
        kelcharStats(SheetForce::WhenActing, SheetSection::SpellPoints);
    } else if (code == 13 || code == 14) {
        // A reversed use takes no years off but still runs the statistics step.
        if (!reversed) younger(character, code);
        statisticsStep(character, item, reversed);
    } else if (code == 1) {
        statisticsStep(character, item, reversed);
    }
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
}

}  // namespace

// The slot is passed on by value, so the caller's variable keeps its number.
void kelcharUseItem(Integer character, Integer& slot) {
    kelTry([&] { use(character, slot); },
           [](const vb::Error& e) {
               kelReportError("Error '" + e.Description + "' Occurred in MAINMOD2:kelcharUseItem.  Please Report.");
           });
}

}  // namespace keldar
