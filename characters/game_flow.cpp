/*
 * Keeps the leader's name in the registry and adds up play time from the seconds between passes.
 */
#include "characters/game_flow.h"

#include "characters/game_state.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "startup/screen_state.h"

namespace keldar {

void kelRememberLeader() {
    const std::string leader = gudtCharacters(0).Name.trimmed();
    if (gudtCharacters(0).Options(kPreloadOption) == vb::True) {
        regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ, leader);
    } else if (regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ) == leader) {
        regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ, "");
    }
}

void kelcharUpdatePlayTime() {
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
        Character& c = gudtCharacters(i);
        vb::Currency& played = c.Counters(kPlayTimeCounter);
        if (gsngSessionStart(i) == 0 || played == vb::Currency(-1)) {
            gsngSessionStart(i) = vb::Timer();
            return;
        }
        if (!gbMinimized) {
            const vb::Single now = vb::Timer();
            const vb::Single start = gsngSessionStart(i);
            // The timer starts again at midnight: from 86390 to 20 gives 86400 - 86390 + 20 = 30
            // seconds.
            const double elapsed = now >= start ? now - start : 86400.0 - start + now;
            played += vb::CCur(elapsed);
        }
        // The start moves on while minimized too, so that time is dropped and not credited later.
        gsngSessionStart(i) = vb::Timer();
    }
}

}  // namespace keldar
