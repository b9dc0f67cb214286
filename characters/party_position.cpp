/*
 * Keeps the party together on the leader's square, or parts it when members are no longer there.
 * kelmulUpdatePosition copies the leader's place to the members and records it in the roster with
 * their hits and status. kelmulBreakUpParty works the other way: it compares places and unloads
 * those that differ, then repairs the focus, shown and acting slots and reloads the level. Running
 * the first just before the second would therefore leave nobody to remove.
 */
#include "characters/party_position.h"

#include "characters/character_notices.h"
#include "characters/death.h"
#include "characters/game_state.h"
#include "characters/party.h"
#include "characters/wording.h"
#include "dungeon/maze_file.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"

namespace keldar {

void kelmulUpdatePosition(bool keepArea) {
    kelGuard("MULTIMOD:kelmulUpdatePosition", "!", [&] {
        if (gudtCharacters.UBound() == 0) return;
        // Starts at the leader, so unless keepArea is set the leader's own area is worked out from
        // the square before it is copied to the roster entries below.
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            const Character& lead = gudtCharacters(0);
            Character& c = gudtCharacters(i);
            c.X = lead.X;
            c.Y = lead.Y;
            c.DungeonLevel = lead.DungeonLevel;
            if (!keepArea) c.Area = kelmazGetSquareArea(kelmazGetCharSquare(0));
            c.Facing = lead.Facing;
            const std::string name = c.Name.trimmed();
            // The roster is matched by name, and only the first entry with that name is updated.
            for (long r = gudtCharRoster.LBound(); r <= gudtCharRoster.UBound(); ++r) {
                CharRosterEntry& e = gudtCharRoster(r);
                if (e.Name != name) continue;
                e.Hits = c.Hits;
                e.DeadStatus = c.Status;
                e.Area = gudtCharacters(0).Area;
                e.DungeonLevel = gudtCharacters(0).DungeonLevel;
                break;
            }
        }
    });
}

void kelmulBreakUpParty() {
    kelTry(
        [&] {
            vb::Integer remembered = giActiveChar;
            if (gudtCharacters.UBound() == 0) return;
            bool focusLost = false, removed = false;
            long slot = 1;
            // The slot advances only past a member who stays. After an unload the next member has
            // moved into the same slot: with 1 gone, the old 2 is examined as 1.
            while (slot <= gudtCharacters.UBound()) {
                const Character& lead = gudtCharacters(0);
                Character& c = gudtCharacters(slot);
                if (c.X == lead.X && c.Y == lead.Y && c.DungeonLevel == lead.DungeonLevel) {
                    ++slot;
                    continue;
                }
                const vb::Integer s = static_cast<vb::Integer>(slot);
                kelAddMessage(kelQuotedName(s) + " has disappeared from view!");
                // A member without hits is marked dead before the unload, so that the saved record
                // shows it.
                if (c.Hits < 1) {
                    c.Hits = 0;
                    if (c.Status == 0) kelcharSetDead(s, 1);
                }
                // Losing the shown or the acting member sends the focus back to the leader once
                // the loop is done.
                if (s == giCurrentChar || s == giActiveChar) focusLost = true;
                const long before = gudtCharacters.UBound();
                kelcharUnload(s);
                if (gudtCharacters.UBound() == before) {
                    // It could not be saved (the unloading said so) and stays in the party:
                    // examining its slot again would never end.
                    ++slot;
                    continue;
                }
                removed = true;
            }
            const long ub = gudtCharacters.UBound();
            if (ub > 0) {
                giLoopChar = remembered;
            } else {
                giLoopChar = 0;
                remembered = 0;
            }
            if (focusLost) {
                kelmulSwitchChar(0);
                giLoopChar = giCurrentChar = giActiveChar = remembered = 0;
            }
            // The remembered acting slot may now lie past the end: slot 3 becomes 1 when two
            // members are left.
            if (remembered > ub) remembered = static_cast<vb::Integer>(ub);
            if (removed) {
                // The level is loaded with the leader in focus; the remembered slot is put back
                // right after.
                giLoopChar = 0;
                kelmazLoadLevel(0);
                giLoopChar = giActiveChar = remembered;
                kelPartyUpdateCharacterList();
                kelmulUpdatePartyList();
                kelmulSwitchChar(giLoopChar);
            }
            if (giLoopChar > ub) giLoopChar = static_cast<vb::Integer>(ub);
            if (removed) kelmazGetChars();
        },
        [](const vb::Error& e) { kelReportError("Error '" + e.Description + "' in MULTIMOD:kelmulBreakUpParty"); });
}

void kelmulCopyPartyOptions(vb::Integer newestOnly) {
    const long ub = gudtCharacters.UBound();
    if (ub == 0) return;
    // A nonzero newestOnly starts at the last slot and so covers just that member; 0 covers
    // everyone after the leader.
    const long from = newestOnly != 0 ? ub : 1;
    for (long i = from; i <= ub; ++i)
        for (long f = 0; f <= 2; ++f) gudtCharacters(i).LostFlags(f) = gudtCharacters(0).LostFlags(f);
}

}  // namespace keldar
