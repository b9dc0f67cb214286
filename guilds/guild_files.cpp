/*
 * Writes guild data back to disk: the spell file under a guard, and a single master's record in
 * place, with its errors left to the caller.
 */
#include "guilds/guild_files.h"

#include "guilds/guild_masters.h"
#include "platform/vb/vb.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

void modUpdateGSFile() {
    kelGuard("FRMCTYG:modIpdateGSFile", "!", [&] { writeGuildSpellFile(kelDataPath("KDATA22.KEL")); });
}

void kelWriteGuildMasterRecord(vb::Integer guild) {
    int f = vb::FreeFile();
    vb::Open(kelDataPath("KDATA7.KEL"), vb::Mode::Random, f, kGuildMasterRecordLength);
    // The handle is closed before the error travels on, so a failed write does not leave the file
    // open.
    try {
        vb::Put(f, guild + 2L, gudtGuildMasters(guild));
    } catch (...) {
        vb::Close(f);
        throw;
    }
    vb::Close(f);
}

}  // namespace keldar
