/*
 * Turns damage done to a monster into experience for the member who dealt it, and settles a bounty
 * when a monster of a marked group dies. The two functions work independently. A bounty is tied to
 * its group by a serial number, which is cleared once the bounty is completed so that a later kill
 * in the group cannot complete it again.
 */
#include "combat/kill_rewards.h"

#include <algorithm>
#include <cmath>

#include "characters/experience.h"
#include "guilds/bounty_list.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

void monAwardKillExperience(vb::Integer member, vb::Integer damage, vb::Integer monster, vb::Single factor) {
    if (damage <= 0) return;
    const Character& c = gudtCharacters(member);
    const double h = damage;
    const double q = c.Guilds(c.Guild).Level / 999.0 * 3 + 1;
    // Damage counts for less as it grows, and q divides the award by 1 at guild level 0 and by 4
    // at level 999. The first bracket turns negative at about 8100 damage.
    const double x = (0.9 - std::log(h + 1) / 10) * h * (gudtMonsters(monster).Level / 10.0 + 5) *
                     (2 - std::log(h) / 10) * factor / q;
    // A very large chunk of damage would make the award negative: it gives nothing instead.
    vb::Long amount = vb::CLng(std::max(x, 0.0));
    kelcharAddExperience(member, amount);
}

void monCheckBountyKill(vb::Integer member, vb::Integer group, bool companion) {
    kelGuard("MONSMOD:monCheckBountyKill", "!", [&] {
        MonsterGroup& g = gudtRoomGroups(group);
        if (g.BountySerial <= -1) return;
        long entry = -1;
        for (long b = gudtBounties.LBound(); b <= gudtBounties.UBound(); ++b) {
            if (gudtBounties(b).Serial == g.BountySerial) {
                entry = b;
                break;
            }
        }
        if (entry < 0) return;
        const double k = vb::Int(vb::Rnd() * 100);
        // k is 0 to 99, so a group of 4 pays on 0 to 24.
        if (!(static_cast<vb::Single>(100.0f / g.Count) > k || g.Count == 1)) return;
        const std::string name = gudtCharacters(member).Name.trimmed();
        kelAddMessage("\"" + name + "\"" + (companion ? "'s companion killed the " : " killed the ") +
                      gudtMonsters(g.MonsterIndex).Name + " with the bounty on its head!");
        gudtBounties(entry).CompletedBy = companion ? name + "' companion" : name;
        g.BountySerial = -1;
        kelWriteBountyFile();
    });
}

}  // namespace keldar
