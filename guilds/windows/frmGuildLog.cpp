/*
 * Shows the log of one guild, taking the guild's number from the form's Tag, so the Tag must be
 * set before the window is shown. Filling happens in Form_Resize, which loads the list through
 * modLoadLog while the form is visible. That load also counts the entries of all guilds in
 * mlTotal, and this total decides whether the cleaning button appears. Cleaning asks twice, works
 * on the whole log and then fills the list again.
 */
#include "guilds/windows/frmGuildLog.h"

#include "characters/game_state.h"
#include "guilds/guild_log.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/message_line.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

// The shared instance through which other code opens the window and sets its Tag.
vb::DefaultForm<frmGuildLogForm> frmGuildLog;

namespace {

const vb::FormDesign kDesign =
    vb::form("frmGuildLog", "Guild Log", 7755, 2490)
        .helpContext(help_contexts::kGuildLog)
        .fixedDialog()
        .noControlBox()
        .noMinMax()
        .notInTaskbar()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::listBox("lstLog", 60, 60, 7620, 1815).withFont("MS Sans Serif", 8.25f, false),
            vb::label("lblEntries", 60, 1980, 2415, 255).border().centred(),
            vb::button("cmdClean", 4260, 1950, 1695, 345, "&Clean Guild Log").hidden(),
            vb::button("cmdDone", 6015, 1950, 1665, 345, "&Done").isDefault().isCancel(),
        });

}  // namespace

// Click handlers are plain callbacks here; without these assignments the two buttons would do
// nothing.
frmGuildLogForm::frmGuildLogForm() : vb::Form(kDesign) {
    cmdClean.Click = [this] { cmdClean_Click(); };
    cmdDone.Click = [this] { cmdDone_Click(); };
}

void frmGuildLogForm::Form_Load() { kelSizeDialog(*this); }

void frmGuildLogForm::Form_Resize() {
    // mbBusy keeps a resize that arrives during loading from starting a second load on the same
    // list.
    if (Visible() && !mbBusy) {
        mbBusy = true;
        const vb::Integer g = vb::CInt(vb::Val(Tag()));
        // Run under kelResumeNext so that trouble with the caption does not keep the log from
        // being loaded.
        kelResumeNext([&] { setCaption("Log of the " + gudtGuilds(g).Name); });
        modLoadLog();
        mbBusy = false;
    }
    // The limit grows with the number of guilds: with 4 guilds the button appears from the 201st
    // entry on, whichever guilds the entries belong to.
    if (mlTotal > 50L * giNumGuilds) cmdClean.setVisible(true);
}

void frmGuildLogForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmGuildLogForm::cmdDone_Click() { vb::Unload(*this); }

void frmGuildLogForm::modLoadLog() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    const vb::Integer g = vb::CInt(vb::Val(Tag()));
    long shown = 0;
    // Reset before reading, since the loop below counts from zero on each load.
    mlTotal = 0;
    lstLog.Clear();
    const bool read = kelTry(
        [&] {
            for (const GuildLogEntry& e : kelReadGuildLog()) {
                // Counted before the guild filter, so mlTotal covers the whole log while shown
                // covers this guild alone.
                ++mlTotal;
                if (e.Guild != g) continue;
                ++shown;
                kelAddStringToList(*this, lstLog, kelGuildLogLine(e), true, true);
            }
        },
        [&](const vb::Error& e) {
            // The handler restores the pointer itself, because the early return after kelTry skips
            // the line at the end that does it.
            vb::Screen.setMousePointer(vb::vbDefault);
            vb::MsgBox("Error " + e.Description + " reading Log File!", vb::vbExclamation | vb::vbOKOnly, "Error!");
            lstLog.Clear();
            lstLog.AddItem("Error!");
        });
    if (!read) return;
    if (shown == 0) lstLog.AddItem("No Entries");
    lblEntries.setCaption(vb::CStr(shown) + " Entries");
    vb::Screen.setMousePointer(vb::vbDefault);
}

void frmGuildLogForm::cmdClean_Click() { modCleanLog(); }

void frmGuildLogForm::modCleanLog() {
    if (vb::MsgBox("Cleaning the Guild Log will remove all but 50 entries from the entire guild log with the option of "
                   "writing old entries to a text file.  Do you wish to Proceed?",
                   vb::vbQuestion | vb::vbYesNo, "Clean Log File") != vb::vbYes)
        return;
    vb::Screen.setMousePointer(vb::vbHourglass);
    // Answering No here still cleans the log; it just leaves out the text file. The way to cancel
    // is the first question.
    const bool exportRemoved = vb::MsgBox("Do you want the erased log entries to be written to GUILDLOG.TXT?",
                                          vb::vbQuestion | vb::vbYesNo, "Clean Guild Log") == vb::vbYes;
    const bool cleaned = kelTry([&] { kelCleanGuildLog(exportRemoved, gudtCharacters(giActiveChar).Name.str()); },
                                [&](const vb::Error& e) {
                                    vb::Screen.setMousePointer(vb::vbDefault);
                                    cmdClean.setVisible(false);
                                    vb::MsgBox("Error " + e.Description + " cleaning Log File!",
                                               vb::vbExclamation | vb::vbOKOnly, "Error!");
                                });
    if (!cleaned) return;
    cmdClean.setVisible(false);
    // Reloading also refreshes mlTotal, so a later resize judges the button by the shortened log.
    modLoadLog();
    vb::Screen.setMousePointer(vb::vbDefault);
}

}  // namespace keldar
