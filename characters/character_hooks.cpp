// Stand-ins for the characters subsystem, which completes these procedures.
#include "characters/character_hooks.h"

#include "startup/character_record.h"

namespace keldar {

vb::Integer kelcharCheckStored(vb::Integer rosterIndex) {
    (void)rosterIndex;
    return 0;
}

void kelcharEquipItem(vb::Integer, vb::Integer) {}
void kelcharUseItem(vb::Integer, vb::Integer) {}
void kelcharRemoveItem(vb::Integer, vb::Integer) {}
bool kelIsTradableItem(vb::Integer) { return true; }

void kelcharSetDead(vb::Integer character, vb::Integer) {
    Character& c = gudtCharacters(character);
    if (c.Status == 0) c.Status = 1;
}
void kelcharIsDead(vb::Integer) {}
void kelcharGetCarry(vb::Integer) {}

}  // namespace keldar
