// mazecheck: refuses a maze file the game would trip on, naming the level, square and rule of
// every fault. The texts, sound table and monster table beside it are checked against when present.
//
//   mazecheck DATADIR            checks DATADIR/KDATA11.KEL
//   mazecheck --maze FILE [--data DATADIR]
#include <filesystem>
#include <iostream>

#include "tools/mazebuild/maze_check.h"
#include "tools/mazebuild/maze_context.h"

namespace fs = std::filesystem;
using namespace keldar::mazetools;

int main(int argc, char** argv) {
    std::string maze, data;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--maze" && i + 1 < argc) maze = argv[++i];
        else if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a[0] != '-' && data.empty()) data = a;
        else {
            std::cerr << "usage: mazecheck DATADIR | mazecheck --maze FILE [--data DATADIR]\n";
            return 2;
        }
    }
    if (maze.empty() && data.empty()) {
        std::cerr << "usage: mazecheck DATADIR | mazecheck --maze FILE [--data DATADIR]\n";
        return 2;
    }
    if (maze.empty()) maze = (fs::path(data) / "KDATA11.KEL").string();
    std::vector<Problem> problems;
    Maze m = readMazeFile(maze, problems);
    if (problems.empty()) problems = checkMaze(m, data.empty() ? CheckContext{} : contextFromData(data));
    for (const Problem& p : problems) std::cout << describe(p) << "\n";
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in " << maze << "\n";
        return 1;
    }
    std::cout << maze << ": " << m.levelCount() << " levels, no problems\n";
    return 0;
}
