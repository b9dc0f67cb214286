// The item detail page of the Misc tab: the item's picture and as much of its record as its
// identification allows.
#include <cmath>

#include <QImage>

#include "characters/identification.h"
#include "charwindows/detail_pages.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/information_pages.h"
#include "platform/vb/vb.h"
#include "platform/win32/gdi.h"
#include "shell/drawing_surfaces.h"
#include "shell/print_line.h"
#include "shell/window_layout.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"
#include "startup/worth.h"

namespace keldar {

namespace {

using vb::Integer;

// Server picture number of the first item picture. Item records count pictures from 1, so picture
// 1 is number 1000.
constexpr Integer kItemPictureBase = 1000;

// vb::Str puts a space before numbers that are not negative, and the trim removes it so the figure
// can stand inside brackets.
std::string single(vb::Single v) { return vb::Trim(vb::Str(v)); }
std::string number(Integer v) { return std::to_string(v); }
// Keeps the guild prices in line: 5 becomes " 5" and takes the same width as "-1".
std::string signedNumber(Integer v) { return v >= 0 ? " " + number(v) : number(v); }

// The item's picture in the top right corner, scaled with the sheet.
void drawItemPicture(vb::PictureBox& pic, const ItemRecord& item) {
    // The scale is the sheet's present width over its default width, so the picture grows and
    // shrinks with the window.
    const double k = frmCharStat1->Width() / static_cast<double>(gudtWindowSlots(0).DefaultWidth);
    const double side = k * giItemPicSize;
    const double width = pic.Width() / vb::Screen.TwipsPerPixelX();
    // Leaves a quarter of the side free at the right edge. With a side of 48 in a picture box 600
    // pixels wide, the left edge is 600 - 60 = 540 and the top is 60.
    stretchServerPicture(pic, static_cast<Integer>(item.Picture - 1 + kItemPictureBase), giItemPicSize,
                         width - 1.25 * side, 1.25 * side, side);
}

std::string specialUse(Integer code) {
    if (code >= 1 && code <= 10) return "Modifies Stat(s)";
    switch (code) {
    case 11: return "Adds 50 Spell Points";
    case 12: return "Adds 200 Spell Points";
    case 13:
    case 14: return "Subtracts Age";
    case 15: return "Holds Spell Knowledge";
    default: return "";
    }
}

// A swing count below 1 adds nothing to the line, so such an item shows only its hands.
std::string handsLine(const ItemRecord& item) {
    if (item.Hands < 1) return "Requires no hands";
    std::string line = gsCounts(item.Hands) + "-handed Item";
    if (item.Swings == 1) line += ", 1 swing";
    else if (item.Swings > 1) line += ", " + number(item.Swings) + " swings";
    return line;
}

// Here s is the number of identification steps left, and 0 means fully known. Each block tests s
// for itself: the type name appears up to 2, the name, attack, stat needs and guilds below 2, and
// modifiers, spell and special powers below 1. Keep the limits in step with itemDescriptionName,
// which names the same item on the text page.
void showItemDetail(frmCharStat1Form& sheet, Integer a, Integer b, Integer s) {
    vb::PictureBox& pic = sheet.picTabPicture(6);
    pic.Cls();
    // An index outside the table leaves a cleared page and raises no error.
    if (a < gudtItems.LBound() || a > gudtItems.UBound()) return;
    const ItemRecord& item = gudtItems(a);
    drawItemPicture(pic, item);

    std::string name = "<Unknown>";
    if (s < 2) {
        name = item.Name;
        if (b > 0 && s < 1) name += " " + gsAlignMarks(b);
        if (s == 0 && item.Cursed != 0) name += " (cursed)";
    }
    kelPrintLine(pic, 2, 1, "Item", kPrintBold);
    kelPrintLine(pic, 2, 6, name, kPrintPlain);
    if (s < 2) {
        std::string line = number(item.Attack) + "/" + number(item.Defence);
        // The damage factor is shown only for item types whose Value is 0, and only when the item
        // is fully known.
        if (s == 0 && item.DamageFactor != 0 && gudtItemTypes(item.ItemType).Value == 0)
            line += " [" + single(item.DamageFactor) + "]";
        kelPrintLine(pic, 3, 1, "Att/Def", kPrintBold);
        kelPrintLine(pic, 3, 6, line, kPrintPlain);
    }
    std::string kind;
    // Knowledge of the kind narrows before the name is known: 3 steps left give the broad class, 2
    // give the exact type, and more than 3 give nothing.
    if (s <= 2) kind = gudtItemTypes(item.ItemType).Name;
    else if (s == 3) kind = gudtItemClasses(gudtItemTypes(item.ItemType).Value).Name;
    else kind = "Unknown";
    if (s == 0) kind += item.ClassRestricted == -1 ? " (Class Restricted)" : " (Not Class Restricted)";
    kelPrintLine(pic, 4, 1, "Class", kPrintBold);
    kelPrintLine(pic, 4, 6, kind, kPrintPlain);
    if (s < 2) {
        kelPrintLine(pic, 7, 1, "Req", kPrintBold);
        for (Integer i = 0; i <= 5; ++i) {
            kelPrintLine(pic, 6, static_cast<Integer>(2 * i + 3), vb::Left(gsStatNames(i), 3), kPrintBold);
            kelPrintLine(pic, 7, static_cast<Integer>(2 * i + 4), number(item.MinStats(i)), kPrintPlain);
        }
    }
    if (s < 1) {
        kelPrintLine(pic, 8, 1, "Mod", kPrintBold);
        for (Integer i = 0; i <= 5; ++i)
            kelPrintLine(pic, 8, static_cast<Integer>(2 * i + 4), number(item.StatMods(i)), kPrintPlain);
    }
    if (s == 0) kelPrintLine(pic, 10, 1, specialUse(item.SpecialKind), kPrintPlain);
    if (s < 2) kelPrintLine(pic, 11, 1, handsLine(item), kPrintPlain);
    if (s < 1 && item.Spell != 0) {
        // Spell is stored one higher than its table index, since 0 means the item casts nothing: a
        // stored 1 is gudtSpells(0).
        kelPrintLine(pic, 12, 1, "Casts \"" + gudtSpells(item.Spell - 1).Name + "\"", kPrintPlain);
        if (s == 0)
            kelPrintLine(
                pic, 13, 1,
                item.SpellLevel < 1 ? "at the casters Spell Level" : "at a Spell Level of " + number(item.SpellLevel),
                kPrintPlain);
    }
    if (s < 2) {
        kelPrintLine(pic, 10, 13, "Allowed Guilds", kPrintBold);
        Integer n = 0;
        for (Integer g = 0; g < giNumGuilds; ++g) {
            // GuildMask holds one bit for each guild, numbered as in gudtGuilds. Guilds whose bit
            // is clear take no row.
            if (!TestBit(g, vb::Currency(item.GuildMask))) continue;
            ++n;
            kelPrintLine(pic, static_cast<Integer>(10 + n), 13, gudtGuilds(g).Name, kPrintPlain);
            // With one step left the guilds are listed but their prices read "?". The price is
            // worked out only for a fully known item.
            kelPrintLine(pic, static_cast<Integer>(10 + n), 19, s != 0 ? "?" : signedNumber(kelGetGuildItemPrice(a, g)),
                         kPrintPlain);
        }
    }
    if (s < 1) {
        // One counter runs through the three loops below, so specials, type factors and
        // resistances form a single unbroken list starting at row 14.
        Integer n = 0;
        auto line = [&](const std::string& text) {
            ++n;
            kelPrintLine(pic, static_cast<Integer>(13 + n), 2, text, kPrintItalic);
        };
        for (Integer i = 0; i <= 12; ++i)
            if (item.Specials(i) > 0) line(gsItemSpecials(i) + "(" + single(item.Specials(i)) + ")");
        for (Integer t = 0; t < giNumMonsterTypes; ++t) {
            const vb::Single v = item.TypeFactors(t);
            const std::string type = gudtMonsterTypes(t).Name + "s";
            // Factors are relative to 1, which prints nothing: 1.5 reads "+ 50% on", 0.75 reads "-
            // 25% on". Zero has to be tested before the last branch, or it would read as "- 100%
            // on" instead of "NA on".
            if (v > 1) line("+ " + single((v - 1) * 100) + "% on " + type);
            else if (v == 0) line("NA on " + type);
            else if (v < 1) line("- " + single(100 - v * 100) + "% on " + type);
        }
        for (Integer i = 0; i <= 10; ++i)
            if (item.Resistances(i) > 0) line(number(item.Resistances(i)) + "% " + gsResistances(i) + " Res");
    }
    kelPrintLine(pic, 20, 1, "ID Lev:", kPrintBold);
    kelPrintLine(pic, 21, 1, kelIDLevelName(s), kPrintPlain);
    // The range holds one value per guild: with 12 guilds it runs from 500 to 511. This line is
    // printed at every identification level, unlike the interest line after it.
    if (item.SpecialKind >= 500 && item.SpecialKind <= giNumGuilds + 499)
        kelPrintLine(pic, 22, 1, "This is a Guild-Issued Item", kPrintBold);
    if (s == 0 && item.SpecialKind == 15) kelPrintLine(pic, 23, 1, "This is a Guild Interest Item", kPrintBold);
    if (s == 0 && item.InfoText >= 0) sheet.cmdInfo.setVisible(true);
}

}  // namespace

// Copies the top left square of size pixels from the numbered picture onto pic, stretched to side
// pixels. The position and side are in pixels, may be fractions and are rounded only at the call.
void stretchServerPicture(vb::PictureBox& pic, Integer number, Integer size, double left, double top, double side) {
    const QImage image = kelServerPicture(number);
    // Raised before any drawing object has been created, so nothing has to be released on this
    // path.
    if (image.isNull()) vb::raise(91);
    const win32::HDC dc = win32::CreateCompatibleDC(pic.hDC());
    const win32::HBITMAP bitmap = win32::createBitmapFromImage(image);
    const win32::HGDIOBJ before = win32::SelectObject(dc, bitmap);
    // This mode drops surplus rows and columns when shrinking and does not blend them, so the
    // picture keeps its own colours.
    win32::SetStretchBltMode(pic.hDC(), win32::COLORONCOLOR);
    win32::StretchBlt(pic.hDC(), static_cast<int>(std::lrint(left)), static_cast<int>(std::lrint(top)),
                      static_cast<int>(std::lrint(side)), static_cast<int>(std::lrint(side)), dc, 0, 0, size, size,
                      win32::SRCCOPY);
    // The bitmap must be out of the device context before it is deleted, because GDI does not
    // delete a bitmap that is still selected.
    win32::SelectObject(dc, before);
    win32::DeleteDC(dc);
    win32::DeleteObject(bitmap);
}

// The item's index, alignment and steps left arrive as a, b and c. The companion page receives
// none of the numbers, and the last two parameters are not used for either kind.
void kelcharShowInfo2(Integer kind, Integer a, Integer b, Integer c, Integer, Integer) {
    kelGuard("MAINMOD2:kelcharShowInfo2", "!", [&] {
        if (kind == 1) showItemDetail(*frmCharStat1, a, b, c);
        else if (kind == 8) showCompanionDetail(*frmCharStat1);
    });
}

}  // namespace keldar
