#pragma once
// What a purchase, a sale or a service of the two stores does to the acting character and the
// stock; the windows ask the questions and show the messages.
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

enum class Trade {
    Done,
    NoRoom,
    NotEnoughGold,
    NoPrice,
    Refused,
    GuildRefuses,   // a kind of item the guilds told the store not to take
    GuildIssued,    // issued by a guild: never valued or sold
    Equipped,       // worn: not realigned
    NotCursed,      // nothing to uncurse
    NotEquipped,    // cursed but not worn: nothing to take off
    JoinedFreely,   // a companion that joined of free will is not bound
    BoundToLimit,   // bound to 12 or more already
    DeadCompanion,  // not valued or sold
};

// --- General Store ---
// Buys one of the item at alignment 0-3 into the first free slot 1-39 (slot: the one filled).
Trade kelStoreBuyItem(vb::Integer item, vb::Integer alignment, vb::Integer& slot);
// Whether the store values a carried slot at all: GuildIssued for a guild-issued item.
Trade kelStoreCheckSellable(vb::Integer slot);
// Whether the realign buttons offer the target alignment 1-3 for the slot's item.
bool kelStoreRealignOffered(vb::Integer slot, vb::Integer target);
// Sells the slot (one unit of a stack of several); oneUnit tells which. GuildRefuses: a kind the
// guilds want; Refused: an equipped, cursed slot.
Trade kelStoreSellItem(vb::Integer slot, bool& oneUnit);
// One identification step, paid.
Trade kelStoreIdentifyItem(vb::Integer slot);
// Equipped for a worn slot, else Done: the window tells it before asking to pay.
Trade kelStoreCheckRealign(vb::Integer slot);
// A new alignment 1-3, paid.
Trade kelStoreRealignItem(vb::Integer slot, vb::Integer target);
// Takes a cursed, worn item off by force, paid; NotCursed or NotEquipped when there is nothing to
// take off.
Trade kelStoreUncurseItem(vb::Integer slot);
// Merges the listed slots into the first. Empty when done (lines on the message line for slots
// left out), else the refusal to show in a box.
std::string kelStoreCombineItems(const std::vector<vb::Integer>& slots);

// --- Confinement store ---
// Buys the creature at alignment 0-2 into the first free companion slot 0-3.
Trade kelCStoreBuy(vb::Integer monster, vb::Integer alignment, vb::Integer& slot);
// DeadCompanion for a companion without hits, else Done.
Trade kelCStoreCheckSellable(vb::Integer slot);
// Sells the companion in the slot; the store takes it back while it holds fewer than 9.
void kelCStoreSell(vb::Integer slot);
// JoinedFreely or BoundToLimit when the companion cannot be bound tighter, else Done.
Trade kelCStoreCheckBind(vb::Integer slot);
// Binds 4 levels tighter (at most 12), paid; the refusals of kelCStoreCheckBind first.
Trade kelCStoreBind(vb::Integer slot);
Trade kelCStoreIdentify(vb::Integer slot);
// New alignment 0-2, paid.
Trade kelCStoreRealign(vb::Integer slot, vb::Integer target);
// The noise of a random creature of the stock, or none when the draw finds an empty entry.
void kelCStoreAmbientNoise();

}  // namespace keldar
