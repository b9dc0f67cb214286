/*
 * Connects the packing and unpacking of a maze with its file on disk.
 */
#include "tools/mazebuild/maze_model.h"

#include "platform/vb/vb.h"

namespace keldar::mazetools {

void writeMazeFile(const std::string& path, const Maze& maze) { vb::writeFileAtomically(path, packMaze(maze)); }

Maze readMazeFile(const std::string& path, std::vector<Problem>& problems) {
    std::string bytes;
    try {
        bytes = vb::readWholeFile(path);
    } catch (const vb::Error& e) {
        problems.push_back({0, 0, 0, "file", "cannot read " + path + ": " + e.Description});
        // The caller gets an empty maze and must look at problems to tell it from one that was
        // read.
        return {};
    }
    return unpackMaze(bytes, problems);
}

}  // namespace keldar::mazetools
