/*
 * Counts the stored characters who share the party's room and turns the counts into the room label
 * and the messages on entering a room. kelmazLookAround first copies the current character's
 * record into its roster entry, then takes the entries kelmazRoomRoster lets through and splits
 * them into present and bodies. kelmazReportOthers calls it several times in mode 0 and works from
 * the differences, so a report also rewrites the room label.
 */
#include "dungeon/who_is_here.h"

#include "characters/game_state.h"
#include "dungeon/dungeon_notices.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

std::string digits(long n) { return std::to_string(n); }

// LostFlags(0) matters here only when LostFlags(1) is set as well. A leader at 5,9 on level 2,
// with two present and one body, gives "5,9,2 ", the facing, then " [ 2+1 ]"; without bodies the
// count is " [ 2 ]". Facing counts from 1, the direction names from 0.
std::string roomLabel(vb::Integer present, vb::Integer bodies) {
    const Character& lead = gudtCharacters(0);
    std::string position;
    if (lead.LostFlags(1) != 0) {
        position = lead.LostFlags(0) != 0 ? "(Lost) " : "(Lost on " + digits(lead.DungeonLevel) + ") ";
    } else {
        position = digits(lead.X) + "," + digits(lead.Y) + "," + digits(lead.DungeonLevel) + " ";
    }
    const std::string facing = lead.LostFlags(2) != 0 ? "?" : gsDirections(lead.Facing - 1);
    const std::string count =
        bodies == 0 ? " [ " + digits(present) + " ]" : " [ " + digits(present) + "+" + digits(bodies) + " ]";
    return position + facing + count;
}

// The leader's own entry passes by its record number even when its stored area is out of date,
// provided the level agrees.
bool inPartysRoom(const CharRosterEntry& e) {
    const Character& lead = gudtCharacters(0);
    return e.DungeonLevel == lead.DungeonLevel && (e.Area == lead.Area || e.RecordNo == lead.RecordNo);
}

}  // namespace

// Modes other than 0 and 1 let every roster entry through.
std::vector<long> kelmazRoomRoster(vb::Integer mode) {
    std::vector<long> shown;
    for (long r = gudtCharRoster.LBound(); r <= gudtCharRoster.UBound(); ++r)
        if (!((mode == 0 || mode == 1) && !inPartysRoom(gudtCharRoster(r)))) shown.push_back(r);
    return shown;
}

vb::Integer kelmazLookAround(vb::Integer mode, vb::Integer bodiesOnly) {
    vb::Integer present = 0, bodies = 0;
    kelGuard("MAZEMOD:kelmazLookAround", ".", [&] {
        if (giCurrentChar > gudtCharacters.UBound()) giCurrentChar = 0;
        const Character& shown = gudtCharacters(giCurrentChar);
        const Character& lead = gudtCharacters(0);
        // The roster entry of the character on the sheet follows its record.
        for (long r = gudtCharRoster.LBound(); r <= gudtCharRoster.UBound(); ++r) {
            CharRosterEntry& e = gudtCharRoster(r);
            if (e.RecordNo != shown.RecordNo) continue;
            e.Hits = shown.Hits;
            e.GuildLevel = shown.Guilds(shown.Guild).Level;
            e.Guild = shown.Guild;
            e.DungeonLevel = shown.DungeonLevel;
            e.Area = shown.Area;
        }
        for (const long r : kelmazRoomRoster(mode)) {
            const CharRosterEntry& e = gudtCharRoster(r);
            // A dead leader still counts as present; any other dead entry is a body.
            if (e.DeadStatus <= 0 || e.RecordNo == lead.RecordNo) ++present;
            else ++bodies;
        }
        if (mode == 1 || mode == 3) kelmazShowRoomList(mode);
        if (mode == 0) {
            if (shown.Status != 0) kelDungeonSetRoomLabel("(You are Dead)");
            else if (shown.DungeonLevel != 0) kelDungeonSetRoomLabel(roomLabel(present, bodies));
        }
    });
    return bodiesOnly != 0 ? bodies : static_cast<vb::Integer>(present + bodies);
}

void kelmazReportOthers() {
    vb::Integer bodies = kelmazLookAround(0, -1);
    for (long i = 0; i <= gudtCharacters.UBound(); ++i)
        if (gudtCharacters(i).Carrying >= 4) --bodies;  // a carried body stands with its carrier
    if (bodies < 0) bodies = 0;
    if (bodies > 0) {
        kelAddMessage(bodies == 1 ? "There is a dead body here!" : "There are dead bodies here!");
        kelPlayWave(Sound::EerieSting);
    }
    // Everyone less the bodies gives those present, and taking off the party leaves the others:
    // five present with a party of four gives 1.
    const long others =
        kelmazLookAround(0, 0) - kelmazLookAround(0, -1) - static_cast<long>(gudtCharacters.UBound() + 1);
    if (others >= 1) {
        kelPlayWave(Sound::SomeoneIsHere);
        kelAddMessage(others == 1 ? "Somebody else is in the room!" : "Other characters are in the room!");
    }
}

}  // namespace keldar
