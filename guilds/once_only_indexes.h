#pragma once
// Things that happen or exist only once: stories told (KDATA23), predefined bounties issued
// (KDATA26) and unique items in the world (KDATA27), each a plain list of Integers.
#include "platform/vb/types.h"

namespace keldar {

bool kelCheckStoryIndex(vb::Integer id);
void kelWriteStoryIndex(vb::Integer id);
bool kelCheckBountyIndex(vb::Integer id);
void kelWriteBountyIndex(vb::Integer id);
bool kelCheckItemIndex(vb::Integer id);
// Lists the unique item (add true) or zeroes its first listing in place (add false).
void kelWriteItemIndex(vb::Integer id, bool add);

}  // namespace keldar
