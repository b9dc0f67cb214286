// Stand-ins for the characters subsystem, which completes these procedures.
#include "characters/character_hooks.h"

#include <algorithm>

#include "characters/game_state.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

vb::Integer kelcharCheckStored(vb::Integer rosterIndex) {
    (void)rosterIndex;
    return 0;
}


bool kelcharRaiseByChar(vb::Integer) { return false; }

namespace {
// The stored character of a roster entry, read from the character file.
Character storedCharacter(CharFile& file, vb::Integer rosterIndex) {
    Character c;
    file.read(gudtCharRoster(rosterIndex).RecordNo, c);
    return c;
}
}  // namespace

vb::Integer kelcharRaiseDead(vb::Integer rosterIndex, vb::Integer) {
    CharFile file;
    const Character c = storedCharacter(file, rosterIndex);
    if (c.Status == 8) return 10;
    const vb::Integer chance = vb::CInt(c.Stats(3) / 4.5 * 35 + 10);
    return std::clamp<vb::Integer>(chance, 10, 98);
}



void kelcharSetDead(vb::Integer character, vb::Integer) {
    Character& c = gudtCharacters(character);
    if (c.Status == 0) c.Status = 1;
}
void kelcharIsDead(vb::Integer) {}

}  // namespace keldar
