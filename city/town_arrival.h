#pragma once
// The party's arrival in town and its way back into the maze, as rules on the party's records; the
// city window frmCityMain runs them and redraws.
#include "platform/vb/types.h"

namespace keldar {

// What coming to town does for one member: records, healing by rest (time passes for the world
// when the leader heals), spell points, cleared conditions and effects, healed companions, carried
// bodies laid down in town, the member saved and its guild items recharged.
void kelArriveMember(vb::Integer member);

// The leader (made the acting character in a party of several) steps onto the maze's first level,
// at 17, 19 facing north.
void kelEnterDungeonLevelOne();

}  // namespace keldar
