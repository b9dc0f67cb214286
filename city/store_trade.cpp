/*
 * Carries out purchases, sales and paid services on the acting character's item and companion
 * slots and on the matching stock entries. Paid operations run in a fixed order: refusals first,
 * then the gold, then the change to the record, so a refused trade leaves slot and stock as they
 * were. Results come back as a Trade value, or as text when stacks are combined. The state is
 * shared: giActiveChar picks the character on each access, and the stock entries are changed in
 * place.
 */
#include "city/store_trade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/item_slots.h"
#include "characters/payment.h"
#include "city/store_files.h"
#include "city/store_prices.h"
#include "guilds/library_file.h"
#include "monsters/room_groups.h"
#include "platform/vb/rnd.h"
#include "platform/vb/strings.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

// The limit counts per alignment, so one entry can take 9 at each of its four alignments.
constexpr Integer kShelfLimit = 9;

bool anyInStock(const StoreEntry& e) {
    for (long a = 0; a <= 3; ++a)
        if (e.Counts(a) > 0) return true;
    return false;
}

// One more on the shelf at that alignment, listed again, while it holds fewer than 9.
void takeIntoStock(StoreEntry& e, Integer index, Integer code, Integer alignment) {
    // A full shelf only skips the stocking. The sellers have credited the gold by then, and the
    // unit still leaves the character.
    if (e.Counts(alignment) >= kShelfLimit) return;
    e.Counts(alignment) = static_cast<Integer>(e.Counts(alignment) + 1);
    e.TableIndex = index;
    e.Code = code;
}

// With lowers false the count stays, which makes the stock endless. Otherwise counts 0,1,0,0
// bought at alignment 1 become all 0 and the entry is cleared, while 0,1,2,0 stays listed for the
// two that remain.
void takeFromStock(StoreEntry& e, Integer alignment, bool lowers) {
    if (lowers) e.Counts(alignment) = static_cast<Integer>(e.Counts(alignment) - 1);
    if (!anyInStock(e)) {
        e.TableIndex = 0;
        e.Code = 0;
    }
}

bool pay(vb::Long amount) { return kelcharPayGold(amount); }

// Both helpers return references, so writing through them changes the character's record itself.
CharItem& carried(Integer slot) { return gudtCharacters(giActiveChar).Items(slot); }
CharCompanion& companion(Integer slot) { return gudtCharacters(giActiveChar).Companions(slot); }

void recordKnown(Integer item, Integer idLevel) { kelcharRecordItemFind(giActiveChar, item, idLevel, -2, 0); }

void recordCreature(Integer monster, Integer idLevel) {
    MonsterGroup group;
    group.MonsterIndex = monster;
    group.ShownIndex = monster;
    // The level is held at 0 or above because a Byte has no negative values: -1 would otherwise
    // wrap to 255.
    group.IdLevel = static_cast<vb::Byte>(std::max<Integer>(0, idLevel));
    monRecordSighting(group, 0, -1, 0, giActiveChar);
}

std::string number(Integer slot) { return std::to_string(slot + 1); }

}  // namespace

// Room, price and gold are tested in that order before anything is written. After NoRoom slot is
// 0; after NoPrice or NotEnoughGold it already names the free slot, which is still empty.
Trade kelStoreBuyItem(Integer item, Integer alignment, Integer& slot) {
    slot = 0;
    for (Integer s = 1; s <= 39 && slot == 0; ++s)
        if (carried(s).Item == 0) slot = s;
    if (slot == 0) return Trade::NoRoom;
    const std::optional<vb::Long> price = kelStoreItemCost(alignment, item);
    // No price (none left at that alignment) is no sale: the item is never given away for 0.
    if (!price) return Trade::NoPrice;
    if (!pay(*price)) return Trade::NotEnoughGold;
    const ItemRecord& r = gudtItems(item);
    CharItem& s = carried(slot);
    s.Item = item;
    s.Alignment = alignment;
    s.Charges = r.Charges;
    // Level 0 is full identification, so a bought item can be combined at once.
    s.IDLevel = 0;
    s.Code = r.Code;
    kelcharPlaceItem(giActiveChar, slot);
    // A level 0 item at alignment 0 never runs out: its count is not lowered here, and
    // kelStoreSellItem does not raise it either.
    takeFromStock(gudtStoreStock(item), alignment, !(r.Level == 0 && alignment == 0));
    return Trade::Done;
}

// kelStoreSellItem does not repeat this test, so a caller has to make it before selling.
Trade kelStoreCheckSellable(Integer slot) {
    return kelIsTradableItem(carried(slot).Item) ? Trade::Done : Trade::GuildIssued;
}

bool kelStoreRealignOffered(Integer slot, Integer target) {
    const CharItem& s = carried(slot);
    const ItemRecord& r = gudtItems(s.Item);
    // A mask of 1 has only its lowest bit set and offers no change; from 2 up a higher bit is set.
    return r.GuildInterest == 0 && r.AlignmentMask >= 2 && s.Alignment != target;
}

Trade kelStoreSellItem(Integer slot, bool& oneUnit) {
    oneUnit = false;
    CharItem& s = carried(slot);
    if (gudtItems(s.Item).GuildInterest == -1) return Trade::GuildRefuses;
    if (s.Equipped != 0 && s.Cursed != 0) return Trade::Refused;
    if (s.Equipped != 0) {
        // The call gets a copy, so slot still names the sold item in the steps below.
        Integer off = slot;
        kelcharEquipItem(giActiveChar, off);
    }
    const ItemRecord& r = gudtItems(s.Item);
    // The value is worked out from the slot, so the gold is added before level, charges or item
    // change.
    gudtCharacters(giActiveChar).Gold += kelStoreSellValue(giActiveChar, slot);
    bool stocked = true;
    // With 10 charges to a unit, a slot of 25 sells one unit and keeps 15, a slot of 10 goes
    // whole, and a slot of 7 goes whole but is not put on the shelf.
    if (kelIsStackableItem(s.Item)) {
        if (s.Charges < r.Charges) stocked = false;  // a partial unit is not stocked
        oneUnit = s.Charges > r.Charges;
    }
    if (r.Level == 0 && s.Alignment == 0) stocked = false;
    // Items whose table record is cursed are bought from the character but never shelved.
    if (stocked && r.Cursed == 0) takeIntoStock(gudtStoreStock(s.Item), s.Item, r.Code, s.Alignment);
    s.IDLevel = 0;  // what is left of a stack is known now too
    // Must come before the removal below, while the slot still names the item.
    recordKnown(s.Item, 0);
    if (oneUnit) s.Charges = static_cast<Integer>(s.Charges - r.Charges);
    else kelcharRemoveItem(giActiveChar, slot);
    return Trade::Done;
}

Trade kelStoreIdentifyItem(Integer slot) {
    CharItem& s = carried(slot);
    if (!pay(kelStoreIDCost(giActiveChar, slot))) return Trade::NotEnoughGold;
    // The level counts down: from 2, one payment gives 1 and a second gives 0, fully identified.
    s.IDLevel = static_cast<Integer>(s.IDLevel - 1);
    recordKnown(s.Item, s.IDLevel);
    return Trade::Done;
}

Trade kelStoreCheckRealign(Integer slot) { return carried(slot).Equipped != 0 ? Trade::Equipped : Trade::Done; }

Trade kelStoreRealignItem(Integer slot, Integer target) {
    // The test is made again here, so a worn item is refused before any gold is taken even if the
    // caller skipped it.
    if (const Trade t = kelStoreCheckRealign(slot); t != Trade::Done) return t;
    CharItem& s = carried(slot);
    if (!pay(kelStoreRealignCost(s.Item, s.Alignment, target))) return Trade::NotEnoughGold;
    s.Alignment = target;
    return Trade::Done;
}

Trade kelStoreUncurseItem(Integer slot) {
    CharItem& s = carried(slot);
    if (s.Cursed == 0) return Trade::NotCursed;
    if (s.Equipped == 0) return Trade::NotEquipped;
    if (!pay(kelStoreUncurseCost(s.Item))) return Trade::NotEnoughGold;
    // Kept from before the removal, so that a curse belonging to the item itself can be written
    // back at the end.
    const Integer curse = s.Cursed;
    // The negated slot number asks for removal by force, where kelStoreSellItem passes the plain
    // number: slot 5 goes in as -5.
    Integer forced = static_cast<Integer>(-slot);
    kelcharEquipItem(giActiveChar, forced);
    s.IDLevel = 0;
    recordKnown(s.Item, 0);
    kelcharShowItem(giActiveChar, 0, slot);
    // Taking off lifts the slot's curse; one of the item's nature stays with it.
    s.Cursed = gudtItems(s.Item).Cursed == 0 ? Integer{0} : curse;
    return Trade::Done;
}

// Works in two stages. One item that is not fully identified refuses the whole list before
// anything is merged; after that, a slot that does not fit is skipped with a message and the rest
// still merge.
std::string kelStoreCombineItems(const std::vector<Integer>& slots) {
    if (slots.empty()) return "";
    for (Integer n : slots)
        if (carried(n).IDLevel != 0) return "Item #" + number(n) + " Not Completely Identified!";
    if (slots.size() == 1) return "";
    const Integer first = slots.front();
    CharItem& into = carried(first);
    if (into.Item == 0 || !kelIsStackableItem(into.Item)) return "Item Class cannot be Combined!";
    const Integer type = gudtItems(into.Item).ItemType;
    for (std::size_t i = 1; i < slots.size(); ++i) {
        const Integer n = slots[i];
        // Merging the first slot with itself would double its charges and then empty it.
        if (n == first) continue;
        CharItem& s = carried(n);
        std::string why;
        if (s.Item == 0) continue;  // already merged (listed twice)
        if (gudtItems(s.Item).ItemType != type) why = " is not compatible class.";
        else if (s.Item != into.Item) why = " is not of the same type.";
        else if (s.Alignment != into.Alignment) why = " is not compatible Alignment.";
        // A worn stack is not merged: its bonuses would stay on with nothing behind them and its
        // quick slots would point at an empty slot. A sum past the count's range is refused too.
        else if (s.Equipped != 0) why = " is equipped.";
        else if (long{into.Charges} + s.Charges > 32767) why = " would make too large a stack.";
        // The tests above stop at the first that fails, so a slot gets one reason; no reason means
        // it can be merged.
        if (!why.empty()) {
            kelAddMessage("STORE: Item #" + number(n) + why);
            continue;
        }
        // The limit was tested against the running total, in long: 20000 + 20000 = 40000 does not
        // fit an Integer and was refused, while 30 + 12 is stored as 42.
        into.Charges = static_cast<Integer>(into.Charges + s.Charges);
        // The slot is empty now and holds nothing of the old stack that a later fill could inherit.
        // The item itself lives on in the first slot, so a unique one stays listed.
        s.Item = 0;
        s.Charges = 0;
        s.Cursed = 0;
        s.Code = -1;
        kelcharShowItem(giActiveChar, 0, n);
        kelAddMessage("STORE: Item #" + number(n) + " combined to Item #" + number(first) + ".");
    }
    kelcharShowItem(giActiveChar, 0, first);
    return "";
}

Trade kelCStoreBuy(Integer monster, Integer alignment, Integer& slot) {
    // Companion slots start at 0, so -1 stands for none found; a free slot is likewise marked by
    // Monster -1.
    slot = -1;
    for (Integer s = 0; s <= 3 && slot < 0; ++s)
        if (companion(s).Monster == -1) slot = s;
    if (slot < 0) return Trade::NoRoom;
    const std::optional<vb::Long> price = kelCompanionCost(alignment, monster);
    if (!price) return Trade::NoPrice;
    if (!pay(*price)) return Trade::NotEnoughGold;
    const MonsterRecord& m = gudtMonsters(monster);
    CharCompanion& c = companion(slot);
    // This replaces the whole companion record, so alignment and binding have to be set after it.
    c = kelcharNewCompanion(monster);
    c.Alignment = alignment;
    // Power level 2 gives binding 7, and level 8 is cut from 13 to 10, below the 12 at which
    // kelCStoreCheckBind refuses.
    c.Binding = static_cast<Integer>(std::min(m.PowerLevel + 5, 10));
    // Creatures of power level 0 are endless, and kelCStoreSell does not add them to the stock.
    takeFromStock(gudtCStoreStock(monster), alignment, m.PowerLevel != 0);
    return Trade::Done;
}

Trade kelCStoreCheckSellable(Integer slot) { return companion(slot).Hits == 0 ? Trade::DeadCompanion : Trade::Done; }

// Has no refusals of its own, so kelCStoreCheckSellable must be asked first to keep dead
// companions out.
void kelCStoreSell(Integer slot) {
    CharCompanion& c = companion(slot);
    const MonsterRecord& m = gudtMonsters(c.Monster);
    gudtCharacters(giActiveChar).Gold += kelCompanionSellValue(giActiveChar, slot);
    if (m.PowerLevel != 0) takeIntoStock(gudtCStoreStock(c.Monster), c.Monster, m.Code, c.Alignment);
    recordCreature(c.Monster, 0);
    // Comes last because the value, the stock and the sighting all read the monster from this
    // slot. The -1 frees it for kelCStoreBuy.
    c.Monster = -1;
}

Trade kelCStoreCheckBind(Integer slot) {
    // Below 0 the companion joined freely, 0 to 11 can be bound tighter, and from 12 up the limit
    // is reached.
    const Integer binding = companion(slot).Binding;
    if (binding < 0) return Trade::JoinedFreely;
    if (binding >= 12) return Trade::BoundToLimit;
    return Trade::Done;
}

Trade kelCStoreBind(Integer slot) {
    if (const Trade t = kelCStoreCheckBind(slot); t != Trade::Done) return t;
    CharCompanion& c = companion(slot);
    // CLng rounds halves to the even number, so a cost of 12.5 is charged as 12 and 13.5 as 14.
    const vb::Long cost = vb::CLng(kelCompanionBindCost(giActiveChar, slot));
    if (!pay(cost)) return Trade::NotEnoughGold;
    c.Binding = kelCompanionBoundLevel(c.Binding);
    return Trade::Done;
}

Trade kelCStoreIdentify(Integer slot) {
    CharCompanion& c = companion(slot);
    if (!pay(kelCompanionIDCost(giActiveChar, slot))) return Trade::NotEnoughGold;
    c.IDLevel = static_cast<Integer>(c.IDLevel - 1);
    recordCreature(c.Monster, c.IDLevel);
    return Trade::Done;
}

Trade kelCStoreRealign(Integer slot, Integer target) {
    CharCompanion& c = companion(slot);
    if (!pay(kelCompanionRealignCost(giActiveChar, slot, target))) return Trade::NotEnoughGold;
    c.Alignment = target;
    return Trade::Done;
}

void kelCStoreAmbientNoise() {
    const Integer last = static_cast<Integer>(gudtCStoreStock.UBound());
    // Rnd stays below 1, so with last = 4 the draw gives 0 to 4. The test below also covers an
    // empty table: last = -1 gives i = 0, which is past the end, and no entry is read.
    const Integer i = static_cast<Integer>(std::floor(vb::Rnd() * (last + 1)));
    if (i <= last && gudtCStoreStock(i).TableIndex >= 1) kelPlayMonsterNoise(gudtCStoreStock(i).TableIndex);
}

}  // namespace keldar
