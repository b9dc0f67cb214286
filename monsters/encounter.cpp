/*
 * Prepares the encounter of the room just entered. monCheckGroupInfo first wipes what the last
 * room left behind (chest countdowns, queued actions, timer, target), then has the groups
 * generated again if they are due and loads them into gudtRoomGroups and gudtRoomHeader, which the
 * later steps work on. Slot 0 carries the hostility and the joiners for the whole room, so
 * decideHostility writes there even when the first live group sits in another slot. Hostility is
 * settled before the fight is loaded and the mood is shown.
 */
#include "monsters/encounter.h"

#include "characters/game_state.h"
#include "characters/party.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "combat/fear_flight.h"
#include "combat/fight_setup.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/square_arrival.h"
#include "guilds/library_file.h"
#include "monsters/bounty_marks.h"
#include "monsters/group_generation.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

constexpr vb::Integer kEnterSound = 3, kLeaveSound = 4;

// vb::Str puts a space before a non-negative number; the trim removes it, so the callers decide
// the spacing.
std::string number(long n) { return vb::Trim(vb::Str(n)); }

// Silent when the area can't be read or is of another kind, since Value is taken as a wave only
// for the matching kind.
void playAreaSound(vb::Integer area, vb::Integer kind) {
    MazeArea a;
    if (kelmazGetArea(area, a) && a.Kind == kind) kelPlayWave(a.Value);
}

std::string wariness(vb::Integer v) {
    if (v <= 25) return "slightly wary";
    if (v <= 50) return "fairly wary";
    if (v <= 75) return "extremely wary";
    if (v <= 100) return "afraid";
    return "very afraid";
}

// Slot 0's hostility decided again from the first live group's monster, then each member's
// presence may cow the monsters into peace.
void decideHostility(vb::Integer f) {
    MonsterGroup& first = gudtRoomGroups(0);
    const MonsterGroup& live = gudtRoomGroups(f);
    const MonsterRecord& m = gudtMonsters(live.MonsterIndex);
    first.Hostile = 1;
    // The roll is made only for alignment 1, where 0 to 39 out of 0 to 99 gives peace: a 40%
    // chance.
    if (m.NeverHostile != 0) first.Hostile = 0;
    else if (m.Alignment == 0 && gudtCharacters(0).Alignment == 0) first.Hostile = 0;
    else if (m.Alignment == 1 && vb::Int(vb::Rnd() * 100) < 40) first.Hostile = 0;
    const bool party = gudtCharacters.UBound() > 0;
    for (long t = 0; t <= gudtCharacters.UBound(); ++t) {
        const vb::Integer v = monCheckMonsterAfraid(live, gudtRoomHeader, static_cast<vb::Integer>(t));
        // The roll is 1 to 100 and must be below v: 25 succeeds on 1 to 24, a value above 100 on
        // any roll, 1 or less on none. One success makes the room peaceful, but the loop goes on
        // so that each member who succeeds gets a line.
        if (vb::Int(vb::Rnd() * 100) + 1 >= v) continue;
        const std::string whom = party ? "\"" + vb::RTrim(gudtCharacters(t).Name.str()) + "\"." : std::string("you.");
        AddCombatMessage("The creature(s) in group " + number(f + 1) + " seem to be " + wariness(v) + " of " + whom, 0);
        first.Hostile = 0;
    }
}

std::string encounterLine() {
    std::string line = "An Encounter!  ";
    for (vb::Integer s = 0; s <= 3; ++s) {
        const MonsterGroup& g = gudtRoomGroups(s);
        if (g.Count > 0) line += number(g.Count) + " " + monGroupName(giActiveChar, g.Count, g) + ", ";
    }
    // Cuts the comma and space after the final group. This needs at least one group with a Count
    // above 0; the caller asks for the line only when a live group was found.
    return line.substr(0, line.size() - 2) + ".";
}

}  // namespace

void monCheckGroupInfo(vb::Integer room) {
    kelTry(
        [&] {
            if (gudtCharacters(giActiveChar).DungeonLevel == 0) return;
            for (long i = 0; i <= gudtCharacters.UBound(); ++i) giChestCountdown(i) = -1;
            kelmulClearCombatActions();
            kelDungeonEnableCombatTimer(false);
            gudtCombatActions(giActiveChar).TargetGroup = 0;

            if (gudtCharacters(giActiveChar).DungeonLevel == giLoadedLevel) playAreaSound(giPrevRoom, kLeaveSound);
            playAreaSound(room, kEnterSound);
            monShowMonsters(-1);

            // A failed generation is only reported; the room's groups are still loaded next.
            if (monCheckGroupRegen(room) && !monGenerateGroups(room)) kelAddMessage("Error generating monsters!");
            monLoadRoomGroups(room, gudtRoomGroups, gudtRoomHeader);

            if (room == gudtCharacters(0).Area)
                for (MonsterGroup& g : gudtRoomGroups)
                    if (g.IdLevel == 0 && g.Count > 0 && g.Sighted == 0 && g.ShownIndex == g.MonsterIndex)
                        monRecordSighting(g, 0, 0, -1, giActiveChar);

            vb::Integer none = -1;
            const vb::Integer f = monFirstLiveGroup(none);
            if (f >= 0) {
                if (kelDungeonClearsWithEncounter()) kelDungeonClearCombatList();
                // Only a value of 1 is decided again; any other stays as loaded.
                if (gudtRoomGroups(0).Hostile == 1) decideHostility(f);
            }
            kelmulLoadFight(-1);
            monShowMood();
            monShowChest(room);

            gbShowingChest = true;
            monCheckBountyRecognize(0, gudtRoomGroups);
            if (f < 0) {
                monShowMonsters(-1);
            } else {
                if (gudtCharacters(0).Status != 0) AddCombatMessage("You are dead...", 0);
                else AddCombatMessage(encounterLine(), 0);
                none = -1;
                gudtCombatActions(giActiveChar).TargetGroup = monFirstLiveGroup(none);
                monShowMonsters(room);
                monShowCursor();
                kelmulUpdatePartyStats();
            }
            const vb::Integer n = gudtRoomGroups(0).Joiners;
            if (n > 0) {
                kelPlayWave(Sound::OfferToJoin);
                AddCombatMessage(number(n) + " " + monGroupName(0, n, gudtRoomGroups(0)) +
                                     (n == 1 ? " offers to 'j'oin." : " offer to 'j'oin."),
                                 0);
            }
        },
        [](const vb::Error& e) { kelReportError(kelErrorText(e, "MONSMOD:monCheckGroupInfo", "!")); });
    // Outside the guarded block, so the flag also drops after an error or the early return at
    // dungeon level 0.
    gbShowingChest = false;
}

}  // namespace keldar
