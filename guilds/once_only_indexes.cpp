/*
 * Keeps three binary files of 16-bit Integers as lists of ids. A check scans its file from the
 * start, an addition goes to the end, and a unique item is struck out by writing 0 over it. The
 * public functions supply the file name and the procedure name for errors. Nothing is cached: each
 * call opens the file again.
 */
#include "guilds/once_only_indexes.h"

#include <string>

#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/file_image.h"
#include "startup/globals.h"

namespace keldar {

namespace {

// Reads the file's Integers in one read and returns the 1-based byte position of the first one
// equal to id, or 0. The count of entries comes from the file's length, never from its contents.
long findEntry(int f, vb::Integer id) {
    // Halving and doubling drops an odd last byte, so 7 bytes are read as 3 entries. An empty file
    // skips the read and gives 0.
    std::string bytes(static_cast<std::size_t>(vb::LOF(f) / 2 * 2), '\0');
    if (!bytes.empty()) vb::Get(f, 1, bytes);
    FileImage in(bytes);
    while (!in.atEnd()) {
        // Taken before the read moves on; file positions count from 1, so the third entry, at
        // offset 4, gives 5.
        const long at = static_cast<long>(in.position()) + 1;
        if (in.read<vb::Integer>() == id) return at;
    }
    return 0;
}

bool check(const char* file, const char* procedure, vb::Integer id) {
    bool found = false;
    int f = 0;
    kelGuard(std::string("HALL:") + procedure, "!", [&] {
        f = vb::FreeFile();
        vb::Open(kelDataPath(file), vb::Mode::Binary, f);
        found = findEntry(f, id) != 0;
    });
    if (f) vb::Close(f);
    return found;
}

void append(const char* file, const char* procedure, vb::Integer id) {
    int f = 0;
    kelGuard(std::string("HALL:") + procedure, "!", [&] {
        f = vb::FreeFile();
        vb::Open(kelDataPath(file), vb::Mode::Binary, f);
        // The byte after the last one: with 6 bytes in the file the id goes to byte 7. Whether it
        // is already listed is not looked at.
        vb::Put(f, vb::LOF(f) + 1, id);
    });
    if (f) vb::Close(f);
}

}  // namespace

bool kelCheckStoryIndex(vb::Integer id) { return check("KDATA23.KEL", "kelCheckStoryIndex", id); }
void kelWriteStoryIndex(vb::Integer id) { append("KDATA23.KEL", "kelWriteStoryIndex", id); }
bool kelCheckBountyIndex(vb::Integer id) { return check("KDATA26.KEL", "kelCheckBountyIndex", id); }
void kelWriteBountyIndex(vb::Integer id) { append("KDATA26.KEL", "kelWriteBountyIndex", id); }
bool kelCheckItemIndex(vb::Integer id) { return check("KDATA27.KEL", "kelCheckItemIndex", id); }

void kelWriteItemIndex(vb::Integer id, bool add) {
    if (add) {
        append("KDATA27.KEL", "kelWriteItemIndex", id);
        return;
    }
    int f = 0;
    kelGuard("HALL:kelWriteItemIndex", "!", [&] {
        f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA27.KEL"), vb::Mode::Binary, f);
        long at = findEntry(f, id);
        // An id that is not listed leaves the file alone. Overwriting keeps the other entries at
        // their positions.
        if (at) vb::Put(f, at, vb::Integer(0));
    });
    if (f) vb::Close(f);
}

}  // namespace keldar
