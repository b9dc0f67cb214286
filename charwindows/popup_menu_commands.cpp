// Stand-ins for the item and party menus' commands, which the character windows complete.
#include "charwindows/popup_menu_commands.h"

namespace keldar {

void kelItemMenuCommand(vb::Integer index) { (void)index; }
void kelItemDisplayForAll(vb::Integer mode) { (void)mode; }
void kelArrangeItemsCommand(vb::Integer method) { (void)method; }
void kelPartyMenuCommand(vb::Integer index) { (void)index; }

}  // namespace keldar
