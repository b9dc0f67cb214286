#pragma once
// What a purchase, a sale or a service of the two stores does to the acting character and the
// stock; the windows ask the questions and show the messages.
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

enum class Trade { Done, NoRoom, NotEnoughGold, NoPrice, Refused };

// --- General Store ---
// Buys one of the item at alignment 0-3 into the first free slot 1-39 (slot: the one filled).
Trade kelStoreBuyItem(vb::Integer item, vb::Integer alignment, vb::Integer& slot);
// Sells the slot (one unit of a stack of several); oneUnit tells which. Refused: an equipped,
// cursed slot; a guild-issued or never-bought item is the window's to refuse.
Trade kelStoreSellItem(vb::Integer slot, bool& oneUnit);
// One identification step, paid.
Trade kelStoreIdentifyItem(vb::Integer slot);
// A new alignment 1-3, paid (the window refuses an equipped slot and asks first).
Trade kelStoreRealignItem(vb::Integer slot, vb::Integer target);
// Takes a cursed, worn item off by force, paid; Refused for a slot that is not cursed or not worn.
Trade kelStoreUncurseItem(vb::Integer slot);
// Merges the listed slots into the first. Empty when done (lines on the message line for slots
// left out), else the refusal to show in a box.
std::string kelStoreCombineItems(const std::vector<vb::Integer>& slots);

// --- Confinement store ---
// Buys the creature at alignment 0-2 into the first free companion slot 0-3.
Trade kelCStoreBuy(vb::Integer monster, vb::Integer alignment, vb::Integer& slot);
// Sells the companion in the slot; the store takes it back while it holds fewer than 9.
void kelCStoreSell(vb::Integer slot);
// Binds 4 levels tighter (at most 12), paid; Refused when joined of free will or bound to 12 up.
Trade kelCStoreBind(vb::Integer slot);
Trade kelCStoreIdentify(vb::Integer slot);
// New alignment 0-2, paid.
Trade kelCStoreRealign(vb::Integer slot, vb::Integer target);

}  // namespace keldar
