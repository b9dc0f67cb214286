#pragma once
// What one monster group's attack did to one target (the attacked member or one of its
// companions), counted for the combat-list report; the touch effects add their own counts.
#include "platform/vb/types.h"

namespace keldar {

struct AttackTally {
    vb::Integer Hitters = 0;  // monsters whose landed blows were all ordinary
    vb::Integer Missers = 0;  // monsters that landed nothing, dealt no special blow, cast nothing
    vb::Integer Blows = 0;    // ordinary blows that landed
    vb::Integer BlowDamage = 0;
    vb::Integer SpellDamage = 0;
    vb::FixedArray<vb::Integer, 0, 300> SpellCasts;  // per spell position; the character's tally only
    vb::Integer Casts = 0;
    // Per attack kind, indexed like gsMonsterAttacks (every breath under 3); entry 15 unused.
    vb::FixedArray<vb::Long, 0, 15> KindAmount;  // damage, days, items or gold by kind; else events
    vb::FixedArray<vb::Integer, 0, 15> KindAttackers;
    vb::FixedArray<vb::Integer, 0, 15> KindEvents;
    vb::Integer ItemsStolen = 0;
};

// The attack kind under which every breath, fire or cold, is tallied.
constexpr vb::Integer kBreathKind = 3;

}  // namespace keldar
