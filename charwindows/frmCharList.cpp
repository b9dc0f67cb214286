/*
 * Fills a dialog with one text line for a stored character and closes it as soon as it is left.
 * Loading asks the character file for its count, then walks the records: the callback has
 * kelCharListLine turn a record into text and adds that text to the list box. A count of zero or
 * less gives a placeholder entry and the number 0 instead. Exit, deactivation and loss of focus
 * all unload the form, so the next opening reads the file again.
 */
#include "charwindows/frmCharList.h"

#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/message_line.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::DefaultForm<frmCharListForm> frmCharList;

namespace {

// Wider than the 5625 twips first drawn: a character's line (name, level, guild, place, hits and
// gold) then fits one row of the list, which wrapped nearly every line before its gold.
const vb::FormDesign kDesign =
    vb::form("frmCharList", "Character List", 7500, 3045)
        .helpContext(help_contexts::kCharacterList)
        .fixedDialog()
        .noControlBox()
        .notInTaskbar()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::label("Label1", 120, 90, 2400, 255, "Characters").fore(0x0000FFFF).transparent(),
            vb::label("lblNumber", 4980, 90, 2400, 255).fore(0x0000FFFF).transparent().rightAligned(),
            vb::listBox("lstCharacters", 120, 390, 7260, 2070).noIntegralHeight(),
            vb::button("cmdExit", 6060, 2580, 1320, 345, "E&xit").isCancel(),
        });

}  // namespace

// The level is the one held in the character's present guild, since c.Guild picks both the entry
// of c.Guilds and the guild name.
std::string kelCharListLine(vb::Integer i, const Character& c) {
    std::string line = std::to_string(i) + ") " + vb::RTrim(c.Name.str()) + " (Level " +
                       std::to_string(c.Guilds(c.Guild).Level) + " " + gudtGuilds(c.Guild).Name + "),";
    line += c.DungeonLevel == 0 ? " in the City, " : " in Dungeon, ";
    line += std::to_string(c.Hits) + "/" + std::to_string(c.MaxHits) + " Hits";
    line += ", owns " + FormatMoney(c.Gold + c.BankGold, 0) + " gold.";
    // Status 0 adds no suffix. The state names start at entry 0, so Status 1 reads entry 0;
    // without the test, Status 0 would ask for entry -1.
    if (c.Status != 0) line += " [" + vb::UCase(gsDeathStates(c.Status - 1)) + "]";
    return line;
}

frmCharListForm::frmCharListForm() : vb::Form(kDesign) {
    cmdExit.Click = [this] { cmdExit_Click(); };
}

void frmCharListForm::Form_Load() {
    CenterForm(*this);
    kelTry(
        [&] {
            CharFile file;
            file.stamp();
            const vb::Integer count = file.count();
            if (count > 0) {
                // The count is trusted only as far as the file reaches.
                vb::Integer i = 0;
                // The line number comes from i, not from the callback's first argument, so the
                // lines run 1, 2, 3 in the order of the calls.
                file.walkUsable(count, [&](long, const Character& c) {
                    kelAddStringToList(*this, lstCharacters, kelCharListLine(++i, c), false, false);
                    return false;
                });
                // Row 0 can be selected only if the walk added a line.
                if (lstCharacters.ListCount() > 0) lstCharacters.setListIndex(0);
                lblNumber.setCaption(std::to_string(count));
            } else {
                lblNumber.setCaption("0");
                lstCharacters.AddItem("<NONE>");
            }
        },
        [](const vb::Error& e) {
            vb::MsgBox(kelErrorText(e, "FRMCHARL:Form_Load", "!"), vb::vbExclamation | vb::vbOKOnly, "Error!");
        });
    // Sizing stands outside kelTry, so it also follows a read error that the handler has reported.
    kelSizeDialog(*this);
}

void frmCharListForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

// The list closes when the player turns to anything else.
void frmCharListForm::Form_Deactivate() { vb::Unload(*this); }
void frmCharListForm::Form_LostFocus() { vb::Unload(*this); }

void frmCharListForm::cmdExit_Click() { vb::Unload(*this); }

}  // namespace keldar
