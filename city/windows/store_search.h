#pragma once
// The stores' name search: an exact name wins, else a single name beginning with the text; the
// list scrolls to it (the search does not select).
#include <string>
#include <vector>

namespace vb {
class TextBox;
class VScrollBar;
}  // namespace vb

namespace keldar {

// Scrolls to the one match and empties the box; else shows notFound or ambiguous for half a
// second and gives the typed text back.
void kelStoreSearch(vb::TextBox& box, vb::VScrollBar& bar, const std::vector<std::string>& names,
                    const std::string& notFound, const std::string& ambiguous);

}  // namespace keldar
