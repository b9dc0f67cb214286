/*
 * Holds the single definition of the master table shared through its header.
 */
#include "guilds/guild_masters.h"

namespace keldar {

vb::Array<NameEntry> gudtGuildMasters;

}  // namespace keldar
