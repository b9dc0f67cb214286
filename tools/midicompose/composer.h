#pragma once
// A small composer: a song is a key, a metre, a form of sections with chord progressions and an
// arrangement; the composer writes a melody from motifs over the chords, a bass line, an
// accompaniment and percussion, and renders it as MIDI tracks.
#include <string>
#include <vector>

#include "midi_file.h"

namespace midicompose {

enum class Mode { Ionian, Dorian, Phrygian, Mixolydian, Aeolian, HarmonicMinor, Octatonic };
enum class BassStyle { RootFifth, Walking, Pedal, Octaves, Waltz, Jig, Drone };
enum class AccompStyle { None, Pad, Arpeggio8, Arpeggio16, Strum, Waltz, Ostinato, Harp, Triplets };
enum class DrumStyle { None, Light, March, Jig, Tavern, Tense, Heroic, Sparse };

struct Section {
    char name = 'A';                  // sections of one letter share their melody
    std::vector<std::string> chords;  // one chord per bar in roman numerals ("i", "V7", "bVI"), "x/y" for two
    bool melody = true;
    double dynamics = 1.0;
    int octave = 0;     // the melody's register, in octaves
    bool thin = false;  // accompaniment only, no drums or pad (intros, codas)
};

struct Arrangement {
    int melody = 73;           // General MIDI programs
    int second = -1;           // doubles the melody, or plays a counter-line
    bool counterLine = false;  // the second part plays a third below in the sections named 'B'
    int accomp = 24;
    AccompStyle accompStyle = AccompStyle::Strum;
    int pad = -1;
    int bass = 32;
    BassStyle bassStyle = BassStyle::RootFifth;
    int extra = -1;  // timpani or an ostinato voice under the drums
    DrumStyle drums = DrumStyle::None;
    int reverb = 40;
    int chorus = 0;
    double legato = 0.92;
    bool humanize = false;
    // Loudness correction in decibels, so that the songs play about equally loud with the sound
    // font: half of it is taken by the channels' volumes, half by the notes' velocities.
    double level = 0;
};

struct SongPlan {
    std::string title;
    int tonic = 62;  // MIDI key of the tonic, melody octave
    Mode mode = Mode::Ionian;
    double bpm = 100;  // beats per minute (dotted quarters in compound time)
    int beats = 4;     // beats per bar: 4 or 3 simple, 2 compound (6/8)
    bool compound = false;
    int keySharps = 0;  // for the key signature
    bool busy = false;  // the tune moves in short notes (dances, chases)
    std::vector<Section> form;
};

// Seconds the song lasts when played.
double songSeconds(const SongPlan& plan);

// The tracks of one setting of the song; the seed makes the melody and its details.
std::vector<Track> compose(const SongPlan& plan, const Arrangement& arrangement, unsigned seed);

}  // namespace midicompose
