#include "charwindows/information_pages.h"

#include "characters/game_state.h"
#include "charwindows/experience_lines.h"
#include "charwindows/frmCharStat1.h"
#include "dungeon/who_is_here.h"
#include "platform/vb/vb.h"
#include "shell/print_line.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"
#include "startup/vocabulary.h"

namespace keldar {

CharCompanion gudtTempCompanion;

namespace {

using vb::Integer;

constexpr Integer kMiscPicture = 6;

// The item's name as far as it is known: c identification steps left, b its alignment.
std::string itemDescriptionName(Integer a, Integer b, Integer c) {
    if (c > 1) return "<Unknown>";
    const ItemRecord& item = gudtItems(a);
    std::string name = item.Name;
    if (c < 1 && b > 0) name += " " + gsAlignMarks(b);
    if (c == 0 && item.Cursed != 0) name += " (cursed)";
    return name;
}

void showDescription(frmCharStat1Form& sheet, const std::string& text) {
    sheet.txtInfo.setText(text);
    sheet.txtInfo.setVisible(true);
    sheet.cmdInfo.setVisible(true);
}

void showItemText(frmCharStat1Form& sheet, Integer a, Integer b, Integer c) {
    vb::PictureBox& pic = sheet.picTabPicture(kMiscPicture);
    pic.Cls();
    showDescription(sheet, kelReadInfoFile("KDATA20.KEL", gudtItems(a).InfoText));
    kelPrintLine(pic, 2, 1, "Item", kPrintBold);
    kelPrintLine(pic, 2, 6, itemDescriptionName(a, b, c), kPrintPlain);
}

void showCreatureText(frmCharStat1Form& sheet) {
    vb::PictureBox& pic = sheet.picTabPicture(kMiscPicture);
    pic.Cls();
    showDescription(sheet, kelReadInfoFile("KDATA19.KEL", gudtMonsters(gudtTempCompanion.Monster).InfoText));
    const Integer place = gudtTempCompanion.Code;
    std::string line;
    if (place < 0) {
        line = "STORE: " + gudtMonsters(gudtTempCompanion.Monster).Name;
    } else {
        const CharCompanion& slot = gudtCharacters(giActiveChar).Companions(place);
        if (slot.Monster == -1) return;
        gudtTempCompanion = slot;
        gudtTempCompanion.Code = place;
        line = "Comp. #" + std::to_string(place + 1) + " ";
        const std::string given = vb::RTrim(gudtTempCompanion.Name.str());
        if (!given.empty()) line += "\"" + given + "\" ";
        line += "(" + gudtMonsters(gudtTempCompanion.Monster).Name + ")";
    }
    kelPrintLine(pic, 2, 1, line, kPrintBold);
}

void showSpellText(frmCharStat1Form& sheet, Integer a) {
    vb::PictureBox& pic = sheet.picTabPicture(kMiscPicture);
    pic.Cls();
    const SpellRecord& spell = gudtSpells(a);
    showDescription(sheet, kelReadInfoFile("KDATA31.KEL", spell.InfoText));
    kelPrintLine(pic, 2, 1, "Spell", kPrintBold);
    kelPrintLine(pic, 2, 6, spell.Name, kPrintPlain);
}

}  // namespace

void kelcharShowInfo(Integer kind, Integer a, Integer b, Integer c, Integer, Integer) {
    kelGuard("MAINMOD2:kelcharShowInfo", ".", [&] {
        frmCharStat1Form& sheet = *frmCharStat1;
        if (kind != 2 && sheet.WindowState() != vb::vbNormal) {
            sheet.setWindowState(vb::vbNormal);
            return;
        }
        switch (kind) {
        case 2: kelcharShowExpQuest(); break;
        case 4: kelmazLookAround(1, 0); break;
        case 5: kelmazLookAround(3, 0); break;
        case 10: showItemText(sheet, a, b, c); break;
        case 11: showCreatureText(sheet); break;
        case 12: showSpellText(sheet, a); break;
        default: break;
        }
    });
}

}  // namespace keldar
