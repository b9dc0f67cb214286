#pragma once
// What the two stores ask and pay. Every amount starts from the item's list price or the creature's
// base value and, for buying, selling and identifying, falls as the store holds more of it.
#include <optional>

#include "platform/vb/types.h"

namespace keldar {

// Items of these types with charges above 0 come in stacks: c pieces make one unit.
bool kelIsStackableItem(vb::Integer item);

// --- General Store (items) ---
// Buy price of one item at alignment 0-3; chargeGap is |charges - reference charges| (0 for a new
// item, which always carries the item's charges). Nothing when the alignment is out of stock (the
// error is reported): such a price must never be charged.
std::optional<vb::Long> kelStoreItemCost(vb::Integer alignment, vb::Integer item, vb::Integer chargeGap = 0);
// Value paid for inventory slot `slot` of character `character`; never below 0.
vb::Long kelStoreSellValue(vb::Integer character, vb::Integer slot);
// Cost of one identification step of a slot (asked while it has steps left).
vb::Long kelStoreIDCost(vb::Integer character, vb::Integer slot);
vb::Long kelStoreUncurseCost(vb::Integer item);
// From alignment 0-3 to target 1-3.
vb::Long kelStoreRealignCost(vb::Integer item, vb::Integer alignment, vb::Integer target);

// --- Confinement store (creatures) ---
// Base value of a monster as a companion; needs no open window.
vb::Currency modBaseCompCost(vb::Integer piMonster);
// Buy price at alignment 0-2; nothing (after the report) when out of stock at it.
std::optional<vb::Long> kelCompanionCost(vb::Integer alignment, vb::Integer monster);
// For companion slot 0-3 of a character.
vb::Currency kelCompanionBindCost(vb::Integer character, vb::Integer slot);
vb::Long kelCompanionIDCost(vb::Integer character, vb::Integer slot);
vb::Long kelCompanionSellValue(vb::Integer character, vb::Integer slot);
vb::Long kelCompanionRealignCost(vb::Integer character, vb::Integer slot, vb::Integer target);
// The new binding a payment buys: 4 more, at most 12.
vb::Integer kelCompanionBoundLevel(vb::Integer binding);

}  // namespace keldar
