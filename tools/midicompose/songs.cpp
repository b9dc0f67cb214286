/*
 * Builds the list of ten songs as plain data for the composer. Each block fills one Song: a plan
 * with key, tempo and form, and two arrangements of that same plan, normal and sc. The sections
 * come from sec, or from frame and interlude, which call sec and then switch the tune off. A form
 * lists copies of them in playing order, so one section can return several times. main checks the
 * length of each plan and takes the seed from the file name, so form, tempo and names all have
 * effects there.
 */
#include "songs.h"

namespace midicompose {

namespace {

// Leaves melody and thin at the defaults of Section; frame and interlude change them afterwards.
Section sec(char name, std::vector<std::string> chords, double dynamics = 1.0, int octave = 0) {
    Section s;
    s.name = name;
    s.chords = std::move(chords);
    s.dynamics = dynamics;
    s.octave = octave;
    return s;
}

// An opening or closing of accompaniment alone.
Section frame(char name, std::vector<std::string> chords, double dynamics = 0.8) {
    Section s = sec(name, std::move(chords), dynamics);
    s.melody = false;
    s.thin = true;
    return s;
}

// A stretch of the band without the tune (a break between verses).
Section interlude(char name, std::vector<std::string> chords, double dynamics = 0.9) {
    // Unlike a frame this leaves thin alone, so it differs from a section made by sec only in
    // melody and in its lower default dynamics.
    Section s = sec(name, std::move(chords), dynamics);
    s.melody = false;
    return s;
}

}  // namespace

// Every song ends on a chord that leads back into its first bar, at its own tempo, so that it
// loops without a seam; the forms differ from song to song. The levels even out the songs'
// loudness as TimGM6mb plays them (RMS over the whole song, measured by rendering).
std::vector<Song> songs() {
    std::vector<Song> list;

    {  // In town: a bright market tune.
        // Only the two file names are given here; the plan and both arrangements start from their
        // defaults and are filled in below. The names must differ, as both files go into one
        // folder.
        Song s{"CITY.MID", "CITYSC.MID", {}, {}, {}};
        s.plan.title = "The Market of Harrowgate";
        // tonic, mode and keySharps have to agree, and nothing here derives one from another: 62
        // is D as a MIDI note, and D major has two sharps. Moving the song to G, 67, would need
        // keySharps 1.
        s.plan.tonic = 62, s.plan.mode = Mode::Ionian, s.plan.bpm = 112, s.plan.beats = 4, s.plan.keySharps = 2;
        s.plan.busy = true;
        auto A = sec('A', {"I", "V", "vi", "IV", "I", "IV", "V", "I"}, 1.0, 1);
        auto B = sec('B', {"IV", "V", "iii", "vi", "ii", "V", "I", "V"}, 1.05, 1);
        auto C = sec('C', {"vi", "IV", "ii", "V"}, 0.95, 1);
        // At one bar to a chord this makes 48 bars, or 192 beats, which last about 103 seconds at
        // 112 bpm. main refuses songs under 60 or over 180 seconds, so work this out again when
        // sections or tempo change.
        s.plan.form = {frame('I', {"I", "V"}), A, B, A, C, B, A, frame('O', {"IV", "V"})};
        // The values are matched to the fields of Arrangement by position, so a new or moved field
        // there means going through each of these lists. Many neighbours are plain numbers, and
        // two swapped ones would still compile.
        s.normal = {73, -1, false, 24,   AccompStyle::Strum, -1, 32, BassStyle::RootFifth, -1, DrumStyle::Light,
                    40, 0,  0.9,   false};
        s.sc = {68, 73, true, 24,  AccompStyle::Strum, 48, 33, BassStyle::Walking, -1, DrumStyle::Tavern,
                64, 24, 0.9,  true};
        // Measured with these instruments and this form, so a change to either calls for a new
        // measurement.
        s.normal.level = -0.4, s.sc.level = -6.4;
        list.push_back(s);
    }
    {  // In town: a tavern jig.
        Song s{"CITY2.MID", "CITY2SC.MID", {}, {}, {}};
        s.plan.title = "The Crooked Tankard";
        // beats counts the two main beats of the bar, each split in three as compound time has it,
        // and not the six eighths.
        s.plan.tonic = 67, s.plan.mode = Mode::Ionian, s.plan.bpm = 88, s.plan.beats = 2, s.plan.compound = true,
        s.plan.keySharps = 1;
        s.plan.busy = true;
        auto A = sec('A', {"I", "IV", "I", "V", "I", "IV", "V", "I"}, 1.0, 1);
        auto B = sec('B', {"vi", "IV", "I", "V", "vi", "IV", "V", "V"}, 1.05, 1);
        auto C = sec('C', {"ii", "V", "I", "vi", "ii", "V", "I", "I"}, 1.1, 1);
        // the dance's own form: each strain twice, and a bar of the dominant back to the top
        s.plan.form = {A, A, B, B, C, C, A, frame('O', {"V"})};
        s.normal = {110, -1, false, 25,   AccompStyle::Strum, -1, 58, BassStyle::Jig, -1, DrumStyle::Jig,
                    36,  0,  0.85,  false};
        s.sc = {21, 110, true, 25, AccompStyle::Strum, -1, 32, BassStyle::Jig, -1, DrumStyle::Jig, 60, 30, 0.85, true};
        s.normal.level = -1.3, s.sc.level = -0.7;
        list.push_back(s);
    }
    {  // The dungeon: an adventurous march.
        Song s{"MAIN.MID", "MAINSC.MID", {}, {}, {}};
        s.plan.title = "Into the Deep";
        // A minor has no sharps in its signature. The G sharp of the harmonic form, which makes V
        // a major chord, is not counted in keySharps.
        s.plan.tonic = 57, s.plan.mode = Mode::HarmonicMinor, s.plan.bpm = 96, s.plan.beats = 4, s.plan.keySharps = 0;
        auto A = sec('A', {"i", "VI", "III", "VII", "i", "iv", "V", "i"}, 1.0, 1);
        auto B = sec('B', {"iv", "i", "VI", "III", "iv", "VII", "V", "V"}, 1.08, 1);
        // The interlude rests the tune after B and ends on V, which leads into the i of the last
        // A.
        s.plan.form = {frame('I', {"i", "i", "VI", "V"}),
                       A,
                       A,
                       B,
                       interlude('D', {"VI", "VII", "III", "V"}),
                       A,
                       frame('O', {"iv", "V"})};
        s.normal = {60, -1, false, 48,   AccompStyle::Ostinato, -1, 43, BassStyle::RootFifth, 47, DrumStyle::March,
                    50, 0,  0.88,  false};
        s.sc = {56, 60, false, 48,  AccompStyle::Ostinato, 52, 43, BassStyle::RootFifth, 47, DrumStyle::March,
                72, 10, 0.88,  true};
        s.normal.level = -4.1, s.sc.level = -2.3;
        list.push_back(s);
    }
    {  // The dungeon: dark and slow.
        Song s{"DUNGEON.MID", "DUNGEOSC.MID", {}, {}, {}};
        s.plan.title = "Below the Stones";
        s.plan.tonic = 62, s.plan.mode = Mode::HarmonicMinor, s.plan.bpm = 70, s.plan.beats = 4, s.plan.keySharps = -1;
        auto A = sec('A', {"i", "iv", "i", "V", "VI", "iv", "V", "i"}, 0.9, 0);
        auto B = sec('B', {"iv", "iv", "i", "i", "VI", "VII", "V", "V"}, 1.0, 0);
        // The halves mirror each other, A B and B A, around a quiet stretch without the tune. At
        // one bar to a chord the 42 bars take 144 seconds at 70 bpm, so about ten more would still
        // fit under the limit in main.
        s.plan.form = {frame('I', {"i", "i", "iv", "i"}, 0.7),
                       A,
                       B,
                       frame('X', {"i", "iv", "VI", "V"}, 0.75),
                       B,
                       A,
                       frame('O', {"iv", "V"}, 0.7)};
        s.normal = {68, -1, false, 49,   AccompStyle::Pad, 52, 43, BassStyle::RootFifth, 47, DrumStyle::None,
                    60, 0,  0.97,  false};
        s.sc = {69, 42, true, 49,  AccompStyle::Pad, 53, 43, BassStyle::Pedal, 47, DrumStyle::Sparse,
                90, 20, 0.97, true};
        s.normal.level = 0.8, s.sc.level = -0.1;
        list.push_back(s);
    }
    {  // The dungeon: a mysterious opening.
        Song s{"INTRO.MID", "INTROSC.MID", {}, {}, {}};
        s.plan.title = "The First Descent";
        // E Phrygian uses the notes of C major, hence no sharps. Its second degree lies a half
        // step above the tonic, so the closing II falls into i and does the work that V does in
        // the minor songs.
        s.plan.tonic = 64, s.plan.mode = Mode::Phrygian, s.plan.bpm = 80, s.plan.beats = 4, s.plan.keySharps = 0;
        auto A = sec('A', {"i", "II", "VII", "i", "iv", "III", "II", "i"}, 0.9, 1);
        auto B = sec('B', {"VI", "VII", "i", "i", "VI", "VII", "II", "II"}, 1.0, 1);
        auto C = sec('C', {"VI", "VII", "II", "i"}, 0.95, 1);
        s.plan.form = {frame('I', {"i", "II", "i", "II"}, 0.7), A, B, A, C, A, frame('O', {"VII", "II"}, 0.7)};
        s.normal = {73, -1, false, 46,   AccompStyle::Harp, 89, 43, BassStyle::Drone, -1, DrumStyle::None,
                    70, 10, 0.95,  false};
        s.sc = {75, 71, true, 46,  AccompStyle::Harp, 91, 43, BassStyle::Drone, -1, DrumStyle::Sparse,
                96, 30, 0.95, true};
        s.normal.level = -0.1, s.sc.level = -1.1;
        list.push_back(s);
    }
    {  // The dungeon: walking on.
        Song s{"GENERAL.MID", "GENERASC.MID", {}, {}, {}};
        s.plan.title = "Corridors";
        // G Dorian has the notes of F major, hence one flat. Its raised sixth, E, makes IV a major
        // chord beside the minor i.
        s.plan.tonic = 67, s.plan.mode = Mode::Dorian, s.plan.bpm = 100, s.plan.beats = 4, s.plan.keySharps = -1;
        auto A = sec('A', {"i", "IV", "i", "VII", "i", "IV", "VII", "i"}, 0.95, 0);
        auto B = sec('B', {"III", "VII", "IV", "i", "III", "VII", "v", "IV"}, 1.0, 0);
        auto C = sec('C', {"v", "IV", "III", "VII"}, 1.05, 0);
        s.plan.form = {frame('I', {"i", "IV"}), A, B, A, C, A, frame('O', {"IV", "VII"})};
        s.normal = {71, -1, false, 24,   AccompStyle::Arpeggio8, -1, 33, BassStyle::Walking, -1, DrumStyle::Sparse,
                    44, 0,  0.9,   false};
        s.sc = {71, 70, true, 25,  AccompStyle::Arpeggio8, 49, 32, BassStyle::RootFifth, -1, DrumStyle::Sparse,
                70, 16, 0.9,  true};
        s.normal.level = 1.2, s.sc.level = 1.5;
        list.push_back(s);
    }
    {  // The dungeon: danger near.
        Song s{"GEN2.MID", "GEN2SC.MID", {}, {}, {}};
        s.plan.title = "Something Follows";
        s.plan.tonic = 59, s.plan.mode = Mode::HarmonicMinor, s.plan.bpm = 126, s.plan.beats = 4, s.plan.keySharps = 2;
        s.plan.busy = true;
        // bII spells the flat out because the second degree of harmonic minor is a whole step
        // above the tonic; in the Phrygian song a plain II is already the lower one.
        auto A = sec('A', {"i", "i", "VI", "V", "i", "i", "bII", "V"}, 1.0, 1);
        auto B = sec('B', {"iv", "iv", "i", "i", "VI", "bII", "V", "V"}, 1.05, 1);
        auto C = sec('C', {"VI", "VII", "i", "i", "VI", "VII", "V", "V"}, 1.1, 1);
        s.plan.form = {frame('I', {"i", "i", "i", "V"}), A, A, B, C, interlude('D', {"i", "bII", "i", "V"}, 1.0), B,
                       frame('O', {"bII", "V"})};
        s.normal = {40, -1, false, 44,   AccompStyle::Ostinato, -1, 43, BassStyle::Octaves, 47, DrumStyle::Tense,
                    40, 0,  0.75,  false};
        s.sc = {61, 40, true, 44,  AccompStyle::Ostinato, 49, 43, BassStyle::Octaves, 47, DrumStyle::Tense,
                64, 0,  0.75, true};
        s.normal.level = -0.9, s.sc.level = 1.6;
        list.push_back(s);
    }
    {  // The dungeon: a sad waltz.
        Song s{"GEN3.MID", "GEN3SC.MID", {}, {}, {}};
        s.plan.title = "Lost Companions";
        // Three beats go with the Waltz styles in both arrangements below; change them together.
        s.plan.tonic = 66, s.plan.mode = Mode::HarmonicMinor, s.plan.bpm = 84, s.plan.beats = 3, s.plan.keySharps = 3;
        auto A = sec('A', {"i", "iv", "VII", "III", "VI", "iv", "V", "i"}, 0.9, 0);
        auto B = sec('B', {"VI", "VII", "III", "VI", "iv", "i", "V", "V"}, 1.0, 0);
        s.plan.form = {frame('I', {"i", "iv", "V", "i"}, 0.7), A, B, B, A, frame('O', {"iv", "V"}, 0.7)};
        s.normal = {42, -1, false, 0,    AccompStyle::Waltz, -1, 32, BassStyle::Waltz, -1, DrumStyle::None,
                    50, 0,  0.95,  false};
        s.sc = {40, 42, true, 0, AccompStyle::Waltz, 49, 43, BassStyle::Waltz, -1, DrumStyle::None, 76, 14, 0.95, true};
        s.normal.level = -0.3, s.sc.level = -0.1;
        list.push_back(s);
    }
    {  // The dungeon: eerie halls.
        Song s{"EERIE3.MID", "EERIE3SC.MID", {}, {}, {}};
        s.plan.title = "The Hollow Halls";
        // The octatonic scale has no key signature of its own; -3 is that of C minor, the minor
        // key on the same tonic.
        s.plan.tonic = 60, s.plan.mode = Mode::Octatonic, s.plan.bpm = 64, s.plan.beats = 4, s.plan.keySharps = -3;
        auto A = sec('A', {"i", "VI+", "io", "i", "vo", "iiio", "VI+", "i"}, 0.85, 1);
        auto B = sec('B', {"VII+", "vo", "iiio", "i", "VI+", "VII+", "io", "io"}, 0.95, 1);
        // The closing ends on io, which has the same root as the opening i, so the loop turns on a
        // change of chord colour and not on a dominant.
        s.plan.form = {frame('I', {"i", "VI+", "i", "io"}, 0.6),     A, B,
                       frame('X', {"io", "VI+", "io", "VI+"}, 0.65), A, frame('O', {"vo", "io"}, 0.6)};
        s.normal = {8,  -1, false, 11,   AccompStyle::Harp, 95, 43, BassStyle::Drone, -1, DrumStyle::Sparse,
                    90, 20, 0.95,  false};
        s.sc = {10,  92, true, 11,  AccompStyle::Harp, 94, 43, BassStyle::Drone, -1, DrumStyle::Sparse,
                110, 40, 0.95, true};
        s.normal.level = 5.1, s.sc.level = 0.4;
        list.push_back(s);
    }
    {  // The theme: heroic.
        Song s{"THEME.MID", "THEMESC.MID", {}, {}, {}};
        s.plan.title = "Keldar";
        s.plan.tonic = 58, s.plan.mode = Mode::Ionian, s.plan.bpm = 104, s.plan.beats = 4, s.plan.keySharps = -2;
        auto A = sec('A', {"I", "V", "vi", "IV", "I", "IV", "V", "I"}, 1.0, 1);
        auto B = sec('B', {"vi", "IV", "I", "V", "vi", "IV", "V", "V"}, 1.05, 1);
        // A copy, so only the final return of the tune is louder and the other A sections keep
        // 1.0. It has to be raised before the form is built, since the form takes copies.
        auto last = A;
        last.dynamics = 1.15;
        auto C = sec('C', {"IV", "V", "iii", "vi", "ii", "IV", "V", "V"}, 1.1, 1);
        s.plan.form = {frame('I', {"I", "IV", "V", "V"}, 0.85), A, B, A, C, last, frame('O', {"IV", "V"}, 0.9)};
        s.normal = {56, 60, false, 48,   AccompStyle::Arpeggio8, -1, 43, BassStyle::RootFifth, 47, DrumStyle::Heroic,
                    50, 0,  0.9,   false};
        s.sc = {61, 48, true, 49,  AccompStyle::Arpeggio16, 52, 58, BassStyle::RootFifth, 47, DrumStyle::Heroic,
                72, 20, 0.9,  true};
        s.normal.level = -4.8, s.sc.level = 0.1;
        list.push_back(s);
    }
    return list;
}

}  // namespace midicompose
