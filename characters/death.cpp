/*
 * Lowers hits and records deaths. kelcharTakeDamage changes the hits and may post a cry but leaves
 * Status alone, so a caller that finds no hits left has to call kelcharSetDead. That method runs
 * as a row of separately guarded steps, so a failing sound, room save or automap mark does not
 * keep the hits and the status from being set.
 */
#include "characters/death.h"

#include "characters/game_state.h"
#include "dungeon/automap_file.h"
#include "guilds/guild_log.h"
#include "monsters/room_groups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {
constexpr vb::Integer kRockBit = 19;
constexpr vb::Integer kDeathCounter = 1;
}  // namespace

void kelcharTakeDamage(Integer character, Integer damage) {
    Character& c = gudtCharacters(character);
    const Integer before = c.Hits;
    // The difference is worked out in long because it can go below zero: 10 hits less 25 damage
    // gives -15, stored as 0.
    const long after = static_cast<long>(c.Hits) - damage;
    c.Hits = static_cast<Integer>(after < 0 ? 0 : after);
    if (gudtCharacters.UBound() < 1 || character == giLoopChar) return;
    const std::string name = c.Name.trimmed();
    if (c.Hits > 0) {
        const Integer lost = static_cast<Integer>(before - c.Hits);
        // A loss below a third of the maximum passes silently: with 60 maximum hits, losing 19 is
        // silent and losing 20 brings the cry.
        if (static_cast<Single>(c.MaxHits) / 3.0f > lost) return;
        kelAddMessage(name + ", \"Ouch!  Hit for " + vb::CStr(lost) + "!\"");
    } else {
        kelAddMessage(name + ", \"Aigh!\"");
    }
}

void kelcharSetDead(Integer character, Integer status) {
    // Every statement, the character's lookup included, runs under the handler: an error is
    // reported and the next statement follows.
    auto step = [](auto&& body) {
        kelTry(body, [](const vb::Error& e) { kelReportError(kelErrorText(e, "MAINMOD2:kelcharSetDead", ".")); });
    };
    auto who = [character]() -> Character& { return gudtCharacters(character); };
    // Starts as true, so that a failed status check lets the death go on instead of ending it
    // here.
    bool alive = true;
    step([&] { alive = who().Status == 0; });
    if (!alive) return;
    step([] { kelPlayWave(Sound::CharacterDies); });
    step([] { monSaveRoomGroups(giLoadedRoom, gudtRoomGroups, gudtRoomHeader); });
    if (status == kStatusRock) {
        step([&] {
            const Character& c = who();
            // A character with either of these flags set gets no Rock mark on the automap.
            if (c.LostFlags(0) != 0 || c.LostFlags(1) != 0) return;
            const Character& leader = gudtCharacters(0);
            const Long mask = kelmazGetAutoMapValue(leader.X, leader.Y);
            kelmazPutAutoMapValue(c.X, c.Y, SetBit(kRockBit, vb::Currency(mask), 1));
        });
        step([&] {
            Character& c = who();
            if (c.DungeonLevel < 1) {
                c.DungeonLevel = 0;
                c.Area = -1;
            } else {
                c.Area = 0;
            }
        });
    }
    step([&] { who().Hits = 0; });
    step([&] { who().Status = status; });
    step([&] { who().Counters(kDeathCounter) = who().Counters(kDeathCounter) + vb::Currency(1); });
    step([&] {
        const Character& c = who();
        // With the first lost flag set, the log does not give away the level.
        const std::string where = c.LostFlags(0) != 0 ? std::string(" died somewhere in the dungeon.")
                                                      : " died on level " + vb::CStr(c.DungeonLevel) + ".";
        kelcharWriteGuildLogEntry(c.Guild, "\"" + c.Name.trimmed() + "\"" + where);
    });
}

}  // namespace keldar
