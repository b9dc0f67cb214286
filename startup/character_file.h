#pragma once
// The character file DATA\KDATA4.KEL: 2900-byte records; record 1 the version stamp, record 2
// the number of stored characters, from record 3 one Character each. A blank name marks a hole
// left by a deleted character; holes are reused and never renumber the others.
#include <string>

#include "platform/vb/vb.h"
#include "startup/character_record.h"

namespace keldar {

constexpr int kCharRecordLength = 2900;

// One stored character as the roster lists it (party members included), in file order.
struct CharRosterEntry {
    vb::Integer RecordNo = 0;
    vb::Integer DungeonLevel = 0;
    vb::Integer Area = 0;
    vb::Integer DeadStatus = 0;  // Status when Hits is below 1, else 0
    std::string Name;            // without trailing blanks
    vb::Integer GuildLevel = 0;  // level in the current guild
    vb::Integer Guild = 0;
    vb::Integer Hits = 0;
    vb::Integer RaiseChance = 0;
    friend bool operator==(const CharRosterEntry&, const CharRosterEntry&) = default;
};

extern vb::Array<CharRosterEntry> gudtCharRoster;
// The count last read from or written to record 2.
extern vb::Integer giNumCharRecords;

// True when a stored character's name, without trailing blanks and in upper case, equals psName
// in upper case.
bool kelcharExists(const std::string& psName);
// Loads the stored character of that name into gudtCharacters(piSlot) (0, or one past the last
// slot to add a member): -1 loaded, 0 not found or not readable, -2 wrong password (the character
// is saved back and removed again). With pbNoPassword the password is not asked for.
vb::Integer kelcharLoad(const std::string& psName, const std::string& psPassword, vb::Integer piSlot, bool pbNoPassword);
// Writes the character of the slot into its record, finding or making one when it has none yet.
bool kelcharSave(vb::Integer piSlot);
// Saves the character of the slot (unless its name is blank) and takes it out of the party.
void kelcharUnload(vb::Integer piSlot);
// Rebuilds gudtCharRoster from the file.
void kelmazGetChars();

// True for a name made only of blanks (or empty, or of NUL bytes, as a never-written record reads).
bool kelIsBlankName(const vb::FixedString<30>& name);

}  // namespace keldar
