/*
 * Forwards the requested window parts as one guild window notice.
 */
#include "guilds/guild_notices.h"

#include "startup/notices.h"

namespace keldar {

void kelRefreshGuildWindow(int parts) { kelNotices().notify(Notice::GuildWindow, {parts}); }

}  // namespace keldar
