#pragma once
// What the effect families share with the caster: the working values of one cast and the target
// prompt. A family returns false to end the cast unpaid, true to go on to the closing steps.
#include <string>

#include "platform/vb/types.h"
#include "startup/notices.h"

namespace keldar {

struct SpellCast {
    vb::Integer caster = 0;
    vb::Integer spell = 0;     // position in gudtSpells
    vb::Integer levelArg = 0;  // the level given by the call (items); 0 = the caster's own
    vb::Integer L = 0;         // the level the spell works at
    vb::Integer mode = 0;      // effect mode without the whole-party 200
    bool party = false;        // whole-party spell
    vb::Integer target = -1;   // -1 none, 0+ party slot or roster position, -10..-13 companion
    bool posted = false;       // the family has reported its own outcome
};

// The answer of the target prompt as a number: -1 cancelled, -10..-13 a companion, else an index.
vb::Integer kelAskSpellTarget(const SpellCast& cast, const std::string& question, QuestionMode mode);
// Companion slot of a companion answer (-10..-13), else -1.
inline vb::Integer companionOf(vb::Integer answer) {
    return answer <= -10 && answer >= -13 ? static_cast<vb::Integer>(-answer - 10) : -1;
}

bool castHealing(SpellCast& cast);          // modes 0 and 18
bool castCure(SpellCast& cast);             // modes 1 and 2
bool castRemoveParalysis(SpellCast& cast);  // mode 10
bool castProtection(SpellCast& cast);       // modes 3 to 6
bool castResistance(SpellCast& cast);       // modes 50 to 60
bool castChestSpell(SpellCast& cast);       // modes 30, 31 and 37
bool castOnItem(SpellCast& cast);           // modes 35 and 36, the item picked next
bool castRaiseDead(SpellCast& cast);        // modes 20 to 25, a companion or a stored character
bool castTellWhere(SpellCast& cast);        // modes 12 and 13
bool castSanctuary(SpellCast& cast);        // modes 16 and 17
bool castMapAround(SpellCast& cast);        // mode 39
bool castLocate(SpellCast& cast);           // mode 14, a stored character
bool castFetch(SpellCast& cast);            // mode 15, a stored character
bool castSeerSearch(SpellCast& cast);       // modes 101 and 102
bool castRaiseBinding(SpellCast& cast);     // modes 40 to 42
bool castBindForLife(SpellCast& cast);      // mode 150

}  // namespace keldar
