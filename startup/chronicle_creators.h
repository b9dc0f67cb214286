#pragma once
// Creators of a new world's chronicle: the guild masters, the hall of records, the library, the
// guild spells, the first news entry and the first bounties. The start-up loader calls each when
// its file is missing; the main menu also calls kelCreateGMFile after deleting a character. Each
// file is written whole and renamed over, so a failure never leaves a file cut short that the
// next start would take for a whole one.
#include "platform/vb/types.h"

namespace keldar {

// Appoints the default master of every guild 0 to 11 that has none, writes those records of
// KDATA7.KEL (with the stamp) and logs each appointment. keepTable 0 starts from an empty table.
// Raises on failure: the caller's handler reports it.
void kelCreateGMFile(vb::Integer keepTable);
// KDATA14.KEL: thirteen records, twelve categories with their first holders and one "Nothing".
// A failure ends it silently.
void kelCreateHallFile();
// KDATA13.KEL: an entry per monster and per item, a few of them known from the start. A failure
// ends the program after its message.
void kelCreateLibraryFile();
// KDATA22.KEL from the spell table's guild columns. A failure ends it silently.
void kelCreateGuildSpellFile();
// The first news entry (text 0 of KDATA16.KEL), which creates KDATA24.KEL and KDATA25.KEL.
void kelCreateNewsFile();
// The bounty list KDATA28.KEL from predefined bounties 0 and 1.
void kelCreateBountyFile();

// The default master of guild g (0 to 11): name and level.
struct DefaultGuildMaster {
    const char* Name;
    vb::Integer Level;
};
extern const DefaultGuildMaster gudtDefaultGuildMasters[12];

}  // namespace keldar
