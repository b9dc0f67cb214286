#include "charwindows/stats_report.h"

namespace keldar {

vb::Integer gbWritingStats = 0;

}  // namespace keldar
