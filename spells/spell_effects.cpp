/*
 * Works out which conditions and resistances a character has at the moment, and turns the
 * protection condition into a strength. kelcharClearSpellEffects rebuilds that state from lasting
 * sources: race, item powers, stored spell resistances and effect bits. Code that changes one of
 * these sources has to call it before the change shows in Conditions and Resistances, as
 * castResistance does.
 */
#include "spells/spell_effects.h"

#include <cmath>

#include "characters/guild_abilities.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

// Condition numbers, which are also the spell effect bits that grant them.
enum : vb::Integer { Levitating = 3, Invisible = 4, SeeInvisible = 5, Protected = 6 };
// Item power bits.
enum : vb::Integer { ItemLevitate = 0, ItemInvisible = 1, ItemProtect = 2, ItemSeeInvisible = 3 };
// Must match the number of entries in the race, item and spell resistance tables, as the loops
// here run over all of them together.
constexpr long kResistances = 11;

// Bits count from 0 at the low end, so bit 2 of the word 4 is set.
bool bitSet(vb::Long word, vb::Integer bit) { return (word >> bit) & 1; }

// Uses the level in the character's current guild: level 7 gives Int(3.5) + 1 = 4. The result is
// at least 1 for any level from 0 up.
vb::Integer effectProtection(const Character& c) {
    return static_cast<vb::Integer>(vb::Int(c.Guilds(c.Guild).Level / 2.0) + 1);
}

}  // namespace

vb::Integer kelcharGetProtection(vb::Integer character) {
    vb::Integer result = 0;
    kelGuard("MAINMOD2:kelcharGetProtection", "", [&] {
        const vb::Integer v = gudtCharacters(character).Conditions(Protected);
        // Leaves before the logarithm, which has no finite value at 0 or below. A value of 1 still
        // yields 0, and 4 yields 3 x 1.386 squared, about 5.77, rounded to 6.
        if (v < 1) return;
        const double ln = std::log(static_cast<double>(v));
        result = vb::CInt(3 * ln * ln);
    });
    return result;
}

void kelcharResetResistances(vb::Integer character) {
    kelGuard("MAINMOD2:kelcharResetResistances", "", [&] {
        Character& c = gudtCharacters(character);
        const RaceRecord& race = gudtRaces(c.Race);
        for (long k = 0; k < kResistances; ++k) c.Resistances(k) = race.Resistances(k);
    });
}

// Despite its name, this leaves EffectBits and SpellResistances alone and uses them as input. The
// conditions are zeroed and the race values restored first, so effects of items no longer counted
// disappear.
void kelcharClearSpellEffects(vb::Integer character) {
    kelGuard("MAINMOD2:kelcharClearSpellEffects", "", [&] {
        Character& c = gudtCharacters(character);
        for (vb::Integer k : {Levitating, Invisible, Protected, SeeInvisible}) c.Conditions(k) = 0;
        kelcharResetResistances(character);
        for (vb::Integer i = 0; i <= 12; ++i) {
            if (!bitSet(c.ItemBits, i)) continue;
            if (i == ItemLevitate) c.Conditions(Levitating) = -1;
            if (i == ItemInvisible) c.Conditions(Invisible) = -1;
            if (i == ItemProtect) c.Conditions(Protected) = effectProtection(c);
            if (i == ItemSeeInvisible) c.Conditions(SeeInvisible) = -1;
        }
        // The item value has to be applied before the spell value is compared. Race 20, item 10
        // and spell 35 give 35; with spell 5 the result stays 10.
        for (long k = 0; k < kResistances; ++k) {
            // An item's resistance replaces the race's, even a lower one.
            if (c.ItemResistances(k) > 0) c.Resistances(k) = c.ItemResistances(k);
            if (c.SpellResistances(k) > c.Resistances(k)) c.Resistances(k) = c.SpellResistances(k);
        }
        if (bitSet(c.EffectBits, Levitating)) c.Conditions(Levitating) = -1;
        if (bitSet(c.EffectBits, Invisible)) c.Conditions(Invisible) = -1;
        if (bitSet(c.EffectBits, Protected)) c.Conditions(Protected) = effectProtection(c);
        if (bitSet(c.EffectBits, SeeInvisible)) c.Conditions(SeeInvisible) = -1;
        if (monCountMonsters() != 0) monShowMonsters(gudtCharacters(0).Area);
    });
}

void kelcharRandomizeVitals(vb::Integer character) {
    kelGuard("MAINMOD2:kelcharRandomizeVitals", "", [&] {
        Character& c = gudtCharacters(character);
        // Rnd stays below 1, so a maximum of 20 gives 1 to 20: a draw of 0.5 becomes Int(10) + 1 =
        // 11.
        c.Hits = vb::CInt(vb::Int(vb::Rnd() * c.MaxHits) + 1);
        c.SpellPoints = vb::CInt(vb::Int(vb::Rnd() * kelcharGetMaxSpellPoints(character)) + 1);
    });
}

}  // namespace keldar
