/*
 * Listens along a straight line from the leader's square. The walk ends at the first square of
 * another area; then the sides crossed are checked for walls and doors, the facing sets the two
 * channels, and the monsters of the room reached are played at the resulting volume. It relies on
 * the leader's level being loaded, and may generate the room's groups on the way.
 */
#include "dungeon/hearing.h"

#include <cmath>

#include "dungeon/maze_file.h"
#include "monsters/group_generation.h"
#include "monsters/room_groups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using namespace SquareFlags;
using vb::Integer;

constexpr int kReach = 2;

}  // namespace

void kelmazHearSounds() {
    // Each statement resumes after an error, but a failed step leaves nothing sensible to hear.
    kelGuard("MAZEMOD:kelmazHearSounds", "!", [] {
        const Character& lead = gudtCharacters(0);
        if (lead.Status > 0) return;
        const Integer d = static_cast<Integer>(vb::Int(vb::Rnd() * 4) + 1);
        // 1 is north, 2 east, 3 south and 4 west, with y growing northwards.
        const int dx = d == 2 ? 1 : d == 4 ? -1 : 0;
        const int dy = d == 1 ? 1 : d == 3 ? -1 : 0;
        const int size = gudtLevelHeader.Columns;
        int x = lead.X, y = lead.Y, steps = 0;
        Integer room = lead.Area;
        while (room == lead.Area) {
            if (steps == kReach) return;
            x += dx;
            y += dy;
            ++steps;
            if (x < 1 || y < 1 || x > size || y > size) return;
            room = kelmazGetSquareArea(kelmazGetSquareIndex(static_cast<Integer>(x), static_cast<Integer>(y)));
        }
        if (room == 0) return;

        // The sides crossed: north and east sides are stored on the square south or west of them.
        int muffle = 0;
        for (int i = 0; i < steps; ++i) {
            int sx = lead.X + dx * i, sy = lead.Y + dy * i;
            // Going west from x = 5, the first side crossed is the right side of square 4, so the
            // index moves back by one; south does the same with the upper side.
            if (dx < 0) sx -= 1;
            if (dy < 0) sy -= 1;
            const Long f =
                kelmazGetSquareFlags(kelmazGetSquareIndex(static_cast<Integer>(sx), static_cast<Integer>(sy)));
            const bool northSide = dy != 0;
            if (has(f, northSide ? UpperWall : RightWall)) return;
            if (has(f, northSide ? UpperDoor : RightDoor)) muffle += 2;
            if (has(f, northSide ? UpperSDoor : RightSDoor)) muffle += 4;
        }

        double left = giFXVolume, right = giFXVolume;
        const Integer facing = lead.Facing;
        // The channel turned away from the sound is silent.
        if (d == 2) {
            // With a sound from the east and the leader facing north (1), only the right channel
            // plays; facing along the line keeps both.
            if (facing == 1) left = 0;
            if (facing == 3) right = 0;
        } else if (d == 4) {
            if (facing == 1) right = 0;
            if (facing == 3) left = 0;
        } else if (d == 1) {
            if (facing == 2) right = 0;
            if (facing == 4) left = 0;
        } else {
            if (facing == 2) left = 0;
            if (facing == 4) right = 0;
        }

        RoomGroups groups;
        RoomHeader header;
        monLoadRoomGroups(room, groups, header);
        if (monCheckGroupRegen(room)) {
            GenerateRequest at;
            at.x = static_cast<Integer>(x);
            at.y = static_cast<Integer>(y);
            monGenerateGroups(room, at);
            // Loaded again, since groups still holds what was read before the generation.
            monLoadRoomGroups(room, groups, header);
        }
        // Each step halves the volume, a door counts as two more steps and a secret door as four:
        // a volume of 80 through one door to the next square becomes 80 / 2^3 = 10.
        const double fall = std::pow(2.0, steps + muffle);
        const Integer l = vb::CInt(left / fall), r = vb::CInt(right / fall);
        for (const MonsterGroup& g : groups) {
            const bool roll = vb::Rnd() * 100 < 75;
            if (roll && g.Count > 0 && g.MonsterIndex >= 0) kelPlayMonsterNoise(g.MonsterIndex, l, r);
        }
    });
}

}  // namespace keldar
