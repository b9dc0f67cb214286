// The options window: what it shows, what OK writes and Cancel puts back, the volume bars, and the
// sound options acting at once.
#include <gmock/gmock.h>

#include <algorithm>

#include "shell/frmMenu.h"
#include "startup/character_record.h"
#include "tests/options/options_fixture.h"

namespace keldar {
namespace {

using namespace test;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

// Tells whether some log line begins with the given text. A search backwards from position 0 can
// match only at position 0, so "wave " finds an entry with any details after it but not one with
// "wave " further along. The tests use it where only the start of a line is fixed, and Contains
// where the whole line is known.
bool has(const std::vector<std::string>& log, const std::string& start) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// The values are set directly in the globals before the window loads, so what is compared is the
// copy from globals to controls. startSound has emptied the log, so any entry found after opening
// was made by the loading itself.
TEST_F(OptionsTest, OpeningShowsTheSettingsAndFiresNoHandler) {
    startSound();
    gbNoTiling = gbNoBlinkCursor = gbMIDIVolume = true;
    giMusicVolume = 100;
    giFXVolume = 77;
    giMIDICaps = 16;
    auto& f = open();

    EXPECT_TRUE(rec->take().empty()) << "no song restarted, no sample played";
    EXPECT_EQ(f.Caption(), "Options");
    for (vb::Integer box = 0; box <= 12; ++box) {
        SCOPED_TRACE(box);
        // Box 3 stands for gbNoTiling, 11 for gbNoBlinkCursor and 12 for gbMIDIVolume. The loop
        // also checks that the ten other boxes stay clear.
        bool on = box == 3 || box == 11 || box == 12;
        EXPECT_EQ(f.chkCheck(box).Value(), on ? vb::vbChecked : vb::vbUnchecked);
    }
    // The two bars have different scales: music volume 100 stands at place 202 of the bar, while
    // effects volume 77 stands at 77.
    EXPECT_EQ(f.hsbVolume(0).Value(), 202);
    EXPECT_EQ(f.hsbVolume(1).Value(), 77);
    EXPECT_TRUE(f.hsbVolume(0).Enabled());
    EXPECT_TRUE(f.hsbVolume(1).Enabled());
    // The recording device has a generic synth and a mapper.
    const bool enabled[] = {false, true, false, false, true};
    // The kind is kept as one bit per button, 1 shifted by the index: button 4 is 16, as set
    // above, and button 1 is 2.
    for (vb::Integer k = 0; k <= 4; ++k) EXPECT_EQ(f.optMIDIType(k).Enabled(), enabled[k]) << k;
    EXPECT_TRUE(f.optMIDIType(4).Value());
    EXPECT_EQ(f.lblLabel(2).Caption(), "Courier New (9)");
    EXPECT_EQ(f.lblLabel(2).FontName(), "Courier New");
    EXPECT_EQ(f.lblLabel(3).Caption(), "MS Sans Serif (8)");
    EXPECT_EQ(f.lblBackup.Caption(), "Last Backup was on (none)");
    EXPECT_FALSE(f.cmdCommand(3).Visible());
    for (vb::Integer b : {1, 2, 4, 5, 6}) EXPECT_TRUE(f.cmdCommand(b).Enabled()) << b;
    // Scaled for the 1024 x 768 screen.
    EXPECT_NEAR(f.Width(), 1.28 * (6435 + f.frameWidthTwips()), 30);
}

// The saver file makes button 3 appear and the stored date fills the backup label, so both
// captions take part in the check. The heights follow from the widths as 600, 768 and 960.
TEST_F(OptionsTest, EveryCaptionFitsItsControlOnTheDesignAndALargerScreen) {
    writeFile("KELDARSS.SCR", "#!/bin/sh\n");
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "LastBackup", REG_SZ, "12/31/2024");
    for (int width : {800, 1024, 1280}) {
        SCOPED_TRACE(width);
        vb::Screen.setSizePixels(width, width * 3 / 4);
        EXPECT_THAT(vb::testing::captionsThatDoNotFit(open()), ::testing::IsEmpty());
        // Each window is unloaded before the next width, so that it is loaded afresh for the new
        // screen instead of keeping the earlier layout.
        frmOptions.Unload();
        frmDirectory->Show();
        EXPECT_THAT(vb::testing::captionsThatDoNotFit(*frmDirectory), ::testing::IsEmpty());
        frmDirectory.Unload();
    }
}

// The music bar needs music and the MIDI volume control both on, the effects bar needs effects on,
// and buttons 1, 2, 4, 5 and 6 are closed only during a game. Being in a game leaves the bars
// alone.
TEST_F(OptionsTest, WhatTheBarsAndButtonsAllowDependsOnTheSettings) {
    struct Case {
        const char* what;
        bool noMusic, noFX, midiVolume, inGame;
        bool musicBar, fxBar, fileButtons;
    };
    const Case cases[] = {
        {"music on, MIDI volume on", false, false, true, false, true, true, true},
        {"MIDI volume control off", false, false, false, false, false, true, true},
        {"music and effects off", true, true, true, false, false, false, true},
        {"in a game", false, false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gbNoMusic = c.noMusic;
        gbNoFX = c.noFX;
        gbMIDIVolume = c.midiVolume;
        gbInGame = c.inGame;
        auto& f = open();
        EXPECT_EQ(f.hsbVolume(0).Enabled(), c.musicBar);
        EXPECT_EQ(f.hsbVolume(1).Enabled(), c.fxBar);
        for (vb::Integer b : {1, 2, 4, 5, 6}) EXPECT_EQ(f.cmdCommand(b).Enabled(), c.fileButtons) << b;
        // The globals are changed between cases, so the window must be loaded again to take them
        // up.
        frmOptions.Unload();
    }
    // readSettings does not clear this flag, so it is put back here to keep it from reaching a
    // later test in the same process.
    gbInGame = false;
}

// Changes a sample of each sort of setting, checks that the store stays empty until OK, then reads
// the store back as a start-up would.
TEST_F(OptionsTest, OkWritesExactlyTheOptionsVolumesKindAndFonts) {
    startSound();
    gbMIDIVolume = true;
    auto& f = open();
    vb::testing::click(f.chkCheck(0));   // No Resize, on OK
    vb::testing::click(f.chkCheck(10));  // No Autosave, on OK
    vb::testing::click(f.chkCheck(11));  // No Blink Cursor, at once
    // Some boxes change their flag as soon as they are clicked and others wait for OK. The pair of
    // checks holds one of each: box 11 has already acted, box 0 has not.
    EXPECT_TRUE(gbNoBlinkCursor);
    EXPECT_FALSE(gbNoResize);
    vb::testing::dragThumb(f.hsbVolume(0), 130);
    vb::testing::dragThumb(f.hsbVolume(1), 200);
    vb::testing::click(f.optMIDIType(1));
    // The answer has to be queued before the button is clicked, because the click opens the
    // chooser and uses the answer straight away.
    dialogs->answerFont({"Liberation Serif", 11});
    vb::testing::click(f.cmdCommand(4));
    EXPECT_EQ(store(), "") << "nothing is written before OK";

    vb::testing::click(f.cmdCommand(0));
    vb::testing::flush();
    EXPECT_FALSE(frmOptions.isLoaded());
    // Thirteen flags, two volumes, the MIDI kind and four font values, twenty names in all. The
    // matcher ignores their order but fails on a missing or an extra name, so a new setting
    // written by OK must be added here.
    const std::vector<std::string> expected = {
        "NoResize",    "NoMusic",    "NoFX",       "NoPartyFX",     "NoTiling",    "NoDing",     "NoLoadAutomap",
        "NoHelpSound", "NoAutoSave", "NoGraphics", "NoBlinkCursor", "SoundCanvas", "MIDIVolume", "MusicVolume",
        "FXVolume",    "MIDICaps",   "Pro",        "ProSize",       "NonPro",      "NonProSize"};
    EXPECT_THAT(storedNames(), UnorderedElementsAreArray(expected));
    EXPECT_EQ(setting("NoResize"), "True");
    EXPECT_EQ(setting("NoMusic"), "False");
    EXPECT_EQ(setting("MIDIVolume"), "True");
    EXPECT_EQ(setting("Pro"), "Liberation Serif");
    EXPECT_EQ(setting("ProSize"), "11");
    EXPECT_EQ(setting("NonPro"), "MS Sans Serif");
    EXPECT_EQ(setting("NonProSize"), "8");
    EXPECT_EQ(setting("MIDICaps"), "2");
    EXPECT_TRUE(gbNoResize && gbNoAutoSave && gbNoBlinkCursor);

    // The start-up reads back what OK wrote.
    readSettings();
    // readSettings first turns these flags off, so a flag that is true here can only have come
    // from reading the store.
    EXPECT_TRUE(gbNoResize && gbNoAutoSave && gbNoBlinkCursor && gbMIDIVolume);
    EXPECT_FALSE(gbNoMusic || gbNoFX || gbNoTiling || gbNoGraphics);
    // Place 130 of the music bar gives volume 64, while place 200 of the effects bar is stored as
    // 200. Button 1 gives kind 2.
    EXPECT_EQ(giMusicVolume, 64);
    EXPECT_EQ(giFXVolume, 200);
    EXPECT_EQ(giMIDICaps, 2);
}

// Cancel has two duties here: the store must stay the same text, and settings that acted at once
// must be undone, in the globals as well as in the sound library.
TEST_F(OptionsTest, CancelLeavesTheStoreAsItWasAndPutsTheValuesBack) {
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NoDing", REG_SZ, "True");
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "FXVolume", REG_DWORD, "90");
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "MusicVolume", REG_DWORD, "40");
    readSettings();
    // Set in memory only and absent from the store, so the check after Cancel concerns the value
    // in force when the window opened.
    gbMIDIVolume = true;
    startSound();
    const std::string before = store();
    auto& f = open();
    // One click flips each box, so NoDing, which starts on, goes off while the flags that start
    // off go on.
    for (vb::Integer box = 0; box <= 12; ++box) vb::testing::click(f.chkCheck(box));
    vb::testing::dragThumb(f.hsbVolume(0), 40);
    vb::testing::dragThumb(f.hsbVolume(1), 250);
    vb::testing::click(f.optMIDIType(1));
    vb::testing::click(f.cmdCommand(6));  // default fonts
    // Empties the log so that the entries checked at the end come from Cancel and not from the
    // clicks above.
    rec->take();

    vb::testing::click(f.cmdCommand(7));
    vb::testing::flush();
    EXPECT_FALSE(frmOptions.isLoaded());
    EXPECT_EQ(store(), before);
    EXPECT_TRUE(gbNoDing);
    EXPECT_FALSE(gbNoMusic || gbNoFX || gbSoundCanvas || gbNoLoadAutomap || gbNoGraphics || gbNoHelpSound ||
                 gbNoAutoSave || gbNoBlinkCursor);
    EXPECT_TRUE(gbMIDIVolume);
    EXPECT_EQ(giMusicVolume, 40);
    EXPECT_EQ(giFXVolume, 90);
    EXPECT_EQ(giMIDICaps, 16);
    EXPECT_EQ(gsSongFiles(9), "THEME.MID") << "the song table follows the restored Digital MIDI flag";
    const auto log = rec->take();
    // 90 is the stored effects volume, sent to the library for left and right; restoring
    // giFXVolume alone would not change what is heard.
    EXPECT_THAT(log, Contains("master 90 90"));
    EXPECT_TRUE(has(log, "MIDI volume ")) << "the music volume is applied again";
}

// The music bar has 256 places for 128 volumes, so several places share a volume. Opening and
// touching the window must still not make the volume creep.
TEST_F(OptionsTest, TheVolumeBarsAndTheVolumesGiveEachOther) {
    gbMIDIVolume = true;
    startSound();
    // Every music volume: its bar's place reads back as the same volume, however often it is touched.
    for (vb::Integer v = 0; v <= 127; ++v) {
        giMusicVolume = v;
        auto& f = open();
        vb::Integer bar = f.hsbVolume(0).Value();
        // The bar is moved to a neighbour first so that the second drag is a real change. At 256,
        // the top place, the neighbour is taken below because there is none above.
        vb::testing::dragThumb(f.hsbVolume(0), bar == 256 ? 255 : bar + 1);
        vb::testing::dragThumb(f.hsbVolume(0), bar);
        EXPECT_EQ(giMusicVolume, v) << "bar " << bar;
        frmOptions.Unload();
    }
    // The ends of the bar.
    struct Place {
        vb::Integer bar, volume;
    };
    auto& f = open();
    rec->take();
    // The lowest three places all give 0 and only the very top gives 127; 254 and 255 both give
    // 126.
    for (Place p : {Place{1, 0}, Place{2, 0}, Place{3, 0}, Place{254, 126}, Place{255, 126}, Place{256, 127}}) {
        vb::testing::dragThumb(f.hsbVolume(0), p.bar);
        EXPECT_EQ(giMusicVolume, p.volume) << "bar " << p.bar;
    }
    EXPECT_FALSE(has(rec->take(), "MIDI start")) << "moving the bar plays no song";
    // The effects bar is the volume itself, and each change plays the sample.
    for (vb::Integer v : {1, 128, 256}) {
        rec->take();
        vb::testing::dragThumb(f.hsbVolume(1), v);
        EXPECT_EQ(giFXVolume, v);
        const auto log = rec->take();
        EXPECT_THAT(log, Contains("master " + std::to_string(v) + " " + std::to_string(v)));
        EXPECT_TRUE(has(log, "wave ")) << v;
    }
    // Sound 2 is the volume sample, and a handle above 0 shows that its wave was loaded by the
    // drags.
    EXPECT_GT(giWaveHandles(2), 0);
}

// Switching effects off must release the waves, and switching them on must load what it needs anew
// while keeping the chosen volume.
TEST_F(OptionsTest, EffectsSwitchedOffAndOnAreFreedAndStartedAgain) {
    startSound();
    auto& f = open();
    vb::testing::dragThumb(f.hsbVolume(1), 100);  // the sample loads a wave
    // Without a loaded wave the later check for freed slots would pass with nothing to free, so
    // the test stops here if there is none.
    ASSERT_GT(giWaveHandles(2), 0);
    rec->take();

    vb::testing::click(f.chkCheck(2));
    EXPECT_TRUE(gbNoFX);
    EXPECT_FALSE(f.hsbVolume(1).Enabled());
    EXPECT_THAT(rec->take(), Contains("clear waves"));
    // The slots are counted from 1, and a Buffer of 0 marks one that holds no wave.
    for (long slot = 1; slot <= gudtWaveSlots.UBound(); ++slot)
        EXPECT_EQ(gudtWaveSlots(slot).Buffer, 0u) << "every wave is freed";

    vb::testing::click(f.chkCheck(2));
    EXPECT_FALSE(gbNoFX);
    EXPECT_TRUE(f.hsbVolume(1).Enabled());
    const auto log = rec->take();
    // The volume of 100 set before the effects went off is applied again, not a default.
    EXPECT_THAT(log, Contains("master 100 100"));
    EXPECT_TRUE(has(log, "wave ")) << "the chime of effects switched on";
    EXPECT_GT(giWaveHandles(11), 0);
}

// startSound is not called, so the click on the box has to start the library itself. A volume of 0
// would leave the effects silent, and it is replaced by 128.
TEST_F(OptionsTest, EffectsSwitchedOnWithNoVolumeGetTheDefaultVolume) {
    // Effects were off with a volume of 0 and the library never started.
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NoFX", REG_SZ, "True");
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "FXVolume", REG_DWORD, "0");
    readSettings();
    ASSERT_EQ(giFXVolume, 0);
    auto& f = open();
    vb::testing::click(f.chkCheck(2));
    EXPECT_TRUE(gbSoundStarted);
    EXPECT_EQ(giFXVolume, 128);
    EXPECT_EQ(f.hsbVolume(1).Value(), 128);
    // Putting the new volume on the bar must not count as the player moving it, or the sample
    // would play on top of the chime.
    ASSERT_EQ(rec->plays.size(), 1u) << "the chime only; the volume sample does not play";
    EXPECT_EQ(rec->plays[0].voice.left, 128);  // 256 / 128 x level 64
    EXPECT_THAT(rec->take(), Contains("master 128 128"));
}

// The same click on a MIDI kind has two outcomes: with music off it only changes giMIDICaps, with
// music on it restarts the library.
TEST_F(OptionsTest, MusicSwitchedOffAndOnAndAnotherMIDIKind) {
    gbMIDIVolume = true;
    startSound();
    auto& f = open();
    vb::testing::click(f.chkCheck(1));
    EXPECT_TRUE(gbNoMusic);
    EXPECT_FALSE(f.hsbVolume(0).Enabled());
    EXPECT_THAT(rec->take(), Contains("MIDI stop"));

    // With music off another kind is only recorded.
    vb::testing::click(f.optMIDIType(1));
    EXPECT_EQ(giMIDICaps, 2);
    // The check for "MIDI stop" above has already emptied the log, so this one covers the click on
    // the kind alone.
    EXPECT_TRUE(rec->take().empty());

    vb::testing::click(f.chkCheck(1));
    EXPECT_FALSE(gbNoMusic);
    EXPECT_TRUE(f.hsbVolume(0).Enabled());
    EXPECT_THAT(rec->song, HasSubstr("THEME.MID"));

    // With music on the library restarts with the new kind and the theme plays again.
    rec->take();
    vb::testing::click(f.optMIDIType(4));
    EXPECT_EQ(giMIDICaps, 16);
    const auto log = rec->take();
    EXPECT_THAT(log, Contains("kill"));
    EXPECT_TRUE(has(log, "init midi 16"));
    EXPECT_THAT(rec->song, HasSubstr("THEME.MID"));

    // Digital MIDI switches the song set at once.
    vb::testing::click(f.chkCheck(4));
    EXPECT_THAT(rec->song, HasSubstr("THEMESC.MID"));
}

// The click has to start the library because nothing did so before, and detection is made to fail.
// Both flags stay true, while the box keeps the unchecked state that the click gave it.
TEST_F(OptionsTest, MusicThatCannotStartLeavesTheBoxOnAndTheFlagsOff) {
    gbNoMusic = gbNoFX = true;
    rec->detectFails = true;
    auto& f = open();
    vb::testing::click(f.chkCheck(1));
    EXPECT_FALSE(gbSoundStarted);
    EXPECT_TRUE(gbNoMusic && gbNoFX);
    EXPECT_EQ(f.chkCheck(1).Value(), vb::vbUnchecked);
    EXPECT_THAT(boxes(), Contains(HasSubstr("Notice: Since an error was returned")));
    EXPECT_FALSE(vb::lastUnhandledError().has_value());
}

// Here the library is already running and fails on the restart, so music and effects that were on
// are both switched off. The chosen kind stays 16 despite the failure.
TEST_F(OptionsTest, AnotherMIDIKindTheLibraryCannotStartWithSwitchesMusicOffWithItsBox) {
    gbMIDIVolume = true;
    startSound();
    auto& f = open();
    ASSERT_TRUE(f.hsbVolume(0).Enabled());
    rec->failOpen = 1;  // the restart with the new kind fails
    vb::testing::click(f.optMIDIType(4));
    EXPECT_EQ(giMIDICaps, 16);
    EXPECT_TRUE(gbNoMusic && gbNoFX);
    // The vectors are compared whole, so the number of boxes, their order and their wording are
    // all fixed.
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{
                  "Error!: DWS Error 'Not Initialized' occurred!",
                  "Notice: Since an error was returned initializing the Sound Driver, all Sound and Music will be "
                  "disabled for this session.",
                  "MIDI Music: Error Initializing Music!\r\rDo you have a MIDI compatible Sound Card installed?  Are "
                  "the drivers current?",
              }));
    EXPECT_EQ(dialogs->shown.back().icon(), vb::vbExclamation);
    EXPECT_FALSE(f.hsbVolume(0).Enabled());
}

// Button 5 and label 3 belong to the non-proportional font, button 4 and label 2 to the
// proportional one. A choice reaches the globals and the label at once, before OK.
TEST_F(OptionsTest, TheFontButtons) {
    auto& f = open();
    // Cancelled: nothing changes.
    vb::testing::click(f.cmdCommand(5));
    // Makes sure that the last dialog shown is the font chooser before its title and starting font
    // are read.
    ASSERT_EQ(dialogs->shown.back().kind, "Font");
    EXPECT_EQ(dialogs->shown.back().title, "Set Non-Proportional Font");
    EXPECT_EQ(dialogs->shown.back().defaultText, "MS Sans Serif");
    EXPECT_EQ(gsNonProFont, "MS Sans Serif");
    EXPECT_EQ(f.lblLabel(3).Caption(), "MS Sans Serif (8)");

    dialogs->answerFont({"Liberation Mono", 10});
    vb::testing::click(f.cmdCommand(4));
    EXPECT_EQ(dialogs->shown.back().title, "Set Proportional Font");
    EXPECT_EQ(gsProFont, "Liberation Mono");
    EXPECT_EQ(gsngProFontSize, 10);
    EXPECT_EQ(f.lblLabel(2).Caption(), "Liberation Mono (10)");
    EXPECT_EQ(f.lblLabel(2).FontName(), "Liberation Mono");

    // Default, then Cancel: the defaults stay in effect, unsaved.
    vb::testing::click(f.cmdCommand(6));
    EXPECT_EQ(f.lblLabel(2).Caption(), "Courier New (9)");
    vb::testing::click(f.cmdCommand(7));
    EXPECT_EQ(gsProFont, "Courier New");
    EXPECT_EQ(gsngProFontSize, 9);
    // Neither choosing a font, nor the default button, nor Cancel has written anything.
    EXPECT_EQ(store(), "");
}

TEST_F(OptionsTest, TheScreenSaverButtonShowsOnlyWithTheSaverBesideTheProgram) {
    EXPECT_FALSE(open().cmdCommand(3).Visible());
    // The window is unloaded so that the second opening looks for the file again.
    frmOptions.Unload();
    writeFile("KELDARSS.SCR", "#!/bin/sh\n");
    EXPECT_TRUE(open().cmdCommand(3).Visible());
}

// Both ways out are used, Cancel with music on and OK with music off.
TEST_F(OptionsTest, ClosingStartsTheThemeUnlessMusicIsOff) {
    startSound();
    open();
    vb::testing::click(frmOptions->cmdCommand(7));
    vb::testing::flush();
    EXPECT_THAT(rec->song, HasSubstr("THEME.MID"));
    gbNoMusic = true;
    open();
    vb::testing::click(frmOptions->cmdCommand(0));
    vb::testing::flush();
    // The first half left the theme as the current song, so an empty name means that it was
    // cleared and not merely that no new song began.
    EXPECT_EQ(rec->song, "");
}

TEST_F(OptionsTest, TheMainMenuShowsTheWindowModally) {
    regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "NotFirstTime", REG_SZ, "True");
    gudtCharacters.ReDim(0, 0);
    gudtCharacters(0) = Character{};
    gudtCharacters(0).Name = " ";
    bool shown = false;
    // The handler plays the player while the modal window is up, so it must be registered before
    // the menu button is pressed. The cast relies on the form of this name being a frmOptionsForm.
    dialogs->onModal("frmOptions", [&](vb::Form& f) {
        auto& o = static_cast<frmOptionsForm&>(f);
        shown = o.Visible();
        vb::testing::click(o.chkCheck(5));
        vb::testing::key(o, vb::vbKeyReturn);  // Enter is OK
    });
    frmMenu->cmdCommand(6).setValue(true);
    // Shows that the handler ran and found the window visible; the store check below then shows
    // that Enter took the path of OK.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(frmOptions.isLoaded());
    EXPECT_TRUE(gbNoDing);
    EXPECT_EQ(setting("NoDing"), "True");
}

}  // namespace
}  // namespace keldar
