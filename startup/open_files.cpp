/*
 * Forgets the library, maze-side and hall files first, then lets vb::Reset close whatever is still
 * open.
 */
#include "startup/open_files.h"

#include "dungeon/maze_file.h"
#include "guilds/hall_of_records.h"
#include "guilds/library_file.h"
#include "platform/vb/vb.h"

namespace keldar {

void kelCloseAllFiles() {
    kelResetLibraryState();
    kelmazCloseMazeFiles();
    giHallFile = 0;
    vb::Reset();
}

}  // namespace keldar
