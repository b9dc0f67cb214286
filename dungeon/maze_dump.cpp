/*
 * Writes a maze file as readable text: the bytes are unpacked into a maze, then each level is
 * printed with its drawing, header, areas, teleporters, chutes and the squares that hold
 * something. Problems met while unpacking are collected, so the text is written before the first
 * of them is raised as an error.
 */
#include "dungeon/maze_dump.h"

#include <sstream>

#include "dungeon/maze_image.h"
#include "dungeon/maze_render.h"
#include "platform/vb/archive_text.h"

namespace keldar {

namespace {

std::string indexed(const std::string& table, long i) { return table + "(" + std::to_string(i) + ")"; }

void comment(std::string& out, const std::string& text) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out += l.empty() ? "#\n" : "# " + l + "\n";
}

// The values of the levels read, each with its drawing.
void mazeText(const std::string& bytes, const mazeimage::Maze& maze, std::string& out) {
    using namespace mazeimage;
    // Data shorter than this record has no Info to print; the work goes on with the levels.
    if (bytes.size() >= 6) {
        MazeInfo info;
        vb::unpack(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6), info);
        out += vb::dumpText(info, "Info");
    }
    // The record number of the first level's header, 5 for a maze of three levels; adding each
    // block's length leads to the next header.
    Long base = maze.levelCount() + 2;
    for (int l = 1; l <= maze.levelCount(); ++l) {
        const Level& lv = maze.level(l);
        std::string prefix = indexed("Levels", l);
        out += vb::dumpText(base, prefix + ".Header.Record");
        base += MazeRecords::blockLength(lv.header);
        comment(out, renderLevel(lv, l));
        out += vb::dumpText(lv.header, prefix + ".Header");
        for (std::size_t a = 0; a < lv.areas.size(); ++a)
            out += vb::dumpText(lv.areas[a], prefix + "." + indexed("Areas", static_cast<long>(a)));
        for (std::size_t t = 0; t < lv.teleporters.size(); ++t)
            out += vb::dumpText(lv.teleporters[t], prefix + "." + indexed("Teleporters", static_cast<long>(t)));
        for (std::size_t c = 0; c < lv.chutes.size(); ++c)
            out += vb::dumpText(lv.chutes[c], prefix + "." + indexed("Chutes", static_cast<long>(c)));
        // Flags and areas are in the drawing; the contents of squares follow.
        for (std::size_t n = 0; n < lv.squares.size(); ++n) {
            const MazeSquare& sq = lv.squares[n];
            if (sq.Kind == 0 && sq.Value == 0) continue;
            // The vector counts from 0 and squares from 1, so entry 0 prints as Squares(1).
            std::string sp = prefix + "." + indexed("Squares", static_cast<long>(n) + 1);
            out += vb::dumpText(sq.Kind, sp + ".Kind");
            out += vb::dumpText(sq.Value, sp + ".Value");
        }
    }
}

}  // namespace

void dumpMazeFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    std::vector<mazeimage::Problem> problems;
    const mazeimage::Maze maze = mazeimage::unpackMaze(bytes, problems);
    // damageOnly leaves out the text but not the unpacking, so problems are still found and
    // raised.
    if (!context.damageOnly) mazeText(bytes, maze, out);
    if (!problems.empty()) vb::raise(vb::errBadRecordNumber, describe(problems.front()));
}

}  // namespace keldar
