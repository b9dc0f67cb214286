/*
 * Finds the typed name without regard to case in one pass over the names, then either moves the
 * scroll bar or flashes a notice in the box. Empty text begins every name, so it counts as
 * ambiguous unless the list has just one.
 */
#include "city/windows/store_search.h"

#include <algorithm>

#include "platform/forms/forms.h"
#include "platform/vb/strings.h"
#include "startup/messages.h"

namespace keldar {

void kelStoreSearch(vb::TextBox& box, vb::VScrollBar& bar, const std::vector<std::string>& names,
                    const std::string& notFound, const std::string& ambiguous) {
    const std::string typed = box.Text();
    const std::string wanted = vb::UCase(typed);
    int matches = 0;
    std::size_t found = 0;
    for (std::size_t j = 0; j < names.size(); ++j) {
        const std::string name = vb::UCase(names[j]);
        // Resetting the count drops prefix matches met earlier, so "dagger" finds "Dagger" even
        // after "Dagger of Ice".
        if (name == wanted) {
            matches = 1;
            found = j;
            break;
        }
        if (name.size() >= wanted.size() && name.compare(0, wanted.size(), wanted) == 0) {
            ++matches;
            found = j;
        }
    }
    if (matches == 1) {
        // Bar values start at 1, so index 0 gives 1; the last names stop at Max.
        bar.setValue(static_cast<vb::Integer>(std::min<long>(static_cast<long>(found) + 1, bar.Max())));
        box.setText("");
        return;
    }
    box.setText(matches == 0 ? notFound : ambiguous);
    // Without the repaint the notice might not be seen before the pause ends.
    box.Refresh();
    kelPause(0.5f);
    box.setText(typed);
}

}  // namespace keldar
