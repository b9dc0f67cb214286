#include "startup/screen_state.h"

#include "startup/notices.h"

namespace keldar {

bool gbMinimized = false;
bool gbPaused = false;
bool gbMazeBusy = false;
vb::Integer gbAutoMapOpen = 0;

void kelShowPartyWindow() { kelNotices().notify(Notice::PartyWindow, {}); }

bool kelIsPartyWindowLoaded() { return kelNotices().query(Query::PartyWindowLoaded) != 0; }

void kelUnloadDungeonWindow() { kelNotices().notify(Notice::DungeonWindowClosed, {}); }

}  // namespace keldar
