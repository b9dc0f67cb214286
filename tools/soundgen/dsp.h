#pragma once
// A small synthesis kit for the game's sound effects: oscillators, noise, filters, envelopes, a
// formant voice, bells and a room reverb, all on mono float buffers.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<float>;
using Curve = std::function<double(double)>;  // a value over time in seconds

inline std::size_t frames(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }
inline double duration(const Wave& w) { return static_cast<double>(w.size()) / kRate; }

// Deterministic noise, seeded per sound.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    double uni() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }  // [0, 1)
    double bi() { return uni() * 2.0 - 1.0; }                                        // [-1, 1)
    double range(double a, double b) { return a + (b - a) * uni(); }

private:
    std::uint64_t s_;
};

// Curves.
inline Curve constant(double v) {
    return [v](double) { return v; };
}
// From a to b over d seconds, exponentially (both above 0), then held.
inline Curve glide(double a, double b, double d) {
    return [=](double t) { return t >= d ? b : a * std::pow(b / a, t / d); };
}
// Through points (time, value), linearly; held outside.
Curve points(std::vector<std::pair<double, double>> pts);

// Envelopes.
// Linear attack, exponential decay with time constant tau.
inline double perc(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Attack, hold at 1, linear release to 0 at the end.
inline double ahr(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1;
    double r = 1 - (t - attack - hold) / release;
    return r > 0 ? r : 0;
}

enum class Shape { Sine, Triangle, Saw, Square, Pulse25 };

// An oscillator whose frequency and amplitude follow curves (band-limited edges).
Wave osc(double seconds, Shape shape, const Curve& freq, const Curve& amp, double phase = 0);
// A sum of harmonics of a moving pitch (amplitudes by harmonic number, the first the fundamental),
// each faded out before it reaches half the sample rate: high squeaks and chirps without aliasing.
Wave tone(double seconds, const Curve& freq, const Curve& amp, const std::vector<double>& harmonics);
// Removes a steady offset (a gentle high-pass below hearing), so a sound starts and ends at rest.
Wave dcBlocked(const Wave& w);
// White (0), pink (1) or brown (2) noise with an amplitude curve.
Wave noise(double seconds, Rng& rng, int color, const Curve& amp);
// Clicks: short noise bursts at random times, about rate per second.
Wave crackle(double seconds, Rng& rng, double rate, double clickLen, const Curve& amp);

enum class Filter { LowPass, HighPass, BandPass };
// A resonant filter whose cutoff follows a curve.
Wave filter(const Wave& in, Filter type, const Curve& cutoff, double q);

// A voice: a buzzing source at pitch f0 shaped by three formants that follow curves; growl adds
// roughness (sub-harmonic and amplitude flutter), breath mixes in noise.
struct VoiceShape {
    Curve f0;
    Curve f1, f2, f3;
    Curve amp;
    double growl = 0;
    double breath = 0.1;
    double jitter = 0.01;
};
Wave voice(double seconds, Rng& rng, const VoiceShape& v);

// A struck body: partials at ratios of f0 with their own decay times.
Wave partials(double seconds, double f0, const std::vector<std::pair<double, double>>& ratioDecay,
              double attack = 0.001);
Wave bell(double seconds, double f0, double decay);
// A low thump: a sine falling from f1 to f2 with a click of noise.
Wave thump(double seconds, Rng& rng, double f1, double f2, double tau, double click = 0.3);

// Buffers.
void mix(Wave& into, const Wave& w, double at, double gain = 1);
Wave operator+(const Wave& a, const Wave& b);
Wave scaled(const Wave& w, double gain);
Wave drive(const Wave& w, double amount);  // soft saturation
Wave ringMod(const Wave& w, const Curve& freq);
Wave reverb(const Wave& w, double room, double wet, double tail = 1.0);
Wave echo(const Wave& w, double delay, double feedback, double wet);
Wave fadeOut(const Wave& w, double seconds);
// Trims trailing near-silence and adds a short fade so the file ends cleanly.
Wave trim(const Wave& w);
// Scales to a loudness target (RMS over the loud part) without the peak passing `peak`.
Wave normalize(const Wave& w, double rmsTarget, double peak);

double peakOf(const Wave& w);
double rmsOf(const Wave& w);

// A 16-bit mono WAV file image at kRate.
std::string wavFile(const Wave& w);

}  // namespace soundgen
