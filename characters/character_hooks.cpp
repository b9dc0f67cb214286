// Stand-ins for the characters subsystem, which completes these procedures.
#include "characters/character_hooks.h"

namespace keldar {

vb::Integer kelcharCheckStored(vb::Integer rosterIndex) {
    (void)rosterIndex;
    return 0;
}

void kelcharEquipItem(vb::Integer, vb::Integer) {}
void kelcharUseItem(vb::Integer, vb::Integer) {}
void kelcharRemoveItem(vb::Integer, vb::Integer) {}
bool kelIsTradableItem(vb::Integer) { return true; }

}  // namespace keldar
