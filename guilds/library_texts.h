#pragma once
// The library's descriptions of a monster or an item: the more the library knows, the more they
// tell.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The monster-table index the last monster text looked up.
extern vb::Integer giLibraryMonster;

// The description of the monster (section 0) or item (section 1) of exactly that name; "ERROR
// looking up <name>!" when the table has none.
std::string kelGetLibraryEntryText(const std::string& name, vb::Integer section);

}  // namespace keldar
