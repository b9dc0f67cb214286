// The game's layer on the sound library, against the recording library: start-up paths, wave slots,
// the idle unload and the library's error texts.
#include <gmock/gmock.h>

#include "tests/sound/sound_fixture.h"

namespace keldar {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(SoundTest, StartsNothingWhenMusicAndEffectsAreBothOff) {
    // Sound is left alone only with both flags set here; the empty log shows that not even the
    // hardware is asked.
    gbNoMusic = gbNoFX = true;
    EXPECT_FALSE(kelInitializeSound());
    EXPECT_TRUE(rec->log.empty());
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_FALSE(gbSoundStarted);
}

TEST_F(SoundTest, StartsWithTheSetupTheHardwareAllows) {
    // Differs from the 16 that SetUp gives, so the 2 in MidiKind and in the init line must come
    // from this value.
    giMIDICaps = 2;
    EXPECT_TRUE(kelInitializeSound());
    EXPECT_TRUE(gbSoundStarted);
    EXPECT_EQ(gudtSoundSetup.Voices, 16);
    EXPECT_EQ(gudtSoundSetup.DigitalFormat, dws::kFormat44k);
    EXPECT_EQ(gudtSoundSetup.MidiKind, 2);
    // take also empties the log, so each later check covers only the calls made since the one
    // before.
    EXPECT_THAT(rec->take(), ElementsAre("detect", "init midi 2 format 128 voices 16", "master 256 256"));
    EXPECT_TRUE(kelKillSound());
    EXPECT_FALSE(gbSoundStarted);
    EXPECT_THAT(rec->take(), ElementsAre("kill"));
    EXPECT_TRUE(kelKillSound());  // stopping a stopped library does nothing
    EXPECT_TRUE(rec->take().empty());
}

TEST_F(SoundTest, HardwareWithoutPlaybackSwitchesSoundOffWithoutStarting) {
    // The zero in the first field is enough for a refusal although the second still reports 44k.
    // The lone "detect" below proves that no init was tried.
    rec->hardware = {0, dws::kDigital44k};
    EXPECT_FALSE(kelInitializeSound());
    EXPECT_THAT(rec->take(), ElementsAre("detect"));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt,
              "Your computer does not support the proper sound playback, so the Sound will be disabled.");
    EXPECT_EQ(dialogs->shown[0].title, "Sound Toolkit Error");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    EXPECT_TRUE(gbNoFX);
    EXPECT_TRUE(gbNoMusic);
}

TEST_F(SoundTest, AFailedStartTellsTheErrorAndSwitchesSoundOff) {
    // Here the detection passes and the opening fails, which gives two boxes in a fixed order: the
    // library's own error first, then the notice that sound is off.
    rec->failOpen = dws::errNotSupported;
    EXPECT_FALSE(kelInitializeSound());
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].prompt, "DWS Error 'Not Supported' occurred!");
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(
        dialogs->shown[1].prompt,
        "Since an error was returned initializing the Sound Driver, all Sound and Music will be disabled for this session.");
    EXPECT_EQ(dialogs->shown[1].title, "Notice");
    EXPECT_EQ(dialogs->shown[1].icon(), vb::vbInformation);
    EXPECT_TRUE(gbNoFX && gbNoMusic && !gbSoundStarted);
}

TEST_F(SoundTest, WaveSlotsAreReusedAndGrowByOne) {
    // The empty first entry takes sound number 0, so A.WAV is sound 1. The other tables in these
    // tests begin the same way.
    loadTable({sound(""), sound("A.WAV"), sound("B.WAV"), sound("C.WAV"), sound("D.WAV")});
    start();
    const std::string dir = gsBasePath + "MUSIC\\";
    EXPECT_EQ(dwsLoadWave(dir + "A.WAV"), 1);
    EXPECT_TRUE(dwsUnloadLoadWave(1));
    EXPECT_EQ(dwsLoadWave(dir + "B.WAV"), 1);  // the freed slot again
    // Taking the freed slot must not lengthen the table. Only when no slot is free does it grow,
    // by one each time: C, D and A then get 2, 3 and 4.
    EXPECT_EQ(gudtWaveSlots.UBound(), 1);
    EXPECT_EQ(dwsLoadWave(dir + "C.WAV"), 2);
    EXPECT_EQ(dwsLoadWave(dir + "D.WAV"), 3);
    EXPECT_EQ(dwsLoadWave(dir + "A.WAV"), 4);
    EXPECT_EQ(gudtWaveSlots.UBound(), 4);
    // Slot 0 can't be unloaded, as 0 is what dwsLoadWave returns for a failed load.
    EXPECT_FALSE(dwsUnloadLoadWave(0));
    EXPECT_TRUE(dwsUnloadLoadWave(2));
    EXPECT_FALSE(dwsUnloadLoadWave(2));  // already free
    EXPECT_FALSE(dwsUnloadLoadWave(9));
    // Slots 1, 3 and 4 are still held, so the gap at 2 is filled before the table grows to 5.
    EXPECT_EQ(dwsLoadWave(dir + "B.WAV"), 2);
    // Unreadable files give 0 without a message; with effects off nothing is read at all.
    EXPECT_EQ(dwsLoadWave(dir + "MISSING.WAV"), 0);
    EXPECT_TRUE(dialogs->shown.empty());
    gbNoFX = true;
    EXPECT_EQ(dwsLoadWave(dir + "A.WAV"), 0);
}

TEST_F(SoundTest, AFileThatIsNotAWaveIsReportedAndNotLoaded) {
    loadTable({sound(""), sound("BAD.WAV")});
    // Must follow loadTable, which has just written a proper sine under this name. Unlike a
    // missing file, one that is there but can't be understood brings up a message.
    writeFile("MUSIC/BAD.WAV", "not a wave at all");
    start();
    EXPECT_EQ(dwsLoadWave(gsBasePath + "MUSIC\\BAD.WAV"), 0);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "DWS Error 'Not Supported' occurred!");
}

TEST_F(SoundTest, IdleWavesAreFreedAfterFifteenSeconds) {
    // The clock stands still unless the test advances it, so the idle times below are exact.
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2024, 3, 1).serial + 0.5});
    loadTable({sound(""), sound("A.WAV"), sound("B.WAV")});
    start();
    kelPlayWave(1);
    vb::clock::advanceMs(1000);
    kelPlayWave(2);
    rec->finishAllPlays();
    vb::clock::advanceMs(15000);  // sound 1 idle 16 s, sound 2 idle 15 s
    // The limit has to be passed, not just reached: at 16 s sound 1 goes, at exactly 15 s sound 2
    // stays. One more second takes sound 2 to 16 s and frees it too.
    dwsUnloadUnused();
    EXPECT_EQ(giWaveHandles(1), 0);
    EXPECT_EQ(giWaveHandles(2), 2);
    // A zero buffer marks the slot as free, while the slot itself stays in the table for the next
    // load.
    EXPECT_EQ(gudtWaveSlots(1).Buffer, 0u);
    vb::clock::advanceMs(1000);
    dwsUnloadUnused();
    EXPECT_EQ(giWaveHandles(2), 0);
    // The next play loads the wave again.
    kelPlayWave(1);
    EXPECT_EQ(giWaveHandles(1), 1);
    // With a limit of -1 even an idle time of 0 is long enough, so only a wave that is still
    // sounding is kept. The clock is not moved between the two calls; finishing the play is what
    // makes the difference.
    dwsUnloadUnused(-1);
    EXPECT_EQ(giWaveHandles(1), 1);  // still sounding
    rec->finishAllPlays();
    dwsUnloadUnused(-1);
    EXPECT_EQ(giWaveHandles(1), 0);
}

TEST_F(SoundTest, AWaveStillPlayingIsNotFreed) {
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2024, 3, 1).serial + 0.5});
    loadTable({sound(""), sound("LONG.WAV"), sound("NEXT.WAV")});
    start();
    kelPlayWave(1, 50);  // a long repeat, still sounding when its slot is looked at
    kelQueueWave(2);     // and one waiting behind it
    vb::clock::advanceMs(20000);
    // 20 s is well past the limit, yet neither wave may go: one is sounding and the other is
    // waiting for it.
    dwsUnloadUnused();
    EXPECT_EQ(giWaveHandles(1), 1);
    EXPECT_EQ(giWaveHandles(2), 2);
    // Ending only the first play frees its wave and lets the queued one start, so handle 2 has to
    // survive this unload.
    rec->finishPlay(rec->plays.front().voice.playNumber);
    dwsUnloadUnused();
    EXPECT_EQ(giWaveHandles(1), 0);
    EXPECT_EQ(giWaveHandles(2), 2);  // now sounding
    rec->finishAllPlays();
    dwsUnloadUnused();
    EXPECT_EQ(giWaveHandles(2), 0);
}

TEST_F(SoundTest, DeInitializingStopsAndFreesEveryWave) {
    loadTable({sound(""), sound("A.WAV"), sound("B.WAV")});
    start();
    kelPlayWave(1);
    kelPlayWave(2);
    kelDeInitializeFX();
    EXPECT_EQ(giWaveHandles(1), 0);
    EXPECT_EQ(giWaveHandles(2), 0);
    EXPECT_TRUE(rec->plays.empty());
    EXPECT_TRUE(kelInitializeFX());
    // Two waves were loaded before, but the slot table starts again at an upper bound of 1. Sound
    // 2 therefore lands in slot 1, not in its former slot 2.
    EXPECT_EQ(gudtWaveSlots.UBound(), 1);
    kelPlayWave(2);
    EXPECT_EQ(giWaveHandles(2), 1);
}

TEST_F(SoundTest, ALibraryWithoutRoomCountsAsPlayedOtherRefusalsAreTold) {
    loadTable({sound(""), sound("A.WAV")});
    start();
    rec->failPlay = dws::errNoSpaceForSound;
    // A full library is no fault to the caller: the result is True and no box opens. The bad play
    // below gives False and one box.
    EXPECT_TRUE(dwsPlayWave(1, 1, 256, 256, 256, 0));
    EXPECT_TRUE(dialogs->shown.empty());
    rec->failPlay = dws::errBadDPlay;
    EXPECT_FALSE(dwsPlayWave(1, 1, 256, 256, 256, 0));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "DWS Error 'Bad (D) Play' occurred!");
    // While a game runs the error goes to the log instead.
    gbInGame = true;
    rec->failPlay = dws::errBadDPlay;
    EXPECT_FALSE(dwsPlayWave(1, 1, 256, 256, 256, 0));
    // Still the one box from before, so the refusal during the game opened none.
    EXPECT_EQ(dialogs->shown.size(), 1u);
    ASSERT_EQ(errorLog().size(), 1u);
    EXPECT_THAT(errorLog()[0], HasSubstr("DWS Error 'Bad (D) Play' reported by DWSKeldar:dwsShowError!"));
}

TEST_F(SoundTest, PlayRequestsCarryOnlyTheValuesGiven) {
    loadTable({sound(""), sound("A.WAV")});
    start();
    EXPECT_TRUE(dwsPlayWave(1));
    // The empty right level is left out of the request, so the voice keeps its default of 256
    // beside the given 100 and 300. The last argument is the number of the play before, which
    // makes this one wait behind it.
    EXPECT_TRUE(dwsPlayWave(1, 3, 100, {}, 300, giLastSoundNumber));
    ASSERT_EQ(rec->plays.size(), 2u);
    const dws::Voice& a = rec->plays[0].voice;
    EXPECT_EQ(a.left, 256);
    EXPECT_EQ(a.right, 256);
    EXPECT_EQ(a.pitch, 256);
    EXPECT_EQ(a.repeat, 1);
    EXPECT_EQ(a.after, 0);
    const dws::Voice& b = rec->plays[1].voice;
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.right, 256);
    EXPECT_EQ(b.pitch, 300);
    EXPECT_EQ(b.repeat, 3);
    EXPECT_EQ(b.after, a.playNumber);
    EXPECT_TRUE(rec->plays[1].waiting);
    EXPECT_EQ(giLastSoundNumber, b.playNumber);
}

TEST_F(SoundTest, ErrorNumbersReadAsTheirTexts) {
    // The last pair, 7, has no text of its own and shows the fallback, which carries the number.
    const std::pair<int, const char*> cases[] = {
        {1, "Not Initialized"}, {2, "Already Initialized"},  {3, "Not Supported"},
        {5, "Invalid Pointer"}, {201, "Not a DWD"},          {202, "Not Supported Version"},
        {203, "Bad (D) Play"},  {251, "No Space For Sound"}, {7, "<unknown #7>"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(dwsErrorText(static_cast<vb::Integer>(n)), text) << n;
}

TEST_F(SoundTest, WithoutASoundTableTheIdleUnloadReportsEachTime) {
    // An erased array has no valid index, so the unload runs into a subscript error, which it logs
    // instead of passing on. Two calls must give two lines: the error is not silenced after the
    // first.
    giWaveHandles.Erase();
    dwsUnloadUnused();
    dwsUnloadUnused();
    ASSERT_EQ(errorLog().size(), 2u);
    EXPECT_THAT(errorLog()[0], HasSubstr("Error 'Subscript out of range' occurred in DWSMOD:dwsUnloadUnused!"));
}

}  // namespace
}  // namespace keldar
