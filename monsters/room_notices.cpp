/*
 * Passes each request on as a notice carrying its arguments, so the monster rules do not depend on
 * the window that draws them. Asking whether the trap label shows is a query instead, and an
 * answer of 0 means it does not.
 */
#include "monsters/room_notices.h"

#include "startup/notices.h"

namespace keldar {

void monShowMonsters(vb::Integer room) { kelNotices().notify(Notice::Monsters, {room}); }
void monShowMood() { kelNotices().notify(Notice::Mood, {}); }
void monShowCursor() { kelNotices().notify(Notice::Cursor, {}); }
void monFrameGroup(vb::Integer group) { kelNotices().notify(Notice::GroupFrame, {group}); }
void monClearGroupLabels() { kelNotices().notify(Notice::GroupLabelsCleared, {}); }
bool monTrapLabelShown() { return kelNotices().query(Query::TrapLabelShown) != 0; }
void monSetTrapLabel(vb::Long colour, const std::string& caption) {
    kelNotices().notify(Notice::TrapLabel, {{colour}, caption});
}
void monHideTrapPicture() { kelNotices().notify(Notice::TrapPictureHidden, {}); }
void monShowChest(vb::Integer room) { kelNotices().notify(Notice::Chest, {room}); }
}  // namespace keldar
