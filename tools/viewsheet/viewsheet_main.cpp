// kel_viewsheet: the first-person view at chosen squares of a built maze, every facing, on one
// sheet, for looking the view sheets over where the game lays them.
//
//   kel_viewsheet --game GAMEDIR --level L [--at X,Y[;X,Y...]] [--columns N] [--scale S] --out SHEET.png
//
// Without --at, level 1 shows the squares of the reviewed sheet content/maze/render/level01-view.png:
//   build/tools/viewsheet/kel_viewsheet --game build/game --level 1 --out content/maze/render/level01-view.png
//
// Each row of the sheet is one square seen facing north, east, south and west; the label gives the
// square, the facing and the two half-view pictures the slots chose. Errors the drawing reported
// are printed and make the run fail.
#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "platform/vb/vb.h"
#include "platform/win32/registry.h"
#include "shell/window_layout.h"
#include "shell/window_notices.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"
#include "tools/viewsheet/view_rig.h"

namespace fs = std::filesystem;
using namespace keldar;

namespace {

int usage() {
    std::cerr
        << "usage: kel_viewsheet --game GAMEDIR --level L [--at X,Y[;X,Y...]] [--columns N] [--scale S] --out SHEET.png\n";
    return 2;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    std::string game, at, out;
    int level = 1, columns = 4, scale = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--game") game = next();
        else if (a == "--level") level = std::atoi(next().c_str());
        else if (a == "--at") at = next();
        else if (a == "--columns") columns = std::atoi(next().c_str());
        else if (a == "--scale") scale = std::atoi(next().c_str());
        else if (a == "--out") out = next();
        else return usage();
    }
    if (game.empty() || out.empty() || columns < 1 || scale < 1) return usage();

    if (at.empty() && level == 1) at = viewrig::kLevel1ReviewSquares;
    const std::vector<viewrig::Stand> stands = viewrig::standsAt(level, at);
    if (stands.empty()) return usage();

    const std::string maze = readAll(fs::path(game) / "DATA" / "KDATA11.KEL");
    if (maze.empty()) {
        std::cerr << "kel_viewsheet: no maze in " << game << "/DATA\n";
        return 1;
    }
    std::string problem;
    if (!viewrig::makeSurfaces(game, &problem)) {
        std::cerr << "kel_viewsheet: " << problem << "\n";
        return 1;
    }
    // A game folder of its own for the maze and the files derived from it.
    const fs::path folder = fs::temp_directory_path() / ("keldar-viewsheet-" + std::to_string(::getpid()));
    fs::create_directories(folder / "DATA");
    fs::create_directories(folder / "registry");
    win32::registry::setStoreFolder((folder / "registry").string());
    gsBasePath = folder.string() + "\\";
    kelInstallWindowNotices();
    kelInitialize();
    kelInitWindowLayout();
    viewrig::installMaze(maze);

    const QImage sheet = viewrig::reviewSheet(stands, columns, scale);
    const std::string errors = readAll(folder / "KERROR.TXT");
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!sheet.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
             .save(QString::fromStdString(out))) {
        std::cerr << "kel_viewsheet: cannot write " << out << "\n";
        return 1;
    }
    if (!errors.empty()) {
        std::cerr << errors;
        return 1;
    }
    return 0;
}
