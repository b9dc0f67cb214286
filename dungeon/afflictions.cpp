/*
 * Wears one party member down for a tick and applies the effects of special squares.
 * kelmazAfflictMember first deals with the square's water, quicksand and lava, which settle a
 * death themselves, then runs the ailments, which mostly just lower Hits and leave death to one
 * check at the end. Because handling a death can change the party, positions are tested against
 * its upper bound and members are looked up again by index. kelmazSquareEffect is separate and
 * only moves hits or spell points within their limits.
 */
#include "dungeon/afflictions.h"

#include <algorithm>
#include <cmath>

#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/dead_choices.h"
#include "characters/death.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/item_slots.h"
#include "characters/wording.h"
#include "combat/companion_loyalty.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "monsters/room_groups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using namespace SquareFlags;
using vb::Integer;

namespace Condition {
constexpr Integer Poison = 0, Disease = 1, Paralysis = 2, Levitation = 3;
}
namespace Resist {
constexpr Integer Fire = 0, Disease = 4, Poison = 5, Paralysis = 8;
}
constexpr Integer kConstitution = 3;

Character& member(Integer c) { return gudtCharacters(c); }
bool alone() { return gudtCharacters.UBound() == 0; }
// "You ..." for a party of one, else the quoted name and the third person.
std::string said(Integer c, const char* you, const char* they) {
    return alone() ? std::string(you) : kelQuotedName(c) + they;
}
// Keeps the result inside a 16-bit Integer before the cast, which also drops any fraction.
// Negative hits are allowed, as the death tests look for anything below 1.
Integer clampHits(double h) { return static_cast<Integer>(std::clamp(h, -32768.0, 32767.0)); }

// The callers run this as their last step, because after kelcharIsDead position c may hold another
// member or none.
void dieIfSpent(Integer c) {
    if (member(c).Hits >= 1) return;
    kelcharSetDead(c, 1);
    kelcharIsDead(c);
}

// Slot 1 to 39 at random; an empty slot or a guild-issued item loses nothing.
Integer pickItem(Integer c) {
    // Slots start at 1, which leaves 0 free to mean that nothing is lost; callers test the result
    // directly as a condition.
    const Integer s = static_cast<Integer>(vb::Int(vb::Rnd() * 39) + 1);
    const Integer item = member(c).Items(s).Item;
    return item > 0 && kelIsTradableItem(item) ? s : 0;
}

std::string lostItemText(Integer c, const char* cause, Integer item) {
    const std::string name = gudtItems(item).Name;
    return c == giActiveChar ? std::string(cause) + name + " Destroyed!"
                             : kelQuotedName(c) + ": " + cause + name + " Destroyed!";
}

// The recovery roll of poison and disease: constitution, raised by the resistance, less 4 x strength.
long recoveryRoll(const Character& m, Integer resistance, Integer strength) {
    // Constitution 15 adds 10 to a roll of 0 to 199. A roll of 170 becomes 180, resistance 20
    // makes it 216, and strength 2 takes off 8, leaving 208. With constitution 10 and no
    // resistance the best roll is 199, so poison of strength 6 (at most 175) cannot pass its test
    // of more than 175.
    double roll = vb::CInt(vb::Int(vb::Rnd() * 200) + (m.Stats(kConstitution) + m.StatMods(kConstitution) - 10) * 2.0);
    if (resistance > 0) roll = vb::CInt(roll * resistance / 100.0 + roll);
    return static_cast<long>(roll) - 4L * strength;
}

void waterAndQuicksand(Integer c, Long f) {
    Character& m = member(c);
    const double level = m.DungeonLevel;
    if (has(f, Water)) {
        if (c == giActiveChar) kelPlayWave(Sound::Drowning);
        AddCombatMessage(said(c, "You are Drowning!", " is Drowning!"), 0);
    }
    if (has(f, Quicksand)) {
        AddCombatMessage(said(c, "You are Sinking!", " is Sinking!"), 0);
        // Depth sets the chance of losing an item: 20 in 100 on level 5, certain from level 25 on.
        // The text is built before the removal because it reads the item from the slot.
        if (vb::Int(vb::Rnd() * 100) < level / 25 * 100) {
            if (const Integer s = pickItem(c)) {
                kelAddMessage(lostItemText(c, "QUICKSAND: ", m.Items(s).Item));
                kelPlayWave(Sound::ItemDestroyed);
                kelcharRemoveItem(c, s);
            }
        }
    }
    // The dungeon level is lost once, even on a square with both water and quicksand.
    member(c).Hits = clampHits(member(c).Hits - level);
    kelcharStats(SheetForce::Always, SheetSection::Hits);
    dieIfSpent(c);
}

void lava(Integer c) {
    Character& m = member(c);
    AddCombatMessage(said(c, "You are getting Fried!", " is getting Fried!"), 0);
    kelPlayWave(Sound::Sizzle);
    kelPlayWave(Sound::Pain);
    // A levitating member is still hurt, but the larger divisor halves both the item risk and the
    // damage.
    const double d = m.Conditions(Condition::Levitation) > 0 ? 4 : 2;
    const double level = m.DungeonLevel;
    if (vb::Int(vb::Rnd() * 100) < level / 15 / d * 100) {
        if (const Integer s = pickItem(c)) {
            const Integer item = m.Items(s).Item;
            // The cap of 98 leaves even the toughest item a small chance of burning.
            const double resistance =
                std::min<double>(vb::CInt(gudtItems(item).DamageFactor * gudtItems(item).GuildLevelBase), 98);
            if (vb::Rnd() * 100 > resistance) {
                kelAddMessage(lostItemText(c, "LAVA: ", item));
                kelPlayWave(Sound::Sizzle);
                kelQueueWave(Sound::ItemDestroyed);
                kelcharRemoveItem(c, s);
            }
        }
    }
    // Fire resistance works at half strength: level 6 without levitation gives 30, and resistance
    // 50 brings it to 22.5. The fraction is rounded only after subtracting from Hits.
    const double damage = level * 10 / d * (1 - member(c).Resistances(Resist::Fire) / 200.0);
    member(c).Hits = clampHits(vb::CInt(member(c).Hits - damage));
    kelcharStats(SheetForce::Always, SheetSection::Hits);
    dieIfSpent(c);
}

void poison(Integer c) {
    Character& m = member(c);
    const Integer p = m.Conditions(Condition::Poison);
    // A tick either weakens the poison by 1 or costs hits, never both: strength 3 that is not
    // beaten costs 6.
    if (recoveryRoll(m, m.Resistances(Resist::Poison), p) > 175) {
        m.Conditions(Condition::Poison) = static_cast<Integer>(p - 1);
        if (m.Conditions(Condition::Poison) == 0) kelPlayWave(Sound::Cured);
        kelcharStats(SheetForce::Always, SheetSection::Conditions);
    } else {
        m.Hits = clampHits(m.Hits - 2.0 * p);
    }
}

void disease(Integer c) {
    Character& m = member(c);
    const Integer d = m.Conditions(Condition::Disease);
    // The bar is higher than for poison, but a failed roll costs only the strength itself, not
    // twice that.
    if (recoveryRoll(m, m.Resistances(Resist::Disease), d) > 195 && d > 0) {
        m.Conditions(Condition::Disease) = static_cast<Integer>(d - 1);
        if (m.Conditions(Condition::Disease) == 0) kelPlayWave(Sound::Cured);
        kelcharStats(SheetForce::Always, SheetSection::Conditions);
    } else {
        m.Hits = clampHits(m.Hits - static_cast<double>(d));
    }
}

void paralysis(Integer c) {
    const Character& m = member(c);
    const double p = m.Conditions(Condition::Paralysis);
    const double g = m.Guilds(m.Guild).Level;
    // p must be above 0 for the logarithm, which the caller's test ensures.
    const double a = std::log(p / 10 + p / 2) / std::log(1.02);
    // A member without a level in its guild adds no logarithm here (that of 0 has no value).
    const double lg = g > 0 ? std::log(g) : 0;
    const double b = (lg + g / 10) / std::log(1.05) / 10 + 1.5 * (m.Stats(kConstitution) + m.StatMods(kConstitution)) +
                     m.Resistances(Resist::Paralysis);
    // x is the chance of staying paralysed. With p = 20, guild level 10, constitution 16 and
    // resistance 20, a is about 125.5 and b about 50.8, so x is near 74.7 and rolls of 75 or more
    // free the member. The limits leave between 10 and 95 chances in 100 of recovery each tick.
    const vb::Single x = std::clamp(static_cast<vb::Single>(a - b), 5.0f, 90.0f);
    const double roll = vb::Int(vb::Rnd() * 100) + 1;
    Integer none = -1;
    // With no live group in the room the paralysis ends at once, whatever the roll.
    if (roll > x || monFirstLiveGroup(none) == -1) {
        kelPlayWave(Sound::Cured);
        monSetTempModifiers(c, 1, 0);
        if (c == giActiveChar) AddCombatMessage("You are no longer paralyzed!", 0);
        else AddCombatMessage(kelQuotedName(c) + " is no longer paralyzed!", 1);
        kelcharStats(SheetForce::Always, SheetSection::Conditions);
    }
}

void oldAge(Integer c) {
    const Character& m = member(c);
    // A race without a maximum age (or outside the table) never dies of old age: the ratio would
    // divide by nothing on every tick.
    const Integer maxAge = gudtRaces.inBounds(m.Race) ? gudtRaces(m.Race).MaxAge : 0;
    if (maxAge <= 0) return;
    // Age is in days and the ratio is a percentage of the maximum: 28835 days is 79 years, or
    // 98.75 for a maximum of 80. The chance grows slowly from there, reaching about 5.7 at 100.
    const vb::Single ratio = static_cast<vb::Single>(m.Age / 365.0 / maxAge * 100);
    if (ratio < 98) return;
    // At exactly 98 the logarithm has no value: the chance is then the plain 5 in 100.
    const double chance = ratio > 98 ? std::log(ratio - 98.0) + 5 : 5;
    if (vb::Int(vb::Rnd() * 100) < chance) {
        kelcharSetDead(c, 1);
        kelAddMessage(c == giActiveChar ? std::string("You have died of natural causes.")
                                        : kelQuotedName(c) + " has died of natural causes.");
    }
}

}  // namespace

bool kelmazAfflictMember(Integer& c) {
    const Long f = kelmazGetSquareFlags(kelmazGetCharSquare(c));
    const bool levitating = member(c).Conditions(Condition::Levitation) != 0;
    if ((has(f, Water) || has(f, Quicksand)) && !levitating) waterAndQuicksand(c, f);
    // A member the water or quicksand killed is not fried as well, and one the dead-character
    // handling took out of the party is no longer at this place.
    if (c <= gudtCharacters.UBound() && has(f, Lava) && member(c).Hits >= 1) lava(c);
    // Brings c back into range, since the lines below index the party with it.
    if (c > gudtCharacters.UBound()) c = static_cast<Integer>(gudtCharacters.UBound());
    // A member the square has killed is not worn down further this tick.
    if (member(c).Hits >= 1) {
        if (member(c).Conditions(Condition::Poison) > 0) poison(c);
        if (member(c).Conditions(Condition::Disease) != 0) disease(c);
        if (member(c).Conditions(Condition::Paralysis) > 0) paralysis(c);
        monCheckBinding(c);
        oldAge(c);
    }
    if (member(c).Hits < 1) {
        // A member the square killed had its death handled there: the dead-character handling
        // does not run twice for it in one tick.
        if (member(c).Status == 0) {
            kelcharSetDead(c, 1);
            kelcharIsDead(c);
        }
        kelcharStats(SheetForce::Always, SheetSection::Hits);
        // For position 0 this gives -1, so the caller has to step c forward before using it as an
        // index.
        c = static_cast<Integer>(c - 1);
        return false;
    }
    kelcharStats(SheetForce::Always, SheetSection::Hits);
    return true;
}

void kelmazSquareEffect(Integer c, Integer kind, Integer value) {
    Character& m = member(c);
    switch (kind) {
    // The sum is made in a long because two Integers can exceed 32767 before the limit is applied.
    case SquareKind::GainHits: m.Hits = static_cast<Integer>(std::min<long>(long{m.Hits} + value, m.MaxHits)); break;
    case SquareKind::GainSpellPoints:
        m.SpellPoints = static_cast<Integer>(std::min<long>(long{m.SpellPoints} + value, kelcharGetMaxSpellPoints(c)));
        break;
    // Stops at 0 and handles no death here; a member left at 0 is caught by the check at the end
    // of kelmazAfflictMember on its next visit.
    case SquareKind::LoseHits: m.Hits = static_cast<Integer>(std::max<long>(long{m.Hits} - value, 0)); break;
    case SquareKind::LoseSpellPoints:
        m.SpellPoints = static_cast<Integer>(std::max<long>(long{m.SpellPoints} - value, 0));
        break;
    default: break;
    }
}

}  // namespace keldar
