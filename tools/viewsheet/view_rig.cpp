/*
 * Renders the dungeon view for chosen squares and facings and lays the pictures out on one
 * labelled sheet. It drives the game's own code through its globals: the surfaces must exist and a
 * maze must be installed before a party is stood in it, and only then can the view be drawn and
 * copied. The sheet repeats stand, show and copy for each entry, so the party globals are left at
 * the last one.
 */
#include "tools/viewsheet/view_rig.h"

#include <QPainter>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "characters/game_state.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "dungeon/mirror_file.h"
#include "dungeon/windows/maze_view.h"
#include "monsters/room_groups.h"
#include "platform/win32/gdi.h"
#include "platform/win32/registry.h"
#include "shell/drawing_surfaces.h"
#include "startup/character_record.h"
#include "startup/globals.h"
#include "startup/maze_store_creators.h"

namespace fs = std::filesystem;

namespace keldar::viewrig {

// Builds the surfaces from a temporary copy of the graphic server and remembers the outcome in
// statics. A failed first attempt is not repeated: later calls return false with the same reason.
bool makeSurfaces(const std::string& builtGameFolder, std::string* problem) {
    static bool tried = false, made = false;
    static std::string why;
    // Surfaces released since (kelReleaseDCs, a test's world reset) are made again.
    if (!tried || (made && ghViewDC == 0)) {
        tried = true;
        // The base path and registry store are process-wide, so both are pointed at the temporary
        // folder for the setup and put back whether or not it worked.
        const std::string keptBase = gsBasePath, keptStore = win32::registry::storeFolder();
        std::error_code ec;
        // The process id keeps runs going on at the same time out of each other's folder.
        const fs::path folder = fs::temp_directory_path() / ("keldar-view-" + std::to_string(::getpid()));
        fs::create_directories(folder / "DATA", ec);
        fs::create_directories(folder / "registry", ec);
        fs::copy_file(fs::path(builtGameFolder) / "DATA" / "KGRAPH32.DLL", folder / "DATA" / "KGRAPH32.DLL",
                      fs::copy_options::overwrite_existing, ec);
        if (!ec)
            fs::copy_file(fs::path(builtGameFolder) / "REGSVR32", folder / "REGSVR32",
                          fs::copy_options::overwrite_existing, ec);
        if (ec) {
            why = "cannot copy the graphic server out of " + builtGameFolder + ": " + ec.message();
        } else {
            win32::registry::setStoreFolder((folder / "registry").string());
            // The trailing backslash is needed because paths are built by plain concatenation, as
            // in gsBasePath + "DATA\\".
            gsBasePath = folder.string() + "\\";
            kelmazConfigureDCs();
            made = ghViewDC != 0 && ghPic100DC != 0 && ghPic107DC != 0;
            if (!made) why = "the graphic server gave no pictures";
        }
        gsBasePath = keptBase;
        win32::registry::setStoreFolder(keptStore);
        // The pictures are in the surfaces now; the loaded library outlives its file.
        fs::remove_all(folder, ec);
    }
    if (problem) *problem = why;
    return made;
}

// Replaces the maze under the current gsBasePath, which must already be set. The open maze files
// are closed first, since the files beneath them are about to be deleted or overwritten.
void installMaze(const std::string& mazeBytes) {
    kelmazCloseMazeFiles();
    const std::string data = vb::hostPath(gsBasePath + "DATA\\");
    fs::create_directories(data);
    for (const char* derived : {"KDATA8.KEL", "KDATA10.KEL", "KDATA36.KEL"}) fs::remove(data + derived);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the create calls below run.
    std::ofstream(data + "KDATA11.KEL", std::ios::binary | std::ios::trunc) << mazeBytes;
    kelCreateAutoMapFile();
    kelCreateMazeRefFile();
    kelCreateMazeMirrorFile();
}

// Replaces the whole party with one leader at the given place and makes him both active and
// current. The result is that of loading the level.
bool standParty(const Stand& s) {
    gudtCharacters.ReDim(0);
    Character& leader = gudtCharacters(0);
    leader.DungeonLevel = static_cast<vb::Integer>(s.level);
    leader.X = static_cast<vb::Integer>(s.x);
    leader.Y = static_cast<vb::Integer>(s.y);
    leader.Facing = static_cast<vb::Integer>(s.facing);
    leader.Hits = 10;
    giActiveChar = 0;
    giCurrentChar = 0;
    gudtRoomGroups(0) = MonsterGroup{};
    // Set after the reset above, which would otherwise overwrite it.
    gudtRoomGroups(0).MonsterIndex = -1;
    return kelmazLoadLevel(0);
}

// Returns a deep copy, so drawing the next view does not alter it; without a surface the image is
// null.
QImage composedView() {
    win32::Surface* view = win32::surfaceOf(ghViewDC);
    return view ? view->image.copy(0, 0, 200, 200) : QImage();
}

const char* const kLevel1ReviewSquares = "17,19;18,19;3,19;4,19;6,19;9,19;13,23;19,20;21,20;23,20";

// Each square yields four stands, facings 1 to 4, so "17,19;18,19" gives eight. One malformed
// square discards the whole list, and an empty string gives an empty one.
std::vector<Stand> standsAt(int level, const std::string& squares) {
    std::vector<Stand> stands;
    std::istringstream list(squares);
    for (std::string square; std::getline(list, square, ';');) {
        int x = 0, y = 0;
        char comma = 0;
        if (!(std::istringstream(square) >> x >> comma >> y) || comma != ',') return {};
        for (int facing = 1; facing <= 4; ++facing) stands.push_back({level, x, y, facing});
    }
    return stands;
}

namespace {
constexpr int kLabel = 18, kGap = 6;
}

// Gives the picture's rectangle; its label strip lies directly above. With 4 columns at scale 1,
// index 5 is column 1, row 1: x = 6 + 206 = 212, y = 6 + 224 + 18 = 248.
QRect sheetCell(int index, int columns, int scale) {
    const int cell = 200 * scale;
    return QRect(kGap + index % columns * (cell + kGap), kGap + index / columns * (cell + kLabel + kGap) + kLabel, cell,
                 cell);
}

QImage reviewSheet(const std::vector<Stand>& stands, int columns, int scale) {
    static const char* facings[] = {"?", "N", "E", "S", "W"};
    const int count = static_cast<int>(stands.size());
    const QRect last = sheetCell(count - 1, columns, scale);
    // QRect's right() and bottom() are the last pixels inside, hence the + 1 before the closing
    // gap.
    QImage sheet(sheetCell(columns - 1, columns, scale).right() + 1 + kGap, last.bottom() + 1 + kGap,
                 QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    for (int i = 0; i < count; ++i) {
        const Stand& s = stands[static_cast<std::size_t>(i)];
        const QRect cell = sheetCell(i, columns, scale);
        QString text = QString("L%1 (%2, %3) %4")
                           .arg(s.level)
                           .arg(s.x)
                           .arg(s.y)
                           .arg(facings[s.facing >= 1 && s.facing <= 4 ? s.facing : 0]);
        // The view must be drawn before it is copied and before giViewHalves is read for the
        // label. A stand that fails to load keeps its cell, black, with a note in the label.
        if (standParty(s)) {
            kelmazShowMaze();
            p.drawImage(cell, composedView());
            text += QString("  %1|%2").arg(giViewHalves(0)).arg(giViewHalves(1));
        } else {
            text += "  (no level)";
        }
        p.drawText(QRect(cell.x(), cell.y() - kLabel, cell.width(), kLabel), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return sheet;
}

}  // namespace keldar::viewrig
