#pragma once
// Guild masters and their crests: a character whose new level in a guild is above the master's
// takes the master's place, and a master who holds no crest of the guild (carried or banked) is
// given one. The crest of guild g is the item whose identity code is g + 299.
#include "platform/vb/types.h"

namespace keldar {

// After a level made in the guild: the takeover when the new level is above the master's (a tie
// keeps the master), the crest, the refreshed guild window and the master's record in KDATA7.
// A failure writing the file raises (the level's handler reports it).
void kelGuildMasterTakeover(vb::Integer character, vb::Integer guild, vb::Integer level);
// Gives the character the guild's crest unless one is carried or banked already.
void modAwardCrest(vb::Integer character, vb::Integer guild);

}  // namespace keldar
