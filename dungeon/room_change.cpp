/*
 * Compares the leader's square with the room and level of the last arrival and, on a difference,
 * closes the old room and opens the new one. The room left is stored first, then its hostile
 * monsters strike, and only then are the leader's Area and gsAreaText set. giLastRoom is not reset
 * here: kelmazCheckStep still reads it and then puts it back to -1.
 */
#include "dungeon/room_change.h"
#include "characters/party.h"

#include "characters/character_notices.h"
#include "combat/monster_attack.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "monsters/room_groups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/info_files.h"

namespace keldar {

vb::Integer giLastRoom = -1;
std::string gsAreaText;

vb::Integer kelmazCheckGroupChange() {
    vb::Integer result = 0;
    kelGuard("MAZEMOD:kelmazCheckGroupChange", "!", [&] {
        Character& leader = gudtCharacters(0);
        const vb::Integer area = kelmazGetSquareArea(kelmazGetCharSquare(0));
        // A recorded giLastRoom counts as a change by itself, since a mover may land the party in
        // an area with the same number.
        if (area == leader.Area && giLastRoom == -1 && giLoadedLevel == leader.DungeonLevel) return;
        result = -1;

        // Before the first arrival of a window no level was loaded: there is no room to store.
        if (giLoadedLevel >= 1) {
            vb::Integer room = 0;
            if (giLoadedLevel == leader.DungeonLevel) {
                room = giLastRoom = giLoadedRoom;
                monSaveRoomGroups(room, gudtRoomGroups, gudtRoomHeader);
            } else {
                // The room file's records are those of the level being left.
                const vb::Integer newLevel = leader.DungeonLevel;
                // kelmazLoadLevel goes by the character's own level, so the leader is put back on
                // the old level for the store and returned to the new one afterwards.
                leader.DungeonLevel = giLoadedLevel;
                kelmazLoadLevel(0);
                if (giLastRoom == -1) giLastRoom = giLoadedRoom;
                room = giLastRoom;
                monSaveRoomGroups(room, gudtRoomGroups, gudtRoomHeader);
                gudtCharacters(0).DungeonLevel = newLevel;
                kelmazLoadLevel(0);
            }
        } else if (giLastRoom == -1) {
            giLastRoom = giLoadedRoom;  // the room the next arrival leaves, though nothing is stored
        }

        // Only Hostile 1 strikes on leaving, while kelmazCheckStep attacks on arrival for any
        // value but 0.
        if (gudtRoomGroups(0).MonsterIndex != -1 && gudtRoomGroups(0).Hostile == 1) {
            kelDungeonEnableCombatTimer(false);
            kelmulMonsterAttack(2);
            kelPartyUpdateCharacterList();
        }

        Character& lead = gudtCharacters(0);
        if (lead.DungeonLevel == 0) {
            lead.Area = -1;
        } else {
            lead.Area = kelmazGetSquareArea(kelmazGetCharSquare(0));
            MazeArea record;
            kelmazGetArea(lead.Area, record);
            if (record.Kind < 1) gsAreaText.clear();
            else if (record.Kind == 1 || record.Kind == 2) gsAreaText = kelReadInfoFile("KDATA32.KEL", record.Value);
        }
        kelDungeonEnableCombatTimer(false);
    });
    return result;
}

}  // namespace keldar
