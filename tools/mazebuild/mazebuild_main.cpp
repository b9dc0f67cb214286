// mazebuild: compiles the maze sources of content/maze/ into DATA/KDATA11.KEL, refusing a maze that
// breaks any rule of the maze check (the texts, monster and sound tables are those of DATADIR when
// they are there; without KDATA32.KEL the texts are those of content/maze/texts.txt).
//
//   mazebuild --source DIR --out DATADIR [--render DIR]
//   mazebuild --draft LEVEL --seed N --up X,Y[;X,Y...] [--down K] [--highest-area H] > levelNN.txt
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "dungeon/maze_render.h"
#include "platform/vb/vb.h"
#include "tools/mazebuild/maze_check.h"
#include "tools/mazebuild/maze_context.h"
#include "tools/mazebuild/maze_draft.h"
#include "tools/mazebuild/maze_source.h"

namespace fs = std::filesystem;
using namespace keldar::mazetools;

namespace {

// Returns 2 for a bad command line, which main passes on as the exit status; a refused maze or a
// failed build gives 1 instead, so a calling script can tell them apart.
int usage() {
    std::cerr << "usage: mazebuild --source DIR --out DATADIR [--render DIR]\n"
                 "       mazebuild --draft LEVEL --seed N --up X,Y[;X,Y...] [--down K] [--highest-area H]\n";
    return 2;
}

// Reads the square list of --up: "3,4;10,2" gives (3,4) and (10,2). A piece without a comma adds
// no point, so an empty string or a trailing ";" yields nothing extra, while a piece that does not
// start with a number makes std::stoi throw.
std::vector<std::pair<int, int>> points(const std::string& s) {
    std::vector<std::pair<int, int>> out;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find(';', start);
        std::string p = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::size_t comma = p.find(',');
        if (comma != std::string::npos) out.push_back({std::stoi(p.substr(0, comma)), std::stoi(p.substr(comma + 1))});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, out, render;
    DraftRequest draft;
    bool drafting = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the option's value by moving i on, so the loop does not read that value as an
        // option of its own. After the last argument it gives an empty string.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--source") source = next();
        else if (a == "--out") out = next();
        else if (a == "--render") render = next();
        else if (a == "--draft") drafting = true, draft.level = std::stoi(next());
        else if (a == "--seed") draft.seed = static_cast<unsigned>(std::stoul(next()));
        else if (a == "--up") draft.up = points(next());
        else if (a == "--down") draft.downCount = std::stoi(next());
        else if (a == "--highest-area") draft.highestArea = std::stoi(next());
        else return usage();
    }
    // Drafting wins over the other options: the level text goes to standard output for
    // redirection, and no file is read or written.
    if (drafting) {
        std::cout << draftLevel(draft);
        return 0;
    }
    // Either target will do: with --render alone the maze is still compiled and checked, only no
    // data file is written.
    if (source.empty() || (out.empty() && render.empty())) return usage();
    try {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(source)) {
            std::string name = e.path().filename().string();
            if (e.is_regular_file() && name.rfind("level", 0) == 0 && e.path().extension() == ".txt")
                files.push_back(e.path());
        }
        // A directory iterator promises no order. Paths sort as text, so the two-digit names
        // matter: level02.txt comes before level10.txt, but level2.txt would come after it.
        std::sort(files.begin(), files.end());
        std::vector<LevelSource> levels;
        for (const fs::path& f : files) levels.push_back(parseLevelSource(vb::readWholeFile(f.string()), f.string()));
        Maze maze = assembleMaze(std::move(levels));

        // The texts are those of the compiled KDATA32.KEL beside the output, which the game reads;
        // without one, those of the source.
        CheckContext ctx = out.empty() ? CheckContext{} : contextFromData(out);
        // From here on the set exists even if it stays empty, so without any text file the check
        // sees a maze that has no texts, not one whose texts are unknown.
        if (!ctx.texts) {
            ctx.texts.emplace();
            fs::path textFile = fs::path(source) / "texts.txt";
            // A number with no words is left out, as indexedTextNumbers does for the compiled
            // file, so both sources of texts answer alike.
            if (fs::exists(textFile))
                for (const auto& [n, t] : parseTexts(vb::readWholeFile(textFile.string()), textFile.string()))
                    if (!t.empty()) ctx.texts->insert(n);
        }

        // This has to stay ahead of both writing steps: a maze with even one problem leaves the
        // output and the renderings as they were.
        std::vector<Problem> problems = checkMaze(maze, ctx);
        if (!problems.empty()) {
            for (const Problem& p : problems) std::cerr << "mazebuild: " << describe(p) << "\n";
            std::cerr << "mazebuild: " << problems.size() << " problem(s); nothing written\n";
            return 1;
        }
        if (!out.empty()) {
            fs::create_directories(out);
            writeMazeFile((fs::path(out) / "KDATA11.KEL").string(), maze);
        }
        if (!render.empty()) {
            fs::create_directories(render);
            // Levels count from 1, and the names follow the pattern read from --source: level 3
            // becomes level03.txt.
            for (int l = 1; l <= maze.levelCount(); ++l) {
                char name[32];
                std::snprintf(name, sizeof name, "level%02d.txt", l);
                vb::writeFileAtomically((fs::path(render) / name).string(), renderLevel(maze.level(l), l));
            }
        }
    } catch (const SourceError& e) {
        std::cerr << "mazebuild: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "mazebuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
