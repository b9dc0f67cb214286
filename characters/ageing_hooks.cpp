// Stand-ins for the party's ageing, which the characters subsystem completes.
#include "characters/ageing_hooks.h"

#include "startup/character_record.h"

namespace keldar {

void kelcharAddAge(vb::Integer, vb::Integer character, vb::Integer days, vb::Integer healing) {
    if (healing == -1 && days == 0) gudtCharacters(character).Hits = gudtCharacters(character).MaxHits;
}

void kelcharClearEffects(vb::Integer) {}

}  // namespace keldar
