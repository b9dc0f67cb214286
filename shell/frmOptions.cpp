/*
 * Lets the player change sound, music, display and font settings, and back up or restore the
 * game's files. Form_Load copies the global settings into the controls and remembers the ones
 * Cancel will put back. Changes to music, effects and volume act at once so they can be heard,
 * while other check boxes wait for OK, which writes the settings to the registry. The flag
 * mbLoading is shared by the loader and the handlers: while it is set, values placed in controls
 * by code are not taken for the player's choices. OK and Cancel both end in Form_Unload, which
 * settles the music by the flags they leave.
 */
#include "shell/frmOptions.h"

#include <algorithm>
#include <vector>

#include "characters/game_state.h"
#include "dungeon/windows/automap_window.h"
#include "platform/sound/dws.h"
#include "platform/vb/vb.h"
#include "platform/win32/user32.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmDirectory.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/music.h"
#include "shell/sound_effects.h"
#include "shell/sound_library.h"
#include "startup/backup_restore.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/registry_settings.h"
#include "startup/windows/startup_shutdown.h"

namespace keldar {

vb::DefaultForm<frmOptionsForm> frmOptions;

namespace {

// Red, green and blue are equal here, so the byte order of the colour does not matter. The form
// and the heading strips share it, so a heading blends in when no tile is drawn.
constexpr vb::Long kBackground = 0x00404040;
constexpr vb::Long kWhite = 0x00FFFFFF;

// A group's yellow heading on a dark strip as wide as the group, so it reads on any background tile.
vb::ControlDesign heading(vb::Integer index, vb::Single left, vb::Single top, vb::Single width,
                          const std::string& caption) {
    // The height of 225 is what the layout below counts on: a heading at 60 ends at 285, exactly
    // where its frame begins.
    return vb::label("lblHeading", left, top, width, 225, caption)
        .index(index)
        .fore(vb::vbYellow)
        .back(kBackground)
        .centred();
}

vb::ControlDesign check(vb::Integer index, vb::Integer frame, vb::Single left, vb::Single top, vb::Single width,
                        const std::string& caption, vb::Single height = 255) {
    // Positions are measured from the frame the box sits in, not from the window, so a box moves
    // along with its frame. The index ties it to a row of kOptions.
    return vb::checkBox("chkCheck", left, top, width, height, caption).index(index).in("fraFrame", frame);
}

vb::ControlDesign button(vb::Integer index, vb::Single left, vb::Single top, vb::Single width, vb::Single height,
                         const std::string& caption) {
    // The index selects the case in cmdCommand_Click. A button meant for a frame gets its .in()
    // where it is listed, and its position then counts from that frame.
    return vb::button("cmdCommand", left, top, width, height, caption).index(index);
}

// Built as a vector because the MIDI option buttons are added by a loop after the fixed list. In
// the font group, label 2 and button 4 belong to gsProFont, label 3 and button 5 to gsNonProFont;
// modShowFonts and cmdCommand_Click rely on these numbers.
std::vector<vb::ControlDesign> designControls() {
    std::vector<vb::ControlDesign> c = {
        // Game settings, top left.
        heading(0, 90, 60, 3870, "Game Settings"),
        vb::frame("fraFrame", 90, 285, 3870, 1275).index(0),
        check(0, 0, 150, 165, 1710, "No Resize"),
        check(5, 0, 150, 435, 1710, "No Ding"),
        check(3, 0, 150, 705, 1710, "No Tiling"),
        check(9, 0, 150, 975, 1710, "No Help"),
        check(10, 0, 1980, 165, 1800, "No Autosave"),
        check(6, 0, 1980, 435, 1800, "No Automap"),
        check(11, 0, 1980, 705, 1800, "No Blink Cursor"),
        check(7, 0, 1980, 975, 1800, "No Graphics"),

        // Music settings below it.
        heading(1, 90, 1650, 3870, "Music Settings"),
        vb::frame("fraFrame", 90, 1875, 3870, 3045).index(1),
        vb::label("lblLabel", 150, 150, 1650, 225, "Music Vol.").index(4).in("fraFrame", 1),
        vb::hScrollBar("hsbVolume", 150, 375, 1650, 255).index(0).in("fraFrame", 1).range(1, 256).steps(2, 16),
        vb::label("lblLabel", 150, 705, 1650, 225, "FX Vol.").index(5).in("fraFrame", 1),
        vb::hScrollBar("hsbVolume", 150, 930, 1650, 255).index(1).in("fraFrame", 1).range(1, 256).steps(1, 16),
        check(1, 1, 1980, 240, 1830, "No Music"),
        check(2, 1, 1980, 555, 1830, "No Sound FX"),
        check(8, 1, 1980, 870, 1830, "No Party Sound FX"),
        vb::label("lblLabel", 150, 1335, 1260, 255, "MIDI Options").index(6).in("fraFrame", 1).border().centred(),
        vb::line("linMIDI", 150, 1650, 3720, 1650).in("fraFrame", 1),
        check(12, 1, 2040, 1770, 1770, "Activate MIDI Volume Control", 450),
        check(4, 1, 2040, 2310, 1770, "Digital MIDI"),

        // Font settings, top right.
        heading(2, 4050, 60, 2295, "Font Settings"),
        vb::frame("fraFrame", 4050, 285, 2295, 2235).index(2),
        vb::label("lblLabel", 120, 165, 2055, 225, "Non-Proportional Font").index(0).in("fraFrame", 2),
        vb::label("lblLabel", 120, 405, 1740, 315).index(2).in("fraFrame", 2).border().back(kWhite).bold(false),
        button(4, 1890, 405, 285, 315, "...").in("fraFrame", 2),
        vb::label("lblLabel", 120, 885, 2055, 225, "Proportional Font").index(1).in("fraFrame", 2),
        vb::label("lblLabel", 120, 1125, 1740, 315).index(3).in("fraFrame", 2).border().back(kWhite).bold(false),
        button(5, 1890, 1125, 285, 315, "...").in("fraFrame", 2),
        button(6, 585, 1650, 1125, 375, "&Default").in("fraFrame", 2),

        // File backups below it.
        heading(3, 4050, 2610, 2295, "File Backups"),
        vb::frame("fraFrame", 4050, 2835, 2295, 1185).index(3),
        vb::label("lblBackup", 120, 165, 2055, 420).in("fraFrame", 3).centred(),
        button(1, 120, 690, 975, 345, "Backup").in("fraFrame", 3),
        button(2, 1200, 690, 975, 345, "Restore").in("fraFrame", 3),

        // The window's own buttons, bottom right.
        button(3, 4050, 4155, 2295, 345, "&Screen Saver...").hidden(),
        button(7, 4050, 4575, 1095, 345, "&Cancel").isCancel(),
        button(0, 5250, 4575, 1095, 345, "&OK").isDefault(),

        vb::commonDialog("dlgDialog"),
    };
    // The order must match kMIDIKinds, since the same index k is used for both. The buttons stand
    // 240 apart, at 1770, 2010, 2250, 2490 and 2730, so the last still ends inside its frame of
    // 3045.
    const char* const kinds[] = {"MIDI Port", "Generic Synth", "Square Wave Synth", "FM Synth", "MIDI Mapper"};
    for (vb::Integer k = 0; k <= 4; ++k)
        c.push_back(
            vb::optionButton("optMIDIType", 150, 1770 + 240 * k, 1830, 240, kinds[k]).index(k).in("fraFrame", 1));
    return c;
}

const vb::FormDesign kDesign = vb::form("frmOptions", "Options", 6435, 5010)
                                   .helpContext(help_contexts::kOptions)
                                   .fixedDialog()
                                   .noControlBox()
                                   .notInTaskbar()
                                   .back(kBackground)
                                   .withFont("MS Sans Serif", 8.25f, true)
                                   .controls(designControls());

// Each check box, the flag it sets and the setting it is written to.
struct Option {
    // Index in the chkCheck array. It must also be the row's own position in kOptions, because OK
    // looks a row up with kOptions[box].
    vb::Integer box;
    // Points at the global itself, so loading reads the present value through it and OK writes the
    // new one.
    bool* flag;
    // Name of the registry value, which may differ from the caption: box 4, "Digital MIDI", is
    // stored as "SoundCanvas".
    const char* setting;
};
// Row n must describe box n. A new check box needs a row at the end here, an entry in kWriteOrder
// to be saved, and a control with the same index in designControls.
const Option kOptions[] = {
    {0, &gbNoResize, "NoResize"},           {1, &gbNoMusic, "NoMusic"},         {2, &gbNoFX, "NoFX"},
    {3, &gbNoTiling, "NoTiling"},           {4, &gbSoundCanvas, "SoundCanvas"}, {5, &gbNoDing, "NoDing"},
    {6, &gbNoLoadAutomap, "NoLoadAutomap"}, {7, &gbNoGraphics, "NoGraphics"},   {8, &gbNoPartyFX, "NoPartyFX"},
    {9, &gbNoHelpSound, "NoHelpSound"},     {10, &gbNoAutoSave, "NoAutoSave"},  {11, &gbNoBlinkCursor, "NoBlinkCursor"},
    {12, &gbMIDIVolume, "MIDIVolume"},
};
// The order OK writes them in.
const vb::Integer kWriteOrder[] = {0, 1, 2, 8, 3, 5, 6, 9, 10, 7, 11, 4, 12};

// The MIDI device kind of each option button.
constexpr vb::Integer kMIDIKinds[] = {1, 2, 4, 8, 16};

// The effects volume a player who switches effects on with none set gets (the settings' default).
constexpr vb::Integer kDefaultFXVolume = 128;

// The music bar shows 2 x volume + 2 and is read back as half its value less one, so the volume
// and the bar's place give each other exactly (1 and 2 read as 0, 256 as 127, the device's top).
vb::Integer musicBarFor(vb::Integer volume) {
    // A volume of 64 gives 130, and 127 gives 256, the end of the bar. The clamp keeps a stored
    // volume outside 0 to 127 from setting the bar beyond its range; 200, for example, also gives
    // 256.
    return static_cast<vb::Integer>(std::clamp(2 * static_cast<int>(volume) + 2, 2, 256));
}
// The way back: 130 gives 64. An odd place falls halfway between two volumes and CInt rounds
// halves to the even one, so 5 gives 1.5 and then 2, while 7 gives 2.5 and also 2.
vb::Integer musicVolumeFor(vb::Integer bar) { return vb::CInt(bar / 2.0 - 1); }

// The value is passed as text whatever the type, so callers convert numbers with CStr even for
// REG_DWORD.
void setRegistry(const std::string& name, vb::Integer type, const std::string& value) {
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, name, type, value);
}

}  // namespace

// Joins each control array to its handler. The index passed along tells the handler which member
// of the array was used.
frmOptionsForm::frmOptionsForm() : vb::Form(kDesign) {
    chkCheck.Click = [this](vb::Integer Index) { chkCheck_Click(Index); };
    hsbVolume.Change = [this](vb::Integer Index) { hsbVolume_Change(Index); };
    hsbVolume.Scroll = [this](vb::Integer Index) { hsbVolume_Scroll(Index); };
    optMIDIType.Click = [this](vb::Integer Index) { optMIDIType_Click(Index); };
    cmdCommand.Click = [this](vb::Integer Index) { cmdCommand_Click(Index); };
}

void frmOptionsForm::Form_Load() {
    // Setting a check box, option button or scroll bar from code raises the same event as the
    // player's click. Without this flag, loading would restart the music and play the sample
    // effect.
    mbLoading = true;
    kelResumeNext([&] { modShowLastBackup(); });
    for (const Option& o : kOptions)
        kelResumeNext([&] { chkCheck(o.box).setValue(*o.flag ? vb::vbChecked : vb::vbUnchecked); });
    for (vb::Integer k = 0; k <= 4; ++k) {
        // MidiKinds is a set of bits, one for each device kind. A value of 20, that is 4 + 16,
        // would enable the third and fifth buttons and grey the rest.
        kelResumeNext([&] { optMIDIType(k).setEnabled((gudtSoundDetect.MidiKinds & kMIDIKinds[k]) != 0); });
        kelResumeNext([&] {
            // The chosen kind is compared whole, not bit by bit, so at most one button is marked,
            // and none if giMIDICaps is not one of the five kinds.
            if (giMIDICaps == kMIDIKinds[k]) optMIDIType(k).setValue(true);
        });
    }
    // During a game the font buttons 4, 5 and 6 and the backup and restore buttons 1 and 2 are
    // disabled. A finished backup or restore ends the program.
    if (gbInGame)
        for (vb::Integer b : {4, 5, 6, 1, 2}) kelResumeNext([&] { cmdCommand(b).setEnabled(false); });
    // Filled by position, so the order here must follow the fields of Remembered. It is taken
    // before the player can touch a control, so that Cancel has the values from before the first
    // change.
    mudtRemembered = Remembered{gbNoMusic,    gbNoFX,        gbSoundCanvas, gbNoDing,        gbNoLoadAutomap,
                                gbNoGraphics, gbNoHelpSound, gbNoAutoSave,  gbNoBlinkCursor, gbMIDIVolume,
                                giMIDICaps,   giMusicVolume, giFXVolume};
    kelResumeNext([&] {
        // A negative volume has no place on the bar, which then keeps the position from its
        // design.
        if (giMusicVolume >= 0) hsbVolume(0).setValue(musicBarFor(giMusicVolume));
    });
    kelResumeNext([&] {
        // The effects bar starts at 1, so a volume of 0, meaning none set, is not put on it.
        if (giFXVolume != 0) hsbVolume(1).setValue(giFXVolume);
    });
    kelResumeNext([&] { modShowFonts(); });
    // The music bar needs two things: music switched on and MIDI volume control activated. The
    // handlers of boxes 1 and 12 keep the same rule.
    kelResumeNext([&] { hsbVolume(0).setEnabled(!gbNoMusic && gbMIDIVolume); });
    kelResumeNext([&] {
        if (gbNoFX) hsbVolume(1).setEnabled(false);
    });
    // The screen saver is looked for beside the program only, and the button stays hidden without it.
    kelResumeNext([&] { cmdCommand(3).setVisible(FileExists(gsBasePath + "KELDARSS.SCR")); });
    kelResumeNext([&] { kelSizeDialog(*this); });
    // Cleared as the last step. If it stayed set, the check boxes, volume bars and MIDI buttons
    // would ignore the player.
    mbLoading = false;
}

void frmOptionsForm::Form_Paint() {
    // The main window's second tile; without the main window the design's colour shows.
    if (!IsFormLoaded(frmMain)) return;
    kelResumeNext([&] { kelTileForm(frmMain->picTile(2), *this); });
}

// Runs after OK and Cancel alike, so both must have the flags in their final state before they
// unload the window. Music that is allowed but silent is started; a song already playing is left
// alone.
void frmOptionsForm::Form_Unload(vb::Integer&) {
    if (gbNoMusic) kelStopMIDI();
    else if (!kelSongPlaying()) kelPlayMIDI(9);
}

void frmOptionsForm::modShowLastBackup() {
    msLastBackup = regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "LastBackup", REG_SZ);
    lblBackup.setCaption("Last Backup was on " + (msLastBackup.empty() ? std::string("(none)") : msLastBackup));
}

// Shows the two chosen fonts, each in its own typeface and with its size in brackets. It must be
// called after any change to the font globals, as the labels do not follow them by themselves.
void frmOptionsForm::modShowFonts() {
    struct Shown {
        vb::Integer label;
        // A reference to the global name, not a copy; the globals outlive the loop, so it stays
        // valid.
        const std::string& font;
        vb::Single size;
    };
    for (const Shown& s : {Shown{2, gsProFont, gsngProFontSize}, Shown{3, gsNonProFont, gsngNonProFontSize}}) {
        vb::Label& l = lblLabel(s.label);
        const std::string caption = s.font + " (" + vb::CStr(s.size) + ")";
        // The name is set before the font is read back below, so the width is measured in the
        // typeface that will be drawn.
        l.setFontName(s.font);
        // A large choice is shown smaller, so that its name fits the label; the choice keeps its size.
        vb::FontDesc shown = l.font();
        // Starts at the chosen size and drops by half a point until the caption fits the label
        // less 90 twips, or 6 points is reached. A choice of 12 that fits at 11 is tried at 12,
        // 11.5 and 11, yet the caption still says 12.
        shown.size = s.size;
        while (shown.size > 6 && vb::textWidthTwips(shown, caption) > l.Width() - 90) shown.size -= 0.5f;
        l.setFontSize(shown.size);
        l.setCaption(caption);
    }
}

// Starts the sound library only if it is not running yet, which can be the case when music or
// effects are switched on here for the first time. The result is false only when that start fails.
bool frmOptionsForm::modStartLibrary() { return gbSoundStarted || kelInitializeSound(); }

// Shared by the music check box and the MIDI kind buttons. It greys the volume bar but leaves
// gbNoMusic and the check box as the player set them.
void frmOptionsForm::modMIDIFailed() {
    vb::MsgBox(
        "Error Initializing Music!\r\rDo you have a MIDI compatible Sound Card installed?  Are the drivers current?",
        vb::vbExclamation + vb::vbOKOnly, "MIDI Music");
    hsbVolume(0).setEnabled(false);
}

// Handles the boxes that act before OK: 1, 2, 4, 7, 11 and 12. Each sets its global first and then
// brings the sound, the map or a volume bar into line with it. Cancel later undoes these through
// mudtRemembered.
void frmOptionsForm::chkCheck_Click(vb::Integer Index) {
    if (mbLoading) return;
    kelGuard("FRMOPTIONS:chkCheck_Click", "!", [&] {
        const bool on = chkCheck(Index).Value() == vb::vbChecked;
        switch (Index) {
        case 1:
            gbNoMusic = on;
            if (on) {
                hsbVolume(0).setEnabled(false);
                kelStopMIDI();
                break;
            }
            // If the library cannot start, the bar stays disabled and no MIDI start is tried.
            // Otherwise the bar comes back only if MIDI volume control is on, and the song starts
            // once MIDI itself is ready.
            if (!modStartLibrary()) break;
            hsbVolume(0).setEnabled(gbMIDIVolume);
            if (kelInitializeMIDI()) kelPlayMIDI(9);
            else modMIDIFailed();
            break;
        case 2:
            gbNoFX = on;
            if (on) {
                hsbVolume(1).setEnabled(false);
                // Switching effects off releases them, so switching them on again has to pass
                // through kelInitializeFX below.
                kelDeInitializeFX();
                break;
            }
            if (!modStartLibrary()) break;
            hsbVolume(1).setEnabled(true);
            if (giFXVolume == 0) {
                // Effects switched off with no volume set come back at the default, so their levels
                // have a volume to scale against.
                giFXVolume = kDefaultFXVolume;
                // The flag is raised around this one assignment so that moving the bar does not
                // call hsbVolume_Change, which would play a sample before the effects have been
                // initialised.
                mbLoading = true;
                kelResumeNext([&] { hsbVolume(1).setValue(giFXVolume); });
                mbLoading = false;
            }
            if (kelInitializeFX()) {
                // The chime lets the player hear that effects work; if they cannot be initialised,
                // a message appears and the bar is greyed again.
                kelPlayWave(Sound::SuccessChime);
            } else {
                vb::MsgBox(
                    "Error initializing Sound FX!\r\rDo you have a WAVE compatible Sound Card Installed?  Are the drivers current?",
                    vb::vbExclamation + vb::vbOKOnly, "Sound FX");
                hsbVolume(1).setEnabled(false);
            }
            break;
        case 4:
            gbSoundCanvas = on;
            // The song table is set up again after the flag has changed and before the song
            // starts, so the song is begun with the new table in place.
            kelInitSongTable();
            kelPlayMIDI(9);
            break;
        case 7: gbNoGraphics = on; break;
        case 11:
            gbNoBlinkCursor = on;
            // An open automap is redrawn at once, so the cursor setting can be seen while the
            // window is still up.
            if (gbAutoMapOpen != 0) kelAutomapUpdateMap(0);
            break;
        case 12:
            gbMIDIVolume = on;
            hsbVolume(0).setEnabled(on && !gbNoMusic);
            break;
        default: break;  // the others take effect on OK
        }
    });
}

// Applies a new volume straight away. Only the globals change here; the registry gets them when OK
// is pressed.
void frmOptionsForm::hsbVolume_Change(vb::Integer Index) {
    if (mbLoading) return;
    if (Index == 0) {
        // The music bar runs to 256 but the volume to 127, so the place is converted: 130 on the
        // bar becomes volume 64. The effects bar below needs no conversion.
        giMusicVolume = musicVolumeFor(hsbVolume(0).Value());
        kelChangeMIDIVolume(giMusicVolume);
    } else {
        giFXVolume = hsbVolume(1).Value();
        // The level is set before the sample is played, so the thud is heard at the new volume.
        dws::dws_XDig(giFXVolume, giFXVolume);
        kelPlayWave(Sound::Thud);
    }
}

// Scroll events come while the thumb is being dragged and Change when it is let go, so passing
// them on lets the volume follow the drag.
void frmOptionsForm::hsbVolume_Scroll(vb::Integer Index) { hsbVolume_Change(Index); }

// Stores the chosen device kind and, if music is on, restarts the sound system with it. With music
// off the choice is only kept, ready for when music is switched on.
void frmOptionsForm::optMIDIType_Click(vb::Integer Index) {
    if (mbLoading) return;
    giMIDICaps = kMIDIKinds[Index];
    if (chkCheck(1).Value() == vb::vbChecked) return;
    setMousePointer(vb::vbHourglass);
    // The running library is shut down before it is started again, and MIDI is initialised only
    // after that; giMIDICaps already holds the new kind by then.
    kelKillSound();
    kelInitializeSound();
    if (kelInitializeMIDI()) kelPlayMIDI(9);
    else modMIDIFailed();
    setMousePointer(vb::vbDefault);
}

// One handler for the whole button array: 0 is OK, 7 Cancel, 3 the screen saver, 4 to 6 the fonts,
// 1 and 2 backup and restore. An error in any of them ends in the second lambda, which resets the
// pointer that OK and Cancel turn into an hourglass.
void frmOptionsForm::cmdCommand_Click(vb::Integer Index) {
    // An error ends the handler without a message.
    kelTry(
        [&] {
            switch (Index) {
            case 0: {
                vb::Screen.setMousePointer(vb::vbHourglass);
                // Flags are taken from the boxes, not from the globals, because boxes such as No
                // Resize or No Tiling have not touched their flag until now. The setting is
                // written first and the flag follows.
                for (vb::Integer box : kWriteOrder) {
                    const Option& o = kOptions[box];
                    const bool on = chkCheck(box).Value() == vb::vbChecked;
                    setRegistry(o.setting, REG_SZ, on ? "True" : "False");
                    *o.flag = on;
                }
                // The volumes and the MIDI kind have no check box; their handlers have kept these
                // globals up to date, so they are written as they stand.
                setRegistry("MusicVolume", REG_DWORD, vb::CStr(giMusicVolume));
                setRegistry("FXVolume", REG_DWORD, vb::CStr(giFXVolume));
                setRegistry("MIDICaps", REG_SZ, vb::CStr(giMIDICaps));
                // An empty font name is not written, so a name and size already stored are left in
                // place.
                if (!gsProFont.empty()) {
                    setRegistry("Pro", REG_SZ, gsProFont);
                    setRegistry("ProSize", REG_SZ, vb::CStr(gsngProFontSize));
                }
                if (!gsNonProFont.empty()) {
                    setRegistry("NonPro", REG_SZ, gsNonProFont);
                    setRegistry("NonProSize", REG_SZ, vb::CStr(gsngNonProFontSize));
                }
                // Comes after the flags are set because Form_Unload decides about the music from
                // gbNoMusic. No member of the window is used after it.
                vb::Unload(*this);
                vb::Screen.setMousePointer(vb::vbDefault);
                break;
            }
            case 7: {
                vb::Screen.setMousePointer(vb::vbHourglass);
                // Puts back the values taken in Form_Load and writes nothing to the registry. No
                // Resize, No Tiling and No Party Sound FX are not among them, as their flags
                // change on OK alone.
                const Remembered& r = mudtRemembered;
                gbNoMusic = r.NoMusic;
                gbNoFX = r.NoFX;
                gbSoundCanvas = r.SoundCanvas;
                gbNoDing = r.NoDing;
                gbNoLoadAutomap = r.NoLoadAutomap;
                gbNoGraphics = r.NoGraphics;
                gbNoHelpSound = r.NoHelpSound;
                gbNoAutoSave = r.NoAutoSave;
                gbNoBlinkCursor = r.NoBlinkCursor;
                gbMIDIVolume = r.MIDIVolume;
                giMIDICaps = r.MIDICaps;
                giMusicVolume = r.MusicVolume;
                giFXVolume = r.FXVolume;
                // Restoring the globals alone would leave the devices at the levels tried out in
                // the window, so the old volumes are sent to them again. The song table is
                // likewise set up anew for the restored gbSoundCanvas.
                kelChangeMIDIVolume(giMusicVolume);
                dws::dws_XDig(giFXVolume, giFXVolume);
                if (gbAutoMapOpen != 0) kelAutomapUpdateMap(0);
                kelInitSongTable();
                vb::Unload(*this);
                vb::Screen.setMousePointer(vb::vbDefault);
                break;
            }
            case 3: {
                // Started from its path and one argument, never through a shell.
                const std::string saver = gsBasePath + "KELDARSS.SCR";
                // The file is looked for again at the click, as it may have gone since the window
                // opened. The argument /c asks a Windows screen saver for its settings window.
                if (FileExists(saver)) win32::WinExec(saver, {"/c"}, win32::SW_SHOWNORMAL);
                break;
            }
            case 4:
            case 5: {
                const bool pro = Index == 4;
                // Makes the font dialog raise an error when the player cancels it. Control then
                // leaves for the error lambda, so the assignments after ShowFont are skipped and
                // the old font stays.
                dlgDialog.setCancelError(true);
                // The font dialog must be told which fonts to list before it is shown; without
                // such a flag it reports that no fonts exist.
                dlgDialog.setFlags(vb::cdlCFScreenFonts);
                dlgDialog.setDialogTitle(pro ? "Set Proportional Font" : "Set Non-Proportional Font");
                dlgDialog.setFontName(pro ? gsProFont : gsNonProFont);
                dlgDialog.setFontSize(pro ? gsngProFontSize : gsngNonProFontSize);
                dlgDialog.ShowFont();
                if (!dlgDialog.FontName().empty()) {
                    (pro ? gsProFont : gsNonProFont) = dlgDialog.FontName();
                    (pro ? gsngProFontSize : gsngNonProFontSize) = dlgDialog.FontSize();
                    // The choice is in the globals from this point, and the labels show it at
                    // once; the registry gets it on OK.
                    modShowFonts();
                }
                break;
            }
            case 6:
                // Resets both fonts and their sizes together. As with a font picked by hand, they
                // are stored when OK is pressed.
                gsProFont = "Courier New";
                gsngProFontSize = 9;
                gsNonProFont = "MS Sans Serif";
                gsngNonProFontSize = 8;
                modShowFonts();
                break;
            case 1:
            case 2: {
                const std::string word = Index == 1 ? "Backup" : "Restore";
                if (vb::MsgBox("You must restart Keldar after Backing up or Restoring.  Do you still wish to proceed?",
                               vb::vbQuestion + vb::vbYesNo, word + " files") != vb::vbYes)
                    break;
                // The Tag carries data both ways: the word goes in to tell the directory window
                // which task it serves, and the chosen folder comes back in the same property. It
                // must be read before the window is unloaded, and an empty one ends the task.
                frmDirectory->setTag(word);
                frmDirectory->Show(vb::vbModal);
                const std::string folder = frmDirectory->Tag();
                frmDirectory.Unload();
                if (folder.empty()) break;
                // The first argument selects the direction, -1 for backup and 0 for restore. If
                // the call returns false, the program goes on running and the closing message is
                // not shown.
                if (!kelBackupRestore(Index == 1 ? vb::Integer(-1) : vb::Integer(0), folder)) break;
                vb::MsgBox(std::string("Keldar will now be shut down.  ") +
                               (Index == 2 ? "Restart Keldar to have restored data take affect!" : ""),
                           vb::vbInformation + vb::vbOKOnly, "Shutting Down...");
                // A completed backup or restore ends the program, as the player was told
                // beforehand. Should the call return, control falls into the default case, which
                // does nothing.
                kelEndProgram();
            }
            default: break;
            }
        },
        // Silently, but the pointer does not stay an hourglass.
        [](const vb::Error&) { vb::Screen.setMousePointer(vb::vbDefault); });
}

}  // namespace keldar
