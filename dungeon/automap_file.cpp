#include "dungeon/automap_file.h"

#include "characters/game_state.h"
#include "platform/vb/dialogs.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/messages.h"

namespace keldar {

Integer giAutoMapFile = 0;

namespace {

// The leader's level when its squares can be addressed, else 0: a level past the maze's last has
// no masks in the file.
Integer mappedLevel() {
    Integer level = gudtCharacters(0).DungeonLevel;
    if (level <= 0 || level > kelmazLevelCount()) return 0;
    return level;
}

}  // namespace

bool kelmazOpenAutoMap() {
    if (giAutoMapFile != 0) return true;
    int f = 0;
    return kelTry(
        [&] {
            f = vb::FreeFile();
            vb::Open(kelDataPath("KDATA8.KEL"), vb::Mode::Random, f, 10);
            std::string stamp;
            vb::Get(f, 1, stamp);
            if (IsDifferentVersion(stamp)) {
                vb::MsgBox("AutoMap file Version not current!  Will attempt to update...", vb::vbExclamation, "ERROR");
                vb::Put(f, 1, std::string(kelVersionStamp));
            }
            giAutoMapFile = static_cast<Integer>(f);
        },
        [&](const vb::Error&) {
            // Nothing half-open is kept, so the next call tries afresh.
            if (f != 0 && vb::IsOpen(f)) vb::Close(f);
        });
}

Long kelmazAutoMapRecord(Integer level, Integer x, Integer y) {
    // A square outside the level would name a mask of a neighbouring row or of another level.
    if (x < 1 || x > gudtLevelHeader.Columns || y < 1 || y > gudtLevelHeader.Rows) vb::raise(vb::errSubscript);
    long record = (static_cast<long>(level) - 1) * gudtLevelHeader.Rows * gudtLevelHeader.Columns +
                  kelmazGetSquareIndex(x, y) + 3;
    if (record > 32767 || record < -32768) vb::raise(vb::errOverflow);
    return static_cast<Long>(record);
}

Long kelmazGetAutoMapValue(Integer x, Integer y) {
    Integer level = mappedLevel();
    if (level == 0) return 0;
    Long mask = 0;
    vb::Get(giAutoMapFile, kelmazAutoMapRecord(level, x, y), mask);
    return mask;
}

bool kelmazPutAutoMapValue(Integer x, Integer y, Long mask) {
    Integer level = mappedLevel();
    if (level == 0) return true;
    const Character& leader = gudtCharacters(0);
    for (Integer lost : leader.LostFlags)
        if (lost != 0) return true;
    vb::Put(giAutoMapFile, kelmazAutoMapRecord(level, x, y), mask);
    return true;
}

void kelmazReportLost(Integer character) {
    if (character != giActiveChar) return;
    const Character& c = gudtCharacters(character);
    if (c.LostFlags(1) == -1 && c.LostFlags(0) == -1) kelAddMessage("You realize that you're completely lost...");
    else kelAddMessage("You realize that you're lost...");
}

}  // namespace keldar
