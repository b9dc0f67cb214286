#include "dungeon/mirror_file.h"

#include <limits>

#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

namespace {

Integer integerOrOverflow(long v) {
    if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max()) vb::raise(vb::errOverflow);
    return static_cast<Integer>(v);
}

void openMirror() {
    if (giMirrorFile != 0) return;
    int f = vb::FreeFile();
    vb::Open(gsBasePath + "DATA\\KDATA36.KEL", vb::Mode::Binary, f);
    giMirrorFile = static_cast<Integer>(f);
}

}  // namespace

Long kelmazMirrorPosition(Integer level, Integer x, Integer y) {
    Integer indexAt = integerOrOverflow(4L * level - 1);
    Integer levels = 0;
    vb::Get(giMirrorFile, 1, levels);
    // A level past the file's count would read square bytes as a position.
    if (level < 1 || level > levels) vb::raise(vb::errSubscript);
    if (x < 1 || x > gudtLevelHeader.Columns || y < 1 || y > gudtLevelHeader.Rows) vb::raise(vb::errSubscript);
    Long first = 0;
    vb::Get(giMirrorFile, indexAt, first);
    Integer n = kelmazGetSquareIndex(x, y);
    Integer offset = integerOrOverflow(14L * (n - 1));
    return first + offset;
}

bool kelmazGetMirrorValue(Integer level, Integer x, Integer y, MazeSquare& record) {
    return kelGuard("MAZEMOD:kelmazGetMirrorValue", "!", [&] {
        openMirror();
        MazeSquare read;
        vb::Get(giMirrorFile, kelmazMirrorPosition(level, x, y), read);
        record = read;
    });
}

bool kelmazputMirrorValue(Integer level, Integer x, Integer y, const MazeSquare& record) {
    return kelGuard("MAZEMOD:kelmazputMirrorValue", "!", [&] {
        openMirror();
        vb::Put(giMirrorFile, kelmazMirrorPosition(level, x, y), record);
    });
}

}  // namespace keldar
