#include "dungeon/who_is_here.h"

#include "characters/game_state.h"
#include "charwindows/character_windows.h"
#include "dungeon/dungeon_notices.h"
#include "platform/forms/forms.h"
#include "platform/win32/gdi.h"
#include "shell/print_line.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

constexpr vb::Integer kBodySound = 63;
constexpr vb::Integer kOthersSound = 62;

std::string digits(long n) { return std::to_string(n); }

std::string roomLabel(vb::Integer present, vb::Integer bodies) {
    const Character& lead = gudtCharacters(0);
    std::string position;
    if (lead.LostFlags(1) != 0) {
        position = lead.LostFlags(0) != 0 ? "(Lost) " : "(Lost on " + digits(lead.DungeonLevel) + ") ";
    } else {
        position = digits(lead.X) + "," + digits(lead.Y) + "," + digits(lead.DungeonLevel) + " ";
    }
    const std::string facing = lead.LostFlags(2) != 0 ? "?" : gsDirections(lead.Facing - 1);
    const std::string count = bodies == 0 ? " [ " + digits(present) + " ]"
                                          : " [ " + digits(present) + "+" + digits(bodies) + " ]";
    return position + facing + count;
}

// One row of the list: the name, the rest of the row cleared, then guild, level and hits.
void printEntry(vb::PictureBox& page, vb::Integer row, const CharRosterEntry& e) {
    kelPrintLine(page, row, 1, e.Name, kPrintPlain);
    win32::TEXTMETRICA tm{};
    if (win32::GetTextMetricsA(page.hDC(), &tm) != 0) {
        const double unit = page.scaleUnitTwips();
        const double cellWidth = tm.tmMaxCharWidth * vb::Screen.TwipsPerPixelX() / unit;
        const double cellHeight = tm.tmHeight * vb::Screen.TwipsPerPixelY() / unit;
        const double top = (row - 1) * cellHeight;
        page.clearBox(static_cast<vb::Single>(9 * cellWidth), static_cast<vb::Single>(top), page.ScaleWidth(),
                      static_cast<vb::Single>(top + cellHeight));
    }
    // A guild number outside the table (a damaged record) prints no name instead of ending the list.
    const std::string guild = gudtGuilds.inBounds(e.Guild) ? vb::RTrim(gudtGuilds(e.Guild).Name) : std::string();
    kelPrintLine(page, row, 9, guild, kPrintPlain);
    kelPrintLine(page, row, 15, digits(e.GuildLevel), kPrintPlain);
    kelPrintLine(page, row, 19, digits(e.Hits), kPrintPlain);
}

}  // namespace

vb::Integer kelmazLookAround(vb::Integer mode, vb::Integer bodiesOnly) {
    vb::Integer present = 0, bodies = 0;
    kelGuard("MAZEMOD:kelmazLookAround", ".", [&] {
        if (giCurrentChar > gudtCharacters.UBound()) giCurrentChar = 0;
        vb::PictureBox* page = mode == 1 || mode == 3 ? kelCharacterSheetPagePicture(4) : nullptr;
        if (page != nullptr) {
            page->Cls();
            kelPrintLine(*page, 2, 1, "Name", kPrintBold);
            kelPrintLine(*page, 2, 9, "Guild", kPrintBold);
            kelPrintLine(*page, 2, 15, "Level", kPrintBold);
            kelPrintLine(*page, 2, 19, "Hits", kPrintBold);
        }
        const Character& shown = gudtCharacters(giCurrentChar);
        const Character& lead = gudtCharacters(0);
        for (long r = gudtCharRoster.LBound(); r <= gudtCharRoster.UBound(); ++r) {
            CharRosterEntry& e = gudtCharRoster(r);
            if (e.RecordNo == shown.RecordNo) {
                e.Hits = shown.Hits;
                e.GuildLevel = shown.Guilds(shown.Guild).Level;
                e.Guild = shown.Guild;
                e.DungeonLevel = shown.DungeonLevel;
                e.Area = shown.Area;
            }
            const bool leaders = e.RecordNo == lead.RecordNo;
            if ((mode == 0 || mode == 1) && !(e.DungeonLevel == lead.DungeonLevel && (e.Area == lead.Area || leaders)))
                continue;
            if (e.DeadStatus <= 0 || leaders) ++present;
            else ++bodies;
            if (page != nullptr) printEntry(*page, static_cast<vb::Integer>(present + bodies + 2), e);
        }
        if (mode == 0) {
            if (shown.Status != 0) kelDungeonSetRoomLabel("(You are Dead)");
            else if (shown.DungeonLevel != 0) kelDungeonSetRoomLabel(roomLabel(present, bodies));
        }
    });
    return bodiesOnly != 0 ? bodies : static_cast<vb::Integer>(present + bodies);
}

void kelmazReportOthers() {
    vb::Integer bodies = kelmazLookAround(0, -1);
    for (long i = 0; i <= gudtCharacters.UBound(); ++i)
        if (gudtCharacters(i).Carrying >= 4) --bodies;  // a carried body stands with its carrier
    if (bodies < 0) bodies = 0;
    if (bodies > 0) {
        kelAddMessage(bodies == 1 ? "There is a dead body here!" : "There are dead bodies here!");
        kelPlayWave(kBodySound);
    }
    const long others =
        kelmazLookAround(0, 0) - kelmazLookAround(0, -1) - static_cast<long>(gudtCharacters.UBound() + 1);
    if (others >= 1) {
        kelPlayWave(kOthersSound);
        kelAddMessage(others == 1 ? "Somebody else is in the room!" : "Other characters are in the room!");
    }
}

}  // namespace keldar
