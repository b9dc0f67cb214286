#include "startup/windows/loading_label.h"

#include "shell/form_helpers.h"
#include "startup/windows/frmWelcome.h"

namespace keldar::views {

void kelSetLoadingCaption(const std::string& text) {
    // Asking does not load the window: steps that also run later set nothing then.
    if (IsFormLoaded(frmWelcome)) frmWelcome->lblLoading.setCaption(text);
}

}  // namespace keldar::views
