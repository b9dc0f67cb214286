#pragma once
// The party moves as one: members are brought to the leader's place, members no longer on the
// leader's square are removed, and the leader's lost flags are shared.
#include "platform/vb/types.h"

namespace keldar {

// Brings every member to the leader's place; unless keepArea, every area number (the leader's
// included) is read again from the leader's square.
void kelmulUpdatePosition(bool keepArea = false);
// Removes (saves and unloads) every member not on the leader's square.
void kelmulBreakUpParty();
// Copies the leader's three lost flags to every member (newestOnly 0) or to the last one.
void kelmulCopyPartyOptions(vb::Integer newestOnly);

}  // namespace keldar
