#pragma once
// Sound effects as the rules ask for them, by number, and the sounds of monsters, weapons and spells.
//
// A sound for a party member's action plays only when gbNoPartyFX is off or the member is the
// acting character; the callers apply that rule.
#include <optional>

#include "platform/vb/types.h"

namespace keldar {

// Plays effect number sound. repeat is the play count (1 when left out); after a play number
// returned earlier, behind which this one starts; left and right replace the computed levels.
void kelPlayWave(vb::Integer sound, std::optional<vb::Integer> repeat = {}, std::optional<vb::Integer> after = {},
                 std::optional<vb::Integer> left = {}, std::optional<vb::Integer> right = {});
// Plays a sound when the effect started last has finished.
void kelQueueWave(vb::Integer sound, std::optional<vb::Integer> repeat = {});

// One of the three sounds a monster or an item holds for an event, at random.
void kelPlayMonsterAttackSound(vb::Integer monster);
void kelPlayMonsterDeathSound(vb::Integer monster);
void kelPlayMonsterHurtSound(vb::Integer monster);
void kelPlayMonsterHitSound(vb::Integer monster);
void kelPlayMonsterNoise(vb::Integer monster, std::optional<vb::Integer> left = {}, std::optional<vb::Integer> right = {});
void kelPlayWeaponSwingSound(vb::Integer item);
// kind: the struck monster's HitSoundKind; not 0 plays the item's AltHitSounds.
void kelPlayWeaponHitSound(vb::Integer item, vb::Integer kind);
void kelPlayWeaponKillSound(vb::Integer item);
// The sound of a spell's class; strong fire, cold and lightning add a blast.
void kelPlaySpellSound(vb::Integer spell);

}  // namespace keldar
