// The character sheet's refresh, a stand-in until that window lands.
#include "charwindows/character_sheet_hooks.h"

namespace keldar {

void kelcharStats(vb::Integer, vb::Integer) {}

}  // namespace keldar
