/*
 * Decides whether an item may be worn and moves its effects into and out of the character's
 * totals. kelcharEquipItem toggles one slot: it works out the alignment relation and the
 * WornParts, then calls takeOff or putOn, which change the same totals in opposite directions.
 * After a change kelcharCheckItems tests the worn items again, since a lost bonus can disqualify
 * another one, and it calls back into kelcharEquipItem to remove it. Ability bits and resistances
 * are not added and subtracted but rebuilt from the Equipped flags, so the flag has to be set
 * before kelcharSetItemAbilities runs.
 */
#include "characters/equipping.h"

#include <cstdlib>

#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/identification.h"
#include "characters/wording.h"
#include "spells/spell_effects.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/worth.h"

namespace keldar {

namespace {

constexpr Integer kLastSlot = 39;

Integer itemClass(const ItemRecord& item) { return gudtItemTypes(item.ItemType).Value; }
Integer classLimit(Integer cls) { return gudtItemClasses(cls).Value; }

// What the item adds to the wearer while worn.
struct WornParts {
    // These values are not stored with the slot but worked out anew at each putting on and taking
    // off. They cancel out only if the item's record, its alignment and the character's alignment
    // are the same both times.
    Single attack = 0;
    Single defence = 0;
    Integer stat[6] = {};
};

WornParts wornParts(const ItemRecord& item, ItemAlignment relation) {
    WornParts p;
    switch (relation) {
    case ItemAlignment::Matching:
        p.attack = item.Attack;
        p.defence = item.Defence;
        for (int i = 0; i < 6; ++i) p.stat[i] = item.StatMods(i);
        break;
    case ItemAlignment::OneStepApart:
        p.attack = vb::CInt(item.Attack / 2.0);
        p.defence = vb::CInt(item.Defence / 2.0);
        // Statistics are halved downwards, so a bonus shrinks and a penalty does not: 3 becomes 1,
        // and -3 becomes -2.
        for (int i = 0; i < 6; ++i) p.stat[i] = static_cast<Integer>(vb::Int(item.StatMods(i) / 2.0));
        break;
    case ItemAlignment::Opposed:
        // Every sign turns, so a bonus becomes a penalty and an item's own penalty becomes a
        // bonus.
        p.attack = static_cast<Single>(-item.Attack);
        p.defence = static_cast<Single>(-item.Defence);
        for (int i = 0; i < 6; ++i) p.stat[i] = static_cast<Integer>(-item.StatMods(i));
        break;
    }
    return p;
}

// Adds (sign 1) or removes (sign -1) the statistic effects inside the attack-defence brackets.
void applyStatEffects(Integer character, const WornParts& p, int sign) {
    Character& c = gudtCharacters(character);
    kelcharSetAD(character, 0);
    for (int i = 0; i < 6; ++i) c.StatMods(i) = static_cast<Integer>(c.StatMods(i) + sign * p.stat[i]);
    kelcharSetAD(character, 1);
}

void takeOff(Integer character, CharItem& slot, const ItemRecord& item, const WornParts& p) {
    Character& c = gudtCharacters(character);
    slot.Cursed = 0;
    c.Attack -= p.attack;
    c.Defence -= p.defence;
    // Equipped is cleared before the abilities are rebuilt, otherwise this item would still be
    // counted in them.
    slot.Equipped = 0;
    kelcharSetItemAbilities(character);
    kelcharClearSpellEffects(character);
    c.HandCount = static_cast<Integer>(c.HandCount - item.Hands);
    const Integer cls = itemClass(item);
    c.ClassCounts(cls) = static_cast<Integer>(c.ClassCounts(cls) - 1);
    if (cls == 0) {
        // Weapons holds item numbers, with -1 for an empty place. Two equal weapons share a
        // number, so it does not matter which of the two places is emptied first.
        if (c.Weapons(0) == slot.Item) c.Weapons(0) = -1;
        else c.Weapons(1) = -1;
    }
    applyStatEffects(character, p, -1);
}

// False when the item refused to go on (its message posted).
bool putOn(Integer character, CharItem& slot, const ItemRecord& item, ItemAlignment relation, const WornParts& p) {
    Character& c = gudtCharacters(character);
    if (!kelcharCanUseItem(character, slot.Item, -1, 0)) return false;
    if (item.Cursed != 0) slot.Cursed = item.Cursed;
    const RaceRecord& race = gudtRaces(c.Race);
    for (int i = 0; i < 6; ++i) {
        // The item's own effect is counted in before the test: a statistic of 8 with an item
        // effect of -2 gives 6, which is refused if the race's minimum is 7. Nothing has been
        // added to the totals yet, so a refusal has no totals to undo.
        if (c.Stats(i) + c.StatMods(i) + p.stat[i] >= race.MinStats(i)) continue;
        // The curse word set above stays: the item is not worn, but still counts as cursed.
        kelAddMessage(item.Cursed == 2 ? "Your stats are too low for the item to properly attach!"
                                       : "You are too weak to equip this item!");
        return false;
    }
    // An opposed item attaches itself even if its record carries no curse, so an ordinary unequip
    // is refused later.
    if (relation == ItemAlignment::Opposed) slot.Cursed = 1;
    c.Attack += p.attack;
    c.Defence += p.defence;
    slot.Equipped = 1;
    kelcharSetItemAbilities(character);
    kelcharClearSpellEffects(character);
    c.HandCount = static_cast<Integer>(c.HandCount + item.Hands);
    const Integer cls = itemClass(item);
    c.ClassCounts(cls) = static_cast<Integer>(c.ClassCounts(cls) + 1);
    if (cls == 0) {
        if (c.Weapons(0) < 0) c.Weapons(0) = slot.Item;
        else c.Weapons(1) = slot.Item;
    }
    applyStatEffects(character, p, 1);
    return true;
}

}  // namespace

ItemAlignment kelItemAlignment(Integer characterAlignment, Integer itemAlignment) {
    // Item alignments are one higher than character alignments because 0 means unaligned. For a
    // good character (0), item 1 matches, item 2 gives |0 - 2 + 1| = 1 and is one step apart, and
    // item 3 gives 2 and is opposed. A neutral character (1) is never opposed to items 1 to 3.
    if (itemAlignment < 1 || itemAlignment == characterAlignment + 1) return ItemAlignment::Matching;
    if (std::abs(characterAlignment - itemAlignment + 1) == 1) return ItemAlignment::OneStepApart;
    return ItemAlignment::Opposed;
}

bool kelcharCanUseItem(Integer character, Integer itemIndex, Integer showMessages, Integer ignoreHandsAndCount) {
    const Character& c = gudtCharacters(character);
    const ItemRecord& item = gudtItems(itemIndex);
    auto refuse = [&](const char* text) {
        if (showMessages != 0) kelAddMessage(text);
        return false;
    };
    if (ignoreHandsAndCount == 0) {
        if (c.HandCount + item.Hands > 2) {
            kelAddMessage("No Free Hands!");
            return false;
        }
        const Integer cls = itemClass(item);
        // A limit of 0 or less does not refuse here; kelcharEquipItem turns away classes with
        // limit 0 itself.
        if (classLimit(cls) > 0 && c.ClassCounts(cls) == classLimit(cls)) return refuse("Using too Many!");
    }
    auto allowed = [&](Integer g) { return TestBit(g, vb::Currency(item.GuildMask)); };
    // A restricted item looks at the current guild alone. Any other item is open through one
    // allowed guild in which the character has a level above 0.
    if (item.ClassRestricted != 0) {
        if (!allowed(c.Guild)) return refuse("Your current guild cannot use this item!");
    } else {
        bool any = false;
        for (Integer g = 0; g < giNumGuilds && !any; ++g) any = allowed(g) && c.Guilds(g).Level > 0;
        if (!any) return refuse("Your currently joined guilds cannot use this item!");
    }
    // Only -1 ties the level to the current guild. With any other value, a single allowed guild
    // whose level reaches the one required there is enough.
    if (item.ClassRestricted == -1) {
        if (c.Guilds(c.Guild).Level < kelGetGuildItemPrice(itemIndex, c.Guild))
            return refuse("Your guild level is too low to use item!");
    } else {
        bool any = false;
        for (Integer g = 0; g < giNumGuilds && !any; ++g)
            any = allowed(g) && c.Guilds(g).Level > 0 && c.Guilds(g).Level >= kelGetGuildItemPrice(itemIndex, g);
        if (!any) return refuse("All guild levels too low to use item!");
    }
    // StatMods includes the effects of worn items, so one item can make another usable, and taking
    // it off can end that.
    for (int i = 0; i < 6; ++i)
        if (c.Stats(i) + c.StatMods(i) < item.MinStats(i)) return refuse("One or more stats are too low!");
    return true;
}

bool kelIsTradableItem(Integer item) {
    // The codes from 500 on belong to the guilds, one for each: with 12 guilds, 500 to 511 cannot
    // be traded.
    const Integer code = gudtItems(item).SpecialKind;
    return !(code >= 500 && code <= 499 + giNumGuilds);
}

void kelcharEquipItem(Integer character, Integer& slotNumber) {
    // -5 means slot 5 with force. Slot 0 has no negative form, so it cannot be forced.
    const bool forced = slotNumber < 0;
    if (forced) slotNumber = static_cast<Integer>(-slotNumber);
    if (slotNumber < 0 || slotNumber > kLastSlot) return;
    Character& c = gudtCharacters(character);
    CharItem& slot = c.Items(slotNumber);
    // Slot 0 is exempt from the empty test, so an item number of 0 is accepted there.
    if (slotNumber >= 1 && slot.Item < 1) return;
    const ItemRecord& item = gudtItems(slot.Item);
    if (classLimit(itemClass(item)) == 0) return;
    const ItemAlignment relation = kelItemAlignment(c.Alignment, slot.Alignment);
    const WornParts parts = wornParts(item, relation);
    if (slot.Equipped == 1) {
        if (slot.Cursed != 0 && !forced) {
            kelAddMessage(item.Cursed != 0 ? "Cannot unequip!  Item is cursed!"
                                           : "Cannot unequip!  Item is attached due to alignment!");
            return;
        }
        takeOff(character, slot, item, parts);
    } else if (!putOn(character, slot, item, relation, parts)) {
        return;
    }
    // The nested calls come to an end: the check never puts anything on, and it is entered again
    // only after an item has really come off.
    if (kelcharCheckItems(character, -1) && slot.Cursed == 0)
        kelAddMessage(
            "Equipping that item lowered one or more of your stats so that one or more items (possibly the "
            "same one you were equipping) could not be used.  Higher stats are required for you to keep the "
            "item(s) equipped...");
    kelcharShowItem(character, 0, slotNumber);
    kelRedrawCharSheetPage(2);
    kelcharStats(SheetForce::WhenActing, SheetSection::AttackDefence);
    kelcharStats(SheetForce::WhenActing, SheetSection::Statistics);
    kelcharStats(SheetForce::WhenActing, SheetSection::Conditions);
}

bool kelcharCheckItems(Integer character, Integer showMessages) {
    bool removed = false;
    const bool ran = kelGuard("MAINMOD2:kelcharCheckItems", "", [&] {
        for (Integer s = 1; s <= kLastSlot; ++s) {
            const CharItem& slot = gudtCharacters(character).Items(s);
            // Hands and class limit are ignored because a worn item is already in those counts: a
            // two-handed one would come to 2 + 2 = 4 hands and fail.
            if (slot.Equipped != 1 || kelcharCanUseItem(character, slot.Item, 0, -1)) continue;
            removed = true;
            Integer off = s;
            // The slot number is positive, so a cursed item is not forced off and stays worn. The
            // result is still true, since it tells of a failed check.
            kelcharEquipItem(character, off);
            if (showMessages == 0) continue;
            const std::string name = kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges);
            if (kelPartyOfOne()) kelAddMessage("You can no longer use your " + name + "!");
            else kelAddMessage(kelQuotedName(character) + " can no longer use their " + name + "!");
        }
    });
    // After an error the result is false, even if an item had come off before it.
    return ran && removed;
}

void kelcharSetItemAbilities(Integer character) {
    Character& c = gudtCharacters(character);
    c.ItemBits = 0;
    for (int j = 0; j <= 10; ++j) c.ItemResistances(j) = 0;
    bool seen = false;
    for (Integer s = 0; s <= kLastSlot; ++s) {
        const CharItem& slot = c.Items(s);
        if (slot.Equipped != 1 || kelItemAlignment(c.Alignment, slot.Alignment) != ItemAlignment::Matching) continue;
        const ItemRecord& item = gudtItems(slot.Item);
        for (Integer j = 0; j <= 12; ++j)
            if (item.Specials(j) > 0) c.ItemBits = SetBit(j, vb::Currency(c.ItemBits), 1);
        for (int j = 0; j <= 10; ++j) {
            const Integer v = item.Resistances(j);
            if (v <= 0) continue;
            seen = true;
            // The highest item value counts, not the sum, and only where it beats the character's
            // own: items of 20 and 35 give 35 over an own resistance of 30, and 0 over one of 40.
            if (v > c.ItemResistances(j) && v > c.Resistances(j)) c.ItemResistances(j) = v;
        }
    }
    if (seen) kelRedrawCharSheetPage(1);
    kelcharStats(SheetForce::Always, SheetSection::Conditions);
}

}  // namespace keldar
