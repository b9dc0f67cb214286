/*
 * Composes a song as MIDI tracks from a plan (sections, chords, mode, metre) and an arrangement
 * (instruments and playing styles), with the free choices drawn from a seeded generator. The
 * constructor lays the sections out as bars of equal length with parsed chords; the part writers
 * then append notes to one shared list, and the last step sorts that list into tracks by channel
 * and fits it to the song's end. Chords and scales are semitones above the tonic, while notes
 * carry MIDI keys and ticks from the start of the song. The parts share the generator, so their
 * order, and the number of draws each makes, decides what the later ones play.
 */
#include "composer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>

namespace midicompose {

namespace {

// The unit of the melody's rhythms and the grid of most patterns; finer steps are fractions of it.
constexpr long kEighth = kTicksPerQuarter / 2;

// MIDI channels counted from 0, so 9 is the percussion channel of General MIDI. The channel of a
// note is also what assigns it to a track in render().
enum Channel { chMelody = 0, chSecond = 1, chAccomp = 2, chPad = 3, chBass = 4, chExtra = 5, chDrums = 9 };

// Percussion keys of the General MIDI kit.
enum Drum {
    kKick = 36,
    kSideStick = 37,
    kSnare = 38,
    kClap = 39,
    kLowTom = 45,
    kFloorTom = 41,
    kMidTom = 47,
    kHighTom = 50,
    kClosedHat = 42,
    kOpenHat = 46,
    kCrash = 49,
    kRide = 51,
    kChina = 52,
    kRideBell = 53,
    kTambourine = 54,
    kSplash = 55,
    kCrash2 = 57,
    kHighConga = 62,
    kLowConga = 64,
    kShaker = 70,
    kTriangle = 81,
    kMuteTriangle = 80,
};

// A xorshift generator in 32-bit arithmetic. Its sequence depends on the seed alone, so a song can
// be composed again exactly, as long as no draw is added, dropped or moved.
class Rng {
public:
    // The multiplication sets neighbouring seeds far apart, and the first output is thrown away.
    explicit Rng(unsigned seed) : s_(seed * 2654435761u + 0x9E3779B9u) { next(); }
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // Dividing by 2^32 keeps the result below 1, so below(n) stays within 0 to n - 1.
    double uni() { return next() / 4294967296.0; }
    int below(int n) { return static_cast<int>(uni() * n); }
    // Both ends are included: range(-4, 4) has nine possible results.
    int range(int a, int b) { return a + below(b - a + 1); }
    bool chance(double p) { return uni() < p; }
    // The list must not be empty, since index 0 would be read even then. An entry that stands in
    // the list several times is drawn that much more often.
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))];
    }

private:
    std::uint32_t s_;
};

// Semitones above the tonic, rising, with the tonic first. parseChord reads the numeral n from
// entry n - 1, so VII in the eight-note octatonic scale stands on 9, not on the last entry.
std::vector<int> modeScale(Mode m) {
    switch (m) {
    case Mode::Ionian: return {0, 2, 4, 5, 7, 9, 11};
    case Mode::Dorian: return {0, 2, 3, 5, 7, 9, 10};
    case Mode::Phrygian: return {0, 1, 3, 5, 7, 8, 10};
    case Mode::Mixolydian: return {0, 2, 4, 5, 7, 9, 10};
    case Mode::Aeolian: return {0, 2, 3, 5, 7, 8, 10};
    case Mode::HarmonicMinor: return {0, 2, 3, 5, 7, 8, 11};
    case Mode::Octatonic: return {0, 2, 3, 5, 6, 8, 9, 11};
    }
    return {0, 2, 4, 5, 7, 9, 11};
}

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 11.
int pcOf(int v) { return ((v % 12) + 12) % 12; }

struct Chord {
    int root = 0;                // semitones above the tonic
    std::vector<int> intervals;  // above the root
    // Counted from the tonic, not from C, so a MIDI key has to have plan_.tonic taken off before
    // it is looked up here.
    std::set<int> pcs() const {
        std::set<int> s;
        for (int i : intervals) s.insert(pcOf(root + i));
        return s;
    }
};

// Reads accidentals, a roman numeral and a suffix. In Ionian "bVII7" has shift -1 and degree 7, so
// its root is 11 - 1 = 10, and its intervals are 0, 4, 7, 10. The case of the numeral's first
// letter chooses between a major and a minor triad.
Chord parseChord(const std::string& text, const std::vector<int>& scale) {
    std::size_t i = 0;
    int shift = 0;
    while (i < text.size() && (text[i] == 'b' || text[i] == '#')) shift += text[i++] == 'b' ? -1 : 1;
    // A numeral must come before any that is its beginning: with V ahead of VI, "vi" would be read
    // as v with a stray "i" left over.
    static const std::vector<std::pair<std::string, int>> numerals = {{"VII", 7}, {"III", 3}, {"IV", 4}, {"VI", 6},
                                                                      {"II", 2},  {"V", 5},   {"I", 1}};
    int degree = 0;
    bool major = false;
    for (const auto& [n, d] : numerals) {
        std::string up = text.substr(i, n.size());
        std::string norm = up;
        for (auto& c : norm) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (norm == n) {
            degree = d;
            major = std::isupper(static_cast<unsigned char>(up[0])) != 0;
            i += n.size();
            break;
        }
    }
    // Also reached when nothing follows the accidentals, or when the half of a two-chord bar after
    // the slash is empty.
    if (!degree) throw std::runtime_error("bad chord " + text);
    std::string suffix = text.substr(i);
    Chord c;
    // The root may fall outside 0 to 11, as -1 does for "bI"; pcs() and the octave folding of the
    // parts bring it back into range.
    c.root = scale[static_cast<std::size_t>(degree - 1) % scale.size()] + shift;
    // Each of these gives exactly three intervals, in rising order. The walking bass takes entries
    // 1 and 2 as third and fifth, so a seventh may only be added behind them.
    if (suffix.find('o') != std::string::npos) c.intervals = {0, 3, 6};
    else if (suffix.find('+') != std::string::npos) c.intervals = {0, 4, 8};
    else if (suffix.find("sus4") != std::string::npos) c.intervals = {0, 5, 7};
    else if (suffix.find("sus2") != std::string::npos) c.intervals = {0, 2, 7};
    else c.intervals = major ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
    // "maj7" has to be tested first because it contains the plain "7" too. A plain seventh is 10
    // semitones, but 9 in a diminished chord ("viio7").
    if (suffix.find("maj7") != std::string::npos) c.intervals.push_back(11);
    else if (suffix.find('7') != std::string::npos)
        c.intervals.push_back(suffix.find('o') != std::string::npos ? 9 : 10);
    return c;
}

// The notes a melody may use over a chord: the song's scale with the chord's own tones put in
// place of their neighbours (the raised leading note over a major dominant in minor, say).
std::set<int> chordScale(const std::vector<int>& scale, const Chord& chord) {
    std::set<int> s(scale.begin(), scale.end());
    std::set<int> tones = chord.pcs();
    // Over V in Aeolian the tones are 2, 7 and 11; only 11 is foreign to the scale, so its
    // neighbours 10 and 0 go and 11 comes in, leaving 2, 3, 5, 7, 8, 11.
    for (int t : tones) {
        if (s.count(t)) continue;
        s.erase(pcOf(t - 1));
        s.erase(pcOf(t + 1));
        s.insert(t);
    }
    // Restores chord tones that were dropped as the neighbour of another. For Imaj7 in Aeolian,
    // putting in 11 removes 0, the chord's own root.
    for (int t : tones) s.insert(t);
    return s;
}

// Length and velocity are what the part intends; render() still applies legato, level and
// humanizing, and clamps the velocity to the MIDI range.
struct Note {
    int channel;
    long tick;
    long length;
    int key;
    int velocity;
};

struct Bar {
    long start = 0;
    long length = 0;
    std::vector<Chord> chords;  // one or two
    // Points into the plan's form, so the plan must outlive the bar.
    const Section* section = nullptr;
    int indexInSection = 0;
    bool sectionStart = false, sectionEnd = false, last = false;
    // The second chord starts exactly at the middle. In a bar of three quarters that is halfway
    // through the second beat, so beat two still belongs to the first chord and beat three to the
    // second.
    const Chord& chordAt(long offset) const {
        if (chords.size() == 1) return chords[0];
        return offset < length / 2 ? chords[0] : chords[1];
    }
};

// Good for one build(): the note list is not cleared, so a second call would add every part again.
// The plan and the arrangement are held by reference and must outlive the object.
class Composer {
public:
    Composer(const SongPlan& plan, const Arrangement& arr, unsigned seed)
        : plan_(plan), arr_(arr), rng_(seed), scale_(modeScale(plan.mode)) {
        // A compound beat is three eighths long, so two of them fill a 6/8 bar.
        beatTicks_ = plan.compound ? 3 * kEighth : kTicksPerQuarter;
        barTicks_ = beatTicks_ * plan.beats;
        long t = 0;
        for (const auto& s : plan.form) {
            for (std::size_t b = 0; b < s.chords.size(); ++b) {
                Bar bar;
                bar.start = t;
                bar.length = barTicks_;
                std::string text = s.chords[b];
                // The slash divides the bar between two chords, "IV/V" being half a bar of each;
                // it does not name a bass note.
                std::size_t slash = text.find('/');
                bar.chords.push_back(parseChord(text.substr(0, slash), scale_));
                if (slash != std::string::npos) bar.chords.push_back(parseChord(text.substr(slash + 1), scale_));
                // Valid only because the loop goes over the form by reference; with a copied
                // section the pointer would dangle after this pass.
                bar.section = &s;
                bar.indexInSection = static_cast<int>(b);
                bar.sectionStart = b == 0;
                bar.sectionEnd = b + 1 == s.chords.size();
                bars_.push_back(bar);
                t += barTicks_;
            }
        }
        if (!bars_.empty()) bars_.back().last = true;
        end_ = t;
    }

    // render() comes last because it reads what the others wrote, and it draws from the generator
    // itself for humanizing.
    std::vector<Track> build() {
        melody();
        bass();
        accompaniment();
        pad();
        drums();
        extra();
        return render();
    }

private:
    // --- Melody -------------------------------------------------------------------------------

    std::vector<std::vector<int>> rhythms(bool cadence) const {
        // Lengths in eighths. Each list must add up to a full bar, 6 here and in three-beat bars,
        // 8 in the others, since playBar plays them through without checking. Each non-cadence
        // group also needs at least one rhythm of four or more notes for busy plans.
        if (plan_.compound) {
            if (cadence) return {{6}, {3, 3}, {2, 1, 3}};
            return {{2, 1, 2, 1}, {3, 2, 1}, {1, 1, 1, 3}, {2, 1, 3}, {1, 1, 1, 2, 1}, {3, 1, 1, 1}};
        }
        if (plan_.beats == 3) {
            if (cadence) return {{6}, {4, 2}, {2, 4}};
            return {{2, 2, 2}, {3, 1, 2}, {2, 1, 1, 2}, {4, 2}, {1, 1, 2, 2}, {2, 3, 1}};
        }
        if (cadence) return {{8}, {2, 6}, {4, 4}, {2, 2, 4}};
        return {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 2, 2}, {4, 2, 2},
                {2, 2, 4},    {3, 1, 3, 1}, {2, 1, 1, 4},    {6, 2}};
    }

    // The middle of a section's tune; octave shifts it by whole octaves from the plan's tonic.
    int center(const Section& s) const { return plan_.tonic + 12 * s.octave; }

    // The chord tone nearest to target (ties go the way of dir).
    int nearestChordTone(int target, const Chord& c, int dir) const {
        std::set<int> pcs = c.pcs();
        for (int d = 0; d < 12; ++d) {
            int a = target + (dir >= 0 ? d : -d), b = target - (dir >= 0 ? d : -d);
            if (pcs.count(pcOf(a - plan_.tonic))) return a;
            if (pcs.count(pcOf(b - plan_.tonic))) return b;
        }
        return target;
    }

    // Walks by semitones but counts only the pitches in pcs: in C major two steps up from 60 end
    // on 64. The set must not be empty, or the walk never ends.
    int stepIn(int from, int steps, const std::set<int>& pcs) const {
        int p = from;
        int dir = steps >= 0 ? 1 : -1;
        for (int n = std::abs(steps); n > 0;) {
            p += dir;
            if (pcs.count(pcOf(p - plan_.tonic))) --n;
        }
        // Without a step to take, a pitch outside the set is moved up to the next one inside it.
        if (steps == 0 && !pcs.count(pcOf(p - plan_.tonic))) p = stepIn(p, 1, pcs);
        return p;
    }

    // One step for each rhythm value. What a step means is settled in playBar: about two semitones
    // on a beat, a scale step off it.
    struct Motif {
        std::vector<int> rhythm;
        std::vector<int> steps;
    };

    Motif makeMotif(bool lively) {
        Motif m;
        auto pool = rhythms(false);
        // Keeps the rhythms of four or more notes; pick() needs at least one to be left.
        if (plan_.busy) {
            std::vector<std::vector<int>> dense;
            for (const auto& r : pool)
                if (r.size() >= 4) dense.push_back(r);
            pool = dense;
        }
        m.rhythm = rng_.pick(pool);
        // Draws once more and keeps the result even if it is short again, so lively makes long
        // rhythms likelier but not certain.
        if (lively && m.rhythm.size() < 4) m.rhythm = rng_.pick(pool);
        // The repeats are weights: six of the twelve entries are single steps, so the tune moves
        // mostly by step, with a leap of 3 as the exception.
        static const std::vector<int> stepPool = {-2, -1, -1, 1, 1, 2, 0, 3, -3, 1, -1, 2};
        for (std::size_t i = 0; i < m.rhythm.size(); ++i) m.steps.push_back(rng_.pick(stepPool));
        return m;
    }

    // Writes one bar of melody from a rhythm and scale steps; returns the last pitch.
    int playBar(const Bar& bar, const std::vector<int>& rhythm, const std::vector<int>& steps, int prev, int lo, int hi,
                double vel, bool cadence, bool finalBar, std::vector<Note>& out) {
        long off = 0;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            long len = rhythm[i] * kEighth;
            const Chord& ch = bar.chordAt(off);
            std::set<int> pcs = chordScale(scale_, ch);
            // Notes on a beat are tied to the chord, those between beats to the scale around it;
            // this keeps the tune in harmony while it moves freely in between.
            bool strong = off % beatTicks_ == 0;
            bool lastNote = i + 1 == rhythm.size();
            int step = i < steps.size() ? steps[i] : 0;
            int p;
            if (cadence && lastNote) {
                // Phrases come to rest on the chord's root (the tonic at the very end).
                int root = plan_.tonic + ch.root;
                p = nearestChordTone(prev, ch, step);
                // Sure in a final bar, where no number is drawn, and six times in ten elsewhere;
                // otherwise the nearest chord tone stands.
                if (finalBar || rng_.chance(0.6)) {
                    // The octave loops bring the root within six semitones of the last note, so
                    // the close makes no big jump: from 71, a root of 60 becomes 72.
                    int r = root;
                    while (r < prev - 6) r += 12;
                    while (r > prev + 6) r -= 12;
                    p = r;
                }
            } else if (strong) {
                // Doubling turns scale steps into rough semitones, then the result is snapped to
                // the chord: from 60, step 2 aims at 64.
                p = nearestChordTone(prev + step * 2, ch, step);
            } else {
                // A step of 0 becomes one up or down so that the pitch does not stand still
                // between beats, and leaps are cut to two scale steps.
                p = stepIn(prev, step == 0 ? (rng_.chance(0.5) ? 1 : -1) : std::clamp(step, -2, 2), pcs);
            }
            while (p > hi) p -= 12;
            while (p < lo) p += 12;
            // Notes off the beat are a tenth softer and the first of the bar gets an accent. The
            // value may leave the MIDI range here, as render() clamps it.
            int v = static_cast<int>(vel * (strong ? 1.0 : 0.9) + rng_.range(-4, 4) + (off == 0 ? 6 : 0));
            out.push_back({chMelody, bar.start + off, len, p, v});
            // Taken after the folding into lo and hi, so the next note moves on from the pitch
            // that really sounds.
            prev = p;
            off += len;
        }
        return prev;
    }

    // Goes through the form a section at a time. The first section of a letter is composed and
    // remembered; later ones of the same letter replay it, so new sections draw from the generator
    // but repeats do not.
    void melody() {
        std::map<char, std::vector<Note>> done;  // a section's tune, by letter, from its start
        std::map<char, long> doneStart;
        std::size_t b = 0;
        int prev = plan_.tonic + 4;
        while (b < bars_.size()) {
            const Section& s = *bars_[b].section;
            std::size_t count = s.chords.size();
            if (!s.melody) {
                b += count;
                continue;
            }
            long start = bars_[b].start;
            auto same = done.find(s.name);
            bool reuse = same != done.end();
            if (reuse) {
                // A section heard before is played again, its tune fitted to where it stands now.
                for (Note n : same->second) {
                    // Moves the note from the first hearing's place to this one. A repeat with
                    // fewer bars drops the notes that would start after its end.
                    n.tick = n.tick - doneStart[s.name] + start;
                    if (n.tick >= start + static_cast<long>(count) * barTicks_) continue;
                    // The key moves by whole octaves only, so sections that share a letter are
                    // expected to share their chords as well.
                    n.key += 12 * s.octave - 12 * octaveOf_[s.name];
                    // The stored loudness already contains the first hearing's dynamics, hence the
                    // ratio: a note of 80 stored at 0.8 plays at 100 when the repeat has 1.0.
                    n.velocity = static_cast<int>(n.velocity * s.dynamics / dynOf_[s.name]);
                    notes_.push_back(n);
                    // Needs the note in its final place, because the counter-line looks up the
                    // chord by its tick.
                    if (arr_.second >= 0) secondLine(n, s);
                }
                b += count;
                continue;
            }
            std::vector<Note> tune;
            int c = center(s);
            // A span of 20 semitones. It must hold at least twelve neighbouring keys, or the
            // octave folding in playBar could throw a note out at the other end.
            int lo = c - 8, hi = c + 12;
            Motif m1 = makeMotif(plan_.bpm < 90);
            Motif m2 = makeMotif(true);
            prev = nearestChordTone(c + rng_.range(0, 4), bars_[b].chords[0], 1);
            double vel = 92 * s.dynamics;
            std::vector<std::pair<std::vector<int>, std::vector<int>>> phrase;  // the first phrase's bars
            for (std::size_t k = 0; k < count; ++k) {
                const Bar& bar = bars_[b + k];
                // Phrases are four bars long. The fourth bar closes one, and so does the last bar
                // of a section whose length is no multiple of four.
                int inPhrase = static_cast<int>(k % 4);
                bool cadence = inPhrase == 3 || k + 1 == count;
                std::vector<int> rhythm, steps;
                if (cadence) {
                    rhythm = rng_.pick(rhythms(true));
                    for (std::size_t i = 0; i < rhythm.size(); ++i) steps.push_back(rng_.chance(0.5) ? -1 : 1);
                } else if ((k % 8 == 4 || k % 8 == 5) && phrase.size() > k % 4) {
                    // The answering phrase opens like the first one.
                    rhythm = phrase[k % 4].first;
                    steps = phrase[k % 4].second;
                } else if (inPhrase < 2) {
                    rhythm = m1.rhythm;
                    steps = m1.steps;
                    if (inPhrase == 1) steps[0] = rng_.chance(0.5) ? 2 : -1;  // the motif again, a step away
                } else {
                    rhythm = m2.rhythm;
                    steps = m2.steps;
                    // Keeps the size of the steps but gives them one direction: upwards while the
                    // tune is less than a third above the centre, downwards from there on.
                    for (auto& st : steps) st = std::abs(st) * (prev < c + 4 ? 1 : -1);  // towards the high point
                }
                // Bars 5 and 6, and again 13 and 14, take their rhythm and steps from bars 1 and
                // 2. They start from another pitch, so the shape returns rather than the exact
                // notes.
                if (k < 4) phrase.emplace_back(rhythm, steps);
                // The third bar of a phrase is 6% louder as its peak. The end of a section is sent
                // to its chord's root for certain, except in 'B', which may stay open unless it
                // ends the song.
                prev = playBar(bar, rhythm, steps, prev, lo, hi, vel * (inPhrase == 2 ? 1.06 : 1.0), cadence,
                               bar.last || (k + 1 == count && s.name != 'B'), tune);
            }
            for (const Note& n : tune) {
                notes_.push_back(n);
                if (arr_.second >= 0) secondLine(n, s);
            }
            // Stored without the second line, which is worked out afresh for each repeat.
            done[s.name] = tune;
            doneStart[s.name] = start;
            octaveOf_[s.name] = s.octave;
            dynOf_[s.name] = s.dynamics;
            b += count;
        }
    }

    // The second melody part: a third below in the 'B' sections when it is a counter-line, else the
    // tune an octave down.
    void secondLine(const Note& n, const Section& s) {
        Note m = n;
        m.channel = chSecond;
        m.velocity = static_cast<int>(n.velocity * 0.8);
        if (arr_.counterLine) {
            if (s.name != 'B') return;
            const Bar& bar = barAt(n.tick);
            const Chord& ch = bar.chordAt(n.tick - bar.start);
            // Two scale steps make the third: under 64 over a C major chord the line gets 60. On a
            // beat the result is then moved to a chord tone.
            int p = stepIn(n.key, -2, chordScale(scale_, ch));
            if ((n.tick - bar.start) % beatTicks_ == 0) p = nearestChordTone(p, ch, -1);
            // Snapping to the chord can lift the line up to the tune; an octave down keeps it
            // below.
            if (p >= n.key) p -= 12;
            m.key = p;
        } else {
            m.key = n.key - 12;
        }
        notes_.push_back(m);
    }

    // Division finds the bar because all bars are equally long; the clamp covers ticks beyond the
    // ends. There must be at least one bar.
    const Bar& barAt(long tick) const {
        std::size_t i =
            static_cast<std::size_t>(std::clamp<long>(tick / barTicks_, 0, static_cast<long>(bars_.size()) - 1));
        return bars_[i];
    }

    // --- Bass ---------------------------------------------------------------------------------

    int bassRoot(const Chord& c) const {
        // Folded into keys 33 to 52. That is more than an octave, so every root finds a place: 28
        // becomes 40.
        int r = plan_.tonic - 24 + c.root;
        while (r > 52) r -= 12;
        while (r < 33) r += 12;
        return r;
    }

    void bass() {
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            const Bar& bar = bars_[i];
            double dyn = bar.section->dynamics;
            int v = static_cast<int>(88 * dyn);
            auto put = [&](long off, long len, int key, int vel) {
                notes_.push_back({chBass, bar.start + off, len, key, vel});
            };
            const Chord& c0 = bar.chords[0];
            int r = bassRoot(c0);
            // Thin sections get one soft root for the whole bar, on its first chord. A drone goes
            // on as it is.
            if (bar.section->thin && arr_.bassStyle != BassStyle::Drone) {
                put(0, bar.length, r, v - 10);
                continue;
            }
            switch (arr_.bassStyle) {
            case BassStyle::RootFifth:
                if (bar.chords.size() == 2) {
                    put(0, bar.length / 2, r, v);
                    put(bar.length / 2, bar.length / 2, bassRoot(bar.chords[1]), v - 4);
                } else if (plan_.beats == 3) {
                    put(0, 2 * beatTicks_, r, v);
                    put(2 * beatTicks_, beatTicks_, r + 7, v - 8);
                } else {
                    put(0, 2 * beatTicks_, r, v);
                    put(2 * beatTicks_, 2 * beatTicks_, r + (rng_.chance(0.7) ? 7 : 12), v - 6);
                }
                break;
            case BassStyle::Walking: {
                // The last bar has no follower, so it leads back to its own root.
                const Chord& next = i + 1 < bars_.size() ? bars_[i + 1].chords[0] : c0;
                int nr = bassRoot(next);
                int third = r + c0.intervals[1], fifth = r + c0.intervals[2];
                // A semitone from the next root, on the side the line comes from: with the fifth
                // on 43, a next root of 45 is approached from 44, one of 41 from 42.
                int approach = nr + (nr > fifth ? -1 : 1);
                // A braced list is evaluated from left to right, so the two draws keep a fixed
                // order.
                int line[4] = {r, rng_.chance(0.5) ? third : fifth, rng_.chance(0.5) ? fifth : r + 12, approach};
                for (int k = 0; k < plan_.beats && k < 4; ++k)
                    put(k * beatTicks_, beatTicks_ - 20, line[k], v - (k ? 8 : 0));
                break;
            }
            case BassStyle::Pedal: put(0, bar.length, plan_.tonic - 24, v - 6); break;
            case BassStyle::Drone:
                // Each note lasts two bars and is struck on every other one, so the drone does not
                // break off; render() cuts what would pass the end of the song.
                if (bar.sectionStart || bar.indexInSection % 2 == 0) put(0, 2 * bar.length, plan_.tonic - 24, v - 10);
                break;
            case BassStyle::Octaves:
                for (long off = 0; off < bar.length; off += kEighth) {
                    // Odd eighths jump an octave up and are played softer, so the low root carries
                    // the pulse, and the root changes with the chord in mid-bar.
                    int key = bassRoot(bar.chordAt(off)) + ((off / kEighth) % 2 ? 12 : 0);
                    put(off, kEighth - 30, key, v - ((off / kEighth) % 2 ? 14 : 0));
                }
                break;
            case BassStyle::Waltz:
                put(0, beatTicks_, r, v);
                if (bar.indexInSection % 2) put(2 * beatTicks_, beatTicks_ / 2, r + 7, v - 16);
                break;
            case BassStyle::Jig:
                for (int beat = 0; beat < plan_.beats; ++beat) {
                    int key = bassRoot(bar.chordAt(beat * beatTicks_));
                    // A long root and a short fifth fill the three eighths of a compound beat.
                    put(beat * beatTicks_, 2 * kEighth - 20, key, v);
                    put(beat * beatTicks_ + 2 * kEighth, kEighth - 20, key + 7, v - 14);
                }
                break;
            }
        }
    }

    // --- Accompaniment ------------------------------------------------------------------------

    std::vector<int> voicing(const Chord& c, int around) const {
        // Folds each tone into around - 5 to around + 7. With tonic 60 and around 58, V gives 67,
        // 71 and 74, folded to 55, 59 and 62. The tones may change places in this, hence the sort;
        // callers take the first as the lowest.
        std::vector<int> v;
        for (int iv : c.intervals) {
            int p = plan_.tonic + c.root + iv;
            while (p < around - 5) p += 12;
            while (p > around + 7) p -= 12;
            v.push_back(p);
        }
        std::sort(v.begin(), v.end());
        return v;
    }

    // The lowest centre of the tune; the accompaniment and the pad stay below it.
    int tuneLow() const {
        // This value holds when no section has a melody.
        int low = plan_.tonic + 24;
        for (const auto& s : plan_.form)
            if (s.melody) low = std::min(low, center(s));
        return low;
    }

    void accompaniment() {
        if (arr_.accompStyle == AccompStyle::None) return;
        // A voicing reaches up to seven semitones above its centre, so ten below the tune's lowest
        // centre leaves plain chords at least three below it.
        int around = std::min(plan_.tonic - 2, tuneLow() - 10);
        for (const Bar& bar : bars_) {
            double dyn = bar.section->dynamics;
            int v = static_cast<int>(66 * dyn);
            auto put = [&](long off, long len, int key, int vel) {
                notes_.push_back({chAccomp, bar.start + off, len, key, vel});
            };
            switch (arr_.accompStyle) {
            case AccompStyle::None: break;
            case AccompStyle::Pad:
                for (std::size_t k = 0; k < bar.chords.size(); ++k)
                    for (int p : voicing(bar.chords[k], around))
                        put(static_cast<long>(k) * bar.length / static_cast<long>(bar.chords.size()),
                            bar.length / static_cast<long>(bar.chords.size()) - 10, p, v);
                break;
            case AccompStyle::Strum:
                // Each beat's chord is spread from the bottom up, 12 ticks between tones. Compound
                // metre adds a soft chord on the third eighth of the beat.
                for (long off = 0; off < bar.length; off += beatTicks_) {
                    auto chord = voicing(bar.chordAt(off), around);
                    for (std::size_t k = 0; k < chord.size(); ++k)
                        put(off + static_cast<long>(k) * 12, beatTicks_ * 2 / 3, chord[k], v - (off ? 8 : 0));
                    if (plan_.compound) {
                        for (std::size_t k = 0; k < chord.size(); ++k)
                            put(off + 2 * kEighth, kEighth - 20, chord[k], v - 16);
                    }
                }
                break;
            case AccompStyle::Waltz:
                // Starts at the second beat, leaving the first to the bass.
                for (int beat = 1; beat < plan_.beats; ++beat)
                    for (int p : voicing(bar.chordAt(beat * beatTicks_), around + 3))
                        put(beat * beatTicks_, beatTicks_ * 2 / 3, p, v - 6);
                break;
            case AccompStyle::Arpeggio8:
            case AccompStyle::Arpeggio16:
            case AccompStyle::Triplets: {
                long step = arr_.accompStyle == AccompStyle::Arpeggio8  ? kEighth
                            : arr_.accompStyle == AccompStyle::Triplets ? kTicksPerQuarter / 3
                                                                        : kEighth / 2;
                // In compound metre the eighths already run three to a beat, while a third of a
                // quarter would miss that grid.
                if (plan_.compound && step == kTicksPerQuarter / 3) step = kEighth;
                static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
                int k = 0;
                for (long off = 0; off < bar.length; off += step, ++k) {
                    auto chord = voicing(bar.chordAt(off), around - 3);
                    // Gives a triad the fourth note that the pattern asks for. A seventh chord
                    // already has four, so the added octave stays unused there.
                    chord.push_back(chord[0] + 12);
                    int key = chord[static_cast<std::size_t>(order[k % 8]) % chord.size()];
                    // Each note lasts two steps and so rings into the next one.
                    put(off, step * 2, key, v - (off % beatTicks_ ? 10 : 0));
                }
                break;
            }
            case AccompStyle::Ostinato:
                for (long off = 0, k = 0; off < bar.length; off += kEighth, ++k) {
                    const Chord& c = bar.chordAt(off);
                    int r = plan_.tonic - 12 + c.root;
                    while (r > plan_.tonic - 5) r -= 12;
                    // A figure of four eighths, root, root, fifth and octave, with the accent on
                    // the first.
                    put(off, kEighth * 6 / 10, k % 4 == 2 ? r + 7 : k % 4 == 3 ? r + 12 : r, v + (k % 4 == 0 ? 6 : -4));
                }
                break;
            case AccompStyle::Harp: {
                auto chord = voicing(bar.chords[0], around - 10);
                std::vector<int> run;
                for (int o = 0; o < 3; ++o)
                    for (int p : chord) run.push_back(p + 12 * o);
                // The two extra shares end the run before the bar does: a triad's nine notes take
                // nine elevenths of it. Each note is held to the bar line, so the chord builds up.
                long step = bar.length / static_cast<long>(run.size() + 2);
                for (std::size_t k = 0; k < run.size(); ++k)
                    put(static_cast<long>(k) * step, bar.length - static_cast<long>(k) * step, run[k],
                        v - static_cast<int>(k));
                if (bar.chords.size() == 2) {
                    auto second = voicing(bar.chords[1], around);
                    for (int p : second) put(bar.length / 2, bar.length / 2, p + 12, v - 10);
                }
                break;
            }
            }
        }
    }

    void pad() {
        if (arr_.pad < 0) return;
        int around = std::min(plan_.tonic + 2, tuneLow() - 6);
        for (const Bar& bar : bars_) {
            // Thin sections are played without the pad, as they are without drums and timpani.
            if (bar.section->thin) continue;
            int v = static_cast<int>(58 * bar.section->dynamics);
            for (std::size_t k = 0; k < bar.chords.size(); ++k) {
                // Two chords get half the bar each. The notes end 5 ticks early, so a key that
                // both chords share is released before it is struck again.
                long len = bar.length / static_cast<long>(bar.chords.size());
                for (int p : voicing(bar.chords[k], around))
                    notes_.push_back({chPad, bar.start + static_cast<long>(k) * len, len - 5, p, v});
            }
        }
    }

    // --- Percussion ---------------------------------------------------------------------------

    void drums() {
        if (arr_.drums == DrumStyle::None) return;
        for (const Bar& bar : bars_) {
            double dyn = bar.section->dynamics;
            // Offsets count from the bar line, and the section's dynamics scale each stroke here,
            // so the numbers below are those of full strength.
            auto hit = [&](long off, int key, int vel) {
                notes_.push_back({chDrums, bar.start + off, kEighth / 2, key, static_cast<int>(vel * dyn)});
            };
            if (bar.section->thin) continue;
            bool fill = bar.sectionEnd;  // the song's last bar too: it leads back into the first
            long B = beatTicks_;
            switch (arr_.drums) {
            case DrumStyle::None: break;
            case DrumStyle::Light:
                for (long off = 0; off < bar.length; off += kEighth) hit(off, kShaker, off % B ? 38 : 50);
                // The backbeat: beats 2 and 4 of a four-beat bar, beat 2 alone in one of three.
                for (long off = B; off < bar.length; off += 2 * B) hit(off, kTambourine, 62);
                break;
            case DrumStyle::Tavern:
                hit(0, kLowConga, 80);
                for (long off = B; off < bar.length; off += 2 * B) hit(off, kClap, 72);
                for (long off = 0; off < bar.length; off += kEighth) hit(off, kTambourine, off % B ? 40 : 58);
                break;
            case DrumStyle::Jig:
                for (int beat = 0; beat < plan_.beats; ++beat) {
                    hit(beat * B, kLowTom, 86);
                    hit(beat * B + kEighth, kHighConga, 48);
                    hit(beat * B + 2 * kEighth, kHighConga, 56);
                }
                hit(B, kTambourine, 66);
                if (fill) hit(bar.length - kEighth, kHighTom, 80);
                break;
            case DrumStyle::March:
                hit(0, kKick, 92);
                if (plan_.beats == 4) hit(2 * B, kKick, 80);
                hit(0, kSnare, 70);
                for (long off = B; off < bar.length; off += B) hit(off, kSnare, off == 3 * B ? 78 : 60);
                hit(B + kEighth, kSnare, 46);
                hit(3 * B - kEighth / 2, kSnare, 42);
                // A roll through the last beat, growing by one velocity step every 12 ticks.
                if (fill)
                    for (long off = bar.length - B; off < bar.length; off += kEighth / 2)
                        hit(off, kSnare, 50 + static_cast<int>((off - bar.length + B) / 12));
                if (bar.sectionStart) hit(0, kCrash2, 80);
                break;
            case DrumStyle::Tense:
                hit(0, kKick, 96);
                // Every half eighth has a 35% chance of a stroke, the floor tom on the beats and
                // the mid tom between them, so no two bars need be alike.
                for (long off = 0; off < bar.length; off += kEighth / 2)
                    if (rng_.chance(0.35)) hit(off, off % B ? kMidTom : kFloorTom, 40 + rng_.range(0, 20));
                hit(bar.length - B, kLowTom, 70);
                if (fill) {
                    hit(bar.length - kEighth, kFloorTom, 90);
                    hit(bar.length - kEighth / 2, kFloorTom, 96);
                }
                break;
            case DrumStyle::Heroic:
                hit(0, kKick, 100);
                if (plan_.beats == 4) hit(2 * B, kKick, 86);
                for (long off = B; off < bar.length; off += 2 * B) hit(off, kSnare, 74);
                for (long off = 0; off < bar.length; off += kEighth) hit(off, kRide, off % B ? 38 : 52);
                if (bar.sectionStart) hit(0, kCrash, 90);
                if (fill)
                    for (long off = bar.length - B; off < bar.length; off += kEighth / 2)
                        hit(off, kSnare, 56 + static_cast<int>((off - bar.length + B) / 10));
                break;
            case DrumStyle::Sparse:
                if (bar.sectionStart) hit(0, kChina, 44);
                // The triangle falls on the third beat, or on the second where the bar has only
                // two.
                if (bar.indexInSection % 2 == 1) hit(2 * B > bar.length - 1 ? B : 2 * B, kTriangle, 46);
                if (rng_.chance(0.4)) hit(bar.length - B, kRideBell, 36);
                break;
            }
        }
    }

    // Timpani or a low ostinato under the drums.
    void extra() {
        if (arr_.extra < 0) return;
        for (const Bar& bar : bars_) {
            if (bar.section->thin) continue;
            // The bass root is folded again, into 41 to 55.
            int r = bassRoot(bar.chords[0]);
            while (r < 41) r += 12;  // timpani range
            while (r > 55) r -= 12;
            int v = static_cast<int>(84 * bar.section->dynamics);
            auto put = [&](long off, long len, int key, int vel) {
                notes_.push_back({chExtra, bar.start + off, len, key, vel});
            };
            if (bar.sectionStart || bar.indexInSection % 2 == 0) put(0, beatTicks_, r, v);
            // The fifth closes the bar on its last beat. Where it would pass 55 it is taken an
            // octave lower: a root of 50 gives 45, one of 41 gives 48.
            if (plan_.beats >= 3)
                put(beatTicks_ * (plan_.beats - 1), beatTicks_ / 2, r + 7 > 55 ? r - 5 : r + 7, v - 14);
            // The section ends in a roll of three strokes to the eighth that swells through the
            // last beat.
            if (bar.sectionEnd)
                for (long off = bar.length - beatTicks_; off < bar.length; off += kEighth / 3)
                    put(off, kEighth / 3, r, v - 20 + static_cast<int>((off - bar.length + beatTicks_) / 12));
        }
    }

    // --- Tracks ---------------------------------------------------------------------------------

    std::vector<Track> render() {
        std::vector<Track> tracks;
        Track conductor(plan_.title);
        conductor.text(0, 3, plan_.title);
        conductor.text(0, 2, "Harrowgate");
        // The denominator is a power of two, 3 for eighths and 2 for quarters. The last value is
        // the metronome click in MIDI clocks, 24 to the quarter and so 36 to a dotted one.
        if (plan_.compound) conductor.timeSignature(0, 6, 3, 36);
        else conductor.timeSignature(0, plan_.beats, 2, 24);
        // The key signature knows only major and minor, so every mode but these two is marked
        // minor.
        bool minor = plan_.mode != Mode::Ionian && plan_.mode != Mode::Mixolydian;
        conductor.keySignature(0, plan_.keySharps, minor);
        // The plan counts dotted quarters in compound metre, while MIDI tempo counts quarters: 80
        // becomes 120.
        double quarterBpm = plan_.compound ? plan_.bpm * 1.5 : plan_.bpm;
        // One tempo throughout, and the song exactly its bars long (a marker on the last bar line),
        // so that a looping player comes back to the first beat in time.
        conductor.tempo(0, quarterBpm);
        conductor.text(end_, 6, "loop");
        tracks.push_back(conductor);

        struct Part {
            int channel;
            int program;
            const char* name;
            int volume;
            int pan;
        };
        // A negative program in the arrangement leaves the part out. The drums' 0 is never sent.
        std::vector<Part> parts = {{chMelody, arr_.melody, "Melody", 108, 64},
                                   {chSecond, arr_.second, "Second", 86, 84},
                                   {chAccomp, arr_.accomp, "Accompaniment", 84, 42},
                                   {chPad, arr_.pad, "Pad", 74, 88},
                                   {chBass, arr_.bass, "Bass", 100, 60},
                                   {chExtra, arr_.extra, "Timpani", 92, 70},
                                   {chDrums, 0, "Drums", 92, 64}};
        for (const Part& p : parts) {
            if (p.program < 0 && p.channel != chDrums) continue;
            Track t(p.name);
            t.text(0, 3, p.name);
            if (p.channel != chDrums) t.program(p.channel, 0, p.program);
            // Level 0 changes nothing; -8 gives about 0.79, which takes the melody's volume from
            // 108 to 86. The factor works on both the channel volume and the velocities, so a
            // change of level counts twice.
            const double share = std::pow(10.0, arr_.level / 80);
            // Controllers 7, 10, 91 and 93 are volume, pan, reverb and chorus.
            t.control(p.channel, 0, 7, std::clamp(static_cast<int>(std::lround(p.volume * share)), 1, 127));
            t.control(p.channel, 0, 10, p.pan);
            t.control(p.channel, 0, 91, arr_.reverb);
            t.control(p.channel, 0, 93, arr_.chorus);
            bool any = false;
            for (const Note& n : notes_) {
                if (n.channel != p.channel) continue;
                long tick = n.tick;
                int vel = static_cast<int>(std::lround(n.velocity * share));
                if (arr_.humanize && p.channel != chDrums) {
                    // Notes on a bar line keep their exact tick, so the parts meet there and the
                    // song's first notes cannot slip before 0.
                    if (tick % barTicks_ != 0) tick += rng_.range(-8, 8);
                    vel += rng_.range(-6, 6);
                }
                long len =
                    p.channel == chDrums ? n.length : std::max<long>(30, static_cast<long>(n.length * arr_.legato));
                // Nothing rings past the end of the song: it loops straight back into its start.
                tick = std::min(tick, end_ - 30);
                // Comes after the tick was held to 30 before the end, so even the latest note has
                // room to sound.
                len = std::min(len, end_ - tick);
                t.note(p.channel, std::max<long>(0, tick), len, n.key, std::clamp(vel, 1, 127));
                any = true;
            }
            // A part that never plays, such as the drums of a style without any, leaves no empty
            // track.
            if (any) tracks.push_back(t);
        }
        return tracks;
    }

    const SongPlan& plan_;
    const Arrangement& arr_;
    Rng rng_;
    std::vector<int> scale_;
    long beatTicks_ = 0, barTicks_ = 0, end_ = 0;
    std::vector<Bar> bars_;
    // In the order the parts were written, with melody and second line mixed, and not sorted by
    // time.
    std::vector<Note> notes_;
    // Octave and dynamics of the first hearing of each letter, filled together with the stored
    // tune and read only for repeats.
    std::map<char, int> octaveOf_;
    std::map<char, double> dynOf_;
};

}  // namespace

// The plan's tempo counts its own beats, so compound metre needs no correction: 16 bars of 3 beats
// at 120 last 24 seconds.
double songSeconds(const SongPlan& plan) {
    double beatSeconds = 60.0 / plan.bpm;
    int bars = 0;
    for (const auto& s : plan.form) bars += static_cast<int>(s.chords.size());
    return bars * plan.beats * beatSeconds;
}

// The same plan, arrangement and seed give the same tracks. A chord that cannot be read throws
// std::runtime_error before any note is written.
std::vector<Track> compose(const SongPlan& plan, const Arrangement& arrangement, unsigned seed) {
    return Composer(plan, arrangement, seed).build();
}

}  // namespace midicompose
