// The bounty generator, a stand-in until it lands.
#include "guilds/bounty_hooks.h"

namespace keldar {

void kelGenerateBounties(vb::Integer) {}

}  // namespace keldar
