#include "dungeon/windows/who_is_here_page.h"

#include <string>

#include "charwindows/character_windows.h"
#include "dungeon/who_is_here.h"
#include "platform/forms/forms.h"
#include "platform/win32/gdi.h"
#include "shell/print_line.h"
#include "startup/character_file.h"
#include "startup/game_tables.h"

namespace keldar::views {

namespace {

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
    kelPrintLine(page, row, 15, std::to_string(e.GuildLevel), kPrintPlain);
    kelPrintLine(page, row, 19, std::to_string(e.Hits), kPrintPlain);
}

}  // namespace

void kelmazShowRoomList(vb::Integer mode) {
    vb::PictureBox* page = kelCharacterSheetPagePicture(4);
    if (page == nullptr) return;
    page->Cls();
    kelPrintLine(*page, 2, 1, "Name", kPrintBold);
    kelPrintLine(*page, 2, 9, "Guild", kPrintBold);
    kelPrintLine(*page, 2, 15, "Level", kPrintBold);
    kelPrintLine(*page, 2, 19, "Hits", kPrintBold);
    vb::Integer row = 3;
    for (const long r : kelmazRoomRoster(mode)) printEntry(*page, row++, gudtCharRoster(r));
}

}  // namespace keldar::views
