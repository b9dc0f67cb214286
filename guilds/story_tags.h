#pragma once
// The small tags in talk, victory and quest texts that tie them to stories and tell the caller
// what to do: "[n]" needs story n, "<n>" needs it untold, "{n}" tells it, and the flags
// "*A*" attack, "*W*" news once, "*X*" list once, "*L*" leave, "*V*", "*N*" marks.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Looks for one kind of tag (0 "[n]", 1 "<n>", 5 "{n}", 2 "*A*", 3 "*W*", 4 "*X*", 6 "*L*", 7 "*V*",
// 8 "*N*"), removes the first one found from the text and returns its number (-1 when a number tag
// is absent) or -1/0 for a flag. Any other tag number gives 0.
vb::Integer kelGetStoryTag(vb::Integer tag, std::string& text);

}  // namespace keldar
