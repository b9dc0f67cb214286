/*
 * Puts one question to the player in a modal dialog and returns the answer as text with a
 * cancelled flag. kelAsk sets the texts and the mode, then shows the form; its first showing runs
 * modLayout, which offers a text box, a list of characters or companion buttons according to the
 * mode. The buttons end in modAnswer, which leaves the answer in the form's tag and hides the
 * form, so that kelAsk can read it before unloading. A list answers with an index, a companion
 * button with a number from -10 to -13.
 */
#include "charwindows/frmInteract.h"

#include "characters/game_state.h"
#include "characters/raising.h"
#include "charwindows/question_dialog.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/key_queue.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmInteractForm> frmInteract;

namespace {

using vb::Integer;

// The text box and the list occupy the same place, so modLayout has to hide one when it shows the
// other. Only companion button 0 is designed; the other three are loaded from it.
const vb::FormDesign kDesign =
    vb::form("frmInteract", "", 4275, 1290)
        .helpContext(help_contexts::kQuestion)
        .fixedDialog()
        .noControlBox()
        .notInTaskbar()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::label("lblQuestion", 105, 60, 4065, 420).fore(0x0000FFFF).transparent().wraps(),
            vb::textBox("txtQuestion", 105, 510, 4065, 300).back(0x00E0FFFF),
            vb::comboBox("cmbCharacter", 105, 510, 4065, 315, vb::vbComboDropDown).back(0x00E0FFFF).hidden(),
            vb::button("cmdCompanion", 2505, 900, 360, 330, "&1").index(0).hidden(),
            vb::button("cmdOK", 105, 900, 1125, 330, "&OK").isDefault(),
            vb::button("cmdCancel", 3045, 900, 1125, 330, "&Cancel").isCancel(),
        });

bool isOneOf(const std::string& mode, std::initializer_list<const char*> modes) {
    for (const char* m : modes)
        if (mode == m) return true;
    return false;
}

// Trailing blanks are cut so that a record's name can be compared with the roster's.
std::string trimmedName(const Character& c) { return vb::RTrim(c.Name.str()); }

// Whether roster entry r is offered in the list of a roster mode.
bool offered(const std::string& mode, long r) {
    const CharRosterEntry& e = gudtCharRoster(r);
    // A roster with no stored character holds one empty entry.
    if (vb::Trim(e.Name).empty()) return false;
    const Character& active = gudtCharacters(giActiveChar);
    const Character& leader = gudtCharacters(0);
    // The levels must be equal, except that a leader on level 3 also reaches deeper entries: an
    // entry on level 5 is offered to a leader on 3 but not to one on 4.
    if (mode == "FETCH") {
        if (e.DeadStatus != 8 || e.Area != 0) return false;
        if (!(e.DungeonLevel == leader.DungeonLevel || (e.DungeonLevel >= 3 && leader.DungeonLevel == 3))) return false;
    } else if (mode == "JOIN") {
        for (long i = 0; i <= gudtCharacters.UBound(); ++i)
            if (trimmedName(gudtCharacters(i)) == e.Name) return false;
    } else if (mode == "PICKUP" || mode == "SPELLRAISE") {
        if (e.DeadStatus == 0) return false;
        // Carrying a member would rewrite its stored record under the copy in the party.
        if (mode == "PICKUP")
            for (long i = 0; i <= gudtCharacters.UBound(); ++i)
                if (trimmedName(gudtCharacters(i)) == e.Name) return false;
        // A Carrying value of r + 4 means that roster entry r is being carried, so entry 2 is
        // refused while some character's Carrying is 6.
        for (long i = 0; i <= gudtCharacters.UBound(); ++i)
            if (gudtCharacters(i).Carrying == r + 4) return false;
        if (mode == "SPELLRAISE" && kelcharCheckStored(static_cast<Integer>(r)) == -1) return false;
    }
    // The other modes need the entry on the active character's level and in its area. FETCH has
    // made its own test of place above, and LOADCHAR and LOCATE take entries from anywhere.
    if (!isOneOf(mode, {"LOADCHAR", "LOCATE", "FETCH"})) {
        if (e.DungeonLevel != active.DungeonLevel || e.Area != active.Area) return false;
    }
    // In none of the roster modes can the active character choose itself.
    return e.Name != trimmedName(active);
}

const char* emptyListMessage(const std::string& mode) {
    if (mode == "PICKUP" || mode == "JOIN") return "No other characters in the area!";
    if (mode == "SPELLHEAL") return "No characters in the party!";
    if (mode == "SPELLRAISE") return "No characters to resurrect!";
    return "No characters available for this selection!";
}

}  // namespace

frmInteractForm::frmInteractForm() : vb::Form(kDesign) {
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdCompanion.Click = [this](Integer Index) { cmdCompanion_Click(Index); };
    txtQuestion.KeyDown = [this](Integer& KeyCode, Integer& Shift) { txtQuestion_KeyDown(KeyCode, Shift); };
    txtQuestion.KeyPress = [this](Integer& KeyAscii) { txtQuestion_KeyPress(KeyAscii); };
    // The list takes Enter and Esc the same way.
    cmbCharacter.KeyDown = [this](Integer& KeyCode, Integer& Shift) { txtQuestion_KeyDown(KeyCode, Shift); };
    cmbCharacter.KeyPress = [this](Integer& KeyAscii) { txtQuestion_KeyPress(KeyAscii); };
}

void frmInteractForm::Form_Load() {
    mbAnswered = false;
    mbCancelled = false;
    for (Integer i = 1; i <= 3; ++i) cmdCompanion.Load(i);
    // Button 3 takes button 0's place at the right end of the row; the others go to its left.
    cmdCompanion(3).setLeft(cmdCompanion(0).Left());
    // Each button is placed against its right neighbour, so the loop must run from right to left,
    // after button 3 has copied button 0's designed place. From 2505 with a width of 360, buttons
    // 2, 1 and 0 land at 2145, 1785 and 1425, between OK and Cancel.
    for (Integer n = 2; n >= 0; --n) cmdCompanion(n).setLeft(cmdCompanion(n + 1).Left() - cmdCompanion(n).Width());
    CenterForm(*this);
    kelApplyFonts(*this);
}

void frmInteractForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmInteractForm::Form_Resize() {
    // The first showing lays the dialog out (placing it while it loads is no showing).
    if (mbLaidOut || !Visible()) return;
    // Set before the layout, so that a resize caused by the layout itself does not start it again.
    mbLaidOut = true;
    modLayout();
}

// Lays the dialog out again on request, even after its first showing; a missing value or other
// text is ignored.
void frmInteractForm::UpdateCharData(const std::optional<std::string>& pvValue) {
    if (pvValue && vb::UCase(*pvValue) == "UPDATE") modLayout();
}

void frmInteractForm::modLayout() {
    const std::string& mode = msMode;
    cmbCharacter.Clear();

    // The item data means different things in the two kinds of list: a position in the party here,
    // a position in the roster for the modes below. The caller has to know from its mode which one
    // the answer is.
    const bool partyList = isOneOf(mode, {"SPELL", "SPELLHEAL"});
    const bool rosterList = isOneOf(mode, {"PICKUP", "SPELLRAISE", "LOCATE", "FETCH", "JOIN", "LOADCHAR"});
    if (partyList) {
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            cmbCharacter.AddItem(trimmedName(gudtCharacters(i)));
            cmbCharacter.setItemData(cmbCharacter.NewIndex(), i);
        }
    } else if (rosterList) {
        for (long r = 0; r <= gudtCharRoster.UBound(); ++r) {
            if (!offered(mode, r)) continue;
            cmbCharacter.AddItem(gudtCharRoster(r).Name);
            cmbCharacter.setItemData(cmbCharacter.NewIndex(), r);
        }
    }
    if (cmbCharacter.ListCount() > 0) {
        cmbCharacter.setListIndex(0);
        cmbCharacter.setVisible(true);
        txtQuestion.setVisible(false);
    }

    const Character& active = gudtCharacters(giActiveChar);
    bool companionShown = false;
    if (mode == "SPELLHEAL" || mode == "SPELLRAISE") {
        for (Integer i = 0; i <= 3; ++i) {
            vb::CommandButton& b = cmdCompanion(i);
            b.setCaption("&" + std::to_string(i + 1));
            const CharCompanion& comp = active.Companions(i);
            // For healing, every companion present gets a button; for raising, only one with 0
            // hits. A living companion is passed over when raising, which relies on its button
            // still being hidden from loading.
            if (comp.Monster < 0) b.setVisible(false);
            else if (mode == "SPELLHEAL") b.setVisible(true);
            else if (comp.Hits == 0) b.setVisible(true);
            if (b.Visible()) companionShown = true;
        }
    } else if (mode == "COMP") {
        for (Integer i = 0; i <= 3; ++i) {
            vb::CommandButton& b = cmdCompanion(i);
            b.setCaption("&" + std::to_string(i + 1));
            const CharCompanion& comp = active.Companions(i);
            // This mode accepts a companion only if it is present, alive and bound. With none, the
            // text box turns into a notice and OK is disabled, leaving Cancel.
            b.setVisible(comp.Monster >= 0 && comp.Hits > 0 && comp.Binding != 0);
            if (b.Visible()) companionShown = true;
        }
        if (companionShown) {
            txtQuestion.setVisible(false);
        } else {
            txtQuestion.setText("No bound companions to select!");
            txtQuestion.setVisible(true);
            txtQuestion.setEnabled(false);
            cmdOK.setEnabled(false);
        }
    }

    // An empty list leaves only Cancel, unless a companion can still be raised.
    bool choiceLeft = true;
    if ((partyList || rosterList) && cmbCharacter.ListCount() == 0) {
        cmbCharacter.setText(emptyListMessage(mode));
        cmbCharacter.setVisible(true);
        cmbCharacter.setEnabled(false);
        // The message stands where the text box would; the box is not needed for a list.
        txtQuestion.setVisible(false);
        cmdOK.setEnabled(false);
        choiceLeft = mode == "SPELLRAISE" && companionShown;
    }

    if (choiceLeft) {
        // The limits are per mode; in the last case 0 lifts the limit altogether.
        if (mode == "INQUERY") txtQuestion.setMaxLength(50);
        else if (mode == "COMPNAME") txtQuestion.setMaxLength(15);
        else if (mode == "PASSWORD") {
            txtQuestion.setMaxLength(10);
            txtQuestion.setPasswordChar("X");
        } else if (mode == "TELEPORT" || mode == "DISPLACEMENT") {
            txtQuestion.setMaxLength(0);
        }

        if (cmbCharacter.Visible() && cmbCharacter.Enabled()) {
            cmbCharacter.setListIndex(0);
            cmbCharacter.SetFocus();
        } else if (txtQuestion.Visible() && txtQuestion.Enabled()) {
            txtQuestion.SetFocus();
        }
    }

    // Keys typed before the question came are replayed into it, but never into a password: they
    // were meant for the game, not for a secret.
    if (gbInGame && mode != "PASSWORD") {
        // Each replay takes one key off the queue; never more replays than keys were waiting.
        int budget = giKeyQueueCount > 1 ? giKeyQueueCount : 1;
        // Runs at least once, even with an empty queue. A replayed key may answer or close the
        // dialog, so the loop checks that the form is still loaded before it touches any member.
        // Five waiting keys allow at most five replays, even if more arrive meanwhile.
        do {
            kelSendQueuedKey();
        } while (--budget > 0 && vb::isLoaded(this) && Visible() && !mbAnswered && giKeyQueueCount > 0);
    }
}

// The form is hidden, not unloaded, because kelAsk is still waiting in its modal Show and reads
// tag and flags afterwards. The tag held the mode until now; code that needs the mode uses msMode.
void frmInteractForm::modAnswer(const std::string& answer, bool cancelled) {
    setTag(answer);
    mbAnswered = true;
    mbCancelled = cancelled;
    Hide();
}

void frmInteractForm::cmdOK_Click() {
    const std::string& mode = msMode;
    if (cmbCharacter.Visible()) {
        const std::string typed = cmbCharacter.Text();
        if (typed.empty()) return;
        const std::string wanted = vb::UCase(typed);
        int count = 0;
        Integer taken = -1;
        // Upper and lower case count as equal, and a beginning is enough if it fits one entry. An
        // exact match ends the search with a count of 1, whatever beginnings matched before: "al"
        // is ambiguous between Alan and Albert, but picks Al at once if that name is listed.
        for (Integer i = 0; i < cmbCharacter.ListCount(); ++i) {
            const std::string entry = vb::UCase(cmbCharacter.List(i));
            if (entry == wanted) {
                count = 1;
                taken = i;
                break;
            }
            if (entry.compare(0, wanted.size(), wanted) == 0) {
                ++count;
                taken = i;
            }
        }
        if (taken >= 0) cmbCharacter.setText(cmbCharacter.List(taken));
        if (count == 0) {
            // The notice stands in the box for a moment, then the typed text returns so the player
            // can correct it.
            cmbCharacter.setText("Not Found!");
            kelPause(0.5f);
            cmbCharacter.setText(typed);
            return;
        }
        if (count > 1) {
            cmbCharacter.setText("ambiguous!");
            kelPause(0.5f);
            // The last match is left in full, so pressing OK again accepts it as an exact match.
            cmbCharacter.setText(cmbCharacter.List(taken));
            return;
        }
        // The answer is the entry's index as text, not its name.
        modAnswer(std::to_string(cmbCharacter.ItemData(taken)), false);
        return;
    }
    const std::string text = txtQuestion.Text();
    if (text.empty()) {
        // An empty text is a real answer for a password or an inquiry; for the other modes it
        // counts as cancelling.
        if (mode == "PASSWORD" || mode == "INQUERY") modAnswer("", false);
        else modAnswer("-1", true);
        return;
    }
    // Modes that take no typed text cannot be answered from the box, so OK cancels them.
    if (isOneOf(mode, {"PASSWORD", "COMPNAME", "INQUERY", "TELEPORT", "DISPLACEMENT"})) modAnswer(text, false);
    else modAnswer("-1", true);
}

// The two texts matter little to kelAsk, which goes by the cancelled flag and returns an empty
// text.
void frmInteractForm::cmdCancel_Click() { modAnswer(msMode == "INQUERY" ? "" : "-1", true); }

// Buttons 0 to 3 answer -10 to -13, which cannot be confused with a list index from 0 up or with
// the -1 of a cancel.
void frmInteractForm::cmdCompanion_Click(Integer Index) { modAnswer(std::to_string(-10 - Index), false); }

void frmInteractForm::txtQuestion_KeyDown(Integer& KeyCode, Integer& Shift) {
    (void)Shift;
    // Enter and Esc are dropped here and acted on in txtQuestion_KeyPress instead.
    if (KeyCode == vb::vbKeyReturn || KeyCode == vb::vbKeyEscape) KeyCode = 0;
}

void frmInteractForm::txtQuestion_KeyPress(Integer& KeyAscii) {
    if (KeyAscii == 13) {
        KeyAscii = 0;
        cmdOK_Click();
    } else if (KeyAscii == 27) {
        KeyAscii = 0;
        cmdCancel_Click();
    }
}

QuestionAnswer views::kelAsk(const std::string& caption, const std::string& question, const std::string& defaultText,
                             const std::string& mode) {
    // Starts out as cancelled, so a path that brings no answer needs no further care.
    QuestionAnswer result{true, ""};
    kelTry(
        [&] {
            // A dialog left over from an earlier question goes first, so that this one loads and
            // lays itself out anew.
            if (frmInteract.isLoaded()) frmInteract.Unload();
            frmInteractForm& f = frmInteract.get();
            f.setCaption(caption);
            f.lblQuestion.setCaption(question);
            f.txtQuestion.setText(defaultText);
            f.setTag(mode);
            // Must be set before Show, since the first showing lays the dialog out by this mode.
            f.msMode = mode;
            if (mode == "TELEPORT" || mode == "DISPLACEMENT") {
                // The text box goes one line lower; the buttons and the dialog's bottom follow it,
                // so that what is typed stays in view.
                const vb::Single down = f.txtQuestion.Height();
                // With a box height of 300, the box moves from 510 to 810, the buttons from 900 to
                // 1200, and the dialog grows from 1290 to 1590. This comes before kelSizeDialog,
                // so the added line is scaled with the rest.
                f.txtQuestion.setTop(f.txtQuestion.Top() + down);
                for (vb::Control* c : f.Controls())
                    if (c->is<vb::CommandButton>()) c->setTop(c->Top() + down);
                f.setHeight(f.Height() + down);
            }
            // As large against the screen as the windows it is asked from.
            kelSizeDialog(f);
            f.Show(vb::vbModal);
            // The form may have been unloaded while it was showing, so the instance is fetched
            // again instead of using f.
            frmInteractForm* shown = frmInteract.instance();
            if (!shown) return;
            // A dialog closed without an answer (it cannot be in play) counts as cancelled.
            if (shown->mbAnswered && !shown->mbCancelled) result = {false, shown->Tag()};
            shown->Hide();
            frmInteract.Unload();
        },
        [&](const vb::Error&) {
            // A failed question counts as cancelled: an empty answer would pass for an empty
            // password or an empty name.
            result = {true, ""};
            if (frmInteract.isLoaded()) frmInteract.Unload();
        });
    return result;
}

}  // namespace keldar
