#pragma once
// How much a monster group fears a character, whether it flees, and who stops whom from getting
// away.
#include "platform/vb/types.h"

namespace keldar {

struct MonsterGroup;
struct RoomHeader;

// The group's fear of the character: 0 or less not afraid. Draws nothing.
vb::Integer monCheckMonsterAfraid(const MonsterGroup& group, const RoomHeader& header, vb::Integer character);
// -1 when the group flees from the character (for fear or wounds, unless it is the room's lair
// monster or the character holds it back), else 0.
vb::Integer monCheckMonsterFlee(const MonsterGroup& group, const RoomHeader& header, vb::Integer character);
// The group's chance in percent (5-95) to stop the character from leaving.
vb::Integer monGetMonBlockValue(const MonsterGroup& group, vb::Integer character);
// The character's chance in percent (5-95) to stop a monster of the group from getting away.
vb::Integer monGetCharBlockValue(const MonsterGroup& group, vb::Integer character);

}  // namespace keldar
