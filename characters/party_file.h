#pragma once
// The party file KDATA12.KEL remembers each leader's members between games: 35-byte records,
// record 1 the entry count, then four name records per entry (the leader, then slots 1 to 3).
#include "platform/vb/types.h"

namespace keldar {

constexpr int kPartyRecordLength = 35;

// Loads the members remembered with the leader into the slots after it, when they can still join.
void kelmulLoadParty();
// save -1 writes the leader's entry (rewritten in place, into a blank entry, or appended); 0 blanks
// it; any other value writes nothing. False when it failed (reported).
bool kelmulSaveParty(vb::Integer save);

}  // namespace keldar
