// Stand-ins for the windows behind the main window's item and party menus, which the character
// and party windows complete.
#include "charwindows/popup_menu_commands.h"

namespace keldar {

void kelcharShowItem(vb::Integer, vb::Integer, vb::Integer) {}
void kelcharSetInfo(vb::Integer, vb::Integer, vb::Integer, vb::Integer, vb::Integer, vb::Integer) {}
void kelRepaintEquipmentTab() {}
void kelFocusInformationTab() {}
void kelShowAllItems() {}
void kelArrangeItems(vb::Integer) {}
void kelShowPartyOptions() {}

}  // namespace keldar
