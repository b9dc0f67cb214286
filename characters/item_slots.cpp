/*
 * Runs the life of an item in a character's slots, from the find to the last charge.
 * kelcharFindItem fills a slot and hands it to kelcharPlaceItem, which gives it an icon place and
 * lists a unique item; kelcharRemoveItem empties the slot and unlists the item. Because that index
 * is shared by the whole world, slots have to be filled and emptied through these methods.
 * Separately, kelcharRecordItemFind keeps the library's knowledge, which stays when the item is
 * gone.
 */
#include "characters/item_slots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "characters/character_notices.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/wording.h"
#include "dungeon/dungeon_notices.h"
#include "guilds/library_file.h"
#include "guilds/once_only_indexes.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/notices.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

constexpr Integer kLastSlot = 39;
constexpr Integer kItemSection = 1;
// An alignment mask with none of the four alignments set would never end the draw (the content
// check refuses such masks); after this many draws the item comes unaligned.
constexpr int kAlignmentDraws = 64;

// Unique holds a VB Boolean, where True is -1; any other value counts as not unique.
bool isUnique(const ItemRecord& item) { return item.Unique == -1; }

// Draws 0 to 3 until one is allowed by the mask, so the allowed alignments are equally likely:
// mask 10 gives 1 or 3. A mask below 2 allows at most alignment 0 and needs no draw.
Integer drawAlignment(Long mask) {
    if (mask < 2) return 0;
    for (int n = 0; n < kAlignmentDraws; ++n) {
        const Integer a = static_cast<Integer>(vb::Int(vb::Rnd() * 4));
        if (TestBit(a, vb::Currency(mask))) return a;
    }
    return 0;
}

// Varies the full count by less than half either way: for 10 the amount is 0 to 4 and the result 6
// to 14. An item with charges therefore never starts with none, and a count of 1 stays 1.
Integer drawCharges(Integer full) {
    if (full < 1) return 0;
    Integer charges = full;
    if (full > 1) {
        const bool add = vb::Int(2 * vb::Rnd()) == 0;
        const Integer amount = static_cast<Integer>(vb::Int(vb::Rnd() * full / 2));
        charges = static_cast<Integer>(add ? charges + amount : charges - amount);
    }
    return charges;
}

void showQuickSlots(Integer character) {
    if (character != giCurrentChar) return;
    for (Integer q = 0; q <= 9; ++q) kelcharShowBuffer(q);
}

bool vanishesWhenSpent(Integer type) { return (type >= 23 && type <= 28) || type == 30 || type == 31; }

}  // namespace

// The slot's words are filled before kelcharPlaceItem, which looks at slot.Item to decide on the
// place and the listing. Equipped is not set here, so the slot must come in with it at 0, as
// kelcharRemoveItem leaves it.
bool kelcharFindItem(Integer character, Integer slotNumber, Integer itemIndex) {
    return kelGuard("MAINMOD2:kelcharFindItem", "!", [&] {
        const ItemRecord& item = gudtItems(itemIndex);
        CharItem& slot = gudtCharacters(character).Items(slotNumber);
        const Integer alignment = drawAlignment(item.AlignmentMask);
        slot.Item = itemIndex;
        slot.Alignment = alignment;
        slot.Charges = drawCharges(item.Charges);
        slot.IDLevel = kelcharItemIDLevel(character, itemIndex);
        slot.Code = item.Code;
        slot.Cursed = item.Cursed;
        kelcharPlaceItem(character, slotNumber);  // lists a unique item
        kelcharShowItem(character, 0, slotNumber);
        kelShowFreeSlots();
        // Only a curse word of 2 attaches the item at once; other curses are just copied into the
        // slot.
        if (item.Cursed != 2) return;
        Integer s = slotNumber;
        kelcharEquipItem(character, s);
        if (character == giActiveChar) AddCombatMessage("An item you found has attached itself to you!!", 0);
        else AddCombatMessage("A found item has attached itself to " + kelQuotedName(character) + "!!", 0);
        kelPlayWave(Sound::LightGoesOut);
        kelPlayWave(Sound::EerieSting);
    });
}

void kelcharPlaceItem(Integer character, Integer slotNumber) {
    kelGuard("MAINMOD2:kelcharPlaceItem", "!", [&] {
        CharItem& slot = gudtCharacters(character).Items(slotNumber);
        // Slot 0 gets a place even when it is empty; an empty slot of another number only has the
        // item classes page refreshed.
        if (slotNumber == 0 || slot.Item >= 1) {
            // The icon and its label land inside the frame.
            const ItemPlace place = kelNotices().itemPlace();
            // The icons are spread at random along one row: first 100 and span 50 give 100 to 149,
            // all at the same Y.
            slot.X = static_cast<Integer>(vb::Int(place.first + vb::Rnd() * place.span));
            slot.Y = place.top;
            slot.Display = 0;
        }
        // A unique item is listed when it is placed, not only when it is found: every way into a
        // character's hands (a find, a gift, a purchase, a reward) places the item, while a gift
        // first unlists it as the giver's slot empties, and a purchase or reward never lists it.
        if (slot.Item >= 1) {
            const ItemRecord& item = gudtItems(slot.Item);
            // The check comes first because an item already in the index may be placed again, and
            // it must not be listed twice.
            if (isUnique(item) && !kelCheckItemIndex(item.Code)) kelWriteItemIndex(item.Code, true);
        }
        kelUpdateItemClassesPage();
    });
}

void kelcharRemoveItem(Integer character, Integer slotNumber) {
    kelGuard("MAINMOD2:kelcharRemoveItem giCurrentChar,", ".", [&] {
        CharItem& slot = gudtCharacters(character).Items(slotNumber);
        // A worn item is taken off while the slot still holds its data. The negative slot number
        // is the forced form a cursed item needs: slot 7 goes in as -7.
        if (slot.Equipped != 0) {
            Integer s = slot.Cursed != 0 ? static_cast<Integer>(-slotNumber) : slotNumber;
            kelcharEquipItem(character, s);
        }
        // The code is looked up through slot.Item, so this has to happen before the slot is
        // cleared below.
        if (slot.Item >= 1 && isUnique(gudtItems(slot.Item))) kelWriteItemIndex(gudtItems(slot.Item).Code, false);
        slot.Equipped = 0;
        slot.Cursed = 0;
        // This word marks the slot as free: the search for a gift's slot looks at Item alone.
        // IDLevel and Alignment keep their old values, so they mean nothing in an empty slot.
        slot.Item = 0;
        slot.Charges = 0;
        slot.Code = -1;
        kelcharShowItem(character, 0, slotNumber);
        kelUpdateClassInfoPage(giCurrentChar);
        showQuickSlots(character);
        kelShowFreeSlots();
    });
}

// A slot without charges is left alone, so the count never falls below 0. Items of other types
// stay in the slot with 0 charges and can be refilled, while a vanishing one goes through
// kelcharRemoveItem, which also redraws the slot.
void kelcharSubtractItemUse(Integer character, Integer slotNumber) {
    kelGuard("MAINMOD2:kelcharSubtractItemUse", "", [&] {
        CharItem& slot = gudtCharacters(character).Items(slotNumber);
        if (slot.Charges < 1) return;
        slot.Charges = static_cast<Integer>(slot.Charges - 1);
        if (slot.Charges == 0 && vanishesWhenSpent(gudtItems(slot.Item).ItemType))
            kelcharRemoveItem(character, slotNumber);
        else kelcharShowItem(character, 0, slotNumber);
        showQuickSlots(character);
    });
}

void kelcharRechargeGuildItems(Integer character) {
    Character& c = gudtCharacters(character);
    bool refilled = false;
    for (Integer s = 1; s <= kLastSlot; ++s) {
        CharItem& slot = c.Items(s);
        if (slot.Item <= 0 || kelIsTradableItem(slot.Item)) continue;
        const Integer full = gudtItems(slot.Item).Charges;
        // A count above the record's, which drawCharges can produce, is not cut back: 12 of 10
        // stays 12.
        if (slot.Charges >= full) continue;
        slot.Charges = full;
        kelcharShowItem(character, 0, s);
        refilled = true;
    }
    if (!refilled) return;
    // An upper bound of 0 means a single character, who is addressed directly; in a larger party
    // the message has to name the one meant.
    if (gudtCharacters.UBound() == 0) kelAddMessage("Your Guild Item(s) were recharged when you entered the city.");
    else kelAddMessage(kelQuotedName(character) + " had their Guild Item(s) recharged when they entered the city.");
}

// Merges one sighting into the item's library entry. Knowledge -1 marks an item not recorded
// before; it rises to at least 0 here, so the entry count and the first recorder are set just
// once. A gift passes source -1 and counted 0, which can raise the knowledge but leaves an
// existing entry's origin, place and count alone.
Integer kelcharRecordItemFind(Integer character, Integer itemIndex, Integer idLevel, Integer source, Integer counted) {
    const bool nameless = itemIndex < 0;
    if (nameless) itemIndex = static_cast<Integer>(-itemIndex);
    LibraryEntry e;
    // Without a readable library nothing is written back over what the file holds.
    if (!kelGetLibraryEntry(itemIndex, kItemSection, e)) return 0;
    const Integer knowledge = idLevel == 0 ? 4 : idLevel == 1 ? 3 : 0;
    if (e.Knowledge == -1) {
        kelWriteLibraryEntryCount(kItemSection, static_cast<Integer>(kelGetLibraryEntryCount(kItemSection) + 1));
        e.FirstRecorder = nameless ? std::string() : gudtCharacters(character).Name.str();
    }
    // Knowledge runs upwards, opposite to the identification level, and never falls: an item once
    // known at 4 stays there when someone later identifies it only partially.
    if (e.Knowledge < knowledge) e.Knowledge = knowledge;
    if (source >= 0) {
        e.Source = gudtMonsters(source).Code;
        e.Date = vb::DayNumber(vb::Today());
    } else if (source == -2) {
        e.Source = -2;
        e.Date = vb::DayNumber(vb::Today());
    }
    if (counted != 0) {
        // The place comes from the party's first character, whoever made the find. While either of
        // that character's LostFlags is set the old place stays.
        const Character& leader = gudtCharacters(0);
        if (nameless) e.Place = "?";
        else if (leader.LostFlags(0) == 0 && leader.LostFlags(1) == 0)
            e.Place = leader.DungeonLevel < 1 ? std::string("the city") : vb::CStr(leader.DungeonLevel);
        e.Count = e.Count + vb::Currency(1);
    }
    e.Code = gudtItems(itemIndex).Code;
    kelWriteLibraryEntry(itemIndex, kItemSection, e);
    return 0;
}

bool kelcharSpellOnItem(Integer mode, Integer slotNumber, Integer spellLevel) {
    // Power grows much more slowly than the spell's level: level 30 gives 4 and level 100 gives 7.
    const Integer power = static_cast<Integer>(vb::Int(std::pow(static_cast<double>(spellLevel), 0.45)));
    CharItem& slot = gudtCharacters(giActiveChar).Items(slotNumber);
    const ItemRecord& item = gudtItems(slot.Item);
    if (mode == 1) {
        // Each item level above the power costs one step of knowledge: item level 9 against power
        // 7 gives 2. The result must be one of the levels 0 to 3 and lower than the slot's present
        // one, or nothing changes.
        const Integer n = std::max<Integer>(0, static_cast<Integer>(item.Level - power));
        if (n <= 3 && n < slot.IDLevel) {
            slot.IDLevel = n;
            kelcharRecordItemFind(giActiveChar, slot.Item, n, -1, 0);
            kelAddMessage("Slot #" + vb::CStr(slotNumber + 1) +
                          " was identified as: " + kelItemName(slot.Item, n, slot.Alignment, slot.Charges));
            kelcharShowItem(giActiveChar, 0, slotNumber);
        } else {
            kelAddMessage("The current power of the spell cannot reveal any more about this item...");
        }
        return true;
    }
    if (mode != 2) return true;
    if (slot.Cursed == 0) {
        kelAddMessage("Item is not cursed!");
        // This is the one path that returns false; a spell too weak for the item still returns
        // true.
        return false;
    }
    // Uncursing needs a power at least equal to the item's level, with no partial success.
    if (item.Level - power > 0) {
        kelAddMessage("The current power of the spell cannot remove this item...");
        return true;
    }
    if (slot.Equipped != 0) {
        Integer s = static_cast<Integer>(-slotNumber);
        kelcharEquipItem(giActiveChar, s);
    }
    // A cursed item that is not worn keeps its curse word: only the record's curse tells.
    if (item.Cursed == 0) slot.Cursed = 0;
    kelcharShowItem(giActiveChar, 0, slotNumber);
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    kelAddMessage("Item has been separated from you.");
    return true;
}

}  // namespace keldar
