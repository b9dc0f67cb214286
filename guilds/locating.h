#pragma once
// Finding where a monster lives or which monsters may carry an item: the seer's for a fee, the
// locate spells' for free within their reach; and the seer's search for a stored character.
#include <optional>
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// With a caster (a party slot), the locate spell of that level (1 to 255; the spell number is
// not used); without, the seer. True when it went on past choosing a single name: a refusal, a
// declined fee, a failed attempt and a search all count as a cast. False for an empty name, none
// or several matching, or a payment that failed.
bool modLocateMonster(std::optional<vb::Integer> pvCharIndex = std::nullopt,
                      std::optional<vb::Integer> pvSN = std::nullopt,
                      std::optional<vb::Integer> pvSpellLevel = std::nullopt);
bool modLocateItem(std::optional<vb::Integer> pvCharIndex = std::nullopt,
                   std::optional<vb::Integer> pvSN = std::nullopt,
                   std::optional<vb::Integer> pvSpellLevel = std::nullopt);

// Moves a square by up to radius - 1 in each direction, kept inside the loaded level.
void modBlurLocation(vb::Integer& x, vb::Integer& y, vb::Integer radius);
// How often a monster of that frequency is met: "almost never" to "very commonly".
std::string kelFrequencyWord(vb::Integer frequency);
// The farthest a locate spell of that level reaches from the caster's level, less one.
vb::Integer kelLocateReach(vb::Integer spellLevel);
// The seer's fee for a character or creature on level L.
vb::Long kelSeerFee(vb::Integer level);

// The seer's "Locate Character": a stored character's place for a fee.
void kelSeerLocateCharacter();

}  // namespace keldar
