/*
 * Runs the menu a player uses between games: create, load, unload, delete or start a character,
 * change its password, or open the other windows. Element 0 of gudtCharacters is the shared state.
 * A blank name there means no character, and both the button captions and the meaning of buttons 0
 * and 7 follow from that. Form_Load prepares the window, and a click goes through cmdCommand_Click
 * to one of the mod methods or to another form. After most clicks modUpdateButtons brings the
 * captions back in line with element 0.
 */
#include "shell/frmMenu.h"

#include "characters/game_state.h"
#include "charwindows/frmCharList.h"
#include "charwindows/frmCreateChar.h"
#include "charwindows/question_dialog.h"
#include "guilds/guild_masters.h"
#include "guilds/windows/frmHall.h"
#include "platform/help/winhelp.h"
#include "platform/vb/vb.h"
#include "shell/enter_game.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"
#include "shell/help_contexts.h"
#include "shell/main_menu.h"
#include "shell/music.h"
#include "shell/program_picture.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/chronicle_creators.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/password_hash.h"
#include "startup/registry_settings.h"

namespace keldar {

vb::DefaultForm<frmMenuForm> frmMenu;

namespace {

using vb::Integer;

// Builds one button of the cmdCommand array. The index is what cmdCommand_Click switches on, so it
// names the action and says nothing about the place on the window; number 4 is not in use.
vb::ControlDesign command(Integer index, vb::Single left, vb::Single top, vb::Single width, const char* caption) {
    return vb::button("cmdCommand", left, top, width, 405, caption).index(index).withFont("MS Sans Serif", 9.75f, true);
}

// The picture is laid out to cover the whole client area: from -30 with a height of 6000 it ends
// at 5970, the form's own height. With no control box, leaving goes through button 2. The captions
// of buttons 0, 7 and 8 given here are replaced while the form loads.
const vb::FormDesign kDesign = vb::childForm("frmMenu", "", 8985, 5970)
                                   .helpContext(help_contexts::kMainMenu)
                                   .fixedDialog()
                                   .noControlBox()
                                   .back(0x00C0C0C0)
                                   .withFont("MS Sans Serif", 8.25f, true)
                                   .controls({
                                       vb::image("Image1", 0, -30, 9000, 6000).stretched(),
                                       // No fixed size: the title grows with the menu, keeping its designed weight.
                                       vb::label("lblKeldar", 2715, 345, 3525, 795, "KELDAR II")
                                           .withFont("Times New Roman", 24, true)
                                           .centred()
                                           .border(),
                                       vb::label("Label1", 3525, 840, 2535, 240, "Embervale")
                                           .withFont("MS Sans Serif", 9.75f, false, true)
                                           .rightAligned()
                                           .fore(0x00000080),
                                       command(0, 2625, 1860, 3750, "&Create Character"),
                                       command(7, 2625, 2325, 3750, "&Load Character"),
                                       command(9, 390, 2790, 1800, "Character Li&st"),
                                       command(10, 6795, 2790, 1800, "Hall of R&ecords"),
                                       command(1, 2625, 3255, 3750, "Change &Password"),
                                       command(5, 2625, 3720, 3750, "&Delete Character"),
                                       command(3, 2625, 4890, 1830, "&Helplesson"),
                                       command(6, 4545, 4890, 1830, "&Options..."),
                                       command(2, 2625, 5385, 1830, "E&xit"),
                                       command(8, 4545, 5385, 1830, "&About..."),
                                   });

// Used for the text of the failed-save message; the file itself is reached through CharFile and
// the kelchar functions.
std::string characterFile() { return kelDataPath("KDATA4.KEL"); }

// An empty slot holds a name of blanks rather than no name, as modDeleteCharacter leaves it, so
// the name is trimmed before the test.
bool characterLoaded() { return !vb::Trim(gudtCharacters(0).Name.str()).empty(); }

}  // namespace

// The text shown once on the first run. Lines are broken with a bare carriage return, and two in a
// row leave an empty line between paragraphs.
std::string kelWelcomeText() {
    const std::string cr = "\r";
    return std::string("Welcome to Keldar ") + kelVersionStamp + "!" + cr + cr +
           "We just wanted to remind you that Keldar is a very large game, and can sometimes be complex to the "
           "beginner.  " +
           "It is for this reason that we have put a great deal of effort into the on-line Keldar HelpLesson." + cr +
           cr +
           "Even if you've read the manual, it's recommended that a player becomes familiar with the HelpLesson, which "
           "contains " +
           "valuable game information, game statistics, hints & tips on playing, and more!" + cr + cr +
           "If you ever have a question about game play, troubleshooting or even an individual spell, simply press " +
           "F1 anytime in the game and do a search for whatever you're looking for!" + cr + cr +
           "Enjoy the Game & Happy Adventuring!";
}

void kelShowMainMenu() { frmMenu->Show(); }

frmMenuForm::frmMenuForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
}

// Runs when the window loads and again after the options window closes, so each step here must
// bear repeating. The session start times go back to zero, the menu's song is started and the
// captions are worked out afresh each time.
void frmMenuForm::Form_Load() {
    gsngSessionStart.ReDim(0, 3);
    for (long i = 0; i <= 3; ++i) gsngSessionStart(i) = 0;
    Image1.setPicture(kelMenuPicture());
    kelPlayMIDI(9);
    modUpdateButtons();
    // The menu grows with the screen as the dialogs do, keeping its picture's shape; once only, as
    // the options window's return runs this again.
    if (!mbSizedForScreen && !gbNoResize) {
        // Set before the sizing, and kept for the life of this form object, so a second run cannot
        // enlarge a menu that has already grown.
        mbSizedForScreen = true;
        kelSizeForScreen(*this, true);
    }
    // Centring comes after sizing because it depends on the final width and height.
    CenterForm(*this);
    gsngSessionStart(giActiveChar) = 0;
    // The window has to be visible before a control on it can take the focus, so Show comes before
    // SetFocus.
    Show();
    cmdCommand(0).SetFocus();
    vb::Screen.setMousePointer(vb::vbDefault);
    gbInGame = false;
    // A value without a capital T, which includes an empty one, counts as a first run. The
    // greeting is shown and "True" is then stored, so the next load finds its T at position 1 and
    // skips the message.
    const std::string notFirstTime = regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NotFirstTime", REG_SZ);
    if (vb::InStr(notFirstTime, "T") == 0) {
        vb::MsgBox(kelWelcomeText(), vb::vbInformation | vb::vbOKOnly, "Welcome!");
        regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NotFirstTime", REG_SZ, "True");
    }
    cmdCommand(8).setCaption("BETA/&About");
}

// Makes the buttons match element 0. With a character, button 0 runs it, button 7 unloads it, and
// the password and delete buttons appear; without one, 0 creates, 7 loads and the other two are
// hidden. That hiding is what keeps modChangePassword and modDeleteCharacter from being started on
// an empty slot.
void frmMenuForm::modUpdateButtons() {
    if (characterLoaded()) {
        cmdCommand(0).setCaption("&Run \"" + vb::Trim(gudtCharacters(0).Name.str()) + "\"");
        cmdCommand(7).setCaption("&Unload Character");
        cmdCommand(1).setVisible(true);
        cmdCommand(5).setVisible(true);
    } else {
        cmdCommand(0).setCaption("&Create a Character");
        cmdCommand(7).setCaption("&Load Character");
        cmdCommand(1).setVisible(false);
        cmdCommand(5).setVisible(false);
    }
}

// Buttons 0 and 7 test characterLoaded again at the click, the same test modUpdateButtons used for
// their captions, so the action agrees with what the button says. Cases that break go on to the
// refresh at the end; those that return skip it.
void frmMenuForm::cmdCommand_Click(Integer Index) {
    switch (Index) {
    case 0:
        if (!characterLoaded()) {
            kelResumeNext([] { frmCreateChar->Show(vb::vbModal); });
            kelResumeNext([this] { SetFocus(); });
        } else {
            // The menu is unloaded first and DoEvents lets the waiting window messages run, so
            // that it is off the screen before the game starts.
            kelResumeNext([this] { vb::Unload(*this); });
            kelResumeNext([] { vb::DoEvents(); });
            kelResumeNext([] { kelStartGame(); });
        }
        break;
    // Returns directly, since a new password changes neither a caption nor which buttons show.
    case 1: modChangePassword(); return;
    case 2:
        // The main window is asked first because its unload can be refused. The menu is unloaded
        // only once the main window has really gone.
        kelResumeNext([] { vb::Unload(*frmMain); });
        // The player refused to leave: the menu stays as it is.
        if (IsFormLoaded(frmMain)) return;
        kelResumeNext([this] { vb::Unload(*this); });
        return;
    case 3:
        kelResumeNext([] { win32::WinHelpA(frmMain->hWnd(), vb::App::HelpFile(), win32::HELP_CONTENTS, 0); });
        break;
    case 5: kelResumeNext([this] { modDeleteCharacter(); }); break;
    case 6:
        kelResumeNext([] { frmOptions->Show(vb::vbModal); });
        // Loading again picks up what the options may have changed, such as the music, and puts
        // the focus back on button 0.
        kelResumeNext([this] { Form_Load(); });
        break;
    case 7:
        if (!characterLoaded()) {
            // A character-creation window still open is closed before another character is brought
            // into element 0. The return value of neither step is needed, as the refresh below
            // reads the slot itself.
            kelResumeNext([] {
                if (IsFormLoaded(frmCreateChar)) frmCreateChar.Unload();
            });
            kelResumeNext([this] { modLoadCharacter(); });
        } else {
            kelResumeNext([] { kelcharUnload(0); });
        }
        kelResumeNext([this] { cmdCommand(0).SetFocus(); });
        break;
    case 8: kelResumeNext([] { frmAbout->Show(vb::vbModal); }); break;
    case 9: kelResumeNext([] { frmCharList->Show(vb::vbModal); }); break;
    case 10: kelResumeNext([] { frmHall->Show(vb::vbModal); }); break;
    default: break;
    }
    // Starting a game unloads this form, so its buttons are touched only if it is still loaded.
    if (IsFormLoaded(this)) kelResumeNext([this] { modUpdateButtons(); });
}

// Asks for the old password, then for the new one twice until both entries agree. Cancelling at
// any prompt leaves the lambda, and with it the method, before the character has been changed.
void frmMenuForm::modChangePassword() {
    kelResumeNext([&] {
        Character& c = gudtCharacters(giActiveChar);
        QuestionAnswer old = kelAsk("Change Password", "Enter Old Password", "", QuestionMode::Password);
        if (old.cancelled) return;
        if (!kelPasswordMatches(c.Password, old.text)) {
            vb::MsgBox("Incorrect Password!", vb::vbExclamation | vb::vbOKOnly, "Change Password");
            return;
        }
        std::string chosen;
        while (true) {
            QuestionAnswer first = kelAsk("ENTER NEW PASSWORD", "Please enter Password", "", QuestionMode::Password);
            if (first.cancelled) return;
            QuestionAnswer again = kelAsk("ENTER NEW PASSWORD", "Please re-enter Password", "", QuestionMode::Password);
            if (again.cancelled) return;
            if (first.text == again.text) {
                chosen = first.text;
                break;
            }
            vb::MsgBox("Passwords don't match!", vb::vbExclamation | vb::vbOKOnly, "ERROR");
        }
        // The field keeps the password's hash; an empty password leaves it blank.
        const vb::FixedString<10> previous = c.Password;
        // The hash goes into the record in memory first because kelcharSave is given just the
        // character's index. If the save fails the previous value is put back, so memory does not
        // hold a password the file never received.
        c.Password = kelHashPassword(chosen);
        if (!kelcharSave(giActiveChar)) {
            c.Password = previous;
            vb::MsgBox("Error saving character to " + characterFile() + "!", vb::vbInformation | vb::vbOKOnly,
                       "ERROR!");
            return;
        }
        vb::MsgBox("Password has been Changed.", vb::vbInformation | vb::vbOKOnly, "Change Password");
    });
}

// Deletes the character in element 0 after a confirmation. Guild masterships held under its name
// are cleared and written out first, then its record is blanked in the character file, and last
// the slot in memory is emptied.
void frmMenuForm::modDeleteCharacter() {
    Character& c = gudtCharacters(0);
    const std::string name = vb::RTrim(c.Name.str());
    if (vb::MsgBox("Delete " + vb::Trim(name) + "?", vb::vbYesNo | vb::vbQuestion, "DELETE CHARACTER") != vb::vbYes)
        return;
    // A guild is cleared only if the character has a level in it and its master bears the same
    // name. Both names are right-trimmed, so padding in the fixed-length field does not spoil the
    // match.
    for (long g = 0; g < giNumGuilds; ++g) {
        if (c.Guilds(g).Level > 0 && vb::RTrim(gudtGuildMasters(g).Name) == name) gudtGuildMasters(g).Name.clear();
    }
    kelCreateGMFile(-1);

    CharFile file;
    const vb::Integer count = file.count();
    if (count == 0) return;
    // The record keeps everything but its name, which marks it free; the count goes down only once
    // the blank record is written, so a failed write loses no character.
    c.Name = " ";
    // The record number comes from the character itself, so this must happen while element 0 still
    // holds it, before kelcharUnload.
    file.write(c.RecordNo, c);
    file.setCount(static_cast<vb::Integer>(count - 1));
    kelcharUnload(0);
    // Closed by hand, not left to the end of the method, so the file is not held open during
    // kelmazGetChars and while the message waits for the player.
    file.close();
    kelmazGetChars();
    vb::MsgBox("Character has been deleted!", vb::vbInformation | vb::vbOKOnly, "CHARACTER DELETED");
    // Leaves a one-element array with a blank name, the state characterLoaded reads as empty, so
    // the menu offers Create and Load again. The reference c belongs to the array as it was before
    // this and must not be used from here on.
    gudtCharacters.ReDim(0, 0);
    gudtCharacters(0) = Character{};
    gudtCharacters(0).Name = " ";
}

// Loads a chosen character in two passes: its record is read into a scratch copy to learn the name
// and whether a password is set, and kelcharLoad then does the real load by name.
void frmMenuForm::modLoadCharacter() {
    QuestionAnswer which = kelAsk("Load Character", "Load which character?", "", QuestionMode::LoadCharacter);
    if (which.cancelled) return;
    // Val reads a leading number, so "3" picks roster entry 3, and text without a number gives 0.
    // The roster entry supplies the record number, which need not equal the index.
    const long index = static_cast<long>(vb::Val(which.text));
    Character scratch;
    {
        // The inner block ends the life of this CharFile before the password prompt and before
        // kelcharLoad.
        CharFile file;
        file.read(gudtCharRoster(index).RecordNo, scratch);
    }
    std::string password;
    // A blank password field means none was set, so the player is not asked and an empty password
    // is passed on.
    if (!vb::RTrim(scratch.Password.str()).empty()) {
        QuestionAnswer typed = kelAsk("Load Character", "Enter Password", "", QuestionMode::Password);
        if (typed.cancelled) return;
        password = typed.text;
    }
    // The result -2 is a wrong password, while -1 and 0 end without a message. Any other is shown
    // by number: Str puts a space before a positive one, so 5 reads "Unknown error 5 reading
    // character!".
    const Integer result = kelcharLoad(vb::RTrim(scratch.Name.str()), password, 0, false);
    if (result == -2) {
        vb::MsgBox("Incorrect Password!", vb::vbInformation | vb::vbOKOnly, "SORRY!");
    } else if (result != -1 && result != 0) {
        vb::MsgBox("Unknown error" + vb::Str(result) + " reading character!", vb::vbInformation | vb::vbOKOnly,
                   "SORRY!");
    }
}

}  // namespace keldar
