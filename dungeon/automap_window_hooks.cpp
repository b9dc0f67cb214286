// Stand-in for the automap's printing, which the print window completes.
#include "dungeon/automap_window.h"

namespace keldar {

void kelPrintAutomapLevel() {}

}  // namespace keldar
