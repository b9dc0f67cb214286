// The dungeon key commands' call, a stand-in until those commands land.
#include "spells/dungeon_key_hooks.h"

namespace keldar {

bool kelcharProcessKeyD(vb::Integer&, vb::Integer&) { return false; }

}  // namespace keldar
