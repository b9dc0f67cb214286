#pragma once
// Joining a guild: the fee a character pays to join a third guild, and the switch of its current
// guild (its experience stays with the guild it leaves).
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The fee of the guild: 5356 x a^2, where a adds (f + 1) x 1.25 for each positive ability factor
// f and 1.5 for each spell the guild teaches.
vb::Currency kelGuildJoinFee(vb::Integer guild);
// The acting character joins (or re-acquaints with) the guild, after the question, the cursed-item
// test and the fee. False when it was refused or declined, with nothing changed.
bool kelJoinGuild(vb::Integer guild);

// What the guild tells the character on a visit: a member is greeted; anyone else hears every
// refusal of race, alignment and natural statistics, or is welcomed. joinCaption: the Join
// button's new caption, empty when it keeps the one it has.
struct GuildWelcome {
    std::string text;
    std::string joinCaption;
    bool refused = false;
};
GuildWelcome kelGuildWelcome(vb::Integer character, vb::Integer guild);

}  // namespace keldar
