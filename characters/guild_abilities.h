#pragma once
// A character's guild abilities (thieving, backstabbing, critical hit, multiple swings, fighting,
// perception), their ratings between the weakest and strongest the guild table allows, and two
// small character helpers.
#include "platform/vb/types.h"

namespace keldar {

// Side results of kelcharGetGuildAbility: the best guild, its factor and the character's level there.
extern vb::Integer giAbilityGuild;
extern vb::Single gsngAbilityFactor;
extern vb::Integer giAbilityGuildLevel;

// chestFlag false: thieving at the chest of the room the character stands in.
vb::Single kelcharGetGuildAbility(vb::Integer character, vb::Integer kind, bool chestFlag);
vb::Integer kelcharGetRating(vb::Integer character, vb::Integer kind);
vb::Single kelcharGetAbilityCeiling(vb::Integer kind);
vb::Single kelcharGetAbilityFloor(vb::Integer kind);
vb::Integer kelcharGetMaxGuildLevel(vb::Integer character);
vb::Integer kelcharGetMaxSpellPoints(vb::Integer character);

}  // namespace keldar
