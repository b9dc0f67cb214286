#pragma once
// The party is gudtCharacters itself: slot 0 the leader, whose place is the party's. Which member
// is shown, in focus and acting, and the redraws that follow a change of them; a member leaving.
#include "platform/vb/types.h"

namespace keldar {

// The leader's dungeon level is 0 or less and the leader is alive.
bool kelPartyInTown();

// Makes the slot the acting member and the member in focus; in town it is shown too.
void kelmulSwitch(vb::Integer slot);
// Makes the slot the shown, focused and acting member and redraws the character windows.
void kelmulSwitchChar(vb::Integer slot);
// Redraws after a member joined.
void kelmulRefreshParty();
// The party list brought up to date: each member without hits dies (told when on the leader's level),
// is saved and leaves the party; the window shows a row for each member left; then the acting member,
// the sheet's party line and, in the dungeon, who is in the room follow. The party window runs it when
// it loads and when two members change places.
void kelmulUpdateCharacterList();
// The same while the party window is loaded; nothing while it is closed.
void kelPartyUpdateCharacterList();
// The party window's hits, spell points, status and option columns.
void kelmulUpdatePartyStats();
// The party window's rows, then the sheet's party line.
void kelmulUpdatePartyList();
// Asks the member to leave (refused for the leader and while monsters are in the room).
void kelmulLeaveParty(vb::Integer slot);

}  // namespace keldar
