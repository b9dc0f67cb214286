#include "startup/loading_label.h"

namespace keldar {

void kelSetLoadingCaption(const std::string& text) {
    // The welcome window comes with the start-up; until it exists there is no label to set.
    (void)text;
}

}  // namespace keldar
