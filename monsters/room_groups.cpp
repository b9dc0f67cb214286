#include "monsters/room_groups.h"

namespace keldar {

vb::FixedArray<MonsterGroup, 0, 3> gudtRoomGroups;
RoomHeader gudtRoomHeader;

}  // namespace keldar
