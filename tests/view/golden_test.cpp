// The composed view compared pixel for pixel with reviewed pictures, for the pieces the view lays:
// halves, doors at every position, fog, floor bands, a secret door. The pictures are in
// tests/fixtures/view; KELDAR_UPDATE_VIEW_GOLDENS=1 writes them afresh (look at them before
// committing). A difference is reported by the piece that was drawn last over the pixels.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "dungeon/maze_file.h"
#include "dungeon/windows/maze_view.h"
#include "tests/view/view_fixture.h"

namespace fs = std::filesystem;

namespace keldar {
namespace {

using namespace SquareFlags;

// Every scene stands facing north on one 16 x 16 level, away from its edges.
mazeimage::Level scenes() {
    mazeimage::Level l = mazeimage::Level::blank(16, 16, 0);
    auto corridor = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) l.set(x - 1, y, RightWall), l.set(x, y, RightWall);
    };
    // open corridor at (2, 3)
    corridor(2, 2, 5);
    // door ahead at (4, 3)
    corridor(4, 3, 3);
    l.set(4, 3, UpperDoor);
    // wall ahead with openings on both sides of the square ahead, at (7, 2)
    corridor(7, 2, 2);
    l.set(6, 3, UpperWall), l.set(7, 3, UpperWall), l.set(8, 3, UpperWall);
    // fog with lava at (10, 3)
    l.set(10, 3, Fog), l.set(10, 3, Lava);
    // water in a corridor at (13, 3)
    corridor(13, 3, 4);
    l.set(13, 3, Water);
    // a secret door ahead at (2, 9) and a plain wall ahead at (4, 9), alike around
    corridor(2, 9, 9);
    l.set(2, 9, UpperSDoor);
    corridor(4, 9, 9);
    l.set(4, 9, UpperWall);
    // doors in the own side walls, the side walls of the square ahead and its front wall, at (7, 9)
    for (int y : {9, 10}) l.set(6, y, RightDoor), l.set(7, y, RightDoor);
    l.set(7, 10, UpperDoor);
    // a door ahead with doors seen past it on the far walls, at (10, 9)
    l.set(10, 9, UpperDoor), l.set(9, 10, UpperDoor), l.set(11, 10, UpperDoor);
    // doors in the front walls of the squares beside and past them, at (13, 9)
    l.set(12, 9, UpperDoor), l.set(14, 9, UpperDoor), l.set(12, 10, UpperDoor), l.set(14, 10, UpperDoor);
    // doors in the far front walls ahead-left and ahead-right, at (10, 12)
    l.set(9, 13, UpperDoor), l.set(11, 13, UpperDoor);
    return l;
}

struct Scene {
    const char* name;
    int x, y;
    int left, right;  // the half pictures the scene calls for
};
// clang-format off
const Scene kScenes[] = {
    {"open-corridor", 2, 3, 2, 2},        {"door-ahead", 4, 3, 17, 17},       {"wall-ahead-side-openings", 7, 2, 5, 5},
    {"fog-lava", 10, 3, 0, 0},            {"water", 13, 3, 2, 2},             {"secret-door", 2, 9, 17, 17},
    {"side-doors", 7, 9, 3, 3},           {"doors-past-a-door", 10, 9, 19, 19}, {"doors-beside", 13, 9, 10, 10},
    {"far-doors", 10, 12, 25, 25},
};
// clang-format on

// The pieces of the last drawing in the order they were laid, each with the rectangle it covers.
struct Piece {
    std::string name;
    QRect area;
};
std::vector<Piece> piecesOfTheDrawing() {
    std::vector<Piece> pieces;
    const Long flags = kelmazGetSquareFlags(kelmazGetCharSquare(0));
    if (has(flags, Fog)) {
        pieces.push_back({"fog", QRect(0, 0, 200, 200)});
    } else {
        pieces.push_back({"left half (picture " + std::to_string(giViewHalves(0)) + ")", QRect(0, 0, 100, 200)});
        pieces.push_back({"right half (picture " + std::to_string(giViewHalves(1)) + ")", QRect(100, 0, 100, 200)});
        struct Door {
            const char* where;
            QRect left, right;
            // clang-format off
        } doors[] = {
            {"slots 4/5", {0, 42, 22, 158}, {178, 42, 22, 158}},   {"slots 1/3", {0, 60, 10, 106}, {190, 60, 10, 106}},
            {"slot 2", {60, 60, 80, 106}, {}},                     {"slots 9/10", {12, 77, 20, 56}, {168, 77, 20, 56}},
            {"slots 15/16", {34, 77, 14, 56}, {150, 77, 14, 56}}, {"slots 6/8", {12, 77, 36, 56}, {152, 77, 36, 56}},
            {"slots 11/12", {37, 58, 18, 104}, {143, 58, 18, 104}}, {"slot 7", {82, 80, 36, 56}, {}},
        };
        // clang-format on
        for (int p = 1; p <= 8; ++p) {
            const std::string at = "door " + std::to_string(p) + " (" + doors[p - 1].where + ")";
            if (glViewDoors(p) & 2)
                pieces.push_back({at + (doors[p - 1].right.isNull() ? " centre" : " left"), doors[p - 1].left});
            if (glViewDoors(p) & 4) pieces.push_back({at + " right", doors[p - 1].right});
        }
    }
    for (auto [bit, band] : {std::pair{Water, "water"}, {Quicksand, "quicksand"}, {Lava, "lava"}})
        if (has(flags, bit)) pieces.push_back({std::string(band) + " band", QRect(0, 164, 200, 36)});
    return pieces;
}

// "door 3 (slot 2) centre: 120 pixels; left half (picture 17): 4 pixels" for the pixels that differ.
std::string differences(const QImage& actual, const QImage& expected) {
    const std::vector<Piece> pieces = piecesOfTheDrawing();
    std::map<std::string, int> counts;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
            std::string by = "nothing";
            for (const Piece& p : pieces)
                if (p.area.contains(x, y)) by = p.name;
            ++counts[by];
        }
    std::string s;
    for (auto [name, n] : counts) s += (s.empty() ? "" : "; ") + name + ": " + std::to_string(n) + " pixels";
    return s;
}

class ViewGolden : public test::ViewTest {};

TEST_F(ViewGolden, ComposedViewsMatchTheReviewedPictures) {
    install(scenes());
    const bool update = std::getenv("KELDAR_UPDATE_VIEW_GOLDENS") != nullptr;
    const fs::path folder = fs::path(test::sourceFolder()) / "tests" / "fixtures" / "view";
    for (const Scene& s : kScenes) {
        SCOPED_TRACE(s.name);
        const QImage view = look(s.x, s.y, 1);
        ASSERT_EQ(view.size(), QSize(200, 200));
        EXPECT_EQ(giViewHalves(0), s.left) << test::slotText();
        EXPECT_EQ(giViewHalves(1), s.right) << test::slotText();
        const QString file = QString::fromStdString((folder / (std::string(s.name) + ".png")).string());
        if (update) {
            // Every colour comes from the pictures' shared colour table, so the indexed form is exact.
            ASSERT_TRUE(
                view.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).save(file));
            continue;
        }
        const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), QSize(200, 200)) << "missing " << file.toStdString();
        const std::string diff = differences(view, expected);
        if (!diff.empty()) {
            const fs::path kept = fs::temp_directory_path() / (std::string("view-") + s.name + "-actual.png");
            view.save(QString::fromStdString(kept.string()));
            ADD_FAILURE()
                << "slots " << test::slotText() << "\n"
                << diff << "\nthe view drawn is in " << kept.string()
                << "\n(when the view sheets or the shared colours changed on purpose, redraw the pictures with"
                   " KELDAR_UPDATE_VIEW_GOLDENS=1 and look at them)";
        }
    }
    EXPECT_EQ(errorLog(), "");
}

TEST_F(ViewGolden, ASecretDoorLooksExactlyLikeAWall) {
    install(scenes());
    const QImage secret = look(2, 9, 1);
    EXPECT_EQ(giViewSlots(2), 10 + UpperSDoor);
    const QImage wall = look(4, 9, 1);
    EXPECT_EQ(giViewSlots(2), 10 + UpperWall);
    EXPECT_TRUE(secret == wall) << differences(secret, wall);
}

TEST_F(ViewGolden, TheOpenViewIsItsOwnMirrorImage) {
    // The open right half is cut from the middle of the open view (x 50 to 149); it must still
    // mirror the left half, so an open half meets any other half without a seam.
    install(scenes());
    const QImage open = look(10, 6, 1);
    ASSERT_EQ(giViewHalves(0), 0);
    ASSERT_EQ(giViewHalves(1), 0);
    EXPECT_TRUE(open == open.mirrored(true, false));
}

}  // namespace
}  // namespace keldar
