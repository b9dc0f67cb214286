// Strengthening a companion's bond: raising its binding, binding it for life.
#include <cmath>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "platform/vb/vb.h"
#include "spells/cast_families.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {

using vb::Integer;

// Far above what castRaiseBinding reaches through its logarithm, so the bond stands out from a
// raised one.
constexpr Integer kBoundForLife = 100;

// The companion slot asked for; -1 when cancelled or when the slot holds no companion.
Integer askCompanion(SpellCast& cast) {
    // A cancelled question and an answer that is no companion both come out negative here, so
    // callers need one test.
    const Integer slot = companionOf(kelAskSpellTarget(cast, "Cast on Which Companion?", QuestionMode::Companion));
    if (slot < 0) return -1;
    // Companion slots 0 to 3 become targets -10 to -13, which keeps them apart from character
    // indexes and from -1.
    cast.target = static_cast<Integer>(-10 - slot);
    return slot;
}

}  // namespace

bool castRaiseBinding(SpellCast& cast) {
    const Integer slot = askCompanion(cast);
    if (slot < 0) return false;
    CharCompanion& comp = gudtCharacters(cast.caster).Companions(slot);
    const double S = kelcharGetSpellLevel(cast.caster, cast.spell);
    // The natural logarithm makes high spell levels add little. With a spell Level of 4, S = 10
    // gives 4 + ln 4 = 5.39, so 5, and S = 40 gives 4 + ln 10 = 6.30, so 6.
    const Integer bind = vb::CInt(gudtSpells(cast.spell).Level + std::log((S + 10) / 5));
    const std::string spell = "\"" + vb::RTrim(gudtSpells(cast.spell).Name) + "\"";
    // A binding is never lowered. An equal or higher one stays, yet the cast still counts as made.
    if (comp.Binding < bind) {
        comp.Binding = bind;
        kelAddMessage(spell + " raised the Bind Level of companion #" + std::to_string(slot + 1) + " to " +
                      std::to_string(bind) + ".");
        kelCompanionBound(slot, bind);
    } else {
        kelAddMessage(spell + " had no effect!");
    }
    cast.posted = true;
    return true;
}

bool castBindForLife(SpellCast& cast) {
    const Integer slot = askCompanion(cast);
    if (slot < 0) return false;
    gudtCharacters(cast.caster).Companions(slot).Binding = kBoundForLife;
    kelAddMessage(kelcharCompanionName(cast.caster, slot) + " is now bound to you for life!");
    // The page keeps the bind level it shows.
    kelCompanionBound(slot, -1);
    cast.posted = true;
    return true;
}

}  // namespace keldar
