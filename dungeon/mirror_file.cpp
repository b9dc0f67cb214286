#include "dungeon/mirror_file.h"

#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

void kelmazOpenMirror() {
    if (giMirrorFile != 0) return;
    // The number is taken only once the open succeeded, so a failed open leaves 0.
    int f = vb::FreeFile();
    vb::Open(kelDataPath("KDATA36.KEL"), vb::Mode::Binary, f);
    giMirrorFile = static_cast<Integer>(f);
}

Long kelmazMirrorPosition(Integer level, Integer x, Integer y) {
    Integer indexAt = vb::CInt(4.0 * level - 1);
    Integer levels = 0;
    vb::Get(giMirrorFile, 1, levels);
    // A level past the file's count would read square bytes as a position.
    if (level < 1 || level > levels) vb::raise(vb::errSubscript);
    // A square outside the level would address a neighbouring row or another level's squares.
    if (x < 1 || x > gudtLevelHeader.Columns || y < 1 || y > gudtLevelHeader.Rows) vb::raise(vb::errSubscript);
    Long first = 0;
    vb::Get(giMirrorFile, indexAt, first);
    Integer n = kelmazGetSquareIndex(x, y);
    Integer offset = vb::CInt(14.0 * (n - 1));
    return first + offset;
}

bool kelmazGetMirrorValue(Integer level, Integer x, Integer y, MazeSquare& record) {
    return kelGuard("MAZEMOD:kelmazGetMirrorValue", "!", [&] {
        kelmazOpenMirror();
        MazeSquare read;
        vb::Get(giMirrorFile, kelmazMirrorPosition(level, x, y), read);
        record = read;
    });
}

bool kelmazputMirrorValue(Integer level, Integer x, Integer y, const MazeSquare& record) {
    return kelGuard("MAZEMOD:kelmazputMirrorValue", "!", [&] {
        kelmazOpenMirror();
        vb::Put(giMirrorFile, kelmazMirrorPosition(level, x, y), record);
    });
}

}  // namespace keldar
