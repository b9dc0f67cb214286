/*
 * Draws how long a dead character lies in the maze and then carries out the rescue.
 * kelmazWaitForRescue takes level, area and automap mark before it moves the character to the
 * city, because kelmazRescueDays works out the daily chance from them.
 */
#include "dungeon/rescue_wait.h"

#include <algorithm>
#include <cmath>

#include "characters/ageing.h"
#include "characters/character_notices.h"
#include "characters/dead_choices.h"
#include "characters/game_state.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "platform/vb/constants.h"
#include "platform/vb/dialogs.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"

namespace keldar {

namespace {
constexpr vb::Integer kVisitedBit = 28;
}  // namespace

long kelmazRescueDays(vb::Integer level, vb::Integer area, bool visited) {
    // The logarithm needs level 1 or more. Level 10 gives about 551: until then the daily chance
    // is 6 in 10000, afterwards 6 in 1000. A visited square doubles the 6 to 12.
    const double longWait = std::pow(std::log(static_cast<double>(level)), 2) * 100 + 21;
    Single f = std::max(0.1f, static_cast<Single>(16 - level));
    if (visited) f = std::max(0.1f, f + static_cast<Single>(16 - level));
    long days = 0;
    while (true) {
        Single limit = longWait > static_cast<double>(days) ? 10000.0f : 1000.0f;
        // In these areas of level 1 the chance is 15 percent a day, or 30 on a visited square,
        // however long the wait.
        if (level == 1 && area <= 18) limit = 100.0f;
        ++days;
        if (vb::Rnd() * limit <= f) return days;
        // The count had no room beyond this: a body still lying there is found now.
        if (days >= kLongestRescueWait) return days;
    }
}

void kelmazWaitForRescue() {
    Character& c = gudtCharacters(giActiveChar);
    if (c.Status <= 0) return;
    if (c.DungeonLevel <= 0) {
        kelcharIsDead(giActiveChar);
        return;
    }
    const bool visited = TestBit(kVisitedBit, vb::Currency(kelmazGetAutoMapValue(c.X, c.Y)));
    kelDungeonEnableWait(false);
    kelSetBusyPointer(true);
    const long days = kelmazRescueDays(c.DungeonLevel, c.Area, visited);
    vb::Beep();
    vb::MsgBox("You have been found after " + vb::CStr(days) + " day(s)!", vb::vbExclamation, "Wait for Rescue");
    c.DungeonLevel = 0;
    c.Area = -1;
    // The cast loses nothing, since days ends at kLongestRescueWait, the largest Integer.
    kelcharAddAge(0, giActiveChar, static_cast<vb::Integer>(days), -1);
    kelcharStats(SheetForce::Always, SheetSection::All);
    kelSetBusyPointer(false);
    kelDungeonEnableWait(true);
    kelcharIsDead(giActiveChar);
}

}  // namespace keldar
