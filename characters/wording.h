#pragma once
// How messages word a character: its guild title, "his" or "her", "You were" or its quoted name,
// and the line that one of its statistics rose or fell. A party of one is spoken to as "You"; in a
// larger party the character is named.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// True when the party has a single member.
bool kelPartyOfOne();
// The character's name without trailing blanks, between double-quote characters.
std::string kelQuotedName(vb::Integer character);

// The title in the current guild at the character's level there; empty above guild 11.
std::string kelcharGetTitle(vb::Integer character);
std::string kelcharHisHer(vb::Integer character);
std::string kelcharYouWere(vb::Integer character);
// Posts "Your Strength has increased by 2." or "\"Ann\" had her Wisdom decreased by 1."; nothing
// for a change of 0.
void kelcharStatRaiseMessage(vb::Integer character, vb::Integer statistic, vb::Integer change);

}  // namespace keldar
