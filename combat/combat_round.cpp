/*
 * Runs one round of an encounter, with a flag that keeps a second round from starting inside the
 * first. While the room is hostile, the party slots act in order: chest countdown, the member's
 * own action, then its companions; afterwards targets whose group died are replaced. If monsters
 * remain and the leader is still in the room, they strike back. Otherwise peaceful() draws first
 * for a frightened monster running away, then for the monsters noticing the party, which turns the
 * encounter hostile and gives them an attack at once.
 */
#include "combat/combat_round.h"
#include "characters/party.h"

#include <algorithm>
#include <cmath>

#include "characters/character_notices.h"
#include "characters/game_state.h"
#include "combat/character_attack.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "combat/companions_attack.h"
#include "combat/fear_flight.h"
#include "combat/fight_setup.h"
#include "combat/hit_damage.h"
#include "combat/monster_attack.h"
#include "dungeon/dungeon_notices.h"
#include "monsters/chest.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_talk.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

bool gbInCombatRound = false;

namespace {

using vb::Integer;
using vb::Single;

Integer firstLiveGroup() {
    Integer none = -1;
    return monFirstLiveGroup(none);
}
bool hostile() { return gudtRoomGroups(0).Hostile == 1; }
// Asked again before each use, because the turns in between can change the monster count.
bool fighting(Integer room) { return hostile() && monCountMonsters() > 0 && room == gudtCharacters(0).Area; }
Integer roll100() { return static_cast<Integer>(vb::Int(vb::Rnd() * 100) + 1); }

// The highest fear of the front group over every member, dead ones too.
Integer highestFear() {
    Integer f = 0;
    const MonsterGroup g = gudtRoomGroups(firstLiveGroup());
    for (Integer j = 0; j <= gudtCharacters.UBound(); ++j) f = std::max(f, monCheckMonsterAfraid(g, gudtRoomHeader, j));
    return f;
}

// The notice base of a monster's alignment against the leader's. A good monster facing a good
// leader has none of its own: 10, like the other mixed pairs.
Integer noticeBase(Integer monster, Integer leader) {
    // Rows are the monster's alignment, columns the leader's: monster 0 facing leader 2 gives 100,
    // monster 1 facing leader 1 gives 5. The range test below keeps other values from indexing
    // outside the table.
    static const Integer kBase[3][3] = {{10, 10, 100}, {10, 5, 10}, {10, 10, 5}};
    if (monster < 0 || monster > 2 || leader < 0 || leader > 2) return 10;
    return kBase[monster][leader];
}

// False when the last peaceful monster ran away (the party window is then left as it is).
bool peaceful() {
    const Character& leader = gudtCharacters(0);
    if (!(leader.Area > 0 && gudtRoomGroups(0).MonsterIndex >= 0 && gudtRoomGroups(0).Joiners == 0)) return true;
    const Integer F = highestFear();
    // A quarter of the fear is set against a roll of 1 to 100, and must exceed it: fear 40 gives
    // 10, so rolls 1 to 9 make one monster run.
    if (static_cast<Single>(F / 4.0) > roll100()) {
        kelPlayWave(Sound::RunningAway);
        const Integer g = firstLiveGroup();
        AddCombatMessage("One " + monGroupName(0, 1, gudtRoomGroups(g)) + " ran away!", 0);
        gudtRoomGroups(g).Count = static_cast<Integer>(gudtRoomGroups(g).Count - 1);
        if (gudtRoomGroups(g).Count > 0) monRollHits(firstLiveGroup());
        if (firstLiveGroup() >= 0) {
            monShowMonsters(leader.Area);
            return true;
        }
        monShowMonsters(0);
        return false;
    }
    // A Charisma below 1 counts as 1: the logarithm needs a positive value.
    const double charisma = std::max<double>(1, leader.Stats(4));
    // Charisma lowers the notice base by its natural logarithm times 7.5. Charisma 10 gives 17, so
    // base 100 becomes 83 and rolls 1 to 82 go on to the fear test, while base 10 falls to -7 and
    // no roll passes.
    const Integer a = vb::CInt(std::log(charisma) * 7.5);
    const Integer b = noticeBase(gudtMonsters(gudtRoomGroups(0).MonsterIndex).Alignment, leader.Alignment);
    if (!(static_cast<Single>(roll100()) < b - a)) return true;
    // The cap of 95 leaves rolls 96 to 100 above any fear, so even a terrified group can still
    // turn hostile.
    const Integer F2 = std::min<Integer>(highestFear(), 95);
    if (!(static_cast<Single>(roll100()) > F2)) return true;
    Integer G = gudtCombatActions(giActiveChar).TargetGroup;
    // An acting member without a target hears the front group: there is no group -1 to speak.
    if (G < 0) G = firstLiveGroup();
    const MonsterRecord& m = gudtMonsters(gudtRoomGroups(G).MonsterIndex);
    if (m.TalkEntries(1) > 0)
        kelAddMessage(monGroupName(giActiveChar, 1, gudtRoomGroups(G)) + ": \"" +
                      monGetTalkTalk(giActiveChar, monGetTalkIndex(m.TalkEntries(1))));
    else kelAddMessage("You are being attacked!");
    // The flag on group 0 stands for the whole encounter; hostile() reads no other slot.
    gudtRoomGroups(0).Hostile = 1;
    kelmulLoadFight(-1);
    monShowMonsters(leader.Area);
    kelmulMonsterAttack(0);
    return true;
}

void round(Integer room) {
    if (hostile()) {
        for (Integer i = 0; i <= gudtCharacters.UBound(); ++i) {
            if (gudtCharacters(i).Status != 0) continue;
            if (monCountMonsters() == 0) break;
            Integer& countdown = giChestCountdown(i);
            if (countdown > 0) {
                if (gudtRoomHeader.Gold > 0) {
                    countdown = static_cast<Integer>(countdown - 1);
                    if (countdown <= 0) {
                        // A countdown of 1 drops to 0 here and is set to -1 before the chest is
                        // opened, so the next round doesn't open it again. Without gold in the
                        // room the countdown is dropped.
                        countdown = -1;
                        Integer noContainer = 0;
                        monOpenChest(i, noContainer);
                    }
                    monShowChestCountdown();
                } else {
                    countdown = -1;
                }
            }
            const CombatAction& a = gudtCombatActions(i);
            // A queued spell needs monsters and the leader still in this room; a fight action is
            // passed on without that test.
            if (a.Action == 1 || (a.Spell >= 0 && monCountMonsters() > 0 && room == gudtCharacters(0).Area))
                monCharacterAttack(i, room);
            if (fighting(room)) monCompanionsAttack(i, room);
        }
        bool redraw = false;
        // This runs after every turn is over because a later member may have wiped out the group
        // an earlier one was aiming at.
        for (Integer i = 0; i <= gudtCharacters.UBound(); ++i) {
            if (gudtCharacters(i).Status != 0) redraw = true;
            CombatAction& a = gudtCombatActions(i);
            if (a.TargetGroup >= 0 && gudtCharacters(i).Status == 0 && gudtRoomGroups(a.TargetGroup).Count < 1) {
                a.TargetGroup = firstLiveGroup();
                if (i == giCurrentChar) monShowCursor();
            }
        }
        if (redraw) kelPartyUpdateCharacterList();
    }
    monShowCursor();
    if (fighting(room)) kelmulMonsterAttack(0);
    else if (!peaceful()) return;
    kelPartyUpdateStats();
}

}  // namespace

void kelmulInitiateCombatRound(vb::Integer room) {
    if (gbInCombatRound) return;
    const MonsterCount count = monCountMonsters();
    if (count.IsEmpty() || count == 0) return;
    gbInCombatRound = true;
    kelTry([&] { round(room); },
           [](const vb::Error& e) {
               kelReportError("Error '" + e.Description + "' occurred in MULTIMOD:kelmulInitiateCombatRound");
           });
    gbInCombatRound = false;
}

}  // namespace keldar
