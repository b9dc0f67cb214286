#pragma once
// The character file DATA\KDATA4.KEL: 2900-byte records; record 1 the version stamp, record 2
// the number of stored characters, from record 3 one Character each. A blank name marks a hole
// left by a deleted character; holes are reused and never renumber the others.
#include <string>
#include <vector>

#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/globals.h"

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
vb::Integer kelcharLoad(const std::string& psName, const std::string& psPassword, vb::Integer piSlot,
                        bool pbNoPassword);
// Writes the character of the slot into its record, finding or making one when it has none yet.
bool kelcharSave(vb::Integer piSlot);
// Saves the character of the slot (unless its name is blank) and takes it out of the party.
void kelcharUnload(vb::Integer piSlot);
// Rebuilds gudtCharRoster from the file. A record that fails kelcharRecordFault is left out; the
// others read on.
void kelmazGetChars();

// The rows and columns of each maze level (level L at element L - 1), as the maze file's level
// headers give them; empty when the maze cannot be read.
struct MazeLevelSize {
    vb::Integer Rows = 0;
    vb::Integer Columns = 0;
};
std::vector<MazeLevelSize> kelStoredMazeLevelSizes();
// Why a stored character cannot be played with the loaded tables and that maze ("" when it can):
// a race, guild, sex or alignment outside its table, a negative guild level, a carried or banked
// item outside the item table, a dungeon level outside the maze. Such a record is left out, never
// changed. (When the character loads, a facing outside 1 to 4 becomes 1 and a square off its
// level the nearest square of the level.)
std::string kelcharRecordFault(const Character& c, const std::vector<MazeLevelSize>& levels);

// True for a name made only of blanks (or empty, or of NUL bytes, as a never-written record reads).
inline bool kelIsBlankName(const vb::FixedString<30>& name) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name.data()[i] != ' ' && name.data()[i] != '\0') return false;
    return true;
}

// The character file, open for the length of one procedure (closed when it goes out of scope).
class CharFile {
public:
    CharFile() {
        f_ = vb::FreeFile();
        vb::Open(kelDataPath("KDATA4.KEL"), vb::Mode::Random, f_, kCharRecordLength);
    }
    ~CharFile() { close(); }
    CharFile(const CharFile&) = delete;
    CharFile& operator=(const CharFile&) = delete;
    void close() {
        if (f_) vb::Close(f_);
        f_ = 0;
    }
    int number() const { return f_; }

    std::string stamp() {
        std::string s;
        vb::Get(f_, 1, s);
        return s;
    }
    vb::Integer count() {
        vb::Integer n = 0;
        vb::Get(f_, 2, n);
        giNumCharRecords = n;
        return n;
    }
    void setCount(vb::Integer n) {
        vb::Put(f_, 2, n);
        giNumCharRecords = n;
    }
    // The last record the file holds (a partial last record counts).
    long lastRecord() const {
        long size = vb::LOF(f_);
        return (size + kCharRecordLength - 1) / kCharRecordLength;
    }
    void read(long record, Character& c) { vb::Get(f_, record, c); }
    void write(long record, const Character& c) { vb::Put(f_, record, c); }

    // Visits the first `count` stored (non-blank) characters from record 3 on, skipping holes,
    // and never beyond the file's last record: a count above the characters the file holds would
    // otherwise skip on for ever. visit(record, character) returns true to stop.
    template <class Visit>
    void walkStored(vb::Integer count, Visit&& visit) {
        const long last = lastRecord();
        long r = 3;
        Character c;
        for (long i = 1; i <= count; ++i) {
            while (true) {
                if (r > last) return;
                read(r, c);
                if (!kelIsBlankName(c.Name)) break;
                ++r;
            }
            if (visit(r, c)) return;
            ++r;
        }
    }
    // walkStored over the characters the game can play (kelcharRecordFault), passing the others.
    template <class Visit>
    void walkUsable(vb::Integer count, Visit&& visit) {
        const std::vector<MazeLevelSize> levels = kelStoredMazeLevelSizes();
        walkStored(count,
                   [&](long r, const Character& c) { return kelcharRecordFault(c, levels).empty() && visit(r, c); });
    }
    // The record of the stored character of that name (kelcharExists's rule), 0 when none.
    long find(vb::Integer count, const std::string& name) {
        const std::string wanted = vb::UCase(name);
        long found = 0;
        walkStored(count, [&](long r, const Character& c) {
            if (vb::UCase(vb::RTrim(c.Name.str())) != wanted) return false;
            found = r;
            return true;
        });
        return found;
    }

private:
    int f_ = 0;
};

// The stored character of a roster entry, read from the character file.
inline Character kelReadRosterCharacter(vb::Integer roster) {
    Character c;
    CharFile file;
    file.read(gudtCharRoster(roster).RecordNo, c);
    return c;
}

}  // namespace keldar
