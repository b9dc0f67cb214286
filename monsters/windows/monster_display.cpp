/*
 * Draws the monster area of the dungeon window from the room held in gudtRoomGroups and
 * gudtRoomHeader: group pictures and labels, the mood, the chest with its trap reading, and the
 * acting member's chosen action. The controls are handed over by monSetMonsterArea. The monster,
 * mood and chest drawings each raise a flag while they run, and monPaintMonsterArea steps back
 * while one is up, so a repaint set off by a drawing does not start another. Fetched bitmaps and
 * the rolled trap reading are kept between calls.
 */
#include "monsters/windows/monster_display.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QImage>

#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/party.h"
#include "characters/queued_actions.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"
#include "platform/forms/forms.h"
#include "platform/vb/vb.h"
#include "platform/win32/gdi.h"
#include "shell/drawing_surfaces.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

// How many pictures the last drawing placed; a different number next time makes the area be
// cleared first.
vb::Integer giMonsterPicsShown = 0;
// The Hostile value for which the mood picture was last chosen.
vb::Integer giMoodShown = 0;

namespace {

constexpr vb::Integer kDungeonWindowSlot = 13;
constexpr vb::Integer kSeeInvisible = 5;  // condition number
constexpr int kCalmPicture = 1501, kHostilePicture = 1505, kFinalPicture = 1500;
// Added to a monster's Picture to get the number to fetch: Picture 1 is fetched as 500.
constexpr int kMonsterPictureBase = 499;
constexpr int kSpecialSize = 200;

// Controls in here may be null, so they are tested before anything is drawn on them.
MonsterAreaControls gArea;

// The last picture fetched per group slot: its bitmap and its number minus 1.
struct CachedPicture {
    win32::HBITMAP bitmap = 0;
    int width = 0;
    vb::Integer id = -1;
};
std::array<CachedPicture, 4> gPictures;

// The reading of the chest last shown, for the chest and the member that read it.
struct ChestReading {
    // In order: loaded room, leader's level, chest kind, chest monster, trap kind, sealed mark,
    // acting member. A change in one of them calls for a new reading.
    std::tuple<vb::Integer, vb::Integer, vb::Integer, vb::Integer, vb::Integer, vb::Integer, vb::Integer> key;
    std::string caption;
    bool valid = false;
};
ChestReading gReading;

bool partyOfOne() { return gudtCharacters.UBound() == 0; }
bool leaderAlive() { return gudtCharacters(0).Status == 0; }

void setLabel(vb::Label* l, const std::string& caption, bool visible) {
    if (!l) return;
    l->setCaption(caption);
    l->setVisible(visible);
}

// A protection of 0 is visible to everyone, and a positive one is seen through by a character with
// the see-invisible condition. A negative one hides the monster even from such a character.
bool hiddenFrom(const MonsterRecord& m, const Character& actor) {
    const vb::Single invisible = m.Protections(1);
    if (invisible == 0) return false;
    return !(invisible > 0 && actor.Conditions(kSeeInvisible) != 0);
}

// Draws one group's picture into a square of side box, fetching it only when the slot's cached
// picture has another number.
void drawPicture(int slot, const MonsterRecord& m, int left, int box) {
    vb::PictureBox& pic = *gArea.picMonsters;
    CachedPicture& c = gPictures[static_cast<std::size_t>(slot)];
    // A failed fetch leaves the bitmap at 0, so the next drawing tries again.
    if (c.bitmap == 0 || c.id + 1 != m.Picture) {
        // The old bitmap must be released before its handle is overwritten, or it would leak.
        if (c.bitmap) win32::DeleteObject(c.bitmap);
        const QImage image = kelServerPicture(static_cast<vb::Integer>(m.Picture + kMonsterPictureBase));
        c.bitmap = image.isNull() ? 0 : win32::createBitmapFromImage(image);
        c.width = image.width();
        c.id = static_cast<vb::Integer>(m.Picture - 1);
    }
    if (c.bitmap == 0 || ghWorkDC == 0) return;
    const win32::HGDIOBJ before = win32::SelectObject(ghWorkDC, c.bitmap);
    // Without a set picture size the bitmap's own width is the side of the square copied from it.
    const int size = giMonsterPicSize > 0 ? giMonsterPicSize : c.width;
    // The pictures shrink a little on a narrower window: whole pixels, not blended.
    win32::SetStretchBltMode(pic.hDC(), win32::COLORONCOLOR);
    win32::StretchBlt(pic.hDC(), left, 0, box, box, ghWorkDC, 0, 0, size, size, win32::SRCCOPY);
    // The former object goes back into the work surface, because a bitmap still selected there
    // could not be deleted properly later.
    win32::SelectObject(ghWorkDC, before);
}

// Str puts a space before a number that is not negative. It is trimmed off the slot number but
// kept for the count, so three Orcs in slot 0 read 1. 3 Orcs. Group sizes below 2 or above 12 show
// no count.
std::string groupLabel(vb::Integer slot, const MonsterGroup& g) {
    const MonsterRecord& m = gudtMonsters(g.MonsterIndex);
    const std::string name = monGroupName(giActiveChar, g.Count, g);
    const std::string number = vb::Trim(vb::Str(slot + 1));
    if (m.GroupSize < 2 || m.GroupSize > 12) return number + ". " + name;
    return number + "." + vb::Str(g.Count) + " " + name;
}

// The upper bounds are inclusive: 45 is still a Fair Idea, 46 a General Idea.
std::string confidenceWord(int e) {
    if (e <= 10) return "No Idea";
    if (e <= 25) return "Vague Idea";
    if (e <= 45) return "Fair Idea";
    if (e <= 55) return "General Idea";
    if (e <= 75) return "Good Idea";
    if (e <= 95) return "Excellent Idea";
    return "Piece of Cake";
}

// The acting member's reading of the trap: what it believes is there, how sure it is and its
// chance to disarm.
std::string trapReading(double thieving) {
    const Character& actor = gudtCharacters(giActiveChar);
    const MonsterRecord& chest = gudtMonsters(gudtRoomHeader.ChestMonster);
    const int b = vb::CInt(actor.Stats(2) + actor.StatMods(2) / 4.0);
    // Log needs arguments above 0, so the chest monster's level and Stats(5) must be positive.
    const int g = vb::CInt(vb::Log(chest.Level) * vb::Log(chest.Stats(5)) * 2.5);
    const int v = std::clamp(b - g, 2, 98);
    const int w = std::max<int>(vb::CInt(thieving), 5);
    const double gl = vb::Log(giAbilityGuildLevel);
    const int e = vb::CInt(vb::Int(w / 1.2 + v) + gl * gl);
    const int roll = static_cast<int>(vb::Int(vb::Rnd() * 100)) + 1;
    // A kind of -1 (no trap found for the mask) reads as no trap.
    const vb::Integer kind = std::max<vb::Integer>(gudtRoomHeader.TrapKind, 0);
    // A misreading picks one of the names 0 to 17 at random, which may by chance be the right one.
    const std::string shown = e < roll ? gsTraps(static_cast<long>(vb::Int(vb::Rnd() * 18))) : gsTraps(kind);
    return shown + " (" + confidenceWord(std::clamp(e, 1, 100)) + " (" + vb::Trim(vb::Str(std::min(w, 98))) + "%))";
}

// Keeps one 200 x 200 surface in ghMonsterDC with the monster's picture stretched to fill it, and
// redraws it only for a new surface or another picture number.
void fillSpecialSurface(const MonsterRecord& m) {
    static win32::HDC made = 0;
    static win32::HBITMAP bitmap = 0;
    static vb::Integer picture = -1;
    // The handle made here is remembered, so a surface freed or replaced elsewhere is noticed by
    // comparing the two.
    if (ghMonsterDC == 0 || ghMonsterDC != made) {
        // Never made, or freed with the other surfaces: a fresh one.
        if (bitmap) win32::DeleteObject(bitmap);
        const win32::HDC dc = win32::CreateCompatibleDC(ghViewDC);
        // The bitmap is made to match the view surface, because a new memory surface starts out
        // monochrome and a bitmap matched to it would be too.
        bitmap = win32::CreateCompatibleBitmap(ghViewDC ? ghViewDC : dc, kSpecialSize, kSpecialSize);
        win32::SelectObject(dc, bitmap);
        ghMonsterDC = static_cast<vb::Long>(dc);
        made = dc;
        // The new surface is blank, so the remembered number must not suggest that the picture is
        // already on it.
        picture = -1;
    }
    if (picture == m.Picture) return;
    const QImage image = kelServerPicture(static_cast<vb::Integer>(m.Picture + kMonsterPictureBase));
    // The picture number is not updated on a failed fetch, so the next call tries again.
    if (image.isNull()) return;
    const win32::HBITMAP source = win32::createBitmapFromImage(image);
    const win32::HGDIOBJ before = win32::SelectObject(ghWorkDC, source);
    win32::SetStretchBltMode(ghMonsterDC, win32::COLORONCOLOR);
    win32::StretchBlt(ghMonsterDC, 0, 0, kSpecialSize, kSpecialSize, ghWorkDC, 0, 0, image.width(), image.height(),
                      win32::SRCCOPY);
    // The bitmap has to be selected out before it is deleted on the next line.
    win32::SelectObject(ghWorkDC, before);
    win32::DeleteObject(source);
    picture = m.Picture;
}

}  // namespace

void monSetMonsterArea(const MonsterAreaControls& controls) {
    gArea = controls;
    // New controls hold no pictures yet; with 0 here the next drawing that has groups clears the
    // picture box first.
    giMonsterPicsShown = 0;
}

// Lets go of the controls, releases the cached bitmaps and forgets the trap reading. The final
// adversary's surface is not touched.
void kelResetMonsterDisplayState() {
    monSetMonsterArea({});
    for (CachedPicture& c : gPictures) {
        if (c.bitmap) win32::DeleteObject(c.bitmap);
        c = CachedPicture{};
    }
    gReading = ChestReading{};
}

namespace views {

// Only the sign of room matters here: the groups come from gudtRoomGroups, and a room below 0
// clears the area. Pictures are placed first, then the labels are filled in a second pass, and
// last the combat timer and the first member's target are set.
void monShowMonsters(vb::Integer room) {
    if (gbLoadingFight) return;
    gbShowingMonsters = true;
    kelGuard("MONSMOD:monShowMonsters", ".  Please Report.", [&] {
        // A lone character who is not alive is shown no monsters, as if the area were being
        // cleared.
        if (partyOfOne() && !leaderAlive()) room = -1;
        if (room < 0) {
            for (vb::Label* l : gArea.lblMonster) setLabel(l, "", false);
        } else {
            monShowMood();
        }
        int n = 0;
        if (room >= 0)
            for (const MonsterGroup& g : gudtRoomGroups)
                if (g.Count > 0) ++n;
        const MonsterGroup& first = gudtRoomGroups(0);
        // The final adversary in slot 0 gets no small picture, so one place fewer is needed. At
        // least 1 is kept, because n also decides below whether the combat timer runs.
        if (monIsSpecial(first.Count, first.MonsterIndex)) n = std::max(n - 1, 1);

        if (gArea.picMonsters) {
            vb::PictureBox& pic = *gArea.picMonsters;
            // The boxes follow the window's width: at three quarters of the default width each box
            // is three quarters of the picture size.
            const double scale =
                gArea.window ? gArea.window->ScaleWidth() / gudtWindowSlots(kDungeonWindowSlot).DefaultWidth : 1.0;
            const double centre = pic.ScaleWidth() / 2.0;
            const double box = scale * giMonsterPicSize;
            // With the same number of pictures and the same window width, the new ones land on the
            // old boxes and cover them, so no clearing is needed.
            if (n != giMonsterPicsShown || room == -1) pic.Cls();
            giMonsterPicsShown = 0;
            int k = 0;
            const Character& actor = gudtCharacters(giActiveChar);
            for (vb::Integer i = 0; i <= 3 && room >= 0; ++i) {
                const MonsterGroup& g = gudtRoomGroups(i);
                if (g.Count <= 0 || monIsSpecial(g.Count, g.MonsterIndex)) continue;
                // Centres the row: with centre 300, box 100 and three pictures the left edges are
                // 150, 250 and 350.
                const double left = centre - box * n / 2 + box * k;
                // Counts placed pictures rather than slots, so an empty slot leaves no gap in the
                // row.
                ++k;
                ++giMonsterPicsShown;
                if (vb::Label* l = gArea.lblMonster[static_cast<std::size_t>(i)]) {
                    l->setLeft(static_cast<vb::Single>(left));
                    l->setWidth(static_cast<vb::Single>(box));
                }
                const MonsterRecord& m = gudtMonsters(g.MonsterIndex);
                const int px = static_cast<int>(std::lround(left));
                const int size = static_cast<int>(std::lround(box));
                // A hidden monster still takes its place in the row; the box in the background
                // colour wipes out a picture drawn there before.
                if (hiddenFrom(m, actor))
                    pic.Line(static_cast<vb::Single>(left), 0, static_cast<vb::Single>(left + box),
                             static_cast<vb::Single>(box), pic.BackColor(), vb::LineKind::FilledBox);
                else drawPicture(i, m, px, size);
            }
        }
        // This pass also covers the final adversary, whose group was skipped among the pictures
        // but still gets its label.
        for (vb::Integer i = 0; i <= 3; ++i) {
            const MonsterGroup& g = gudtRoomGroups(i);
            vb::Label* l = gArea.lblMonster[static_cast<std::size_t>(i)];
            if (!l) continue;
            if (g.Count <= 0 || room < 0) {
                l->setVisible(false);
                continue;
            }
            l->setCaption(groupLabel(i, g));
            l->setVisible(true);
            l->Refresh();
        }
        // In the city the timer and the target are left as they are. This leaves only the guarded
        // block, so the flag below is still lowered.
        if (gudtCharacters(0).DungeonLevel == 0) return;
        if (n != 0 && room != -1) {
            kelDungeonEnableCombatTimer(true);
            // A target already chosen is kept; group 0 is just the starting choice.
            if (gudtCombatActions(0).TargetGroup == -1) gudtCombatActions(0).TargetGroup = 0;
        } else {
            kelDungeonEnableCombatTimer(false);
            gudtCombatActions(0).TargetGroup = -1;
        }
    });
    gbShowingMonsters = false;
}

void monShowMood() {
    gbShowingMood = true;
    if (gArea.imgMood) {
        vb::Image& mood = *gArea.imgMood;
        const MonsterGroup& first = gudtRoomGroups(0);
        if (monCountMonsters() > 0 && leaderAlive()) {
            // The picture is fetched only when none is loaded or the hostility has changed, not at
            // each repaint.
            if (mood.Picture().isNull() || first.Hostile != giMoodShown) {
                int picture = kCalmPicture;
                // The final adversary's picture needs Hostile to be 1; until then it shows the
                // calm one like other monsters.
                if (first.Hostile == 1)
                    picture = (first.MonsterIndex >= 0 && gudtMonsters(first.MonsterIndex).Code == kFinalAdversaryCode)
                                  ? kFinalPicture
                                  : kHostilePicture;
                mood.setPicture(kelServerPicture(static_cast<vb::Integer>(picture)));
            }
            giMoodShown = first.Hostile;
            mood.setVisible(true);
        } else {
            mood.setVisible(false);
            // Emptying the picture makes the null test above succeed, so the next monsters get a
            // freshly chosen one.
            mood.setPicture(QImage());
        }
    }
    gbShowingMood = false;
}

// Brings the acting member's target up to date before describing the action, so this display call
// can change gudtCombatActions.
void monShowCursor() {
    if (giActiveChar > gudtCharacters.UBound() || gbLoadingFight) return;
    kelGuard("MONSMOD:monShowCursor", ".  Please Report.", [&] {
        CombatAction& action = gudtCombatActions(giActiveChar);
        const Character& actor = gudtCharacters(giActiveChar);
        const bool monsters = monCountMonsters() > 0;
        // monFirstLiveGroup takes its slot by reference, and a value below 0 asks it to search all
        // the groups.
        vb::Integer none = -1;
        if (monsters && action.TargetGroup == -1) action.TargetGroup = monFirstLiveGroup(none);
        std::string line;
        if (monsters && actor.Area >= 0 && action.TargetGroup >= 0 && leaderAlive()) {
            // The targeted group has died out, so the target moves to the first live group, or to
            // -1 if there is none.
            if (gudtRoomGroups(action.TargetGroup).Count == 0) {
                none = -1;
                action.TargetGroup = monFirstLiveGroup(none);
            }
            line = partyOfOne() ? "You currently have [" : "\"" + vb::RTrim(actor.Name.str()) + "\" currently has [";
            if (action.Spell > -1) line += "Cast ";
            line += kelcharGetCombatStatus(giActiveChar) + "] selected.";
        }
        // Without monsters or a living leader the line is empty, which clears the label.
        kelDungeonSetCombatLabel(line);
        monFrameGroup(action.TargetGroup);
        kelmulUpdatePartyStats();
    });
}

// A group of -1 matches no label and so removes the border from all four.
void monFrameGroup(vb::Integer group) {
    for (vb::Integer i = 0; i <= 3; ++i)
        if (vb::Label* l = gArea.lblMonster[static_cast<std::size_t>(i)]) l->setBorderStyle(i == group ? 1 : 0);
}

// Only the captions are emptied; whether the labels are visible does not change.
void monClearGroupLabels() {
    for (vb::Label* l : gArea.lblMonster)
        if (l) {
            l->setCaption("");
            l->Refresh();
        }
}

bool monTrapLabelShown() { return gArea.lblTrap && gArea.lblTrap->Visible(); }

// Leaves the label's visibility as it was, so a hidden label stays hidden.
void monSetTrapLabel(vb::Long colour, const std::string& caption) {
    if (!gArea.lblTrap) return;
    gArea.lblTrap->setForeColor(colour);
    gArea.lblTrap->setCaption(caption);
    gArea.lblTrap->Refresh();
}

void monHideTrapPicture() {
    if (gArea.picTrap) gArea.picTrap->setVisible(false);
}

// Works on gudtRoomHeader whatever room is passed. With no chest, or a leader who is not alive,
// the pictures are hidden. Otherwise the chest is shown, and its trap is read only if the acting
// member notices it past the monsters.
void monShowChest(vb::Integer) {
    if (gbOpeningChest) return;
    gbShowingChest = true;
    kelGuard("MONSMOD:monShowChest", ".", [&] {
        const RoomHeader& h = gudtRoomHeader;
        if (h.ChestKind < 1 || !leaderAlive()) {
            if (gArea.imgChest) {
                gArea.imgChest->setVisible(false);
                gArea.imgChest->setPicture(QImage());
            }
            if (gArea.picTrap) gArea.picTrap->setVisible(false);
            return;
        }
        if (gArea.imgChest) {
            // Kind 1 shows picture 1502 and kind 2 shows 1503, unless the chest belongs to the
            // final adversary.
            const int picture = gudtMonsters(h.ChestMonster).Code == kFinalAdversaryCode ? 1504 : 1501 + h.ChestKind;
            gArea.imgChest->setPicture(kelServerPicture(static_cast<vb::Integer>(picture)));
            gArea.imgChest->setVisible(true);
        }
        const Character& actor = gudtCharacters(giActiveChar);
        const double thieving = kelcharGetGuildAbility(giActiveChar, 0, false);
        bool noticed = true;
        if (monCountMonsters() > 0) {
            const double l = vb::Log(actor.Stats(5) / 4.0);
            const double s = gudtMonsters(gudtRoomGroups(0).MonsterIndex).Stats(5);
            // Example: Stats(5) of 20 gives l = ln 5 = 1.61, and thieving 50 adds nothing. Against
            // a monster with 16 the difference is 1.61 - 0.69 = 0.92, so the trap is noticed;
            // against 32 it is 0.22 and it is not.
            noticed = std::fabs(l + (thieving / 100 - 0.5) * l) - vb::Log(s / 8) >= 0.5;
        }
        if (!noticed) {
            if (gArea.picTrap) gArea.picTrap->setVisible(false);
            if (gArea.lblTrap) gArea.lblTrap->setVisible(false);
            return;
        }
        if (gArea.picTrap && !gArea.picTrap->Visible()) gArea.picTrap->setVisible(true);
        std::string caption;
        // A seal is announced without a roll and leaves the stored reading alone.
        if (h.Sealed > 0) {
            caption = "Magically Sealed";
        } else {
            // Rolled once per chest and member: repainting the window must not re-roll it.
            const auto key = std::make_tuple(giLoadedRoom, gudtCharacters(0).DungeonLevel, h.ChestKind, h.ChestMonster,
                                             h.TrapKind, h.Sealed, giActiveChar);
            if (!gReading.valid || gReading.key != key) {
                gReading.caption = trapReading(thieving);
                // Stored after the roll, so a roll that raises an error does not leave this key
                // marked as read.
                gReading.key = key;
                gReading.valid = true;
            }
            caption = gReading.caption;
            if (gArea.lblTrap) gArea.lblTrap->setForeColor(vb::vbBlack);
        }
        if (gArea.lblTrap) {
            gArea.lblTrap->setCaption(caption);
            gArea.lblTrap->setVisible(true);
            gArea.lblTrap->Refresh();
        }
    });
    gbShowingChest = false;
}

}  // namespace views

// Takes the monster from group 0, not from the code passed in, and stretches its surface over the
// whole image of the view box, whatever that image's proportions.
void monShowSpecialView(vb::Integer) {
    if (!gArea.picMaze2) return;
    const MonsterGroup& first = gudtRoomGroups(0);
    // Nothing else ever fills the special surface: it shows the final adversary's own picture.
    if (first.MonsterIndex >= 0) fillSpecialSurface(gudtMonsters(first.MonsterIndex));
    vb::PictureBox& box = *gArea.picMaze2;
    const QImage& shown = box.persistentImage();
    win32::SetStretchBltMode(box.hDC(), win32::COLORONCOLOR);
    win32::StretchBlt(box.hDC(), 0, 0, shown.width(), shown.height(), ghMonsterDC, 0, 0, kSpecialSize, kSpecialSize,
                      win32::SRCCOPY);
    box.Refresh();
}

void monPaintMonsterArea() {
    // A drawing already in progress will finish the area itself; starting over from inside it
    // would draw on half-updated state.
    if (gbShowingMonsters || gbShowingChest || gbShowingMood) return;
    // Room 0 is enough, since the groups are already in memory and only a room below 0 would clear
    // the area. The views versions draw directly, unlike the procedures of the same names that
    // send notices.
    views::monShowMonsters(0);
    views::monShowChest(0);
    views::monShowMood();
}

}  // namespace keldar
