/*
 * Runs the dungeon's periodic work. The combat tick starts a round in the leader's area, the sound
 * tick plays nearby monsters and then the ambient waves of the square and the area, and the
 * ailment tick goes through the party member by member before its closing sounds and the stats
 * update. The combat and ailment ticks also take the caller's busy flag, set for the length of the
 * run. Characters and room groups are shared globals, so a change made by one step is seen by the
 * next.
 */
#include "dungeon/dungeon_timers.h"

#include <algorithm>

#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/party.h"
#include "characters/wording.h"
#include "combat/combat_round.h"
#include "dungeon/afflictions.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/hearing.h"
#include "dungeon/maze_file.h"
#include "dungeon/mirror_file.h"
#include "dungeon/square_arrival.h"
#include "guilds/library_file.h"
#include "monsters/bounty_marks.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_talk.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/dialogs.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using namespace SquareFlags;
using vb::Integer;

constexpr Integer kSeeInvisible = 5;
constexpr Integer kInvisibility = 1;  // of a monster's protections

// A question open in the middle of an arrival or a death holds the timers too: the party may stand
// half moved while it waits for the answer.
bool held() { return gbMinimized || gbPaused || vb::ModalOpen(); }
bool live(const MonsterGroup& g) { return g.Count > 0 && g.MonsterIndex >= 0; }
// From 0 up to but not including 100, so rnd100() < 25 comes true one time in four.
double rnd100() { return vb::Rnd() * 100; }

// Every statement of the ailment tick goes on after an error.
template <class Body>
void step(Body&& body) {
    kelTry(std::forward<Body>(body),
           [](const vb::Error& e) { kelReportError(kelErrorText(e, "FRMDUNM:timAilment_Timer", ".")); });
}

bool sees(Integer c, const MonsterGroup& g) {
    // 0 is a monster in plain sight, a positive value takes the see-invisible condition, and a
    // negative one is seen by nobody.
    const vb::Single invisible = gudtMonsters(g.MonsterIndex).Protections(kInvisibility);
    return invisible == 0 || (invisible > 0 && gudtCharacters(c).Conditions(kSeeInvisible) != 0);
}

void identified(Integer c, Integer g) {
    const MonsterGroup& group = gudtRoomGroups(g);
    const std::string what = " properly identified the monster(s) in group " + std::to_string(g + 1) + " as " +
                             monGroupName(c, group.Count, group) + ".";
    AddCombatMessage(c == giActiveChar ? "You" + what : kelQuotedName(c) + what, 0);
}

// Gives one member up to two chances per live group: one for an IdLevel of 1 or 2, which success
// sets to 0, and one for a shown monster that differs from the real one. Both can succeed in the
// same tick.
void identify(Integer c, Long squareFlags) {
    const bool fog = has(squareFlags, Fog);
    for (Integer g = 0; g <= 3; ++g) {
        MonsterGroup& group = gudtRoomGroups(g);
        if (!live(group)) continue;
        const double skill = kelcharGetIDSkill(c);
        if ((group.IdLevel == 1 || group.IdLevel == 2) && sees(c, group)) {
            // A skill of 40 gives 70, or 60 in fog; a skill of 60 in clear air gives 95, cut to
            // 80.
            const double chance = std::clamp<double>(vb::CInt(fog ? skill + 20 : skill * 1.25 + 20), 5, 80);
            if (rnd100() < chance) {
                group.IdLevel = 0;
                monShowMonsters(gudtCharacters(0).Area);
                monRecordSighting(group, 0, 0, -1, c);
                identified(c, g);
                monCheckBountyRecognize(0, gudtRoomGroups);
            }
        }
        if (group.ShownIndex != group.MonsterIndex && sees(c, group)) {
            // The roll runs from 1 to 100 and must stay below the chance, so a chance of 10
            // succeeds on the rolls 1 to 9.
            const double roll = vb::Int(rnd100()) + 1;
            // The fog here is that of the member's own square, while squareFlags came from the
            // leader's. A skill of 40 gives 60, or 50 in fog.
            const bool ownFog = has(kelmazGetSquareFlags(kelmazGetCharSquare(c)), Fog);
            const double chance = std::clamp<double>(vb::CInt(ownFog ? skill * 0.75 + 20 : skill + 20), 10, 90);
            if (roll < chance) {
                group.ShownIndex = group.MonsterIndex;
                identified(c, g);
                monCheckBountyRecognize(0, gudtRoomGroups);
                monShowMonsters(gudtCharacters(c).Area);
                monRecordSighting(group, 0, 0, -1, c);
            }
        }
    }
}

void monsterSoundsAndTalk() {
    if (monCountMonsters() == 0) {
        if (rnd100() < 10)
            kelPlayWave(static_cast<Integer>(vb::Int(vb::Rnd() * 3) + soundNumber(Sound::DrippingWater)));
        return;
    }
    for (const MonsterGroup& g : gudtRoomGroups)
        if (live(g) && rnd100() < 75) kelPlayMonsterNoise(g.MonsterIndex);
    // The first group's Hostile speaks for the whole room: 0 picks talk entry 3 and 1 picks entry
    // 4, while other values keep every group from talking.
    const Integer hostile = gudtRoomGroups(0).Hostile;
    if (hostile != 0 && hostile != 1) return;
    for (Integer g = 0; g <= 3; ++g) {
        const MonsterGroup& group = gudtRoomGroups(g);
        if (!live(group)) continue;
        const Integer entry = gudtMonsters(group.MonsterIndex).TalkEntries(hostile == 0 ? 3 : 4);
        // A negative entry means there is nothing to say. A failed roll passes the turn to the
        // next group, so a later group speaks only when the earlier ones did not.
        if (entry < 0 || rnd100() >= 25) continue;
        const std::string text = monGetTalkTalk(giActiveChar, monGetTalkIndex(entry));
        AddCombatMessage(std::string(group.Count == 1 ? "The " : "A ") + monGroupName(0, 1, group) + " from Group " +
                             std::to_string(g + 1) + ": " + text + ".",
                         0);
        return;  // one group speaks a tick
    }
}

}  // namespace

void kelmazCombatTick(bool& busy) {
    if (busy || held()) return;
    if (gudtCharacters(0).DungeonLevel == 0) {
        kelDungeonEnableCombatTimer(false);
        return;
    }
    busy = true;
    kelmulInitiateCombatRound(gudtCharacters(0).Area);
    busy = false;
}

void kelmazSoundTick() {
    if (held()) return;
    // Each part gets its own guard, so an error in one does not silence the next.
    auto guarded = [](auto&& body) {
        kelTry(body,
               [](const vb::Error& e) { kelReportError(kelErrorText(e, "FRMDUNGEONMAIN:timsounds_Timer", "!")); });
    };
    guarded([] { kelmazHearSounds(); });
    if (gudtCharacters(0).Status != 0) return;
    guarded([] {
        const Character& lead = gudtCharacters(0);
        MazeSquare sq;
        if (kelmazGetMirrorValue(lead.DungeonLevel, lead.X, lead.Y, sq) && sq.Kind == SquareKind::AmbientSound &&
            rnd100() > 50)
            kelPlayWave(sq.Value);
    });
    guarded([] {
        // Only a real area of the level: the records around the areas are no areas.
        if (giPrevRoom < 0 || giPrevRoom > gudtLevelHeader.HighestArea) return;
        MazeArea area;
        if (kelmazGetArea(giPrevRoom, area) && area.Kind == SquareKind::AmbientSound && rnd100() > 50)
            kelPlayWave(area.Value);
    });
}

void kelmazAilmentTick(bool& busy) {
    if (busy || gbMinimized || vb::ModalOpen()) return;  // an open question holds it, as held() says
    if (gudtCharacters(0).DungeonLevel == 0 || gbPaused) return;
    busy = true;
    const bool leaderAlive = gudtCharacters(0).Status == 0;
    if (leaderAlive) step([] { monsterSoundsAndTalk(); });
    MazeSquare square;
    step([&] { vb::Get(giMazeFile, glLevelBase + kelmazGetCharSquare(0), square); });
    Long flags = 0;
    step([&] { flags = kelmazGetSquareFlags(kelmazGetCharSquare(0)); });
    for (Integer c = 0; c <= gudtCharacters.UBound(); ++c) {
        // Stays true for a member who is not alive, so the square still acts on them; for a living
        // one the answer of kelmazAfflictMember decides.
        bool squareEffect = true;
        if (gudtCharacters(c).Status == 0) {
            step([&] {
                Integer none = -1;
                if (monFirstLiveGroup(none) != -1) identify(c, flags);
            });
            step([&] { squareEffect = kelmazAfflictMember(c); });
        }
        if (squareEffect) step([&] { kelmazSquareEffect(c, square.Kind, square.Value); });
    }
    // Status is read again instead of using leaderAlive, because the steps above may have changed
    // it.
    if (gudtCharacters(0).Status == 0) {
        step([&] {
            if (rnd100() < 25 && has(flags, Fog)) kelPlayWave(Sound::Fog);
        });
        step([&] {
            if (has(flags, Water) || has(flags, Quicksand))
                kelPlayWave(static_cast<Integer>(vb::Int(vb::Rnd() * 2) + soundNumber(Sound::Splash)));
        });
        step([] {
            // An upper bound of 0 is a leader alone, who does not call for help.
            if (gudtCharacters.UBound() == 0) return;
            for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
                const Character& m = gudtCharacters(i);
                // Low means a tenth of the maximum or anything below 10: with a maximum of 200
                // that is 20 or less, with 50 it is 9 or less.
                if (m.Status != 0 || !(m.Hits <= m.MaxHits / 10.0 || m.Hits < 10)) continue;
                if (!gbNoHelpSound) kelPlayWave(Sound::CryForHelp);
                kelAddMessage(m.Name.trimmed() + " - \"Help! My hits are " + std::to_string(m.Hits) + "/" +
                              std::to_string(m.MaxHits) + "!\"");
            }
        });
    }
    step([] { kelmulUpdatePartyStats(); });
    // Reached even after a vb::Error in a step, as step() handles it; a busy left true would
    // refuse the later ticks.
    busy = false;
}

}  // namespace keldar
