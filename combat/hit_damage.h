#pragma once
// The one formula every weapon blow is resolved by, and bringing a group's next monster forward.
#include "platform/vb/types.h"

namespace keldar {

// The damage of one blow, 0 on a miss: attack A against defence D, the attacker's fighting level
// and damage base, the weapon's multiplier (0 or less: 0.1) and both sides' health in percent.
// Always makes four draws.
vb::Integer monHitDamage(vb::Integer attack, vb::Integer defence, vb::Integer level, vb::Integer damageBase,
                         vb::Single multiplier, vb::Single attackerHealth, vb::Single defenderHealth);
// The group's next monster steps forward with fresh values and hits rolled around the base.
void monRollHits(vb::Integer group);

// Hits as a percentage of the maximum; a maximum of 0 or less counts as unhurt (100).
vb::Single monHealthPercent(vb::Integer hits, vb::Integer maxHits);

// The hit chance in percent, 2 to 98, of scaled attack a against scaled defence d.
vb::Single monHitChance(vb::Integer a, vb::Integer d);
// The damage curve of a scaled damage base t (1 or more).
vb::Integer monDamageCurve(vb::Integer t);

}  // namespace keldar
