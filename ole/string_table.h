#pragma once
// The library's string table: the picture constants and the phrase groups of the bounty texts.
#include "platform/vb/types.h"

namespace kgraph {

// The text of string n, or null when the table holds none.
const char* tableString(vb::Integer n);

}  // namespace kgraph
