#pragma once
// The first-person view outside the dungeon window: the graphic server's surfaces made once from a
// built game folder, a maze installed into the game folder at gsBasePath with the files the
// start-up derives from it, a party of one standing where it is asked to, and the view it sees.
// The review sheet tool and the view tests share it.
#include <QImage>

#include <string>
#include <vector>

namespace keldar::viewrig {

// Makes the view's memory surfaces from the graphic server of the built game folder, registered in
// a registry store of its own; once per process (again once they were released), later calls only
// say whether it worked. The game folder and store in use are left as they were. False (with the
// reason) when it failed.
bool makeSurfaces(const std::string& builtGameFolder, std::string* problem = nullptr);

// Writes the maze file's bytes as DATA/KDATA11.KEL of the game folder at gsBasePath, with the
// automap, room and mirror files made from it, and closes the maze files so the next level load
// reads it.
void installMaze(const std::string& mazeBytes);

// A leader alone in the party, alive, at a level, square and facing (1 north .. 4 west).
struct Stand {
    int level = 1;
    int x = 1;
    int y = 1;
    int facing = 1;
};
// Makes the party that one leader and loads its level; false when the level does not load.
bool standParty(const Stand& s);

// The 200 x 200 view as the last drawing composed it.
QImage composedView();

// "X,Y;X,Y..." as the stands at each of the squares facing north, east, south and west; empty when
// the text is not such a list.
std::vector<Stand> standsAt(int level, const std::string& squares);
// The squares of level 1 whose views make the reviewed sheet content/maze/render/level01-view.png.
extern const char* const kLevel1ReviewSquares;

// The views of every stand, drawn one after the other, in a grid of `columns`, each labelled with
// its square, facing and half pictures; views are enlarged by a whole `scale`. Every colour of the
// sheet is one of the pictures' shared colour table (labels are white on black, not smoothed), so
// the sheet keeps exactly as an 8-bit picture.
QImage reviewSheet(const std::vector<Stand>& stands, int columns, int scale = 1);
// Where the view of stand `index` lies on such a sheet.
QRect sheetCell(int index, int columns, int scale = 1);

}  // namespace keldar::viewrig
