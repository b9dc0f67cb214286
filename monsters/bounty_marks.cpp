/*
 * Links the monster groups of a room with the kill bounties of the tavern. In one mode it stores
 * the serial of a fitting bounty in a group; in mode 0 it looks for stored serials that are still
 * listed and tells the party. The group's BountySerial is what connects the two passes.
 */
#include "monsters/bounty_marks.h"

#include "guilds/bounty_list.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {

constexpr vb::Integer kKillBounty = 1;
constexpr long kSeeInvisible = 5;

bool partySeesInvisible() {
    for (long i = gudtCharacters.LBound(); i <= gudtCharacters.UBound(); ++i)
        if (gudtCharacters(i).Conditions(kSeeInvisible) != 0) return true;
    return false;
}

// A group can keep its serial after the bounty has left the list, so the serial is looked up again
// before anything is announced.
bool listed(vb::Integer serial) {
    for (const Bounty& b : gudtBounties)
        if (b.Serial == serial) return true;
    return false;
}

// True when the bounty takes the group: an open kill bounty of the leader's level on its monster,
// and, for a monster that roams (a frequency), a roll that favours the rarer ones.
bool takes(const Bounty& b, const MonsterRecord& m) {
    if (!vb::Trim(b.CompletedBy).empty() || b.Level <= 0 || b.Level != gudtCharacters(0).DungeonLevel) return false;
    if (b.Kind != kKillBounty || b.Target != m.Code) return false;
    const vb::Integer frequency = gudtMonsters(monFindByNumber(b.Target)).Frequency;
    if (frequency == 0) return true;
    // The roll runs from 0 to 99. A frequency of 100 gives 100 - 20 = 80, an 80 percent chance; a
    // frequency of 5 gives 99 percent.
    return vb::Int(vb::Rnd() * 100) < 100 - vb::CInt(frequency / 5.0);
}

}  // namespace

void monCheckBountyRecognize(vb::Integer mode, RoomGroups& groups) {
    kelGuard("MONSMOD:monCheckBountyRecognize", "!", [&] {
        for (vb::Integer i = 0; i <= 3; ++i) {
            MonsterGroup& g = groups(i);
            if (g.IdLevel != 0 || g.Count <= 0 || g.ShownIndex != g.MonsterIndex) continue;
            // A negative Kind in the first entry ends the check for all groups.
            if (gudtBounties(gudtBounties.LBound()).Kind < 0) return;
            const MonsterRecord& m = gudtMonsters(g.MonsterIndex);
            if (mode == 0) {
                if (g.BountySerial >= 0 && listed(g.BountySerial))
                    kelAddMessage(std::string(g.Count == 1 ? "You recognize the creature"
                                                           : "You recognize one of the creatures") +
                                  " in group #" + std::to_string(i + 1) + " has a bounty on its head!");
                continue;
            }
            // Invisible monsters are marked just when some member can see them.
            if (m.Protections(1) > 0 && !partySeesInvisible()) continue;
            for (const Bounty& b : gudtBounties) {
                // Each fitting bounty makes its own roll, so a second one gives the group another
                // chance.
                if (!takes(b, m)) continue;
                g.BountySerial = vb::CInt(static_cast<double>(b.Serial));
                return;
            }
        }
    });
}

}  // namespace keldar
