// The tools' error reporter: the data layer's reports are printed for the person running the tool.
#include <cstdio>

#include "startup/error_reporter.h"

namespace keldar {

void kelReportError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

}  // namespace keldar
