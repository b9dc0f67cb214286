// How each of the game's sound effects is made, by WAV file name.
#include "recipes.h"

#include <algorithm>

namespace soundgen {
// Laid out by hand: one sound a block.
// clang-format off

namespace {

// --- Building blocks -----------------------------------------------------------------------------

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A swing through the air: band-passed noise sweeping from f1 to f2.
Wave whoosh(Rng& r, double dur, double f1, double f2, double q, double peakAt = 0.45) {
    // Loudness follows x, the fraction of dur that has passed: it climbs as a square to 1 at
    // peakAt, then falls with power 1.5 to 0 at the end. With dur 0.2 and peakAt 0.6 the loudest
    // moment is at 0.12 s, which is how callers line a blow up with a swing. The max keeps the
    // base of the fractional power from dipping below 0, where pow gives NaN.
    Wave n = noise(dur, r, 1, [=](double t) {
        double x = t / dur;
        return x < peakAt ? std::pow(x / peakAt, 2) : std::pow(std::max(0.0, 1 - (x - peakAt) / (1 - peakAt)), 1.5);
    });
    // The sweep is exponential, so f1 and f2 must both be above 0. Halfway through it stands at
    // their geometric mean: from 2500 to 6000 that is about 3870 Hz, not 4250.
    return filter(n, Filter::BandPass, glide(f1, f2, dur), q);
}

// A blow landing on flesh: a dull thump with a wet slap.
Wave fleshHit(Rng& r, double body, double dur) {
    // The body argument is the pitch the thump settles at, and the fall starts an octave above it:
    // 70 gives 140 down to 70 Hz. The decay constant grows with dur, so a longer hit also rings
    // longer.
    Wave w = thump(dur, r, body * 2, body, dur / 4, 0.5);
    // The slap has fixed timing, whatever body and dur are. Its cutoff reaches 600 Hz after 0.08
    // s, when the envelope is already down to about 0.07, so changing dur alters the thump but
    // hardly the slap.
    Wave slap = filter(noise(dur, r, 0, [](double t) { return perc(t, 0.001, 0.03); }), Filter::BandPass, glide(1800, 600, 0.08), 1.2);
    mix(w, slap, 0, 0.7);
    return w;
}

// A metallic strike: inharmonic partials.
Wave clang(double f0, double decay) {
    // The ratios are not whole numbers, which is what makes the strike sound like metal and not
    // like a note. Higher partials die sooner, and the buffer is four times the longest decay: a
    // decay of 0.2 gives 0.8 s.
    return partials(decay * 4, f0, {{1, decay}, {2.76, decay * 0.7}, {5.4, decay * 0.5}, {8.93, decay * 0.35}, {13.3, decay * 0.2}}, 0.0005);
}

// A coin: a small high bell.
Wave coin(double f0) { return partials(0.35, f0, {{1, 0.12}, {2.41, 0.08}, {3.92, 0.05}, {5.3, 0.03}}, 0.0003); }

// A footstep on stone.
Wave step(Rng& r, double pitch) {
    // Pitch scales the filter cutoff and both thump frequencies together, while the length stays
    // 0.12 s. A pitch of 1.3 gives a cutoff of 1820 Hz and a thump falling from 208 to 117 Hz.
    Wave w = filter(noise(0.12, r, 1, [](double t) { return perc(t, 0.002, 0.025); }), Filter::LowPass, constant(1400 * pitch), 1.0);
    mix(w, thump(0.12, r, 160 * pitch, 90 * pitch, 0.03, 0.1), 0, 0.6);
    return w;
}

// Notes of a soft mallet instrument, one after another.
Wave chimes(const std::vector<int>& notes, double gap, double decay, double tail = 0.8) {
    // The result starts empty and counts on mix to lengthen it as notes are added, a pattern that
    // many recipes below share. An empty note list therefore gives an empty buffer.
    Wave w;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Each note rings for decay * 4 + tail seconds, normally far longer than gap, so the notes
        // overlap. With a gap of 0.09, a decay of 0.35 and the default tail, a note lasts 2.2 s
        // and the fourth starts at 0.27 s.
        Wave n = partials(decay * 4 + tail, hz(notes[i]), {{1, decay}, {2, decay * 0.5}, {3, decay * 0.3}, {4.2, decay * 0.15}}, 0.003);
        mix(w, n, gap * static_cast<double>(i), 1);
    }
    return w;
}

// A bright brass-like note: a filtered saw whose brightness follows its envelope.
Wave brass(double f, double dur, double bright = 1.0) {
    // Attack, hold and release add up to dur, so the note is silent exactly at its end. This needs
    // dur above 0.16, or the hold turns negative and the envelope jumps; the shortest note used
    // here is 0.22 s. The exponential factor adds an accent that starts at 15 percent and quickly
    // fades.
    Curve env = [dur](double t) { return ahr(t, 0.04, dur - 0.16, 0.12) * (1 + 0.15 * std::exp(-t * 12)); };
    // Vibrato of 0.4 percent at 5.5 Hz that fades in over the first third of a second, so short
    // notes stay nearly straight and only long ones sing.
    Wave w = osc(dur, Shape::Saw, [f](double t) { return f * (1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t * 3)); }, env);
    // Reusing env ties the cutoff to loudness. At full level with bright 1 it is 6.5 times f, with
    // bright 0.6 it is 4.5 times, and as the note dies it closes to 1.5 times f, so the tail gets
    // darker as well as quieter.
    return filter(w, Filter::LowPass, [=](double t) { return f * (1.5 + 5 * bright * env(t)); }, 0.8);
}

// A bubble: a sine chirping up quickly.
Wave bloop(double f, double dur) {
    // The pitch rises 2.6 times over the whole length while the decay constant is a third of it,
    // so most of the sound is heard in the early, lower part of the chirp.
    return osc(dur, Shape::Sine, glide(f, f * 2.6, dur), [dur](double t) { return perc(t, 0.004, dur / 3); });
}

// --- Creatures -----------------------------------------------------------------------------------

enum class Cry { Attack, Hurt, Death, Noise };

// Pitch and loudness contours of a cry, relative to a creature's own pitch.
struct Contour {
    // Length in seconds, already multiplied by the scale given to contour.
    double dur;
    // A factor on the creature's base pitch, not a frequency: 1.3 on a base of 100 means 130 Hz.
    Curve pitch;
    // Loudness over time. It is mostly within 0 to 1, but the tremolo of Death can lift it
    // somewhat above 1.
    Curve amp;
};

// Scale stretches the pitch points, the hold and the release, while the attack time and the
// tremolo rates stay fixed. A slower cry thus keeps its sharp start and its natural flutter
// instead of sounding like a slowed recording.
Contour contour(Cry c, double scale = 1) {
    switch (c) {
    case Cry::Attack:
        // The pitch jumps up early and then sinks below its start. At scale 2 the peak of 1.3
        // comes at 0.24 s of 1.3 s, and the envelope ends at 0.03 + 0.6 + 0.6 = 1.23 s, inside the
        // buffer.
        return {0.65 * scale, points({{0, 0.95}, {0.12 * scale, 1.3}, {0.65 * scale, 0.9}}),
                [scale](double t) { return ahr(t, 0.03, 0.3 * scale, 0.3 * scale); }};
    case Cry::Hurt:
        // A cry of pain starts high and has no hold: it begins to decay right after a 0.01 s
        // attack. At scale 1 the level is down to about 0.06 when the buffer ends.
        return {0.35 * scale, points({{0, 1.5}, {0.08 * scale, 1.7}, {0.35 * scale, 1.1}}),
                [scale](double t) { return perc(t, 0.01, 0.12 * scale); }};
    case Cry::Death:
        // The pitch sinks to half the base. The 7 Hz tremolo is multiplied by min(1, t), so the
        // voice starts steady and shakes more and more through the first second.
        return {1.4 * scale, points({{0, 1.25}, {0.25 * scale, 1.15}, {1.4 * scale, 0.5}}),
                [scale](double t) { return ahr(t, 0.05, 0.5 * scale, 0.85 * scale) * (1 - 0.3 * std::sin(2 * kPi * 7 * t) * std::min(1.0, t)); }};
    case Cry::Noise:
        // The idle sound has a slow attack and a 3 Hz swell between half and full loudness, with
        // the pitch staying within 15 percent of the base.
        return {1.1 * scale, points({{0, 0.9}, {0.5 * scale, 1.0}, {1.1 * scale, 0.85}}),
                [scale](double t) { return ahr(t, 0.15, 0.5 * scale, 0.45 * scale) * (0.75 + 0.25 * std::sin(2 * kPi * 3 * t)); }};
    }
    // All four kinds return above, so this line serves only a value outside the enum: half a
    // second at steady pitch and level.
    return {0.5, constant(1), constant(1)};
}

// A throat: pitch f0 and an open or closed vowel.
Wave throat(Rng& r, Cry c, double f0, double f1, double f2, double f3, double growl, double breath, double scale = 1) {
    // The contour supplies the timing and the arguments supply the timbre, so one creature's cries
    // differ by kind without a separate pitch curve for each.
    Contour k = contour(c, scale);
    VoiceShape v;
    // The lambdas copy k, curves included, so the VoiceShape does not depend on this function's
    // locals.
    v.f0 = [=](double t) { return f0 * k.pitch(t); };
    // The mouth opens on the loud part of the cry.
    v.f1 = [=](double t) { return f1 * (0.8 + 0.3 * k.amp(t)); };
    v.f2 = constant(f2);
    v.f3 = constant(f3);
    v.amp = k.amp;
    v.growl = growl;
    v.breath = breath;
    // Roughness also unsteadies the pitch: growl 0 gives a jitter of 0.02 and growl 0.9 gives
    // 0.047, both above the VoiceShape default.
    v.jitter = 0.02 + growl * 0.03;
    return voice(k.dur, r, v);
}

// A snarl: breath noise through the muzzle, fluttering at the rate of the lips and tongue.
Wave snarl(Rng& r, double dur, double centre, double flutter, const Curve& env) {
    // The flutter factor runs from 0.1 to 1.0, so the breath never quite stops between pulses.
    // That keeps the snarl one continuous sound and not a row of separate puffs.
    Wave w = noise(dur, r, 1, [=](double t) { return env(t) * (0.55 + 0.45 * std::sin(2 * kPi * flutter * t)); });
    // Two resonances are cut from the same noise, at centre and at 2.3 times centre (1400 and 3220
    // Hz for the wolf's attack). Sharing the source makes both flutter in step, as if from one
    // muzzle.
    Wave a = filter(w, Filter::BandPass, constant(centre), 2.5);
    mix(a, filter(w, Filter::BandPass, constant(centre * 2.3), 3), 0, 0.6);
    return a;
}

// Wolves bark, snarl, yelp and growl: short noisy bursts and high whines, little buzzing voice.
Wave wolf(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {  // two barks over a snarl
        // This layer sets the overall length. Its envelope ends at 0.67 s of 0.7, and the second
        // bark, from 0.28 to 0.44 s, falls inside it.
        Wave w = snarl(r, 0.7, 1400, 31, [](double t) { return ahr(t, 0.02, 0.4, 0.25); });
        for (double at : {0.0, 0.28}) {
            // Each bark is a short falling tone with a burst of filtered noise on its front. The
            // noise is drawn anew for each pass of the loop, so the two barks are not identical
            // copies.
            Wave bark = tone(0.16, glide(620, 420, 0.16), [](double t) { return perc(t, 0.004, 0.05); }, {1, 0.5, 0.35, 0.2});
            mix(bark, filter(noise(0.12, r, 0, [](double t) { return perc(t, 0.002, 0.03); }), Filter::BandPass, constant(1800), 1.5), 0, 0.8);
            mix(w, bark, at, 1.3);
        }
        return w;
    }
    case Cry::Hurt: return tone(0.35, points({{0, 900}, {0.06, 1250}, {0.35, 760}}), [](double t) { return perc(t, 0.01, 0.1); }, {1, 0.3, 0.1});  // yelp
    case Cry::Death: {  // a falling whine
        // The envelope parts add up to the full 1.1 s, so the whine fades out just as its pitch
        // reaches 520 Hz. The snarl mixed in next has the same length and its level cut to 0.4,
        // leaving the whine in front.
        Wave w = tone(1.1, points({{0, 1100}, {0.3, 950}, {1.1, 520}}), [](double t) { return ahr(t, 0.05, 0.5, 0.55) * (1 - 0.3 * std::sin(2 * kPi * 6 * t)); }, {1, 0.25, 0.08});
        mix(w, snarl(r, 1.1, 1100, 9, [](double t) { return ahr(t, 0.1, 0.4, 0.6) * 0.4; }), 0);
        return w;
    }
    case Cry::Noise:  // a low growl with a rattle in it
        return snarl(r, 1.2, 700, 26, [](double t) { return ahr(t, 0.15, 0.65, 0.4); });
    }
    // Reached only for a value outside the enum, and gives an empty buffer. The other creature
    // functions that end with an empty return do the same.
    return {};
}

// The roar, yowl and dying cry come from throat with different base pitches; only the idle sound
// is built from noise alone. A hurt cat starts at 300 * 1.5 = 450 Hz, well above the 130 Hz base
// of its roar.
Wave cat(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {
        Wave w = throat(r, c, 130, 850, 1500, 2800, 0.7, 0.5, 1.2);  // roar
        // A high-passed burst of noise covers the front of the 0.78 s roar and gives the spit that
        // the voice source lacks.
        mix(w, filter(noise(0.4, r, 0, [](double t) { return perc(t, 0.02, 0.15); }), Filter::HighPass, constant(2500), 0.7), 0, 0.4);
        return w;
    }
    case Cry::Hurt: return throat(r, c, 300, 900, 1700, 3000, 0.5, 0.4);
    case Cry::Death: return throat(r, c, 170, 800, 1400, 2700, 0.6, 0.4, 1.3);
    case Cry::Noise: {  // a long hiss over a purring growl
        Wave w = filter(noise(1.2, r, 0, [](double t) { return ahr(t, 0.08, 0.7, 0.4); }), Filter::BandPass, constant(4800), 1.0);
        // Brown noise switched smoothly between silence and full level 24 times a second: the
        // pulses are slow enough to be heard as a rattle, not as a pitch. The low-pass below
        // removes what would compete with the hiss.
        Wave purr = noise(1.2, r, 2, [](double t) { return ahr(t, 0.2, 0.6, 0.4) * (0.5 + 0.5 * std::sin(2 * kPi * 24 * t)); });
        mix(w, filter(purr, Filter::LowPass, constant(500), 1.5), 0, 0.5);
        return w;
    }
    }
    return {};
}

// A high squeak chirping up and down; made of its few harmonics below half the sample rate, so
// that nothing folds back into a rasp.
Wave squeak(double f, double dur, double bend) {
    // The pitch follows half a sine wave, so it starts and ends at f and peaks midway. With f 2600
    // and bend 0.35 the top is 3510 Hz, whose third harmonic, 10530 Hz, is still below half the
    // sample rate of 11025.
    return tone(dur, [=](double t) { return f * (1 + bend * std::sin(kPi * t / dur)); },
                [dur](double t) { return ahr(t, 0.01, dur * 0.5, dur * 0.45); }, {1, 0.2, 0.08});
}

Wave rat(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {
        // Three events in a row: a squeak to 0.18 s, a higher one from 0.2 to 0.32 s, and a click
        // of teeth at 0.34 s. Lengthening either squeak means moving what follows.
        Wave w = squeak(2600, 0.18, 0.35);
        mix(w, squeak(3000, 0.12, 0.3), 0.2);
        mix(w, filter(noise(0.05, r, 0, [](double t) { return perc(t, 0.001, 0.01); }), Filter::BandPass, constant(3000), 2), 0.34, 1.2);
        return w;
    }
    case Cry::Hurt: return squeak(3400, 0.3, 0.25);
    case Cry::Death: return tone(0.7, glide(3600, 1500, 0.7), [](double t) { return ahr(t, 0.01, 0.3, 0.4); }, {1, 0.2, 0.08});
    case Cry::Noise: {
        Wave w;
        // Six squeaks on a 0.12 s grid, each pushed late by up to 0.05 s and given its own pitch,
        // length and loudness. The nudge is smaller than the grid step, so their order never
        // changes.
        for (int i = 0; i < 6; ++i) mix(w, squeak(r.range(2400, 3600), r.range(0.04, 0.09), 0.3), 0.12 * i + r.range(0, 0.05), r.range(0.4, 1));
        return w;
    }
    }
    return {};
}

// A buzz of wings: a saw flickering in loudness, band-passed.
Wave buzz(Rng& r, double f, double dur) {
    // The loudness flickers between 0.2 and 1.0 at 37 Hz while the pitch drifts by 3 percent. The
    // envelope's hold is dur - 0.3, so dur must be above 0.3 for the fade to end cleanly at dur.
    Wave w = osc(dur, Shape::Saw, [f](double t) { return f * (1 + 0.03 * std::sin(2 * kPi * 3 * t)); },
                 [dur](double t) { return ahr(t, 0.08, dur - 0.3, 0.22) * (0.6 + 0.4 * std::sin(2 * kPi * 37 * t)); });
    (void)r;
    // Centring the band on six times f favours the upper harmonics over the fundamental: for 190
    // Hz the band sits at 1140 Hz, which makes the wings sound small.
    return filter(w, Filter::BandPass, constant(f * 6), 1.2);
}

Wave bug(Rng& r, Cry c) {
    // The generator is captured by reference, so every use moves the same random sequence on. The
    // number of clicks is about dur * rate: 0.5 s at 70 per second gives some 35.
    auto clicks = [&](double dur, double rate, double f) {
        return filter(crackle(dur, r, rate, 0.004, [dur](double t) { return ahr(t, 0.01, dur * 0.6, dur * 0.4); }), Filter::BandPass, constant(f), 3);
    };
    switch (c) {
    case Cry::Attack: {
        Wave w = clicks(0.5, 70, 3200);
        mix(w, filter(noise(0.35, r, 0, [](double t) { return perc(t, 0.05, 0.12); }), Filter::HighPass, constant(3000), 0.7), 0.15, 0.5);
        return w;
    }
    case Cry::Hurt: {
        Wave w = osc(0.3, Shape::Saw, glide(1400, 900, 0.3), [](double t) { return perc(t, 0.005, 0.1); });
        // Ring modulation replaces each partial with its sum and difference with 310 Hz, so 1400
        // becomes 1090 and 1710. These no longer form a harmonic series, which turns the saw into
        // a harsh chitter.
        return filter(ringMod(w, constant(310)), Filter::HighPass, constant(700), 0.7);
    }
    case Cry::Death: {
        Wave w = filter(noise(0.25, r, 0, [](double t) { return perc(t, 0.001, 0.05); }), Filter::LowPass, constant(2500), 1);
        mix(w, clicks(0.8, 40, 2500), 0.05, 0.8);
        return w;
    }
    case Cry::Noise: return buzz(r, 190, 1.1);
    }
    return {};
}

Wave hiss(Rng& r, double dur, double f, Curve amp) {
    return filter(noise(dur, r, 0, std::move(amp)), Filter::BandPass, constant(f), 0.9);
}

Wave snake(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {
        // The hiss swells for 0.3 s, holds for 0.05 s and is then cut by a fast decay, down to
        // under 1 percent at the end. The thump at 0.33 s lands just before the cut, so the swell
        // reads as a warning and the thump as the strike.
        Wave w = hiss(r, 0.55, 5500, [](double t) { return std::min(1.0, t / 0.3) * (t < 0.35 ? 1 : std::exp(-(t - 0.35) * 25)); });
        mix(w, thump(0.1, r, 300, 150, 0.02, 0.8), 0.33, 0.7);
        return w;
    }
    case Cry::Hurt: return hiss(r, 0.3, 4500, [](double t) { return perc(t, 0.005, 0.08); });
    case Cry::Death: return filter(noise(1.3, r, 0, [](double t) { return ahr(t, 0.05, 0.3, 0.95); }), Filter::BandPass, glide(6000, 1500, 1.3), 1.2);
    case Cry::Noise: {  // rattle
        // The comparison turns the sine into a gate that is open for about 40 percent of each
        // cycle, 28 times a second. The closed level of 0.1 leaves a faint hiss between the
        // rattles.
        Wave w = filter(noise(1.0, r, 0, [](double t) { return ahr(t, 0.05, 0.6, 0.35) * (std::sin(2 * kPi * 28 * t) > 0.3 ? 1 : 0.1); }),
                        Filter::BandPass, constant(4200), 1.5);
        return w;
    }
    }
    return {};
}

// Dry wooden clacks.
Wave clacks(Rng& r, int count, double spacing, double f, double spread) {
    Wave w;
    for (int i = 0; i < count; ++i) {
        // A very short burst through a narrow band (q 8) rings at the band's frequency, which
        // gives a tock with a pitch. Spread sets how far that pitch may stray: 0.2 around 1500
        // means 1200 to 1800 Hz, and 0 means no change.
        Wave k = filter(noise(0.05, r, 0, [](double t) { return perc(t, 0.0005, 0.006); }), Filter::BandPass, constant(f * r.range(1 - spread, 1 + spread)), 8);
        // The random factor scales the whole offset, not just the last step. The first clack is
        // always at 0, while later ones scatter more and more and may swap places: with spacing
        // 0.045 the clack of index 10 falls between 0.315 and 0.585 s.
        mix(w, k, spacing * i * r.range(0.7, 1.3), r.range(0.5, 1.0));
    }
    return w;
}

Wave bone(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {
        Wave w = clacks(r, 5, 0.07, 1500, 0.2);
        mix(w, filter(noise(0.5, r, 1, [](double t) { return ahr(t, 0.1, 0.15, 0.25) * 0.5; }), Filter::BandPass, glide(500, 900, 0.5), 2), 0.1);
        return w;
    }
    case Cry::Hurt: {
        Wave w = filter(noise(0.15, r, 0, [](double t) { return perc(t, 0.0005, 0.02); }), Filter::HighPass, constant(1500), 0.7);
        mix(w, clacks(r, 2, 0.05, 1100, 0.1), 0.03);
        return w;
    }
    case Cry::Death: {
        // The last of the 24 clacks lands somewhere between 0.72 and 1.35 s, so the thump at 1.0 s
        // falls amid the final bones instead of after them.
        Wave w = clacks(r, 24, 0.045, 1300, 0.4);
        mix(w, thump(0.3, r, 120, 70, 0.08, 0.3), 1.0, 0.8);
        return w;
    }
    case Cry::Noise: return clacks(r, 12, 0.06, 1800, 0.3);
    }
    return {};
}

Wave ghost(Rng& r, Cry c) {
    Contour k = contour(c, c == Cry::Noise ? 1.6 : 1.3);
    double f0 = c == Cry::Hurt ? 620 : c == Cry::Noise ? 240 : 380;
    // The curves capture locals by reference. That is enough here, because osc hands back finished
    // samples and not something that would call the curves later.
    Wave tone = osc(k.dur, Shape::Triangle, [&](double t) { return f0 * k.pitch(t) * (1 + 0.02 * std::sin(2 * kPi * 5 * t)); }, k.amp);
    // The noise band follows the same contour one octave above the tone, so the breath glides
    // along with the voice and the two fuse into one sound.
    Wave air = filter(noise(k.dur, r, 1, k.amp), Filter::BandPass, [&](double t) { return f0 * 2 * k.pitch(t); }, 4);
    Wave w = tone;
    mix(w, air, 0, 1.2);
    return reverb(w, 0.82, 0.45, 1.2);
}

// Orcs snarl their words through the nose: a rough, tight voice with strong sub-harmonics, pinched
// into the middle of the speech band, no chest and no air.
Wave orcish(Rng& r, Cry c, double f0, double f1, double f2, double scale) {
    // The order of stages matters. Saturation comes first because it creates new harmonics, which
    // the later filters then shape; driving the filtered signal instead would put back the lows
    // and highs that they removed.
    Wave w = drive(throat(r, c, f0, f1, f2, 2300, 0.9, 0.05, scale), 3.0);
    w = filter(w, Filter::HighPass, constant(450), 0.9);
    // The nasal band is cut from the already high-passed voice and added back at double strength.
    // The 450 Hz high-pass has by then weakened the fundamental near 100 Hz, so the listener hears
    // the throat through its harmonics.
    Wave nasal = filter(w, Filter::BandPass, constant(1300), 2.0);
    return filter(w + scaled(nasal, 2.0), Filter::LowPass, constant(2600), 0.8);
}

Wave orc(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: return orcish(r, c, 105, 640, 1150, 1.0);
    case Cry::Hurt: return orcish(r, c, 128, 560, 1100, 0.8);
    case Cry::Death: return orcish(r, c, 100, 600, 1050, 1.2);
    case Cry::Noise: {  // grunting
        Wave w;
        // Grunts reuse the Hurt contour at half scale, which lasts 0.175 s. Starting 0.2 s apart,
        // they leave a short gap between them; a scale above about 0.57 would make them run
        // together.
        for (int i = 0; i < 5; ++i) mix(w, orcish(r, Cry::Hurt, r.range(95, 115), r.range(500, 650), r.range(1000, 1300), 0.5), 0.2 * i, r.range(0.6, 1));
        return w;
    }
    }
    return {};
}

// Giants roar from a great chest: a very low voice whose pitch swells slowly, open and booming,
// nothing above the low middle, and a hall's echo.
Wave giantRoar(Rng& r, Cry c, double f0, double scale) {
    Contour k = contour(c, scale);
    VoiceShape v;
    // The contour is squeezed so that a huge throat moves little. For Attack the factor 0.95 to
    // 1.3 becomes about 1.14 to 1.24 before the slow wobble, or roughly 59 to 64 Hz from a base of
    // 52.
    v.f0 = [=](double t) { return f0 * (0.85 + 0.3 * k.pitch(t) * (1 + 0.04 * std::sin(2 * kPi * 2.5 * t))); };
    v.f1 = constant(330);
    v.f2 = constant(620);
    v.f3 = constant(1100);
    v.amp = k.amp;
    v.growl = 0.3;
    v.breath = 0.05;
    v.jitter = 0.01;
    Wave w = filter(voice(k.dur, r, v), Filter::LowPass, constant(700), 0.9);
    // The sine an octave down uses the contour unsqueezed, so it swings more widely than the voice
    // above it. It is mixed in after the low-pass and before the reverb, so it shares the hall.
    mix(w, osc(k.dur, Shape::Sine, [=](double t) { return f0 * k.pitch(t) * 0.5; }, [=](double t) { return k.amp(t) * 0.5; }), 0);
    return reverb(w, 0.85, 0.35, 1.0);
}

Wave giant(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: return giantRoar(r, c, 52, 1.5);
    case Cry::Hurt: return giantRoar(r, c, 64, 1.1);
    case Cry::Death: {
        Wave w = giantRoar(r, c, 50, 1.6);
        // The cry lasts 2.24 s and begins to fade at 0.85 s, so the body hits the ground at 1.8 s,
        // under the end of the voice. Changing the scale above calls for moving this time as well.
        mix(w, thump(0.8, r, 70, 35, 0.25, 0.6), 1.8, 1.4);
        return w;
    }
    case Cry::Noise: return giantRoar(r, c, 42, 1.3);
    }
    return {};
}

Wave dragon(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {
        // Scale 2 stretches the roar to 1.3 s. Reverb follows the saturation, so the echoes of the
        // roar decay smoothly and are not distorted a second time.
        Wave w = drive(throat(r, c, 58, 650, 1000, 2200, 0.9, 0.45, 2.0), 2.5);
        return reverb(w, 0.75, 0.3, 0.8);
    }
    case Cry::Hurt: return drive(throat(r, c, 80, 700, 1100, 2300, 0.8, 0.4, 1.3), 2);
    case Cry::Death: return reverb(drive(throat(r, c, 60, 650, 1000, 2200, 0.9, 0.45, 1.8), 2), 0.8, 0.35, 1.2);
    case Cry::Noise: {  // rumbling breath
        Wave w = filter(noise(1.6, r, 2, [](double t) { return ahr(t, 0.5, 0.4, 0.7) * (0.7 + 0.3 * std::sin(2 * kPi * 9 * t)); }), Filter::LowPass, constant(380), 1.2);
        mix(w, filter(noise(1.6, r, 0, [](double t) { return ahr(t, 0.5, 0.4, 0.7) * 0.15; }), Filter::BandPass, constant(1800), 1), 0);
        return w;
    }
    }
    return {};
}

// Demons hiss and shriek: a hollow, metallic (ring-modulated) tone falling in pitch over a high
// hiss of breath, with a sub-bass throb under it.
Wave demon(Rng& r, Cry c) {
    Contour k = contour(c, c == Cry::Death ? 1.4 : c == Cry::Noise ? 1.3 : 1.1);
    const double f = c == Cry::Hurt ? 420 : c == Cry::Noise ? 240 : 330;
    // A tilt from 1.2 down to 0.8 is laid over the contour, so the shriek falls whatever the kind.
    // For Attack it runs from 330 * 0.95 * 1.2 = 376 Hz to 330 * 0.9 * 0.8 = 238 Hz.
    Wave shriek = tone(k.dur, [=](double t) { return f * k.pitch(t) * (1.2 - 0.4 * t / k.dur); }, k.amp, {1, 0.6, 0.45, 0.3, 0.2});
    Wave w = ringMod(shriek, constant(c == Cry::Hurt ? 173 : 131));
    Wave hissing = filter(noise(k.dur, r, 0, [=](double t) { return k.amp(t) * (0.7 + 0.3 * std::sin(2 * kPi * 11 * t)); }),
                          Filter::BandPass, glide(4200, 6500, k.dur), 1.2);
    mix(w, hissing, 0, 1.1);
    // The throb sits at 38 Hz, just above the 30 Hz high-pass in the return line. Raising that
    // cutoff would thin out the throb before anything else.
    mix(w, osc(k.dur, Shape::Sine, constant(38), [=](double t) { return k.amp(t) * 0.7 * (0.6 + 0.4 * std::sin(2 * kPi * 5 * t)); }), 0);
    return reverb(filter(w, Filter::HighPass, constant(30), 0.7), 0.7, 0.25, 0.6);
}

Wave slime(Rng& r, Cry c) {
    Wave w;
    int n = c == Cry::Noise ? 7 : c == Cry::Death ? 6 : 3;
    for (int i = 0; i < n; ++i) {
        // In death the bubbles sink in fixed steps, 300, 265 and so on to 125 Hz; the other cries
        // pick pitches at random. The subtraction must keep f above 0, which limits how many
        // bubbles this formula can serve.
        double f = c == Cry::Death ? 300 - 35 * i : r.range(120, 260);
        mix(w, bloop(f, r.range(0.06, 0.12)), (c == Cry::Noise ? 0.15 : 0.08) * i + r.range(0, 0.04), r.range(0.5, 1));
    }
    Wave squelch = filter(noise(0.35, r, 1, [](double t) { return perc(t, 0.01, 0.08); }), Filter::LowPass, glide(1500, 300, 0.3), 2);
    if (c != Cry::Noise) mix(w, squelch, c == Cry::Death ? 0 : 0.05, c == Cry::Hurt ? 1.0 : 0.7);
    return w;
}

Wave bat(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {
        // The second harmonic is the strongest, so the ear hears the cry mainly an octave above
        // the curve, which sweeps between 1600 and 2800 Hz 18 times a second.
        Wave w = tone(0.4, [](double t) { return 2200 + 600 * std::sin(2 * kPi * 18 * t); }, [](double t) { return ahr(t, 0.01, 0.2, 0.18); },
                      {0.5, 1, 0.4, 0.2});
        // The sine is used only for its sign, switching the noise fully on and off 22 times a
        // second for wing beats. The low-pass softens the switching edges.
        mix(w, filter(noise(0.4, r, 1, [](double t) { return 0.5 * (std::sin(2 * kPi * 22 * t) > 0 ? 1 : 0) * ahr(t, 0.02, 0.2, 0.15); }), Filter::LowPass, constant(900), 1), 0);
        return w;
    }
    case Cry::Hurt: return tone(0.25, glide(5200, 3800, 0.25), [](double t) { return perc(t, 0.004, 0.08); }, {1, 0.1});
    case Cry::Death: return tone(0.7, glide(5000, 1800, 0.7), [](double t) { return ahr(t, 0.01, 0.2, 0.45); }, {1, 0.15, 0.05});
    case Cry::Noise: {  // fluttering with chirps
        Wave w = filter(noise(1.0, r, 1, [](double t) { return ahr(t, 0.05, 0.7, 0.2) * (std::sin(2 * kPi * 19 * t) > 0.2 ? 1 : 0.05); }), Filter::LowPass, constant(800), 1);
        for (int i = 0; i < 4; ++i) mix(w, osc(0.03, Shape::Sine, glide(6000, 4500, 0.03), [](double t) { return perc(t, 0.002, 0.01); }), 0.2 * i + 0.1, 0.5);
        return w;
    }
    }
    return {};
}

Wave grind(Rng& r, double dur, double f) {
    // The envelope parts add up to dur, which needs dur of at least 0.3; the shortest grind used
    // here is 0.5 s. The crackle below shares this envelope at half strength, so grit and rumble
    // start and stop together.
    Wave w = filter(noise(dur, r, 2, [dur](double t) { return ahr(t, 0.05, dur - 0.3, 0.25); }), Filter::BandPass, constant(f), 2.5);
    mix(w, filter(crackle(dur, r, 120, 0.003, [dur](double t) { return ahr(t, 0.05, dur - 0.3, 0.25) * 0.5; }), Filter::BandPass, constant(f * 4), 2), 0);
    return w;
}

Wave golem(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {
        Wave w = grind(r, 0.6, 260);
        // The fist lands at 0.45 s, while the grinding of the arm is still fading, and the thump's
        // own 0.5 s carries the sound past the end of the grind.
        mix(w, thump(0.5, r, 110, 50, 0.12, 0.8), 0.45, 1.6);
        return w;
    }
    case Cry::Hurt: {
        Wave w = filter(noise(0.2, r, 0, [](double t) { return perc(t, 0.0005, 0.03); }), Filter::BandPass, constant(2600), 1.2);
        mix(w, thump(0.3, r, 140, 70, 0.06, 0.4), 0, 0.9);
        return w;
    }
    case Cry::Death: {
        Wave w;
        for (int i = 0; i < 10; ++i) mix(w, thump(0.3, r, r.range(90, 220), 50, 0.05, 0.6), 0.1 * i + r.range(0, 0.06), r.range(0.4, 1));
        mix(w, grind(r, 1.3, 200), 0, 0.6);
        return w;
    }
    case Cry::Noise: {
        Wave w = grind(r, 1.2, 180);
        mix(w, osc(1.2, Shape::Sine, constant(55), [](double t) { return ahr(t, 0.3, 0.5, 0.4) * 0.4; }), 0);
        return w;
    }
    }
    return {};
}

// Men shout and speak: syllables of a clear voice with consonants (a breathy onset, a hiss), at a
// man's pitch, bright in the speech band.
Wave syllable(Rng& r, double f0, double fa, double fb, double dur, bool hiss, double bend = 1.15) {
    VoiceShape v;
    // The pitch rises to f0 * bend at 30 percent of the syllable and then drops below its start.
    // For 150 Hz and the default bend that is 150, 172.5 and 135, the fall of a finished word.
    v.f0 = points({{0, f0}, {dur * 0.3, f0 * bend}, {dur, f0 * 0.9}});
    // The first formant opens from 60 percent of its vowel value while the second slides down from
    // 120 percent. This quick movement is what the ear takes for a consonant leading into the
    // vowel.
    v.f1 = points({{0, fa * 0.6}, {dur * 0.25, fa}, {dur, fa * 0.9}});
    v.f2 = points({{0, fb * 1.2}, {dur * 0.25, fb}, {dur, fb}});
    v.f3 = constant(2700);
    // The release gives back the 0.02 s of attack, so the parts total dur exactly. dur must be
    // above 0.05 for the release to stay positive; the shortest syllable used is 0.12 s.
    v.amp = [dur](double t) { return ahr(t, 0.02, dur * 0.6, dur * 0.4 - 0.02); };
    v.growl = 0;
    v.breath = 0.06;
    v.jitter = 0.008;
    Wave w = voice(dur, r, v);
    Wave onset = filter(noise(0.08, r, 0, [](double t) { return perc(t, 0.005, 0.03); }), Filter::BandPass, constant(hiss ? 5200 : 1800), 1.5);
    Wave out;
    // The consonant starts at 0 and the voice 0.05 s later, over the tail of the 0.08 s onset, so
    // a syllable lasts dur + 0.05 s. Callers that place syllables in a row must count that extra
    // time.
    mix(out, onset, 0, hiss ? 0.9 : 0.5);
    mix(out, w, 0.05);
    return out;
}

Wave human(Rng& r, Cry c) {
    switch (c) {
    case Cry::Attack: {  // "ha-ya!"
        Wave w = syllable(r, 150, 750, 1250, 0.18, false);
        mix(w, syllable(r, 175, 700, 1900, 0.35, true, 1.25), 0.2);
        return w;
    }
    case Cry::Hurt: return syllable(r, 165, 600, 1000, 0.3, false, 1.3);  // "ugh"
    case Cry::Death: {                                                   // "aaah..." falling away
        Wave w = syllable(r, 150, 760, 1200, 1.1, false, 1.2);
        // The filter closes from 4000 to 1200 Hz over about the length of the cry, so the voice
        // grows duller as it fades, like a man losing breath.
        return filter(w, Filter::LowPass, glide(4000, 1200, 1.2), 0.7);
    }
    case Cry::Noise: {  // muttering words
        Wave w;
        const double vowels[4][2] = {{500, 1500}, {350, 2200}, {650, 1050}, {420, 1900}};
        for (int i = 0; i < 7; ++i) {
            const double* v = vowels[r.next() % 4];
            // One draw picks a vowel row and another makes about four syllables in ten start with
            // a hiss. The longest syllable is 0.25 s and the step 0.17 s, so words may slur into
            // each other.
            mix(w, syllable(r, r.range(118, 135), v[0], v[1], r.range(0.12, 0.2), r.uni() < 0.4, 1.05), 0.17 * i, r.range(0.5, 0.9));
        }
        return w;
    }
    }
    return {};
}

// --- The table ----------------------------------------------------------------------------------

using Maker = Wave (*)(Rng&, Cry);

// Registers four recipes per creature under stem, suffix and extension: "WOLF" and "ATK" give
// "WOLFATK.WAV". An entry of the same name is replaced without notice, so stems must not produce a
// clash.
void addCreature(std::map<std::string, Recipe>& m, const std::string& stem, Maker make) {
    const std::pair<const char*, Cry> kinds[] = {{"ATK", Cry::Attack}, {"HRT", Cry::Hurt}, {"DIE", Cry::Death}, {"NOI", Cry::Noise}};
    for (const auto& [suffix, cry] : kinds) {
        // A plain copy of the structured binding, because capturing a binding directly in a lambda
        // is not allowed before C++20.
        Cry k = cry;
        m[stem + suffix + ".WAV"] = [make, k](Rng& r) { return make(r, k); };
    }
}

std::map<std::string, Recipe> build() {
    // Filling the map makes no sound. It stores closures that synthesize when called with a
    // generator, so building it is cheap. Draws happen in the order of the calls inside a recipe,
    // so moving a line that uses r can change the noise of the lines after it, even with the same
    // seed.
    std::map<std::string, Recipe> m;

    addCreature(m, "WOLF", wolf);
    addCreature(m, "CAT", cat);
    addCreature(m, "RAT", rat);
    addCreature(m, "BUG", bug);
    addCreature(m, "SNAKE", snake);
    addCreature(m, "BONE", bone);
    addCreature(m, "GHOST", ghost);
    addCreature(m, "ORC", orc);
    addCreature(m, "GIANT", giant);
    addCreature(m, "DRAG", dragon);
    addCreature(m, "DEMON", demon);
    addCreature(m, "SLIME", slime);
    addCreature(m, "BAT", bat);
    addCreature(m, "GOLEM", golem);
    addCreature(m, "MAN", human);

    // Party and dungeon events.
    m["DEATH.WAV"] = [](Rng& r) {  // a last groan under a funeral bell
        Wave w = throat(r, Cry::Death, 120, 700, 1100, 2500, 0.2, 0.15, 1.2);
        mix(w, bell(3.0, hz(45), 1.0), 0.7, 0.8);
        return reverb(w, 0.8, 0.3, 1.0);
    };
    m["THUD.WAV"] = [](Rng& r) { return thump(0.45, r, 120, 55, 0.09, 0.45); };
    m["GONG.WAV"] = [](Rng&) {
        return partials(4.0, 110, {{1, 1.6}, {1.47, 1.2}, {2.09, 1.0}, {2.56, 0.8}, {3.1, 0.6}, {4.3, 0.4}}, 0.01);
    };
    m["SPELL.WAV"] = [](Rng& r) {  // a shimmer rising through a bright chord
        Wave w = chimes({72, 76, 79, 84, 88}, 0.06, 0.25, 0.6);
        // The noise sweep is cut to a quarter of its level and its envelope ends at 0.9 s, exactly
        // where the sweep reaches 8000 Hz, so it leaves the chimes ringing alone.
        mix(w, filter(noise(0.9, r, 0, [](double t) { return ahr(t, 0.3, 0.2, 0.4) * 0.25; }), Filter::BandPass, glide(2000, 8000, 0.9), 3), 0);
        return reverb(w, 0.7, 0.3, 0.6);
    };
    m["CHEST.WAV"] = [](Rng& r) {  // a lid creaking up, then the latch
        Wave w = filter(osc(0.7, Shape::Saw, points({{0, 90}, {0.3, 130}, {0.7, 110}}), [](double t) {
                            return ahr(t, 0.05, 0.45, 0.2) * (0.6 + 0.4 * std::sin(2 * kPi * 23 * t));
                        }), Filter::BandPass, constant(900), 4);
        mix(w, clacks(r, 1, 0, 2500, 0), 0.02, 1.2);
        // The creak ends at 0.7 s and the latch falls at 0.72 s. The tiny gap separates the two
        // events.
        mix(w, thump(0.2, r, 200, 120, 0.04, 0.5), 0.72, 0.8);
        return w;
    };
    m["FALL.WAV"] = [](Rng& r) {
        Wave w = osc(1.1, Shape::Sine, glide(1400, 250, 1.1), [](double t) { return ahr(t, 0.02, 0.7, 0.35) * 0.6; });
        mix(w, filter(noise(1.1, r, 1, [](double t) { return ahr(t, 0.2, 0.6, 0.3); }), Filter::BandPass, glide(3000, 600, 1.1), 1.5), 0);
        return w;
    };
    m["ANTIMAG.WAV"] = [](Rng& r) {  // the magic drains away: a falling ring-modulated sweep that fizzles
        // The modulator falls along with the tone, so the clash changes all the way: the
        // fundamental splits into 1300 and 1900 Hz at the start, and into 50 and 130 Hz at the
        // end.
        Wave w = ringMod(osc(1.2, Shape::Saw, glide(1600, 90, 1.2), [](double t) { return ahr(t, 0.01, 0.6, 0.6); }), glide(300, 40, 1.2));
        w = filter(w, Filter::LowPass, glide(6000, 400, 1.2), 1.2);
        mix(w, filter(crackle(1.2, r, 80, 0.004, [](double t) { return ahr(t, 0.4, 0.4, 0.4) * 0.6; }), Filter::HighPass, constant(2000), 0.7), 0);
        return w;
    };
    m["DRIP.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 3; ++i)
            mix(w, osc(0.15, Shape::Sine, glide(900 + 300 * i, 1700 + 400 * i, 0.03), [](double t) { return perc(t, 0.001, 0.03); }), 0.45 * i + r.range(0, 0.1), 0.8);
        return echo(w, 0.23, 0.35, 0.5);
    };
    m["MOAN.WAV"] = [](Rng& r) { return reverb(throat(r, Cry::Noise, 90, 400, 800, 2300, 0.1, 0.3, 2.0), 0.88, 0.6, 1.5); };
    m["CREAK.WAV"] = [](Rng& r) {
        Wave w = filter(osc(1.5, Shape::Saw, points({{0, 60}, {0.7, 85}, {1.5, 70}}), [](double t) {
                            return ahr(t, 0.2, 0.9, 0.4) * (std::sin(2 * kPi * 14 * t) > 0 ? 1 : 0.3);
                        }), Filter::BandPass, constant(700), 5);
        (void)r;
        return reverb(w, 0.8, 0.4, 1.0);
    };
    m["SUCCESS.WAV"] = [](Rng&) { return reverb(chimes({72, 76, 79, 84}, 0.09, 0.35), 0.6, 0.2, 0.5); };
    m["STEAL.WAV"] = [](Rng& r) {
        Wave w = whoosh(r, 0.25, 1500, 4000, 2);
        for (int i = 0; i < 4; ++i) mix(w, coin(r.range(2800, 4200)), 0.15 + 0.05 * i, 0.5);
        return w;
    };
    m["DOOROPEN.WAV"] = [](Rng& r) {
        Wave w = filter(osc(1.0, Shape::Saw, points({{0, 70}, {0.5, 110}, {1.0, 95}}), [](double t) {
                            return ahr(t, 0.1, 0.6, 0.3) * (0.5 + 0.5 * std::sin(2 * kPi * 17 * t));
                        }), Filter::BandPass, glide(600, 1100, 1.0), 4);
        // The thump is placed at 1.0 s, where the creak's envelope reaches 0, so the door stops as
        // its hinge goes quiet.
        mix(w, thump(0.3, r, 150, 80, 0.05, 0.6), 1.0, 0.9);
        return reverb(w, 0.7, 0.25, 0.5);
    };
    m["DOORSHUT.WAV"] = [](Rng& r) { return reverb(thump(0.6, r, 140, 60, 0.1, 0.9), 0.8, 0.35, 0.8); };
    m["STAIRUP.WAV"] = [](Rng& r) {
        Wave w;
        // Rising pitch is what tells climbing from descending: the steps go from 0.9 to 1.25 here,
        // and from 1.3 down to 0.95 in the recipe for going down. Timing and loudness are the same
        // in both.
        for (int i = 0; i < 6; ++i) mix(w, step(r, 0.9 + 0.07 * i), 0.28 * i, 0.9);
        return w;
    };
    m["STAIRDN.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 6; ++i) mix(w, step(r, 1.3 - 0.07 * i), 0.28 * i, 0.9);
        return w;
    };
    m["LOCKED.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 4; ++i) mix(w, clang(900 + 200 * (i % 2), 0.03), 0.08 * i, 0.6);
        mix(w, clacks(r, 3, 0.08, 1800, 0.2), 0.02);
        return w;
    };
    m["COINS.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 9; ++i) mix(w, coin(r.range(2500, 4500)), 0.04 * i + r.range(0, 0.03), r.range(0.4, 1));
        return w;
    };
    m["STEPS.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 4; ++i) mix(w, step(r, 1.0), 0.45 * i, 0.9);
        return reverb(w, 0.7, 0.3, 0.6);
    };
    m["WIND.WAV"] = [](Rng& r) {
        Wave n = noise(2.6, r, 1, [](double t) { return ahr(t, 0.8, 1.0, 0.8); });
        // Two slow waves at 0.6 and 1.7 Hz move the band. Together they repeat only every 10 s, so
        // no pattern is heard within the 2.6 s of the gust.
        return filter(n, Filter::BandPass, [](double t) { return 500 + 350 * std::sin(2 * kPi * 0.6 * t) + 150 * std::sin(2 * kPi * 1.7 * t); }, 7);
    };
    m["CHAINS.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 12; ++i) mix(w, clang(r.range(1200, 2200), 0.04), 0.07 * i + r.range(0, 0.04), r.range(0.3, 0.8));
        return reverb(w, 0.75, 0.35, 0.8);
    };
    m["RUMBLE.WAV"] = [](Rng& r) {
        return filter(noise(2.2, r, 2, [](double t) { return ahr(t, 0.5, 0.9, 0.8) * (0.7 + 0.3 * std::sin(2 * kPi * 4 * t)); }), Filter::LowPass, constant(160), 1.5);
    };
    m["WHISPER.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 6; ++i) {
            Wave s = filter(noise(0.25, r, 0, [](double t) { return ahr(t, 0.04, 0.12, 0.09); }), Filter::BandPass, constant(r.range(1800, 3200)), 5);
            mix(w, s, 0.22 * i + r.range(0, 0.06), r.range(0.5, 1));
        }
        return reverb(w, 0.85, 0.5, 1.0);
    };
    m["BUBBLE.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 9; ++i) mix(w, bloop(r.range(200, 500), r.range(0.05, 0.1)), 0.15 * i + r.range(0, 0.08), r.range(0.4, 1));
        return reverb(w, 0.6, 0.2, 0.3);
    };
    m["TORCH.WAV"] = [](Rng& r) {
        Wave w = filter(noise(2.0, r, 2, [](double t) { return ahr(t, 0.3, 1.3, 0.4) * 0.6; }), Filter::LowPass, constant(700), 0.8);
        mix(w, filter(crackle(2.0, r, 30, 0.003, [](double t) { return ahr(t, 0.3, 1.3, 0.4); }), Filter::HighPass, constant(1500), 0.7), 0);
        return w;
    };
    m["SPLASH1.WAV"] = [](Rng& r) {
        Wave w = filter(noise(0.6, r, 0, [](double t) { return perc(t, 0.005, 0.12); }), Filter::BandPass, glide(2500, 900, 0.5), 0.9);
        for (int i = 0; i < 4; ++i) mix(w, bloop(r.range(500, 900), 0.06), 0.1 + 0.08 * i, 0.4);
        return w;
    };
    m["SPLASH2.WAV"] = [](Rng& r) {
        Wave w = filter(noise(0.9, r, 1, [](double t) { return perc(t, 0.01, 0.2); }), Filter::BandPass, glide(1500, 400, 0.7), 0.9);
        mix(w, thump(0.4, r, 120, 60, 0.08, 0.2), 0, 0.8);
        for (int i = 0; i < 5; ++i) mix(w, bloop(r.range(250, 500), 0.08), 0.15 + 0.1 * i, 0.4);
        return w;
    };
    m["FIRE.WAV"] = [](Rng& r) {  // a roaring burst of flame
        Wave w = filter(noise(1.2, r, 1, [](double t) { return ahr(t, 0.08, 0.5, 0.6); }), Filter::LowPass, points({{0, 500}, {0.2, 3500}, {1.2, 800}}), 1.2);
        mix(w, filter(crackle(1.2, r, 60, 0.004, [](double t) { return ahr(t, 0.1, 0.6, 0.5) * 0.7; }), Filter::HighPass, constant(2000), 0.7), 0);
        mix(w, thump(0.5, r, 90, 50, 0.15, 0.1), 0, 0.6);
        return w;
    };
    m["TELEPORT.WAV"] = [](Rng& r) {
        // The pitch climbs three octaves, from 300 to 2400 Hz, at an even musical rate, with a 5
        // percent wobble at 12 Hz.
        Wave a = osc(1.1, Shape::Sine, [](double t) { return 300 * std::pow(8.0, t / 1.1) * (1 + 0.05 * std::sin(2 * kPi * 12 * t)); },
                     [](double t) { return ahr(t, 0.1, 0.7, 0.3); });
        Wave b = filter(noise(1.1, r, 0, [](double t) { return ahr(t, 0.2, 0.6, 0.3) * 0.4; }), Filter::BandPass, glide(500, 6000, 1.1), 6);
        return reverb(a + b, 0.75, 0.35, 0.8);
    };
    m["BELL.WAV"] = [](Rng&) {
        Wave w = bell(3.5, hz(52), 1.2);
        mix(w, bell(3.5, hz(52), 1.2), 1.5, 0.8);
        return w;
    };
    m["HARP.WAV"] = [](Rng&) {
        Wave w;
        int notes[] = {60, 64, 67, 71, 72, 76, 79, 83};
        for (int i = 0; i < 8; ++i)
            mix(w, partials(1.8, hz(notes[i]), {{1, 0.6}, {2, 0.3}, {3, 0.15}, {4, 0.08}}, 0.002), 0.07 * i, 0.6);
        return reverb(w, 0.75, 0.3, 0.8);
    };
    m["GATE.WAV"] = [](Rng& r) {
        Wave w = grind(r, 1.4, 400);
        for (int i = 0; i < 10; ++i) mix(w, clang(r.range(700, 1000), 0.03), 0.12 * i, 0.3);
        // The gate's stop: clang and thump both start at 1.4 s, the length of the grind. Change
        // that length and these two times must follow.
        mix(w, clang(300, 0.25), 1.4, 1.2);
        mix(w, thump(0.6, r, 100, 50, 0.12, 0.5), 1.4, 1.0);
        return w;
    };
    m["ZAP.WAV"] = [](Rng& r) {  // crackling electric bursts
        Wave w = filter(crackle(0.9, r, 900, 0.002, [](double t) { return ahr(t, 0.01, 0.5, 0.35); }), Filter::HighPass, constant(1200), 0.7);
        // The frequency curve draws a new value between 110 and 510 Hz each time it is evaluated,
        // so the oscillator buzzes without a pitch. It also means that how often osc calls the
        // curve decides where the generator stands for the thump that follows.
        mix(w, osc(0.9, Shape::Square, [&](double) { return 110 + 400 * r.uni(); }, [](double t) { return ahr(t, 0.01, 0.4, 0.4) * 0.25; }), 0);
        mix(w, thump(0.4, r, 160, 60, 0.08, 0.9), 0, 0.5);
        return w;
    };
    m["RUNAWAY.WAV"] = [](Rng& r) {
        Wave w;
        // Each step has 0.8 times the loudness of the one before, so the eighth is at about 0.21
        // and the runner seems to move away.
        for (int i = 0; i < 8; ++i) mix(w, step(r, 1.1), 0.16 * i, std::pow(0.8, i));
        return w;
    };
    m["OOF.WAV"] = [](Rng& r) {  // a blow and a grunt of pain
        Wave w = thump(0.3, r, 140, 70, 0.05, 0.5);
        mix(w, throat(r, Cry::Hurt, 115, 550, 1000, 2400, 0.15, 0.2, 0.6), 0.03, 0.9);
        return w;
    };
    m["RATS.WAV"] = [](Rng& r) {
        Wave w = filter(crackle(1.6, r, 45, 0.01, [](double t) { return ahr(t, 0.2, 1.0, 0.4); }), Filter::BandPass, constant(2500), 1);
        for (int i = 0; i < 5; ++i) mix(w, squeak(r.range(2800, 3800), 0.06, 0.3), 0.3 * i + r.range(0, 0.1), 0.5);
        return w;
    };
    m["PARALYZE.WAV"] = [](Rng& r) {  // limbs lock: crystalline descending and a hard stop
        Wave w = chimes({91, 87, 84, 80, 77}, 0.07, 0.2, 0.3);
        mix(w, filter(noise(0.7, r, 0, [](double t) { return ahr(t, 0.01, 0.35, 0.3) * 0.3; }), Filter::HighPass, constant(5000), 0.7), 0);
        mix(w, thump(0.3, r, 300, 200, 0.02, 0.9), 0.38, 0.8);
        return w;
    };
    m["SICKLY.WAV"] = [](Rng& r) {  // a bad outcome: sinking, clashing tones over a hiss
        Wave a = osc(1.3, Shape::Saw, glide(hz(62), hz(55), 1.3), [](double t) { return ahr(t, 0.05, 0.8, 0.45) * 0.5; });
        // A semitone above the first voice. Both fall seven semitones along exponential glides, so
        // the clash stays a semitone throughout, while the beating slows from about 17 to about 12
        // times a second.
        Wave b = osc(1.3, Shape::Saw, glide(hz(63), hz(56), 1.3), [](double t) { return ahr(t, 0.05, 0.8, 0.45) * 0.5; });
        Wave w = filter(a + b, Filter::LowPass, constant(1500), 1);
        mix(w, filter(noise(1.3, r, 0, [](double t) { return ahr(t, 0.3, 0.5, 0.5) * 0.2; }), Filter::HighPass, constant(4000), 0.7), 0);
        return w;
    };
    m["DISEASE.WAV"] = [](Rng& r) {  // coughing
        Wave w;
        for (int i = 0; i < 3; ++i) {
            // At scale 0.45 the Hurt contour lasts about 0.16 s, which leaves silence between
            // coughs placed 0.28 s apart. Strong breath makes it a cough more than a voice, and
            // each is weaker than the last.
            Wave c = throat(r, Cry::Hurt, 140, 500, 1500, 2500, 0.6, 0.8, 0.45);
            mix(w, c, 0.28 * i, 1.0 - 0.2 * i);
        }
        return w;
    };
    m["CURED.WAV"] = [](Rng&) { return reverb(chimes({79, 84}, 0.14, 0.4), 0.6, 0.25, 0.5); };
    m["PICKUP.WAV"] = [](Rng&) {
        Wave w = chimes({88, 95}, 0.07, 0.12, 0.3);
        return w;
    };
    m["COLD.WAV"] = [](Rng& r) {  // an icy blast with crackling frost
        Wave w = filter(noise(1.1, r, 0, [](double t) { return ahr(t, 0.05, 0.5, 0.5); }), Filter::BandPass, glide(9000, 2500, 1.1), 2.5);
        mix(w, chimes({96, 93, 89, 86}, 0.08, 0.12, 0.3), 0.05, 0.4);
        mix(w, filter(crackle(1.0, r, 150, 0.002, [](double t) { return ahr(t, 0.3, 0.4, 0.3) * 0.5; }), Filter::HighPass, constant(3000), 0.7), 0.1);
        return w;
    };
    m["BOOM.WAV"] = [](Rng& r) {
        Wave w = thump(1.6, r, 90, 30, 0.35, 0.8);
        mix(w, filter(noise(1.6, r, 2, [](double t) { return perc(t, 0.005, 0.4); }), Filter::LowPass, glide(3000, 200, 1.2), 0.8), 0, 1.2);
        // Saturating the finished mix makes thump and noise squeeze each other like one explosion.
        // The reverb is added afterwards so that its tail stays undistorted.
        return reverb(drive(w, 1.5), 0.7, 0.25, 0.8);
    };
    m["HEAL.WAV"] = [](Rng& r) {  // a warm chord swelling up, with a glitter
        Wave w;
        for (int n : {60, 64, 67, 72})
            mix(w, osc(1.4, Shape::Triangle, constant(hz(n)), [](double t) { return ahr(t, 0.5, 0.4, 0.5) * 0.3; }), 0);
        // The glitter enters at 0.45 s, just before the chord's 0.5 s attack reaches full level,
        // so it seems to spring from the top of the swell.
        mix(w, chimes({84, 88, 91, 96}, 0.12, 0.2, 0.3), 0.45, 0.4);
        (void)r;
        return reverb(w, 0.75, 0.35, 0.8);
    };
    m["WADE.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 3; ++i) {
            Wave s = filter(noise(0.35, r, 1, [](double t) { return ahr(t, 0.06, 0.08, 0.2); }), Filter::BandPass, glide(700, 1800, 0.3), 1.5);
            mix(w, s, 0.4 * i, 0.9);
            mix(w, bloop(r.range(300, 600), 0.06), 0.4 * i + 0.15, 0.3);
        }
        return w;
    };
    m["CRUSH.WAV"] = [](Rng& r) {
        Wave w = fleshHit(r, 70, 0.5);
        mix(w, filter(crackle(0.3, r, 300, 0.003, [](double t) { return perc(t, 0.005, 0.08); }), Filter::BandPass, constant(1500), 1), 0.01, 1);
        return drive(w, 1.5);
    };
    m["DRAIN.WAV"] = [](Rng& r) {  // life sucked away: a closing filter over a falling tone
        Wave a = osc(1.3, Shape::Saw, glide(400, 80, 1.3), [](double t) { return ahr(t, 0.4, 0.5, 0.4) * 0.6; });
        Wave b = noise(1.3, r, 1, [](double t) { return ahr(t, 0.5, 0.4, 0.4) * 0.6; });
        return filter(a + b, Filter::LowPass, glide(5000, 200, 1.3), 3);
    };
    m["FRIGHT.WAV"] = [](Rng& r) {  // a swelling tritone cluster and a shriek
        Wave w;
        for (int n : {48, 54, 61, 67})
            mix(w, osc(1.4, Shape::Saw, constant(hz(n)), [](double t) { return ahr(t, 0.6, 0.3, 0.5) * 0.25; }), 0);
        // Only the chord passes through the opening filter. The shriek is mixed in afterwards, at
        // 0.7 s, so it arrives at full brightness while the chord is still swelling.
        w = filter(w, Filter::LowPass, glide(300, 4000, 0.9), 1.5);
        mix(w, ghost(r, Cry::Hurt), 0.7, 0.7);
        return w;
    };
    m["DESTROY.WAV"] = [](Rng& r) {
        Wave w = filter(noise(0.5, r, 0, [](double t) { return perc(t, 0.001, 0.07); }), Filter::BandPass, constant(2200), 0.8);
        for (int i = 0; i < 6; ++i) mix(w, clacks(r, 2, 0.02, 2500, 0.4), 0.06 * i + 0.05, 0.5);
        mix(w, thump(0.3, r, 200, 100, 0.05, 0.3), 0, 0.5);
        return w;
    };
    m["ACID.WAV"] = [](Rng& r) {
        Wave w = filter(noise(1.0, r, 0, [](double t) { return ahr(t, 0.02, 0.5, 0.45); }), Filter::HighPass, constant(3000), 0.7);
        for (int i = 0; i < 6; ++i) mix(w, bloop(r.range(400, 900), 0.05), 0.12 * i + 0.1, 0.4);
        return w;
    };
    m["STONE.WAV"] = [](Rng& r) {  // stone creeping over the body, then a crack
        Wave w = grind(r, 1.0, 300);
        Wave crack = filter(noise(0.3, r, 0, [](double t) { return perc(t, 0.0005, 0.04); }), Filter::BandPass, constant(3000), 1);
        // Crack and thump share the start time of 0.95 s, just before the 1.0 s grind dies away,
        // so the stone seems to finish by splitting.
        mix(w, crack, 0.95, 1.4);
        mix(w, thump(0.4, r, 160, 80, 0.08, 0.4), 0.95, 0.8);
        return w;
    };
    m["AGING.WAV"] = [](Rng&) {  // a ticking clock slowing down under a falling wobble
        Wave w = osc(1.8, Shape::Triangle, [](double t) { return 600 * std::pow(0.4, t / 1.8) * (1 + 0.06 * std::sin(2 * kPi * 6 * t)); },
                     [](double t) { return ahr(t, 0.1, 1.0, 0.7) * 0.5; });
        double t = 0, gap = 0.12;
        // Each gap is 18 percent longer than the last, so the ticks fall at 0, 0.12, 0.26, 0.43
        // and so on. The eighth comes at about 1.46 s; the next would be at 1.84 s, past the
        // limit, so the loop ends there.
        while (t < 1.7) {
            mix(w, partials(0.1, 2200, {{1, 0.01}, {1.7, 0.008}}, 0.0003), t, 0.6);
            t += gap;
            gap *= 1.18;
        }
        return w;
    };
    m["FANFARE.WAV"] = [](Rng&) {  // level up: a brass call
        Wave w;
        // Pairs of MIDI note and seconds until the next note starts. The last entry's time only
        // sets how long the final note is held.
        const std::pair<int, double> notes[] = {{67, 0.14}, {67, 0.14}, {72, 0.14}, {76, 0.3}, {72, 0.16}, {76, 0.16}, {79, 0.8}};
        double t = 0;
        for (const auto& [n, d] : notes) {
            // Each note sounds 0.08 s past the start of the next, which joins the call into one
            // line and keeps even the 0.14 s notes above the minimum that brass needs. The copy an
            // octave down is softer and darker.
            mix(w, brass(hz(n), d + 0.08), t, 0.5);
            mix(w, brass(hz(n - 12), d + 0.08, 0.6), t, 0.3);
            t += d;
        }
        return reverb(w, 0.7, 0.25, 0.7);
    };
    m["HUM.WAV"] = [](Rng&) {
        Wave w;
        for (double f : {110.0, 165.0, 220.5})
            mix(w, osc(2.2, Shape::Sine, [f](double t) { return f * (1 + 0.01 * std::sin(2 * kPi * 0.8 * t)); }, [](double t) { return ahr(t, 0.6, 1.0, 0.6) * 0.3; }), 0);
        // The 3 Hz modulator makes the chord throb and passes through zero as it swings. The plain
        // copy at half level keeps the hum going at those moments.
        return ringMod(w, constant(3.0)) + scaled(w, 0.5);
    };
    m["SLASH.WAV"] = [](Rng& r) {  // a sharp swing and a deep cut
        Wave w = whoosh(r, 0.25, 1500, 5000, 2.5, 0.7);
        mix(w, fleshHit(r, 110, 0.4), 0.2, 1.0);
        mix(w, clang(1800, 0.05), 0.2, 0.3);
        return w;
    };
    m["HELP.WAV"] = [](Rng& r) {  // "help!" twice, a call from a distance
        // Each call draws fresh noise from the shared generator, so the second cry differs in more
        // than pitch. Growl and jitter keep their VoiceShape defaults, and the envelope ends at
        // 0.5 s together with the buffer.
        auto call = [&](double f) {
            VoiceShape v;
            v.f0 = points({{0, f}, {0.15, f * 1.25}, {0.5, f * 1.1}});
            v.f1 = points({{0, 500}, {0.3, 450}, {0.5, 350}});
            v.f2 = points({{0, 1900}, {0.3, 1500}, {0.5, 900}});
            v.f3 = constant(2600);
            v.amp = [](double t) { return ahr(t, 0.03, 0.3, 0.17); };
            v.breath = 0.12;
            return voice(0.5, r, v);
        };
        Wave w = call(260);
        mix(w, call(290), 0.6);
        return reverb(w, 0.7, 0.3, 0.6);
    };
    m["DRUMS.WAV"] = [](Rng& r) {
        Wave w;
        const double beats[] = {0, 0.35, 0.7, 0.875, 1.05, 1.4, 1.75, 1.925};
        // Comparing doubles for equality works here because b is copied unchanged from the same
        // literals. Times computed by a formula would need a tolerance for the accents to be
        // found.
        for (double b : beats) mix(w, thump(0.4, r, 110, 70, 0.08, 0.3), b, b == 0 || b == 1.4 ? 1 : 0.6);
        return reverb(filter(w, Filter::LowPass, constant(600), 0.7), 0.85, 0.5, 1.0);
    };
    m["HOWL.WAV"] = [](Rng& r) {
        VoiceShape v;
        v.f0 = points({{0, 400}, {0.4, 620}, {1.6, 560}, {2.2, 380}});
        v.f1 = points({{0, 400}, {0.5, 600}, {2.2, 350}});
        v.f2 = constant(1000);
        v.f3 = constant(2600);
        v.amp = [](double t) { return ahr(t, 0.3, 1.3, 0.6); };
        v.breath = 0.05;
        return reverb(voice(2.2, r, v), 0.88, 0.6, 1.5);
    };
    m["CACKLE.WAV"] = [](Rng& r) {
        Wave w;
        // Each laugh is 12 Hz lower and 0.08 softer than the one before, from 280 to 220 Hz. At
        // scale 0.35 it lasts about 0.12 s, so the 0.14 s step leaves a catch of breath between
        // them.
        for (int i = 0; i < 6; ++i) mix(w, throat(r, Cry::Hurt, 280 - 12 * i, 750, 1200, 2700, 0.2, 0.25, 0.35), 0.14 * i, 1 - 0.08 * i);
        return reverb(w, 0.8, 0.4, 0.8);
    };
    m["HEARTBT.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 3; ++i) {
            // A beat every 0.8 s is 75 a minute. The second thump of each pair is lower and softer
            // and follows 0.22 s later, which makes the uneven double beat of a heart.
            mix(w, thump(0.25, r, 70, 45, 0.05, 0.1), 0.8 * i, 1.0);
            mix(w, thump(0.25, r, 60, 40, 0.05, 0.1), 0.8 * i + 0.22, 0.7);
        }
        return filter(w, Filter::LowPass, constant(250), 0.7);
    };
    m["SNUFF.WAV"] = [](Rng& r) {
        Wave w = filter(noise(0.45, r, 0, [](double t) { return perc(t, 0.005, 0.1); }), Filter::BandPass, glide(4000, 800, 0.4), 1);
        mix(w, filter(noise(0.6, r, 0, [](double t) { return ahr(t, 0.1, 0.2, 0.3) * 0.3; }), Filter::HighPass, constant(5000), 0.7), 0.1);
        return w;
    };
    m["PRESENCE.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 3; ++i) mix(w, step(r, 0.9), 0.5 * i, 0.6);
        mix(w, human(r, Cry::Noise), 0.3, 0.5);
        return reverb(w, 0.7, 0.3, 0.6);
    };
    m["EERIE.WAV"] = [](Rng&) {  // a dissonant celesta sting
        Wave w = chimes({73, 79, 84, 78}, 0.13, 0.5, 1.0);
        mix(w, osc(2.0, Shape::Sine, constant(hz(49)), [](double t) { return ahr(t, 0.5, 0.6, 0.9) * 0.3; }), 0);
        return reverb(w, 0.85, 0.5, 1.2);
    };
    m["THUNDER.WAV"] = [](Rng& r) {
        Wave w = filter(noise(3.0, r, 2, [](double t) { return perc(t, 0.05, 0.8) * (0.7 + 0.3 * std::sin(2 * kPi * 3 * t)); }), Filter::LowPass, glide(900, 150, 2.5), 0.9);
        return reverb(w, 0.85, 0.4, 1.0);
    };
    m["FOG.WAV"] = [](Rng& r) {
        Wave n = noise(2.4, r, 1, [](double t) { return ahr(t, 0.9, 0.6, 0.9); });
        return reverb(filter(n, Filter::BandPass, [](double t) { return 1200 + 500 * std::sin(2 * kPi * 0.4 * t); }, 2), 0.8, 0.4, 0.8);
    };
    m["DING.WAV"] = [](Rng&) {  // the message ding: one clear bell
        return partials(1.0, hz(88), {{1, 0.35}, {2.0, 0.15}, {3.0, 0.08}, {4.16, 0.05}}, 0.001);
    };
    m["DROWN.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 14; ++i) mix(w, bloop(r.range(150, 450), r.range(0.05, 0.12)), 0.08 * i + r.range(0, 0.05), r.range(0.5, 1));
        mix(w, throat(r, Cry::Hurt, 130, 350, 800, 2300, 0.5, 0.4, 0.9), 0.1, 0.4);
        // The filter covers bubbles and voice together, so the choking sounds as if it came from
        // under water as well.
        return filter(w, Filter::LowPass, constant(1800), 0.7);
    };
    m["MAGDOOR.WAV"] = [](Rng& r) {
        Wave w = chimes({67, 74, 79, 86}, 0.08, 0.3, 0.4);
        mix(w, filter(noise(0.9, r, 0, [](double t) { return ahr(t, 0.3, 0.3, 0.3) * 0.3; }), Filter::BandPass, glide(600, 3000, 0.9), 4), 0);
        mix(w, thump(0.3, r, 130, 70, 0.05, 0.3), 0.85, 0.6);
        return reverb(w, 0.75, 0.3, 0.7);
    };
    m["TRAPDOOR.WAV"] = [](Rng& r) {
        Wave w = clacks(r, 2, 0.05, 1200, 0.1);
        mix(w, thump(0.5, r, 160, 70, 0.08, 0.8), 0.08, 1.2);
        mix(w, whoosh(r, 0.6, 2000, 500, 1.5), 0.15, 0.5);
        return w;
    };
    m["BACKSTAB.WAV"] = [](Rng& r) {  // a quick stab from behind
        Wave w = whoosh(r, 0.12, 3000, 6000, 3, 0.8);
        // The swing peaks at 0.8 of 0.12 s, about 0.096 s, and the hit lands at 0.1 s. The two
        // numbers belong together: slowing the swing means delaying the hit.
        mix(w, fleshHit(r, 140, 0.35), 0.1, 1.0);
        mix(w, filter(noise(0.2, r, 1, [](double t) { return perc(t, 0.01, 0.05); }), Filter::BandPass, constant(900), 3), 0.14, 0.6);
        return w;
    };
    m["CRITICAL.WAV"] = [](Rng& r) {  // a heavy double blow with a ring
        Wave w = fleshHit(r, 90, 0.5);
        mix(w, fleshHit(r, 70, 0.5), 0.09, 1.0);
        mix(w, clang(700, 0.12), 0.09, 0.25);
        return drive(w, 1.3);
    };
    m["SIZZLE.WAV"] = [](Rng& r) {
        Wave w = filter(noise(1.0, r, 0, [](double t) { return ahr(t, 0.01, 0.5, 0.45); }), Filter::HighPass, constant(4000), 0.7);
        mix(w, filter(crackle(1.0, r, 200, 0.002, [](double t) { return ahr(t, 0.01, 0.5, 0.45); }), Filter::BandPass, constant(3000), 1), 0);
        return w;
    };
    m["POISON.WAV"] = [](Rng& r) {
        Wave w = filter(noise(0.8, r, 0, [](double t) { return ahr(t, 0.02, 0.3, 0.4) * 0.7; }), Filter::BandPass, glide(3000, 1200, 0.8), 2);
        mix(w, osc(0.8, Shape::Saw, glide(hz(57), hz(50), 0.8), [](double t) { return ahr(t, 0.05, 0.4, 0.35) * 0.3; }), 0);
        return w;
    };
    m["MELT.WAV"] = [](Rng& r) {
        Wave w = filter(noise(1.0, r, 1, [](double t) { return ahr(t, 0.02, 0.5, 0.45); }), Filter::BandPass, glide(2500, 700, 1.0), 1.5);
        for (int i = 0; i < 8; ++i) mix(w, bloop(r.range(200, 500), 0.07), 0.1 * i, 0.5);
        return w;
    };
    m["SHOCK.WAV"] = [](Rng& r) {
        Wave w = osc(0.8, Shape::Square, [](double t) { return 90 + 30 * std::sin(2 * kPi * 11 * t); }, [](double t) { return ahr(t, 0.005, 0.5, 0.3) * 0.5; });
        mix(w, filter(crackle(0.8, r, 700, 0.002, [](double t) { return ahr(t, 0.005, 0.5, 0.3); }), Filter::HighPass, constant(2000), 0.7), 0);
        // The band-passed signal gives the bite, and 30 percent of the unfiltered mix puts back
        // some of the low buzz near 90 Hz that the filter takes away.
        return filter(w, Filter::BandPass, constant(1500), 0.6) + scaled(w, 0.3);
    };
    m["PETRIFY.WAV"] = [](Rng& r) {
        Wave w = filter(noise(0.3, r, 0, [](double t) { return perc(t, 0.0005, 0.05); }), Filter::BandPass, constant(2500), 1);
        mix(w, thump(0.6, r, 120, 50, 0.12, 0.5), 0, 1.0);
        mix(w, grind(r, 0.5, 250), 0.05, 0.4);
        return w;
    };
    m["JOINED.WAV"] = [](Rng&) {  // a friendly horn call
        Wave w = brass(hz(65), 0.3);
        mix(w, brass(hz(72), 0.6), 0.25);
        return reverb(w, 0.7, 0.25, 0.6);
    };
    m["NOTICE.WAV"] = [](Rng& r) {  // a parchment unrolls
        Wave w = filter(noise(0.5, r, 0, [](double t) { return ahr(t, 0.15, 0.1, 0.25) * 0.6; }), Filter::BandPass, glide(1500, 3500, 0.5), 2);
        // The braces make a vector holding the single note 69, not one of 69 elements. With one
        // note the gap has no effect, so 0 is as good as any value.
        mix(w, chimes({69}, 0, 0.5, 0.6), 0.3, 0.6);
        return w;
    };
    m["OFFER.WAV"] = [](Rng&) {  // a questioning call
        Wave w = brass(hz(67), 0.25, 0.6);
        mix(w, brass(hz(71), 0.45, 0.6), 0.22);
        return reverb(w, 0.7, 0.25, 0.6);
    };

    // Blows that land on a character.
    m["CLAW.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 3; ++i) mix(w, whoosh(r, 0.12, 2500, 5000, 3, 0.3), 0.04 * i, 0.7);
        mix(w, fleshHit(r, 140, 0.3), 0.06, 0.6);
        return w;
    };
    m["BITE.WAV"] = [](Rng& r) {
        Wave w = clacks(r, 2, 0.03, 1800, 0.1);
        mix(w, fleshHit(r, 150, 0.3), 0.02, 0.8);
        mix(w, filter(noise(0.25, r, 1, [](double t) { return perc(t, 0.02, 0.06); }), Filter::BandPass, constant(1200), 2), 0.05, 0.5);
        return w;
    };
    m["STRIKE.WAV"] = [](Rng& r) {
        Wave w = whoosh(r, 0.2, 1500, 4000, 2.5, 0.7);
        mix(w, fleshHit(r, 120, 0.35), 0.16, 1.0);
        return w;
    };
    m["POUND.WAV"] = [](Rng& r) { return drive(fleshHit(r, 60, 0.55), 1.6); };
    m["STING.WAV"] = [](Rng& r) {
        Wave w = osc(0.2, Shape::Saw, glide(900, 1800, 0.2), [](double t) { return perc(t, 0.005, 0.05) * 0.6; });
        mix(w, filter(noise(0.15, r, 0, [](double t) { return perc(t, 0.001, 0.02); }), Filter::HighPass, constant(3000), 0.7), 0.05);
        return filter(w, Filter::BandPass, constant(2000), 1);
    };
    m["TOUCH.WAV"] = [](Rng& r) {
        Wave w = chimes({81, 80}, 0.05, 0.15, 0.3);
        mix(w, filter(noise(0.5, r, 0, [](double t) { return ahr(t, 0.05, 0.1, 0.3) * 0.4; }), Filter::BandPass, glide(5000, 1500, 0.5), 4), 0);
        // Two notes a semitone apart already clash, and the 160 Hz ring modulation makes them
        // colder still. The half-strength plain copy keeps their pitch recognizable.
        return ringMod(w, constant(160)) + scaled(w, 0.5);
    };
    m["SLAM.WAV"] = [](Rng& r) {
        Wave w = thump(0.6, r, 100, 45, 0.12, 0.8);
        mix(w, fleshHit(r, 80, 0.4), 0, 0.6);
        return w;
    };

    // Weapons.
    m["SWISH.WAV"] = [](Rng& r) { return whoosh(r, 0.2, 2500, 6000, 3.5, 0.6); };
    m["SWING.WAV"] = [](Rng& r) { return whoosh(r, 0.35, 900, 3500, 2.5); };
    m["WHOOSH.WAV"] = [](Rng& r) { return whoosh(r, 0.55, 350, 1600, 2.0, 0.55); };
    m["MACESWNG.WAV"] = [](Rng& r) { return whoosh(r, 0.45, 400, 1200, 3.0, 0.5); };
    m["STAFFSWG.WAV"] = [](Rng& r) {
        Wave w = whoosh(r, 0.5, 600, 2000, 4.0, 0.5);
        mix(w, whoosh(r, 0.3, 700, 1800, 4.0, 0.5), 0.18, 0.6);
        return w;
    };
    m["BOWSHOT.WAV"] = [](Rng& r) {
        Wave w = partials(0.4, 180, {{1, 0.08}, {2, 0.05}, {3, 0.03}, {4, 0.02}}, 0.001);  // the string
        // The arrow's hiss starts 0.02 s after the string, peaks early at 0.3 of its length and
        // falls in pitch, so it seems to leave and not to arrive.
        mix(w, whoosh(r, 0.35, 4000, 2500, 3, 0.3), 0.02, 0.6);
        return w;
    };
    m["THROW.WAV"] = [](Rng& r) {
        Wave w;
        for (int i = 0; i < 3; ++i) mix(w, whoosh(r, 0.12, 1200, 2500, 3, 0.5), 0.09 * i, 0.8);
        return w;
    };
    m["PUNCH.WAV"] = [](Rng& r) { return whoosh(r, 0.18, 600, 1500, 2, 0.6); };
    m["CUT.WAV"] = [](Rng& r) {
        Wave w = fleshHit(r, 130, 0.35);
        mix(w, filter(noise(0.2, r, 0, [](double t) { return perc(t, 0.002, 0.04); }), Filter::BandPass, constant(3500), 2), 0, 0.6);
        return w;
    };
    m["CHOP.WAV"] = [](Rng& r) {
        Wave w = fleshHit(r, 90, 0.45);
        // A single clack with spread 0 always has the given pitch, and its offset is 0 because the
        // index is 0. Only its loudness and noise still vary with the generator.
        mix(w, clacks(r, 1, 0, 900, 0), 0, 1.0);
        return drive(w, 1.3);
    };
    m["THUMP.WAV"] = [](Rng& r) { return fleshHit(r, 75, 0.45); };
    m["ARROWHIT.WAV"] = [](Rng& r) {
        Wave w = clacks(r, 1, 0, 1500, 0);
        mix(w, fleshHit(r, 180, 0.25), 0, 0.7);
        mix(w, partials(0.3, 220, {{1, 0.05}, {2.3, 0.03}}, 0.001), 0.01, 0.4);  // the shaft quivers
        return w;
    };
    m["FISTHIT.WAV"] = [](Rng& r) { return fleshHit(r, 110, 0.3); };
    m["ENCHHIT.WAV"] = [](Rng& r) {
        Wave w = fleshHit(r, 110, 0.35);
        mix(w, chimes({86, 93}, 0.04, 0.15, 0.3), 0.01, 0.5);
        return w;
    };
    m["CLANG.WAV"] = [](Rng& r) {
        Wave w = clang(520, 0.2);
        mix(w, thump(0.2, r, 300, 200, 0.02, 0.6), 0, 0.4);
        return w;
    };
    m["BONECRAK.WAV"] = [](Rng& r) {
        Wave w = filter(noise(0.2, r, 0, [](double t) { return perc(t, 0.0005, 0.015); }), Filter::BandPass, constant(2000), 1.5);
        mix(w, clacks(r, 4, 0.02, 1300, 0.3), 0.01, 0.9);
        return w;
    };
    m["STONECHP.WAV"] = [](Rng& r) {
        Wave w = clang(1400, 0.06);
        mix(w, filter(noise(0.3, r, 0, [](double t) { return perc(t, 0.0005, 0.03); }), Filter::HighPass, constant(2500), 0.7), 0, 0.8);
        for (int i = 0; i < 4; ++i) mix(w, clacks(r, 1, 0, 3000, 0.3), 0.08 + 0.07 * i, 0.3);
        return w;
    };
    m["ETHEREAL.WAV"] = [](Rng& r) {
        Wave w = whoosh(r, 0.6, 800, 3000, 5, 0.5);
        mix(w, osc(0.6, Shape::Sine, glide(700, 300, 0.6), [](double t) { return ahr(t, 0.05, 0.2, 0.35) * 0.4; }), 0);
        return reverb(w, 0.8, 0.5, 0.8);
    };
    m["BLADEKIL.WAV"] = [](Rng& r) {
        Wave w = fleshHit(r, 120, 0.4);
        mix(w, filter(noise(0.5, r, 1, [](double t) { return ahr(t, 0.02, 0.1, 0.3); }), Filter::BandPass, glide(1500, 500, 0.5), 2), 0.05, 0.7);
        // In the killing blows a second, low thump follows the hit by 0.35 to 0.45 s: the body
        // falling. That delay is what sets them apart from the ordinary hits.
        mix(w, thump(0.4, r, 110, 55, 0.08, 0.3), 0.45, 0.8);
        return w;
    };
    m["CRUSHKIL.WAV"] = [](Rng& r) {
        // Only the hit itself is saturated. The crackle and the falling body are mixed in
        // afterwards and stay undistorted, unlike the CRUSH recipe, which drives the whole mix.
        Wave w = drive(fleshHit(r, 60, 0.5), 1.6);
        mix(w, filter(crackle(0.4, r, 300, 0.003, [](double t) { return perc(t, 0.005, 0.1); }), Filter::BandPass, constant(1400), 1), 0.01, 1);
        mix(w, thump(0.4, r, 110, 55, 0.08, 0.3), 0.45, 0.8);
        return w;
    };
    m["ARROWKIL.WAV"] = [](Rng& r) {
        Wave w = clacks(r, 1, 0, 1500, 0);
        mix(w, fleshHit(r, 160, 0.3), 0, 0.8);
        mix(w, thump(0.4, r, 110, 55, 0.08, 0.3), 0.35, 0.8);
        return w;
    };
    m["CHOPKIL.WAV"] = [](Rng& r) {
        Wave w = drive(fleshHit(r, 85, 0.5), 1.4);
        mix(w, clacks(r, 2, 0.03, 900, 0.1), 0, 0.9);
        mix(w, thump(0.5, r, 100, 50, 0.1, 0.4), 0.4, 1.0);
        return w;
    };
    m["MAGICKIL.WAV"] = [](Rng& r) {
        Wave w = fleshHit(r, 100, 0.4);
        // The pitch reaches 2400 Hz at 0.4 s and is held there, while the envelope lets it fade
        // until 0.66 s, so the rise ends in a short ringing note.
        mix(w, osc(0.7, Shape::Sine, glide(600, 2400, 0.4), [](double t) { return ahr(t, 0.01, 0.3, 0.35) * 0.4; }), 0);
        mix(w, filter(noise(0.6, r, 0, [](double t) { return ahr(t, 0.05, 0.2, 0.3) * 0.4; }), Filter::BandPass, glide(1000, 6000, 0.5), 4), 0.05);
        return reverb(w, 0.7, 0.3, 0.5);
    };
    return m;
}

}  // namespace

const std::map<std::string, Recipe>& recipes() {
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference. Since C++11 the language guarantees that this initialization runs only once,
    // even if several threads call at the same time.
    static const std::map<std::string, Recipe> m = build();
    return m;
}

// clang-format on
}  // namespace soundgen
