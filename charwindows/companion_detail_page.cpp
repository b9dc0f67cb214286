// The companion detail page of the Misc tab: a party companion or a store creature, told as far
// as it is known.
#include "characters/game_state.h"
#include "charwindows/detail_pages.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/information_pages.h"
#include "combat/companion_loyalty.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/print_line.h"
#include "shell/window_layout.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

using vb::Integer;

// Picture numbers count from 1, so m.Picture 1 asks for server picture 500 and 7 for 506.
constexpr Integer kMonsterPictureBase = 500;

std::string number(Integer v) { return std::to_string(v); }

// Draws the picture at half its size, scaled by the sheet's present width against its default
// width. With a picture size of 100, an unscaled sheet and a page 300 pixels wide, side is 50 and
// left is 237.5, which leaves a quarter of the side free at the right edge. The top margin does
// not scale.
void drawCreaturePicture(vb::PictureBox& pic, const MonsterRecord& m) {
    const double k = frmCharStat1->Width() / static_cast<double>(gudtWindowSlots(0).DefaultWidth);
    const double side = giMonsterPicSize / 2.0 * k;
    const double width = pic.Width() / vb::Screen.TwipsPerPixelX();
    stretchServerPicture(pic, static_cast<Integer>(m.Picture - 1 + kMonsterPictureBase), giMonsterPicSize,
                         width - 1.25 * side, giMonsterPicSize / 4.0, side);
}

// A negative place marks a store creature. Slot 0 with a given name reads: Comp. #1 "Rex" (Wolf);
// a name of blanks only is trimmed to nothing and its quotes are left out.
std::string title(Integer place, const MonsterRecord& m) {
    if (place < 0) return "STORE: " + m.Name;
    std::string line = "Comp. #" + number(place + 1) + " ";
    const std::string given = vb::RTrim(gudtTempCompanion.Name.str());
    if (!given.empty()) line += "\"" + given + "\" ";
    return line + "(" + m.Name + ")";
}

// The scale runs downwards: 0 is full knowledge and higher values mean less is known, which is why
// the callers test with <=.
std::string knowledge(Integer steps) {
    switch (steps) {
    case 0: return "You know All";
    case 1: return "More to learn";
    case 2: return "Lots more to learn";
    default: return "You know Nothing";
    }
}

// n counts the lines printed so far and places them: the first goes to row 14, the second to row
// 15. Protections, attacks and spells are told only at full knowledge, resistances also one step
// below it.
void specialLines(vb::PictureBox& pic, const MonsterRecord& m, Integer steps) {
    Integer n = 0;
    auto line = [&](const std::string& text) {
        ++n;
        kelPrintLine(pic, static_cast<Integer>(13 + n), 9, text, kPrintItalic);
    };
    if (steps == 0) {
        kelPrintLine(pic, 13, 9, "Special", kPrintBold);
        for (Integer i = 0; i <= 5; ++i)
            if (m.Protections(i) > 0) line(gsMonsterProtections(i));
        for (Integer i = 0; i <= 14; ++i)
            if (m.AttackKinds(i) > 0) line("Can " + gsMonsterAttacks(i));
        for (Integer i = 0; i <= 22; ++i)
            if (m.SpellLevels(i) > 0) line("Can Cast \"" + gsSpellClasses(i) + "\" Spells");
    }
    // This also skips the "(None)" line, so a barely known creature is not said to have no special
    // powers.
    if (steps > 1) return;
    bool all = true;
    // The loop ends at the first resistance below 90, so one summary line replaces eleven only
    // when all of them reach it.
    for (Integer i = 0; i <= 10 && all; ++i) all = m.Resistances(i) >= 90;
    if (all) {
        line("90%+ resistant to all magic");
    } else {
        for (Integer i = 0; i <= 10; ++i) {
            if (m.Resistances(i) < 1) continue;
            line(steps == 0 ? "Is " + number(m.Resistances(i)) + "% " + gsResistances(i) + " Resistant"
                            : "Is " + gsResistances(i) + " Resistant");
        }
    }
    if (n == 0) kelPrintLine(pic, 14, 9, "(None)", kPrintItalic);
}

}  // namespace

// Builds the page from gudtTempCompanion, which the caller must fill first. Without a creature the
// page keeps its former drawing.
void showCompanionDetail(frmCharStat1Form& sheet) {
    if (gudtTempCompanion.Monster == -1) return;
    vb::PictureBox& pic = sheet.picTabPicture(6);
    pic.Cls();
    // In gudtTempCompanion, Code holds the companion slot, or a negative value for a store
    // creature, and not the monster's code.
    Integer place = gudtTempCompanion.Code;
    // A party companion is shown as its slot holds it now, for the acting character throughout.
    if (place >= 0) {
        const CharCompanion& slot = gudtCharacters(giActiveChar).Companions(place);
        // The slot may have been emptied since the page was requested; the page is already cleared
        // and then stays blank.
        if (slot.Monster == -1) return;
        gudtTempCompanion = slot;
        // The copy above overwrote Code with the slot's own value, so the place is put back for
        // the next repaint.
        gudtTempCompanion.Code = place;
    }
    const CharCompanion& c = gudtTempCompanion;
    const Integer steps = c.IDLevel;
    const MonsterRecord& m = gudtMonsters(c.Monster);

    drawCreaturePicture(pic, m);
    kelPrintLine(pic, 2, 1, title(place, m), kPrintBold);
    kelPrintLine(pic, 4, 1, "Size:", kPrintBold);
    kelPrintLine(pic, 4, 8, gsSizes(m.Size), kPrintPlain);
    if (steps != 0) sheet.cmdInfo.setVisible(false);
    else if (m.InfoText >= 0) sheet.cmdInfo.setVisible(true);
    Integer talks = 0;
    for (Integer i = 0; i <= 4; ++i)
        if (m.TalkEntries(i) >= 0) ++talks;
    // Talking needs at least one talk entry and a living creature.
    sheet.cmdTalk.setVisible(talks != 0 && c.Hits >= 1);

    // Each lower step adds to what is told: at 3 only picture, title, size and knowledge appear,
    // at 2 the type joins them, at 1 the alignment, fighting figures and stats.
    if (steps <= 2) {
        kelPrintLine(pic, 5, 1, "Type:", kPrintBold);
        kelPrintLine(pic, 5, 8, gudtMonsterClasses(gudtMonsterTypes(m.MonsterType).Value).Name, kPrintPlain);
    }
    if (steps <= 1) {
        kelPrintLine(pic, 6, 1, "Align:", kPrintBold);
        kelPrintLine(pic, 6, 8, gsAlignments(c.Alignment), kPrintPlain);
        kelPrintLine(pic, 7, 1, "A/D:", kPrintBold);
        kelPrintLine(pic, 7, 8, number(c.Attack) + "/" + number(c.Defence), kPrintPlain);
        kelPrintLine(pic, 8, 1, "Avg. Hits:", kPrintBold);
        kelPrintLine(pic, 8, 8, number(m.AverageHits), kPrintPlain);
        if (m.AttacksWhenTalkedTo != 0) {
            kelPrintLine(pic, 9, 1, "Other:", kPrintBold);
            kelPrintLine(pic, 9, 8, "Attacks when talked to", kPrintPlain);
        }
        kelPrintLine(pic, 13, 1, "Stats", kPrintBold);
        std::string stats;
        for (Integer i = 0; i <= 5; ++i) stats += (i != 0 ? "/" : "") + number(m.Stats(i));
        kelPrintLine(pic, 14, 1, stats, kPrintPlain);
    }
    if (place >= 0) {
        // The sign of Binding selects the label and the number is shown without it: -3 gives
        // "Content Level:" and 3, while 3 gives "Bind Level:" and 3. Store creatures have no slot
        // to look up and skip this.
        kelPrintLine(pic, 10, 1, c.Binding < 0 ? "Content Level:" : "Bind Level:", kPrintBold);
        const Integer binding = c.Binding;
        kelPrintLine(pic, 11, 1,
                     number(binding < 0 ? -binding : binding) + " (" + monBindingText(giActiveChar, place) + ")",
                     kPrintPlain);
    }
    specialLines(pic, m, steps);
    kelPrintLine(pic, 16, 1, "ID Lev:", kPrintBold);
    kelPrintLine(pic, 17, 1, knowledge(steps), kPrintPlain);
}

}  // namespace keldar
