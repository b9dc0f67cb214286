/*
 * Keeps a binary file of fixed-size entries open under an exclusive lock and reads or writes its
 * entries and counters by computed byte position. Opening comes first: it compares the slot counts
 * in the file with the current tables and rebuilds the file when they differ. The entry and
 * counter functions do nothing while the file is closed. A failed entry read sets a flag that
 * blocks later reads, and recording a sighting gives up when its read fails, so damaged data is
 * not written back. Recording reads an entry, updates it in memory and writes it back to the same
 * slot.
 */
#include "guilds/library_file.h"

#include <vector>

#include "characters/identification.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"

namespace keldar {

int giLibraryFile = 0;

namespace {

// Set by the first entry read that fails and cleared by kelResetLibraryState. The write functions
// do not look at it; monRecordSighting honours it by stopping when its read returns false.
bool gReadingOff = false;

std::string libraryPath() { return kelDataPath("KDATA13.KEL"); }

void openExclusive() {
    // The global gets its number before the open is tried, so a failed open must set it back to 0,
    // or later code would take the number for an open file. The error still goes on to the caller.
    giLibraryFile = vb::FreeFile();
    try {
        vb::Open(libraryPath(), vb::Mode::Binary, giLibraryFile, 0, vb::Access::ReadWrite, vb::Lock::LockReadWrite);
    } catch (...) {
        giLibraryFile = 0;
        throw;
    }
}

// A nonzero number is not enough: the runtime is asked too, so a number whose file has since been
// closed counts as closed.
bool libraryOpen() { return giLibraryFile != 0 && vb::IsOpen(giLibraryFile); }

// Byte position of a slot. Positions are computed wide, so every slot of a large table is usable:
// 16-bit positions would leave every slot past the 565th (both sections together) unused.
long slotPosition(vb::Integer slot, vb::Integer section) {
    // Positions count from 1 and the header takes 8 bytes, so slot 0 starts at byte 9. Items
    // follow the monster slots counted in the file itself, not in the loaded table, so the result
    // also holds before a re-index. With 100 monster slots, item 2 starts at 9 + 58 * 102 = 5925.
    // The 0 for an unknown section cannot be mistaken for a slot, and callers turn negative slots
    // away themselves.
    vb::Integer monsters = 0;
    vb::Get(giLibraryFile, 1, monsters);
    if (section == 0) return 9 + 58L * slot;
    if (section == 1) return 9 + 58L * (monsters + slot);
    return 0;
}

}  // namespace

void kelResetLibraryState() {
    if (giLibraryFile) vb::Close(giLibraryFile);
    giLibraryFile = 0;
    gReadingOff = false;
}

bool kelOpenLibraryFile() {
    bool ok = false;
    kelTry(
        [&] {
            if (!libraryOpen()) openExclusive();
            vb::Integer monsters = 0, items = 0;
            vb::Get(giLibraryFile, 1, monsters);
            vb::Get(giLibraryFile, 3, items);
            if (monsters != giNumMonsters || items != giNumItems) kelUpdateLibraryFile();
            ok = true;
        },
        [](const vb::Error& e) {
            // A lock held by another program shows up as permission denied. Other errors pass
            // without a message here and leave the result false.
            if (e.Number == vb::errPermissionDenied) {
                vb::MsgBox(
                    "A '" + e.Description +
                        "' error was returned trying to open the Library file.  This probably means that another "
                        "user is currently playing Keldar.  Only one person can play this version of Keldar at a "
                        "time.\r\rShutting Down...",
                    vb::vbInformation, "Possible Sharing Violation");
                vb::End();
            }
        });
    return ok;
}

// Reads the old entries into memory, builds a complete new image in table order, then swaps the
// files. Entries whose code is no longer in the tables find no match and drop out.
void kelUpdateLibraryFile() {
    bool refused = false;
    kelTry(
        [&] {
            kelSetLoadingCaption("Updating/Re-indexing Library File...");
            vb::Integer oldM = 0, oldI = 0, countM = 0, countI = 0;
            vb::Get(giLibraryFile, 1, oldM);
            vb::Get(giLibraryFile, 3, oldI);
            vb::Get(giLibraryFile, 5, countM);
            vb::Get(giLibraryFile, 7, countI);
            long size = vb::LOF(giLibraryFile);
            // Slot counts the file cannot hold are damage, not an empty library: the file is
            // refused as it is and left closed, so nothing is written over it this run.
            if (oldM < 0 || oldI < 0 || 8 + 58L * (oldM + oldI) > size) {
                // The flag tells the error handler below that the closed state is intended, so it
                // does not reopen the file. For 2 monster and 1 item slots the file must have at
                // least 8 + 58 * 3 = 182 bytes.
                refused = true;
                vb::Close(giLibraryFile);
                giLibraryFile = 0;
                raiseDamagedFile(libraryPath() + " holds " + std::to_string(oldM) + " monster and " +
                                 std::to_string(oldI) + " item slots in " + std::to_string(size) + " bytes");
            }
            // Only the slots the file really holds are read.
            auto readSlots = [&](long first, long count) {
                std::vector<LibraryEntry> out;
                for (long s = 0; s < count; ++s) {
                    // Slot 0 covers bytes 9 to 66, so an entry is whole when its last byte, pos +
                    // 57, lies within the file.
                    long pos = 9 + 58 * (first + s);
                    if (pos + 57 > size) break;
                    LibraryEntry e;
                    vb::Get(giLibraryFile, pos, e);
                    out.push_back(e);
                }
                return out;
            };
            std::vector<LibraryEntry> oldMonsters = oldM > 0 ? readSlots(0, oldM) : std::vector<LibraryEntry>{};
            // The old items begin after the old monster count; using the current table size here
            // would read from the wrong offset.
            std::vector<LibraryEntry> oldItems =
                oldI > 0 ? readSlots(oldM > 0 ? oldM : 0, oldI) : std::vector<LibraryEntry>{};

            // The first entry with the code wins. Without one, the default entry is written, whose
            // Knowledge of -1 marks it as never recorded.
            auto match = [](const std::vector<LibraryEntry>& old, vb::Integer code) {
                for (const LibraryEntry& e : old)
                    if (e.Code == code) return e;
                return LibraryEntry{};  // never recorded
            };
            // The four Integers must go out in this order, because they are read back at positions
            // 1, 3, 5 and 7. The two recorded counts are carried over as they stood, not counted
            // again.
            vb::Packer p;
            p.put(static_cast<vb::Integer>(giNumMonsters));
            p.put(static_cast<vb::Integer>(giNumItems));
            p.put(countM);
            p.put(countI);
            for (long m = 0; m < giNumMonsters; ++m) p("", match(oldMonsters, gudtMonsters(m).Code));
            for (long i = 0; i < giNumItems; ++i) p("", match(oldItems, gudtItems(i).Code));

            // The new library is written beside the old one and renamed over it, so a failure
            // part-way leaves the old file whole.
            vb::Close(giLibraryFile);
            // Zeroed right after closing, so that if the write below fails the handler sees a
            // closed library and reopens the old file.
            giLibraryFile = 0;
            vb::writeFileAtomically(libraryPath(), std::string(p.out.begin(), p.out.end()));
            openExclusive();
        },
        [&](const vb::Error& e) {
            vb::MsgBox(kelErrorText(e, "MAINMOD:kelUpdateLibraryFile", "!"), vb::vbExclamation, "Error!");
            if (!refused && !libraryOpen()) {
                try {
                    // Puts the lock back after a failed rebuild. If that fails as well, the number
                    // stays 0 and the entry functions simply do nothing.
                    openExclusive();
                } catch (...) {}
            }
        });
}

bool kelGetLibraryEntry(vb::Integer slot, vb::Integer section, LibraryEntry& entry) {
    if (!libraryOpen() || gReadingOff) return false;
    bool read = false;
    kelTry(
        [&] {
            long pos = slotPosition(slot, section);
            if (pos == 0 || slot < 0) return;
            // Read into a local first, so the caller's entry stays as it was when the read fails.
            LibraryEntry e;
            vb::Get(giLibraryFile, pos, e);
            // A binary read past the end raises no error by itself; it only shows in Eof. Raising
            // one here brings a short file to the handler below.
            if (vb::Eof(giLibraryFile)) vb::raise(vb::errInputPastEnd);
            entry = e;
            read = true;
        },
        [](const vb::Error& e) {
            // Set before the report, so the message appears once and later reads return false
            // quietly.
            gReadingOff = true;
            kelReportError(kelErrorText(e, "(KELDAR2)HALL:kelGetLibraryEntry", "!  Prodecure has been deactivated..."));
        });
    return read;
}

// Errors are swallowed, so the caller does not learn of a failed write. The slot must lie within
// its section: just negative ones are turned away here.
void kelWriteLibraryEntry(vb::Integer slot, vb::Integer section, const LibraryEntry& entry) {
    if (!libraryOpen()) return;
    try {
        long pos = slotPosition(slot, section);
        if (pos == 0 || slot < 0) return;
        vb::Put(giLibraryFile, pos, entry);
    } catch (...) {}
}

// A result of 0 can mean an empty section, a closed library, an unknown section or a failed read.
vb::Integer kelGetLibraryEntryCount(vb::Integer section) {
    if (!libraryOpen() || (section != 0 && section != 1)) return 0;
    try {
        vb::Integer n = 0;
        vb::Get(giLibraryFile, section == 0 ? 5 : 7, n);
        return n;
    } catch (...) { return 0; }
}

void kelWriteLibraryEntryCount(vb::Integer section, vb::Integer count) {
    if (!libraryOpen() || (section != 0 && section != 1)) return;
    try {
        vb::Put(giLibraryFile, section == 0 ? 5 : 7, count);
    } catch (...) {}
}

void monRecordSighting(MonsterGroup& group, vb::Integer killed, vb::Integer givenLevel, vb::Integer details,
                       vb::Integer character) {
    bool anonymous = false;
    if (group.MonsterIndex < 0) {
        // The sign is a one-time mark and is taken off before any later return. Index -5 becomes
        // 5; monster 0 cannot carry the mark.
        group.MonsterIndex = static_cast<vb::Integer>(-group.MonsterIndex);
        anonymous = true;
    } else if (group.MonsterIndex != group.ShownIndex) {
        // The party takes this group for another monster, so recording it would give the secret
        // away.
        return;
    }
    const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
    const Character& c = gudtCharacters(character);
    if (m.Protections(1) > 0 && c.Conditions(5) == 0 && givenLevel == 0 && c.DungeonLevel > 0) return;

    LibraryEntry e;
    // After reading has been switched off, nothing is written back over what the file holds.
    if (!kelGetLibraryEntry(group.MonsterIndex, 0, e)) return;

    vb::Integer id =
        givenLevel != 0 ? vb::Integer(group.IdLevel) : kelGetMonsterIDLevel(character, m.Level, m.PowerLevel, 0);
    // A lower identification level means more knowledge: 0 or less gives 4, 1 gives 3, 2 gives 2
    // and anything higher gives 1.
    vb::Integer knowledge = id <= 0 ? 4 : id == 1 ? 3 : id == 2 ? 2 : 1;
    // This test must come before Knowledge is raised, since -1 is the sole sign of a first record.
    // Adding 1.0 makes the sum a double, so passing 32767 meets CInt's range check.
    if (e.Knowledge == -1) {
        kelWriteLibraryEntryCount(0, vb::CInt(kelGetLibraryEntryCount(0) + 1.0));
        e.FirstRecorder = anonymous ? std::string() : c.Name.str();
    }
    if (e.Knowledge < knowledge) e.Knowledge = knowledge;
    // Date, place and count are taken once per group: Sighted is set at the end and closes this
    // block for later calls.
    if (details != 0 && group.ShownIndex == group.MonsterIndex && group.IdLevel == 0 && group.Sighted == 0) {
        if (givenLevel == 0) e.Date = vb::DayNumber(vb::Today());
        const Character& leader = gudtCharacters(0);
        // The place comes from the leader, not from the recording character. With either flag set
        // the former place stays. Place has 8 characters, which "30,30,13" fills exactly.
        if (leader.LostFlags(0) == 0 && leader.LostFlags(1) == 0) {
            if (leader.DungeonLevel <= 0) e.Place = "the city";
            else e.Place = vb::CStr(leader.X) + "," + vb::CStr(leader.Y) + "," + vb::CStr(leader.DungeonLevel);
        }
        if (anonymous) e.Place = "?";
        else if (e.Date == 0 && leader.DungeonLevel == 0) e.Place = "the City";
        e.Count = e.Count + vb::Currency(group.Count);
        group.Sighted = 1;
    }
    // Outside the once-per-group block, so a death counts even when the group has already been
    // sighted.
    if (killed != 0) e.Kills = vb::CInt(e.Kills + 1.0);
    // A slot never recorded before holds code 0. Without the real code, the next re-index could
    // not match the entry and would lose it.
    e.Code = m.Code;
    kelWriteLibraryEntry(group.MonsterIndex, 0, e);
}

}  // namespace keldar
