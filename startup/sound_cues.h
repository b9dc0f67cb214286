#pragma once
// Sound effects as the rules ask for them, by number or by name, and the sounds of monsters, weapons and spells.
//
// A sound for a party member's action plays only when gbNoPartyFX is off or the member is the
// acting character; the callers apply that rule.
#include <optional>

#include "platform/vb/types.h"

namespace keldar {

// The sounds the rules play by number; each is named after its row in the sound table.
enum class Sound : vb::Integer {
    CharacterDies = 1,
    Thud = 2,
    Spell = 4,
    ChestOpens = 5,
    Falling = 6,
    MagicDrained = 7,
    DrippingWater = 8,
    SuccessChime = 11,
    SomethingStolen = 12,
    Splash = 26,
    Fire = 28,
    Teleport = 29,
    Lightning = 33,
    RunningAway = 34,
    Pain = 35,
    Paralysed = 37,
    SicklyFailure = 38,
    Disease = 39,
    Cured = 40,
    ItemTaken = 41,
    Cold = 42,
    Explosion = 43,
    Heal = 44,
    Wading = 45,
    CrushingBlow = 46,
    LifeDrained = 47,
    Fright = 48,
    ItemDestroyed = 49,
    Acid = 50,
    TurnedToStone = 51,
    Aging = 52,
    LevelMade = 53,
    CriticalSlash = 55,
    CryForHelp = 56,
    LightGoesOut = 61,
    SomeoneIsHere = 62,
    EerieSting = 63,
    Fog = 65,
    Message = 66,
    Drowning = 67,
    Backstab = 70,
    CriticalHit = 71,
    Sizzle = 72,
    Poisoned = 73,
    Melted = 74,
    Electrocuted = 75,
    Petrified = 76,
    MonstersJoin = 103,
    SquareText = 132,
    OfferToJoin = 182,
};

// The table number of a named sound, for the few places that count from one.
constexpr vb::Integer soundNumber(Sound s) { return static_cast<vb::Integer>(s); }

// Plays effect number sound. repeat is the play count (1 when left out); after a play number
// returned earlier, behind which this one starts; left and right replace the computed levels.
void kelPlayWave(vb::Integer sound, std::optional<vb::Integer> repeat = {}, std::optional<vb::Integer> after = {},
                 std::optional<vb::Integer> left = {}, std::optional<vb::Integer> right = {});
// Plays a sound when the effect started last has finished.
void kelQueueWave(vb::Integer sound, std::optional<vb::Integer> repeat = {});
inline void kelPlayWave(Sound sound, std::optional<vb::Integer> repeat = {}, std::optional<vb::Integer> after = {},
                        std::optional<vb::Integer> left = {}, std::optional<vb::Integer> right = {}) {
    kelPlayWave(soundNumber(sound), repeat, after, left, right);
}
inline void kelQueueWave(Sound sound, std::optional<vb::Integer> repeat = {}) {
    kelQueueWave(soundNumber(sound), repeat);
}

// One of the three sounds a monster or an item holds for an event, at random.
void kelPlayMonsterAttackSound(vb::Integer monster);
void kelPlayMonsterDeathSound(vb::Integer monster);
void kelPlayMonsterHurtSound(vb::Integer monster);
void kelPlayMonsterHitSound(vb::Integer monster);
void kelPlayMonsterNoise(vb::Integer monster, std::optional<vb::Integer> left = {},
                         std::optional<vb::Integer> right = {});
void kelPlayWeaponSwingSound(vb::Integer item);
// kind: the struck monster's HitSoundKind; not 0 plays the item's AltHitSounds.
void kelPlayWeaponHitSound(vb::Integer item, vb::Integer kind);
void kelPlayWeaponKillSound(vb::Integer item);
// The sound of a spell's class; strong fire, cold and lightning add a blast.
void kelPlaySpellSound(vb::Integer spell);

}  // namespace keldar
