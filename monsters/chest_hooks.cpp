// The chest opening, a stand-in until the chests land.
#include "monsters/chest_hooks.h"

#include "monsters/monster_display.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"

namespace keldar {

void monOpenChest(vb::Integer, vb::Integer& noContainer) {
    if (gbOpeningChest != 0 || noContainer == 0) return;
    gbOpeningChest = -1;
    gudtRoomHeader = RoomHeader{};
    monSaveRoomGroups(giLoadedRoom, gudtRoomGroups, gudtRoomHeader);
    gbOpeningChest = 0;
    monShowChest(giLoadedRoom);
}

}  // namespace keldar
