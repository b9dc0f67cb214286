// Stand-ins for the objects window behind the main window's item menus.
#include "charwindows/popup_menu_commands.h"

namespace keldar {

void kelcharShowItem(vb::Integer, vb::Integer, vb::Integer) {}
void kelShowAllItems() {}
void kelArrangeItems(vb::Integer) {}

}  // namespace keldar
