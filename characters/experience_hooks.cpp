// Stand-in for the character rules' experience award.
#include "characters/experience_hooks.h"

#include "startup/character_record.h"

namespace keldar {

void kelcharAddExperience(vb::Integer character, vb::Long& amount) {
    Character& c = gudtCharacters(character);
    c.Experience += vb::Currency(static_cast<long>(amount));
}

}  // namespace keldar
