#pragma once
// Paying a price from the acting character (gold on hand first, the rest from the bank) and
// whether a character may join a guild.
#include "platform/vb/types.h"

namespace keldar {

// False, changing nothing, when hand and bank together fall short. When the payment reaches into
// the bank, amount becomes the part taken from the bank.
bool kelcharPayGold(vb::Long& amount);
// A member of the guild, or of a race and alignment the guild admits.
bool kelcharCanJoinGuild(vb::Integer guild, vb::Integer character);

}  // namespace keldar
