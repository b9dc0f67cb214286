/*
 * Turns the rules' requests for sound effects into notices handed to kelNotices().sound.
 * kelPlayWave and kelQueueWave build the same notice and differ in its last field, which is true
 * for a queued sound. The monster, weapon and spell routines look up a record, choose a sound from
 * it and go through kelPlayWave. They return early when gbNoFX is set, a test the two basic
 * routines do not make themselves.
 */
#include "startup/sound_cues.h"

#include "platform/vb/vb.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/notices.h"

namespace keldar {

using vb::Integer;

void kelPlayWave(Integer sound, std::optional<Integer> repeat, std::optional<Integer> after,
                 std::optional<Integer> left, std::optional<Integer> right) {
    kelNotices().sound({sound, repeat, after, left, right, false});
}

void kelQueueWave(Integer sound, std::optional<Integer> repeat) {
    kelNotices().sound({sound, repeat, {}, {}, {}, true});
}

namespace {

// Element Int(3 * r): 0, 1 or 2 with equal chance.
long oneOfThree() { return static_cast<long>(vb::Int(3 * vb::Rnd())); }

}  // namespace

// The flag is tested before the draw, so with effects off no random number is used up. The other
// routines that pick one of three sounds keep the same order.
void kelPlayMonsterAttackSound(Integer monster) {
    if (gbNoFX) return;
    kelPlayWave(gudtMonsters(monster).AttackSounds(oneOfThree()));
}

void kelPlayMonsterDeathSound(Integer monster) {
    if (gbNoFX) return;
    kelPlayWave(gudtMonsters(monster).DeathSounds(oneOfThree()));
}

void kelPlayMonsterHurtSound(Integer monster) {
    if (gbNoFX) return;
    kelPlayWave(gudtMonsters(monster).HurtSounds(oneOfThree()));
}

void kelPlayMonsterHitSound(Integer monster) {
    if (gbNoFX) return;
    kelPlayWave(gudtMonsters(monster).HitSounds(oneOfThree()));
}

void kelPlayMonsterNoise(Integer monster, std::optional<Integer> left, std::optional<Integer> right) {
    if (gbNoFX) return;
    kelPlayWave(gudtMonsters(monster).NoiseSounds(oneOfThree()), {}, {}, left, right);
}

void kelPlayWeaponSwingSound(Integer item) {
    if (gbNoFX) return;
    kelPlayWave(gudtItems(item).SwingSounds(oneOfThree()));
}

void kelPlayWeaponHitSound(Integer item, Integer kind) {
    if (gbNoFX) return;
    const ItemRecord& rec = gudtItems(item);
    kelPlayWave(kind != 0 ? rec.AltHitSounds(oneOfThree()) : rec.HitSounds(oneOfThree()));
}

void kelPlayWeaponKillSound(Integer item) {
    if (gbNoFX) return;
    kelPlayWave(gudtItems(item).KillSounds(oneOfThree()));
}

// Classes 0, 1, 2 and 9 have their own sounds; other values share the general one.
void kelPlaySpellSound(Integer spell) {
    if (gbNoFX) return;
    const SpellRecord& rec = gudtSpells(spell);
    switch (rec.Class) {
    case 0: kelPlayWave(Sound::Fire); break;
    case 1: kelPlayWave(Sound::Cold); break;
    case 2: kelPlayWave(Sound::Lightning); break;
    case 9: kelPlayWave(Sound::Heal); break;
    default: kelPlayWave(Sound::Spell); break;
    }
    // The blast is a second play request, not a queued one. A class 0 spell of level 7 asks for
    // Fire and then Explosion; a class 9 spell of level 7 asks for Heal alone.
    if (rec.Class >= 0 && rec.Class <= 2 && rec.Level >= 7) kelPlayWave(Sound::Explosion);
}

}  // namespace keldar
