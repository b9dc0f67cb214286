#pragma once
// The content check: every rule the game's code puts on the fixed tables and texts that a table
// can break (sort orders, reserved codes, unique codes, masks, counts, references, the runs the
// stores, treasure and quests draw from, companion rules that can be met). Each broken rule is a
// Problem at the row and column that break it.
#include "tools/kelmake/content_model.h"

namespace keldar::kelmake {

void checkContent(const Content& c, Problems& problems);

// The plural the game makes of a monster, type or class name for a count above 1.
std::string gamePlural(const std::string& name);

}  // namespace keldar::kelmake
