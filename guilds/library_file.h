#pragma once
// The library KDATA13: what the world knows of each monster and item. A header of four Integers
// (monster slots, item slots, recorded monsters, recorded items), then 58-byte entries: the
// monsters in table order, then the items. Held open and exclusive for the whole run.
#include "monsters/room_groups.h"
#include "platform/vb/types.h"

namespace keldar {

struct LibraryEntry {
    vb::Integer Code = 0;
    vb::Integer Knowledge = -1;  // -1 never recorded, 0 found but unknown, 1 to 4 how much is known
    vb::Currency Count;          // seen or found in all
    vb::FixedString<30> FirstRecorder;
    vb::Integer Source = 0;  // items: the monster that carried it, -2 none, -1 unrecorded
    vb::Long Date = 0;
    vb::FixedString<8> Place;
    vb::Integer Kills = 0;
    friend bool operator==(const LibraryEntry&, const LibraryEntry&) = default;
};

template <class A>
void fields(A& a, LibraryEntry& e) {
    a("Code", e.Code);
    a("Knowledge", e.Knowledge);
    a("Count", e.Count);
    a("FirstRecorder", e.FirstRecorder);
    a("Source", e.Source);
    a("Date", e.Date);
    a("Place", e.Place);
    a("Kills", e.Kills);
    a.at(58);
}

// The file number of the open library; 0 while it is not open.
extern int giLibraryFile;

// Opens the library (once) and re-indexes it when the tables changed size. Another program holding
// the file ends the game with the sharing-violation message. False on any other failure.
bool kelOpenLibraryFile();
// Rebuilds the open library for the current tables, carrying entries over by identity code. Slot
// counts that the file cannot hold are refused with the re-index's message naming the file; the
// library is then left closed and untouched.
void kelUpdateLibraryFile();
// Section 0 monsters, 1 items. Returns false when nothing was read (the library is closed, reading
// was switched off by an earlier failure, or the section is unknown); the entry is then unchanged.
bool kelGetLibraryEntry(vb::Integer slot, vb::Integer section, LibraryEntry& entry);
void kelWriteLibraryEntry(vb::Integer slot, vb::Integer section, const LibraryEntry& entry);
vb::Integer kelGetLibraryEntryCount(vb::Integer section);
void kelWriteLibraryEntryCount(vb::Integer section, vb::Integer count);

// Records what a character has seen of a monster group (first record, knowledge, count, place,
// kills). A negative monster index marks an anonymous sighting and comes back positive.
void monRecordSighting(MonsterGroup& group, vb::Integer killed, vb::Integer givenLevel, vb::Integer details,
                       vb::Integer character);

// Forgets the open file and the switched-off state (shut-down and tests).
void kelResetLibraryState();

}  // namespace keldar
