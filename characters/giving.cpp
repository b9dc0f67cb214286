/*
 * Moves gold and single items from one party member to another. kelcharGive handles the gold first
 * and the item second, so a refused item does not undo the gold. For carried and banked items
 * alike, acceptGift checks the item, finds a free slot and copies the whole slot there; only then
 * does kelcharGive empty the source, and arrive places and shows the copy. A target of 0 means
 * refusal, which works because slot 0 is never offered.
 */
#include "characters/giving.h"

#include <algorithm>

#include "characters/character_notices.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/wording.h"
#include "city/city_notices.h"
#include "platform/vb/dialogs.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"

namespace keldar {

namespace {

// The receiver's first free carried slot, or 0 after telling that there is none.
Integer freeSlotOf(Integer receiver) {
    const Character& r = gudtCharacters(receiver);
    for (Integer s = 1; s <= 39; ++s)
        if (r.Items(s).Item == 0) return s;
    vb::MsgBox(kelQuotedName(receiver) + " has no free slots!", vb::vbInformation, "SORRY!");
    return 0;
}

// Identification levels run backwards: 0 is complete knowledge, so only a lower level is an
// improvement. A gift at level 2 drops to 1 when the receiver reaches 1; a receiver who reaches
// only 3 keeps the giver's 2.
void identifyBetter(Integer receiver, Integer slotNumber) {
    CharItem& slot = gudtCharacters(receiver).Items(slotNumber);
    if (slot.IDLevel == 0) return;
    const Integer level = kelcharItemIDLevel(receiver, slot.Item);
    if (level >= slot.IDLevel) return;
    slot.IDLevel = level;
    kelAddMessage(kelQuotedName(receiver) +
                  " identified the given item as: " + kelItemName(slot.Item, level, slot.Alignment, slot.Charges));
    kelcharRecordItemFind(receiver, slot.Item, level, -1, 0);
}

// The receiver's slot for the gift, or 0 after a refusal.
Integer acceptGift(const CharItem& slot, Integer receiver, bool carried) {
    if (!kelIsTradableItem(slot.Item)) {
        kelAddMessage("Cannot give Guild-Issued Items!");
        return 0;
    }
    if (carried && slot.Equipped != 0) {
        kelAddMessage("Cannot give equipped items!");
        return 0;
    }
    const Integer target = freeSlotOf(receiver);
    if (target == 0) return 0;
    gudtCharacters(receiver).Items(target) = slot;
    identifyBetter(receiver, target);
    return target;
}

void arrive(Integer receiver, Integer slotNumber) {
    kelcharPlaceItem(receiver, slotNumber);
    if (receiver == giCurrentChar) kelcharShowItem(receiver, 0, slotNumber);
}

}  // namespace

void kelcharGive(Integer& giver, Integer& receiver, Integer& item, Long& gold) {
    Character& from = gudtCharacters(giver);
    Character& to = gudtCharacters(receiver);
    // Only whole gold the giver holds changes hands: the party window passes the purse rounded to
    // the nearest whole, which can be more than the giver has and would leave it below nothing.
    const vb::Currency amount = std::min(vb::Currency(gold), vb::Int(from.Gold));
    if (gold > 0 && amount > vb::Currency(0)) {
        to.Gold = to.Gold + amount;
        from.Gold = from.Gold - amount;
        kelcharStats(SheetForce::Always, SheetSection::All);
        kelAddMessage("Give of " + FormatMoney(amount, 0) + " gold to " + kelQuotedName(receiver) + " Completed!");
    }
    if (item > 0) {
        const CharItem& slot = from.Items(item);
        if (slot.Item < 1) {
            item = 0;
            return;
        }
        const Integer target = acceptGift(slot, receiver, true);
        if (target == 0) return;
        // Removal has to come before arrive: for a unique item kelcharRemoveItem takes the code
        // off the world's index and kelcharPlaceItem lists it again. The other way round the item
        // would be unlisted in the receiver's hands.
        kelcharRemoveItem(giver, item);
        arrive(receiver, target);
    } else if (item < 0) {
        // Bank slot 0 comes in as -1 and slot 4 as -5, which keeps 0 free to mean no item.
        const Integer bankSlot = static_cast<Integer>(-item - 1);
        CharItem& slot = from.BankItems(bankSlot);
        const Integer target = acceptGift(slot, receiver, false);
        if (target == 0) return;
        slot.Item = 0;
        kelUpdateBankWindow(CharDataRequest::Update);
        arrive(receiver, target);
        item = 1;
    }
    if (item != 0) kelAddMessage("Give of Item to " + kelQuotedName(receiver) + " Completed!");
}

}  // namespace keldar
