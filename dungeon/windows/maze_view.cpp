#include "dungeon/windows/maze_view.h"

#include "characters/game_state.h"
#include "dungeon/maze_file.h"
#include "dungeon/perception.h"
#include "dungeon/who_is_here.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "monsters/windows/monster_display.h"
#include "platform/win32/gdi.h"
#include "shell/drawing_surfaces.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::FixedArray<vb::Integer, 0, 25> giViewSlots;
vb::FixedArray<vb::Long, 0, 8> glViewDoors;
vb::FixedArray<vb::Integer, 0, 1> giViewHalves;

namespace {

std::function<ViewBox()>& viewBox() {
    static std::function<ViewBox()> f;
    return f;
}
std::function<void(bool)>& viewFrame() {
    static std::function<void(bool)> f;
    return f;
}

void setFrame(bool solid) {
    if (viewFrame()) viewFrame()(solid);
}

// ---- the slots ---------------------------------------------------------------------------------

// A square in view, as steps ahead and to the right of the party's square, and the slots its east
// and north sides take for each facing (north, east, south, west; 0 none).
struct SquareInView {
    int ahead;
    int right;
    int east[4];
    int north[4];
};
// In the order they are examined. For the south and west facings the front walls of the squares
// ahead are read from the squares beyond them, since only east and north sides are stored.
constexpr SquareInView kSquaresInView[] = {
    {0, -1, {4, 1, 0, 0}, {1, 0, 0, 4}},     // one left
    {0, 0, {5, 2, 4, 0}, {2, 4, 0, 5}},      // the party's own
    {0, 1, {0, 3, 5, 0}, {3, 5, 0, 0}},      // one right
    {1, -1, {11, 6, 0, 1}, {6, 0, 1, 11}},   // one ahead, one left
    {1, 0, {12, 7, 11, 2}, {7, 11, 2, 12}},  // one ahead
    {1, 1, {0, 8, 12, 3}, {8, 12, 3, 0}},    // one ahead, one right
    {2, 0, {0, 0, 0, 7}, {0, 0, 7, 0}},      // two ahead
    {2, 1, {0, 0, 0, 8}, {0, 0, 8, 0}},      // two ahead, one right
    {2, -1, {0, 0, 0, 6}, {0, 0, 6, 0}},     // two ahead, one left
};

// Where the edge of the level stands in view: a line of squares (X or Y at a distance from the
// low or the high end of the level) and the slots it fills for each facing.
enum class Axis { X, Y };
struct EdgeRule {
    Axis axis;
    bool fromHigh;  // counted from the column or row count
    int offset;     // 0 the outermost line, 1 the one inside it
    int filled[4][3];
};
constexpr EdgeRule kEdges[] = {
    {Axis::X, false, 0, {{4, 11}, {}, {5, 12}, {1, 2, 3}}},
    {Axis::X, false, 1, {{}, {}, {}, {6, 7, 8}}},
    {Axis::X, true, 1, {{}, {6, 7, 8}, {}, {}}},
    {Axis::X, true, 0, {{5, 12}, {1, 2, 3}, {4, 11}, {}}},
    {Axis::Y, false, 0, {{}, {5, 12}, {1, 2, 3}, {4, 11}}},
    {Axis::Y, false, 1, {{}, {}, {6, 7, 8}, {}}},
    {Axis::Y, true, 1, {{6, 7, 8}, {}, {}, {}}},
    {Axis::Y, true, 0, {{1, 2, 3}, {4, 11}, {}, {5, 12}}},
};

bool isSet(int slot) { return giViewSlots(slot) > 0; }

void moveSlot(int from, int to) {
    giViewSlots(to) = giViewSlots(from);
    giViewSlots(from) = 0;
}

}  // namespace

void kelmazApplyHidingRules() {
    if (isSet(4) && isSet(6)) moveSlot(6, 15);
    if (isSet(1) && isSet(6)) moveSlot(6, 15);
    if (isSet(5) && isSet(8)) moveSlot(8, 16);
    if (isSet(3) && isSet(8)) moveSlot(8, 16);
    if (isSet(2)) giViewSlots(7) = giViewSlots(11) = giViewSlots(12) = 0;
    if (isSet(5)) giViewSlots(3) = 0;
    if (isSet(4)) giViewSlots(1) = 0;
    if (isSet(12) && isSet(8)) {
        moveSlot(8, 10);
        giViewSlots(16) = 0;
    }
    if (isSet(11) && isSet(6)) {
        moveSlot(6, 9);
        giViewSlots(15) = 0;
    }
    if (isSet(2)) giViewSlots(15) = giViewSlots(16) = 0;
    if (isSet(2) && isSet(8)) moveSlot(8, 10);
    if (isSet(2) && isSet(6)) moveSlot(6, 9);
    if (isSet(12)) giViewSlots(16) = 0;
    if (isSet(11)) giViewSlots(15) = 0;
}

namespace {

// ---- the half pictures ---------------------------------------------------------------------------

// The slots one half reads, by their left-half numbers.
struct HalfSlots {
    bool s1, s2, s4, s6, s7, s9, s11, s15;
};

// The picture a near wall (slot 1 or 4) calls for with what shows beyond it: first + 0 for none,
// + 1 for 11, + 2 for 11 and 7, + 3 for 15, + 4 for 15 and 7, + 5 for 7 alone; 0 for a
// combination the hiding rules rule out (11 with 15).
int beyondNearWall(const HalfSlots& h, int first) {
    if (h.s11 && h.s15) return 0;
    if (h.s11) return first + (h.s7 ? 2 : 1);
    if (h.s15) return first + (h.s7 ? 4 : 3);
    return first + (h.s7 ? 5 : 0);
}

int choosePicture(const HalfSlots& h) {
    if (h.s1) {
        if (!h.s2 && !h.s6) {
            if (int n = beyondNearWall(h, 7)) return n;
        } else if (h.s2) {
            return 16;
        }
    } else if (h.s2) {
        return h.s4 ? 17 : h.s9 ? 19 : 18;
    }
    if (!h.s2 && h.s4 && !h.s6)
        if (int n = beyondNearWall(h, 1)) return n;
    if (h.s11) return h.s9 ? (h.s7 ? 23 : 21) : (h.s7 ? 22 : 20);
    if (h.s6) return h.s7 ? 14 : 25;
    return h.s7 ? 13 : 0;
}

// ---- the doors -----------------------------------------------------------------------------------

constexpr int kLeftDoor = 1;  // also the centre door
constexpr int kRightDoor = 2;

// The door position and side of each slot that can carry a door, in the order they are marked.
struct DoorMark {
    int slot;
    int position;
    int side;
};
constexpr DoorMark kDoorMarks[] = {
    {1, 2, kLeftDoor},  {2, 3, kLeftDoor},   {3, 2, kRightDoor}, {4, 1, kLeftDoor},   {5, 1, kRightDoor},
    {6, 6, kLeftDoor},  {7, 8, kLeftDoor},   {8, 6, kRightDoor}, {9, 4, kLeftDoor},   {10, 4, kRightDoor},
    {11, 7, kLeftDoor}, {12, 7, kRightDoor}, {15, 5, kLeftDoor}, {16, 5, kRightDoor},
};

// Where each door position's sprites go in the view: the left (or centre) and the right one.
struct DoorPlace {
    int leftX, leftY;
    int rightX, rightY;
};
constexpr DoorPlace kDoorPlaces[] = {
    {0, 42, 178, 42},   // 1 the side walls of the party's square
    {0, 60, 190, 60},   // 2 the front walls of the squares left and right
    {60, 60, 0, 0},     // 3 the front wall of the party's square
    {12, 77, 168, 77},  // 4 slots 9 and 10
    {34, 77, 150, 77},  // 5 slots 15 and 16
    {12, 77, 152, 77},  // 6 slots 6 and 8
    {37, 58, 143, 58},  // 7 the side walls of the square ahead
    {82, 80, 0, 0},     // 8 the front wall of the square ahead
};

// A sprite laid over the view: its mask combined in with AND, then its picture with OR.
void drawDoorSprite(win32::HDC view, int x, int y, int width, int height, int spriteX) {
    win32::StretchBlt(view, x, y, width, height, ghPic110DC, spriteX, 0, width, height, win32::SRCAND);
    win32::StretchBlt(view, x, y, width, height, ghPic103DC, spriteX, 0, width, height, win32::SRCPAINT);
}

void drawDoors(win32::HDC view) {
    for (int position = 1; position <= 8; ++position) {
        // The far centre door has the size and place of its own entry but the sprite of entry 5.
        const ViewGeometry& size = giViewGeometry(position - 1);
        const vb::Integer spriteX = position == 8 ? giViewGeometry(5).Left : size.Left;
        const DoorPlace& at = kDoorPlaces[position - 1];
        if (TestBit(kLeftDoor, glViewDoors(position)))
            drawDoorSprite(view, at.leftX, at.leftY, size.Width, size.Height, spriteX);
        if (TestBit(kRightDoor, glViewDoors(position)))
            drawDoorSprite(view, at.rightX, at.rightY, size.Width, size.Height, spriteX + 200);
    }
}

Long leaderSquareFlags() { return kelmazGetSquareFlags(kelmazGetCharSquare(0)); }

void drawHalves(win32::HDC view) {
    const vb::Integer left = giViewHalves(0), right = giViewHalves(1);
    if (left > 0) win32::BitBlt(view, 0, 0, 100, 200, ghPic100DC, 100 * (left - 1), 200, win32::SRCCOPY);
    else win32::BitBlt(view, 0, 0, 100, 200, ghPic107DC, 0, 0, win32::SRCCOPY);
    // The open right half is cut from the middle of the open view.
    if (right > 0) win32::BitBlt(view, 100, 0, 100, 200, ghPic100DC, 100 * (right - 1), 0, win32::SRCCOPY);
    else win32::BitBlt(view, 100, 0, 100, 200, ghPic107DC, 50, 0, win32::SRCCOPY);
}

void drawFog(win32::HDC view) {
    for (int x : {0, 100})
        for (int y : {0, 100}) win32::BitBlt(view, x, y, 100, 100, ghPic106DC, 0, 0, win32::SRCCOPY);
}

// Water, quicksand and lava in that order, a later band over an earlier one.
void drawFloorBands(win32::HDC view) {
    const struct {
        SquareFlags::Bit bit;
        vb::Long* source;
    } bands[] = {
        {SquareFlags::Water, &ghPic104DC}, {SquareFlags::Quicksand, &ghPic105DC}, {SquareFlags::Lava, &ghPic111DC}};
    for (const auto& band : bands)
        if (TestBit(band.bit, vb::Currency(leaderSquareFlags())))
            for (int x : {0, 100}) win32::BitBlt(view, x, 164, 100, 36, *band.source, 0, 0, win32::SRCCOPY);
}

void showOnViewBox() {
    Character& acting = gudtCharacters(giActiveChar);
    if (acting.Status != 0) return;
    const MonsterGroup& first = gudtRoomGroups(0);
    if (monIsSpecial(first.Count, first.MonsterIndex)) {
        monShowSpecialView(kFinalAdversaryCode);
        return;
    }
    if (!viewBox()) return;
    const ViewBox box = viewBox()();
    if (box.hDC == 0) return;
    win32::SetStretchBltMode(box.hDC, win32::COLORONCOLOR);
    win32::StretchBlt(box.hDC, 0, 0, box.width, box.height, ghViewDC, 0, 0, 200, 200, win32::SRCCOPY);
}

}  // namespace

void kelmazFillViewSlots() {
    for (int s = 1; s <= 25; ++s) giViewSlots(s) = 0;
    const Character& leader = gudtCharacters(0);
    const int facing = leader.Facing;
    if (facing >= 1 && facing <= 4) {
        const int f = facing - 1;
        const Long rows = gudtLevelHeader.Rows, columns = gudtLevelHeader.Columns;
        for (const EdgeRule& e : kEdges) {
            const Long at = e.axis == Axis::X ? leader.X : leader.Y;
            const Long count = e.axis == Axis::X ? columns : rows;
            if (at != (e.fromHigh ? count - e.offset : 1 + e.offset)) continue;
            for (int slot : e.filled[f])
                if (slot) giViewSlots(slot) = 1;
        }
        // One step ahead and one to the right in square indexes (one to the left is minus the right).
        const Long ahead[] = {rows, 1, -rows, -1};
        const Long right[] = {1, -rows, -1, rows};
        const Long own = kelmazGetCharSquare(0);
        for (const SquareInView& sq : kSquaresInView) {
            const Long n = own + sq.ahead * ahead[f] + sq.right * right[f];
            if (n < 1 || n > rows * columns) continue;
            const vb::Currency flags(kelmazGetSquareFlags(static_cast<vb::Integer>(n)));
            for (int bit = SquareFlags::RightWall; bit <= SquareFlags::UpperSDoor; ++bit) {
                const int slot = bit % 2 == 0 ? sq.east[f] : sq.north[f];
                if (slot && TestBit(static_cast<vb::Integer>(bit), flags))
                    giViewSlots(slot) = static_cast<vb::Integer>(10 + bit);
            }
        }
    }
    kelmazApplyHidingRules();
}

vb::Integer kelmazHalfPicture(bool right) {
    auto s = [](int slot) { return isSet(slot); };
    if (right) return static_cast<vb::Integer>(choosePicture({s(3), s(2), s(5), s(8), s(7), s(10), s(12), s(16)}));
    return static_cast<vb::Integer>(choosePicture({s(1), s(2), s(4), s(6), s(7), s(9), s(11), s(15)}));
}

namespace views {

void kelmazShowMaze() {
    kelGuard("MAZEMOD:kelmazShowMaze", ".", [] {
        const Character& leader = gudtCharacters(0);
        if (leader.Status > 0 || leader.DungeonLevel == 0) {
            gbMazeBusy = false;
            return;
        }
        gbMazeBusy = true;
        setFrame(true);

        for (int p = 1; p <= 8; ++p) glViewDoors(p) = 0;
        kelmazFillViewSlots();
        giViewHalves(0) = kelmazHalfPicture(false);
        giViewHalves(1) = kelmazHalfPicture(true);

        const win32::HDC view = ghViewDC;
        if (TestBit(SquareFlags::Fog, vb::Currency(leaderSquareFlags()))) {
            // Nothing shows through fog but the floor under the party.
            drawFog(view);
        } else {
            drawHalves(view);
            for (const DoorMark& m : kDoorMarks) {
                const vb::Integer v = giViewSlots(m.slot);
                if (v == 10 + SquareFlags::RightDoor || v == 10 + SquareFlags::UpperDoor)
                    glViewDoors(m.position) =
                        SetBit(static_cast<vb::Integer>(m.side), vb::Currency(glViewDoors(m.position)), 1);
            }
            drawDoors(view);
        }
        drawFloorBands(view);
        showOnViewBox();

        kelmazPerceiveAhead();
        kelmazLookAround(0, 0);
        setFrame(false);
        gbMazeBusy = false;
    });
}

}  // namespace views

void kelmazSetViewWindow(std::function<ViewBox()> box, std::function<void(bool solid)> frame) {
    viewBox() = std::move(box);
    viewFrame() = std::move(frame);
}

}  // namespace keldar
