#pragma once
// Settling bounties in the tavern: the board's line for a bounty, handing in what a bounty asks
// for, paying a reward, and collecting the kills the party's members completed.
#include <string>

#include "guilds/bounty_list.h"

namespace keldar {

// "Kill Orc on lev 2, offering Gold." and the like.
std::string kelBountyLine(const Bounty& b);
// The acting character hands in the item or live companion bounty i asks for; false when nothing
// was handed in (the reward could not be paid, or the character lacks the requirement).
bool kelTurnInBounty(vb::Integer bounty);
// Pays bounty i to party member c, writes the news and removes and saves the bounty; false, with
// the bounty kept, when c has no room for the reward.
bool kelRewardCharacter(vb::Integer bounty, vb::Integer c);
// Offers each member the bounties it completed (its companions' kills too); true when a Yes or
// Cancel was answered, so the board must be refilled.
bool kelCheckBounty();

}  // namespace keldar
