// Lasting spell effects on characters: levitation, invisibility, seeing the invisible, magic
// protection and resistance to one kind of harm.
#include <cmath>

#include "characters/character_notices.h"
#include "platform/vb/vb.h"
#include "spells/cast_families.h"
#include "spells/spell_effects.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

using vb::Integer;

constexpr Integer kMaxSpellResistance = 95;

// The party for a whole-party spell, else the prompted target; false when cancelled.
bool targets(SpellCast& cast, bool partyAllowed, Integer& first, Integer& last) {
    if (cast.party && partyAllowed) {
        first = 0;
        last = static_cast<Integer>(gudtCharacters.UBound());
        return true;
    }
    first = last = kelAskSpellTarget(cast, "Cast on Who?", QuestionMode::Spell);
    return first != -1;
}

void grant(Character& c, Integer condition, Integer value) {
    c.Conditions(condition) = value;
    c.EffectBits = SetBit(condition, vb::Currency(c.EffectBits), -1);
}

}  // namespace

bool castProtection(SpellCast& cast) {
    Integer first = 0, last = 0;
    if (!targets(cast, cast.mode != 5, first, last)) return false;
    for (Integer t = first; t <= last; ++t) {
        cast.target = t;
        if (t < 0) continue;  // companions carry no such conditions
        Character& c = gudtCharacters(t);
        // Levitating and Invisible are set to -1 rather than 1: combat counts them as on only at
        // -1, so a 1 would protect nobody until the next recomputation of the effects.
        if (cast.mode == 3 || cast.mode == 4 || cast.mode == 5) grant(c, cast.mode, -1);
        if (cast.mode == 6)
            grant(c, 6, static_cast<Integer>(vb::Int(kelcharGetSpellLevel(cast.caster, cast.spell) / 2.0) + 1));
    }
    return true;
}

bool castResistance(SpellCast& cast) {
    Integer first = 0, last = 0;
    if (cast.party || gudtCharacters.UBound() == 0) {
        first = 0;
        last = static_cast<Integer>(gudtCharacters.UBound());
    } else if (!targets(cast, false, first, last)) {
        return false;
    }
    const Integer kind = static_cast<Integer>(cast.mode - 50);
    const double L = cast.L;
    const double T = gudtSpells(cast.spell).Level;
    // Ln(1) is 0: the spells are taught from spell level 2 on; at level 1 the division by zero is reported
    // and the caster reports it.
    const double ln = std::log(L);
    if (ln == 0) vb::raise(11);
    const Integer value = vb::CInt(2 * L / ln * 2 * (T / 7.5) + 25);
    for (Integer t = first; t <= last; ++t) {
        cast.target = t;
        if (t < 0) continue;
        Character& c = gudtCharacters(t);
        if (c.SpellResistances(kind) < value) {
            c.SpellResistances(kind) = std::min(value, kMaxSpellResistance);
            kelcharClearSpellEffects(t);
        }
    }
    kelRedrawCharSheetPage(1);
    return true;
}

}  // namespace keldar
