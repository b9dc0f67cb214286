// The character windows' calls, stand-ins until those windows land.
#include "charwindows/character_sheet_hooks.h"

namespace keldar {

void kelcharStats(vb::Integer, vb::Integer) {}
void kelcharShowBuffer(vb::Integer) {}
void kelcharShowExpNeeded(vb::Integer, vb::Integer) {}
void kelcharShowCharry() {}
void kelLoadCharacterWindows() {}
void kelShowMemberInCharacterWindows(vb::Integer) {}
void kelRepaintCharacterSheetPage1() {}
void kelRepaintItemFrame() {}
void kelcharSaveAllWindowPos() {}
void kelUnloadGameForms() {}

}  // namespace keldar
