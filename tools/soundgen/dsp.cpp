/*
 * Makes and shapes sounds as arrays of samples at kRate and packs them as a WAV file. Generators
 * such as osc, noise and voice compute a wave sample by sample from curves over time in seconds,
 * while effects such as filter, reverb and drive return a new wave; mix is the one that changes a
 * wave in place. The random generators draw from the Rng they are given, so the order of calls
 * decides what each of them gets. Sums may pass 1 on the way, so normalize belongs near the end,
 * before wavFile clamps the samples to 16 bits.
 */
#include "dsp.h"

#include <algorithm>
#include <cstring>

namespace soundgen {

namespace {

// Correction that rounds a jump in a wave over one sample on each side, to hold down aliasing. t
// is the phase since the jump and dt the phase step: the result is -1 just after the jump, close
// to 1 just before it and 0 further away. It is added for a jump up and subtracted for a jump
// down. With dt 0 neither branch is taken, so nothing is divided by zero.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Changes the coefficients and leaves the history x1 to y2 alone, so the cutoff can move while
    // a wave runs through. The limits keep the cutoff below half the sample rate and q away from
    // zero, by which it divides.
    void set(Filter type, double f, double q) {
        f = std::clamp(f, 10.0, kRate * 0.45);
        q = std::max(q, 0.1);
        double w = 2 * kPi * f / kRate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
        double a0 = 1;
        switch (type) {
        case Filter::LowPass:
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
            break;
        case Filter::HighPass:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
            break;
        case Filter::BandPass: b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha; break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

void putLe(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Every generated piece ends at zero, so a piece cut off mid-decay does not click.
Wave ended(Wave w) {
    // At most 10 ms and at most a quarter of the piece; with fewer than four samples nothing is
    // faded.
    std::size_t n = std::min(w.size() / 4, frames(0.01));
    for (std::size_t i = 0; i < n; ++i)
        w[w.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
    return w;
}

}  // namespace

// Straight lines between points, held flat before the first and after the last: with {0, 1} and
// {0.5, 3}, time 0.25 gives 2. The list must not be empty and must be sorted by time. Two points
// at the same time make a step, and the earlier value still holds at that very time.
Curve points(std::vector<std::pair<double, double>> pts) {
    return [pts = std::move(pts)](double t) {
        if (t <= pts.front().first) return pts.front().second;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            if (t <= pts[i].first) {
                double a = (t - pts[i - 1].first) / (pts[i].first - pts[i - 1].first);
                return pts[i - 1].second + (pts[i].second - pts[i - 1].second) * a;
            }
        }
        return pts.back().second;
    };
}

Wave osc(double seconds, Shape shape, const Curve& freq, const Curve& amp, double phase) {
    Wave w(frames(seconds));
    double p = phase, tri = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Below half a cycle per sample, so the rounded zones around a jump do not overlap and one
        // subtraction is enough to wrap p.
        double dt = std::clamp(freq(t) / kRate, 0.0, 0.49);
        double v = 0;
        switch (shape) {
        case Shape::Sine: v = std::sin(2 * kPi * p); break;
        case Shape::Saw: v = 2 * p - 1 - polyBlep(p, dt); break;
        case Shape::Square:
        case Shape::Pulse25:
        case Shape::Triangle: {
            double width = shape == Shape::Pulse25 ? 0.25 : 0.5;
            v = p < width ? 1 : -1;
            v += polyBlep(p, dt);
            // Phase counted from the downward jump at width, wrapped into 0 to 1: with width 0.25,
            // p 0.1 gives 0.85 and p 0.3 gives 0.05.
            double q = p - width + (p < width ? 1 : 0);
            v -= polyBlep(q, dt);
            if (shape == Shape::Triangle) {
                // Sums the square wave into a triangle. The leak of dt per sample lets a starting
                // offset die away over a few cycles, and the sum swings about a quarter either
                // way, hence the factor 4.
                tri = dt * v + (1 - dt) * tri;
                v = tri * 4;
            }
            break;
        }
        }
        w[i] = static_cast<float>(v * amp(t));
        p += dt;
        if (p >= 1) p -= 1;
    }
    return ended(std::move(w));
}

Wave tone(double seconds, const Curve& freq, const Curve& amp, const std::vector<double>& harmonics) {
    Wave w(frames(seconds));
    // Each harmonic keeps a running phase, so freq may glide without jumps. The phase runs on
    // while a harmonic is muted, so it comes back in step.
    std::vector<double> phase(harmonics.size(), 0.0);
    const double nyquist = kRate / 2.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate, f = freq(t), v = 0;
        for (std::size_t k = 0; k < harmonics.size(); ++k) {
            double fk = f * static_cast<double>(k + 1);
            // full strength up to 0.7 of Nyquist, gone by 0.9
            double keep = std::clamp((0.9 * nyquist - fk) / (0.2 * nyquist), 0.0, 1.0);
            if (keep > 0) v += harmonics[k] * keep * std::sin(2 * kPi * phase[k]);
            phase[k] += fk / kRate;
            phase[k] -= std::floor(phase[k]);
        }
        w[i] = static_cast<float>(v * amp(t));
    }
    return ended(std::move(w));
}

Wave dcBlocked(const Wave& w) {
    // twice through a 20 Hz high-pass, then what offset is left by the cut-off tail
    Wave out = filter(filter(w, Filter::HighPass, constant(20), 0.707), Filter::HighPass, constant(20), 0.707);
    // (taken out under a smooth window, so both ends stay at zero)
    double sum = 0;
    for (float v : out) sum += v;
    // The window averages 1 over the piece, so taking off sum / n times it removes the whole
    // offset while barely touching the ends.
    const double n = static_cast<double>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] -= static_cast<float>(sum / n * (1 - std::cos(2 * kPi * (static_cast<double>(i) + 0.5) / n)));
    return out;
}

Wave noise(double seconds, Rng& rng, int color, const Curve& amp) {
    Wave w(frames(seconds));
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double white = rng.bi();
        double v = white;
        // 1 is pink noise, three smoothed copies of the white noise plus some of it raw; 2 is
        // brown, a running sum that the division by 1.02 keeps from drifting. Other values stay
        // white.
        if (color == 1) {
            b0 = 0.99765 * b0 + white * 0.0990460;
            b1 = 0.96300 * b1 + white * 0.2965164;
            b2 = 0.57000 * b2 + white * 1.0526913;
            v = (b0 + b1 + b2 + white * 0.1848) * 0.25;
        } else if (color == 2) {
            brown = (brown + 0.02 * white) / 1.02;
            v = brown * 3.5;
        }
        w[i] = static_cast<float>(v * amp(t));
    }
    return ended(std::move(w));
}

Wave crackle(double seconds, Rng& rng, double rate, double clickLen, const Curve& amp) {
    Wave w(frames(seconds));
    std::size_t len = std::max<std::size_t>(1, frames(clickLen));
    for (std::size_t i = 0; i < w.size(); ++i) {
        // A chance of rate / kRate per sample gives about rate clicks a second. Clicks may overlap
        // and add up.
        if (rng.uni() < rate / kRate) {
            double g = rng.range(0.3, 1.0) * amp(static_cast<double>(i) / kRate);
            for (std::size_t k = 0; k < len && i + k < w.size(); ++k)
                w[i + k] += static_cast<float>(g * rng.bi() *
                                               std::exp(-4.0 * static_cast<double>(k) / static_cast<double>(len)));
        }
    }
    return ended(std::move(w));
}

Wave filter(const Wave& in, Filter type, const Curve& cutoff, double q) {
    Wave out(in.size());
    Biquad b;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Sample 0 is included, so the filter does not start on its pass-through defaults.
        if (i % 16 == 0) b.set(type, cutoff(static_cast<double>(i) / kRate), q);
        out[i] = static_cast<float>(b.run(in[i]));
    }
    return out;
}

// Builds a rough throat sound and sends it through three band-pass filters side by side, whose
// centres follow f1, f2 and f3. jitter wobbles the pitch, growl adds a flutter in loudness and a
// tone an octave down, and breath adds noise. amp is applied after the filters.
Wave voice(double seconds, Rng& rng, const VoiceShape& v) {
    std::size_t n = frames(seconds);
    Wave src(n);
    double p = 0, sub = 0, flutter = 1, flutterTarget = 1, jit = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 64 == 0) jit = rng.bi() * v.jitter;
        if (i % 400 == 0) flutterTarget = 1 - v.growl * rng.uni();
        flutter += (flutterTarget - flutter) * 0.01;
        double f = v.f0(t) * (1 + jit);
        double dt = std::clamp(f / kRate, 0.0, 0.45);
        double s = 2 * p - 1 - polyBlep(p, dt);
        double subV = sub < 0.5 ? 1 : -1;
        s = s * flutter + v.growl * 0.6 * subV * (0.5 + 0.5 * std::sin(2 * kPi * p));
        s += v.breath * rng.bi();
        src[i] = static_cast<float>(s);
        p += dt;
        if (p >= 1) {
            p -= 1;
            sub += 0.5;
            if (sub >= 1) sub -= 1;
        }
    }
    Wave a = filter(src, Filter::BandPass, v.f1, 6);
    Wave b = filter(src, Filter::BandPass, v.f2, 9);
    Wave c = filter(src, Filter::BandPass, v.f3, 12);
    Wave out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>((a[i] * 1.0 + b[i] * 0.55 + c[i] * 0.3) * v.amp(t));
    }
    return ended(std::move(out));
}

Wave partials(double seconds, double f0, const std::vector<std::pair<double, double>>& ratioDecay, double attack) {
    Wave w(frames(seconds));
    for (const auto& [ratio, decay] : ratioDecay) {
        double f = f0 * ratio;
        // Partials too near half the sample rate are left out. ratio must be above zero because of
        // the square root below, which makes a partial at ratio 4 half as loud as one at 1.
        if (f > kRate * 0.45) continue;
        for (std::size_t i = 0; i < w.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            w[i] += static_cast<float>(std::sin(2 * kPi * f * t) * perc(t, attack, decay) / std::sqrt(ratio));
        }
    }
    return ended(std::move(w));
}

// Uneven ratios give the metallic sound, and higher partials die sooner: with decay 2 the one at
// 0.5 gets 2.6 and the one at 4.1 gets 0.3.
Wave bell(double seconds, double f0, double decay) {
    return partials(seconds, f0,
                    {{0.5, decay * 1.3},
                     {1.0, decay},
                     {1.19, decay * 0.8},
                     {1.56, decay * 0.6},
                     {2.0, decay * 0.5},
                     {2.51, decay * 0.35},
                     {2.66, decay * 0.3},
                     {3.01, decay * 0.25},
                     {4.1, decay * 0.15}});
}

Wave thump(double seconds, Rng& rng, double f1, double f2, double tau, double click) {
    Wave body = osc(seconds, Shape::Sine, glide(f1, f2, tau * 2), [tau](double t) { return perc(t, 0.002, tau); });
    // The click lasts 0.04 seconds whatever length is asked for, so mix lengthens a shorter thump
    // to that.
    Wave hit = filter(noise(0.04, rng, 0, [](double t) { return perc(t, 0.0005, 0.008); }), Filter::LowPass,
                      constant(f1 * 12), 0.7);
    mix(body, hit, 0, click);
    return body;
}

void mix(Wave& into, const Wave& w, double at, double gain) {
    std::size_t start = frames(at);
    if (into.size() < start + w.size()) into.resize(start + w.size());
    for (std::size_t i = 0; i < w.size(); ++i) into[start + i] += static_cast<float>(w[i] * gain);
}

Wave operator+(const Wave& a, const Wave& b) {
    Wave out = a;
    mix(out, b, 0);
    return out;
}

Wave scaled(const Wave& w, double gain) {
    Wave out = w;
    for (auto& s : out) s = static_cast<float>(s * gain);
    return out;
}

Wave drive(const Wave& w, double amount) {
    Wave out = w;
    // Dividing by this keeps 1 at 1 while quieter samples come up: with amount 3, 0.5 becomes
    // about 0.91. amount must not be 0.
    double norm = std::tanh(amount);
    for (auto& s : out) s = static_cast<float>(std::tanh(s * amount) / norm);
    return out;
}

Wave ringMod(const Wave& w, const Curve& freq) {
    Wave out = w;
    double p = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(out[i] * std::sin(2 * kPi * p));
        p += freq(static_cast<double>(i) / kRate) / kRate;
    }
    return out;
}

// Four delay loops side by side make the repeats, and two more stages in a row thicken them. room
// is the share fed back and has to stay below 1 for the tail to die out. The delays are in
// samples, so another kRate would change their length in time.
Wave reverb(const Wave& w, double room, double wet, double tail) {
    Wave in = w;
    in.resize(w.size() + frames(tail));
    const int combs[4] = {558, 594, 638, 678};
    const int allpass[2] = {278, 220};
    Wave out(in.size());
    for (int c : combs) {
        std::vector<float> buf(static_cast<std::size_t>(c), 0);
        std::size_t k = 0;
        double damp = 0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            float y = buf[k];
            // Smoothing inside the loop, so high tones fade sooner than low ones.
            damp = y * 0.7 + damp * 0.3;
            buf[k] = static_cast<float>(in[i] + damp * room);
            out[i] += y * 0.25f;
            k = (k + 1) % buf.size();
        }
    }
    for (int a : allpass) {
        std::vector<float> buf(static_cast<std::size_t>(a), 0);
        std::size_t k = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            float b = buf[k];
            float y = -out[i] + b;
            buf[k] = out[i] + b * 0.5f;
            out[i] = y;
            k = (k + 1) % buf.size();
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(in[i] * (1 - wet) + out[i] * wet);
    return out;
}

Wave echo(const Wave& w, double delay, double feedback, double wet) {
    std::size_t d = std::max<std::size_t>(1, frames(delay));
    Wave out = w;
    out.resize(w.size() + d * 6);
    // out[i - d] already holds its own repeats, so each one is feedback times the one before: 0.5,
    // 0.25, 0.125. The added length has room for six.
    for (std::size_t i = d; i < out.size(); ++i) out[i] += static_cast<float>(out[i - d] * feedback);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float dry = i < w.size() ? w[i] : 0;
        // wet scales only the repeats; the dry sound keeps its full level, unlike in reverb.
        out[i] = static_cast<float>(dry + (out[i] - dry) * wet);
    }
    return out;
}

Wave fadeOut(const Wave& w, double seconds) {
    Wave out = w;
    std::size_t n = std::min(out.size(), frames(seconds));
    for (std::size_t i = 0; i < n; ++i)
        out[out.size() - n + i] *= static_cast<float>(1.0 - static_cast<double>(i) / static_cast<double>(n));
    return out;
}

Wave trim(const Wave& w) {
    double peak = peakOf(w);
    // Only the tail is cut. A silent wave keeps its length, because no sample is below a peak of
    // zero.
    std::size_t end = w.size();
    while (end > 0 && std::fabs(w[end - 1]) < peak * 0.0015) --end;
    Wave out(w.begin(), w.begin() + static_cast<long>(end));
    return fadeOut(out, std::min(0.02, duration(out) / 4));
}

double peakOf(const Wave& w) {
    double p = 0;
    for (float s : w) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

double rmsOf(const Wave& w) {
    // Loudness of the loud part: RMS of the 50 ms windows above a tenth of the loudest one.
    std::size_t win = frames(0.05);
    std::vector<double> r;
    for (std::size_t i = 0; i + win <= w.size(); i += win) {
        double s = 0;
        for (std::size_t k = i; k < i + win; ++k) s += static_cast<double>(w[k]) * w[k];
        r.push_back(std::sqrt(s / static_cast<double>(win)));
    }
    if (r.empty())
        return std::sqrt([&] {
            double s = 0;
            for (float x : w) s += static_cast<double>(x) * x;
            return w.empty() ? 0.0 : s / static_cast<double>(w.size());
        }());
    double top = *std::max_element(r.begin(), r.end()), sum = 0;
    int n = 0;
    for (double x : r)
        if (x >= top * 0.1) sum += x * x, ++n;
    // n is at least 1, as the loudest window passes its own test, even in silence.
    return std::sqrt(sum / n);
}

Wave normalize(const Wave& w, double rmsTarget, double peak) {
    double p = peakOf(w), r = rmsOf(w);
    if (p <= 0 || r <= 0) return w;
    // The smaller gain wins, so the peak limit comes before the loudness target: RMS 0.1 and peak
    // 0.8 with targets 0.2 and 0.9 allow 2 and 1.125, and 1.125 is used.
    double g = std::min(rmsTarget / r, peak / p);
    return scaled(w, g);
}

std::string wavFile(const Wave& w) {
    std::string s = "RIFF";
    std::uint32_t data = static_cast<std::uint32_t>(w.size() * 2);
    // 36 bytes stand between this field and the samples: 4 for WAVE, 24 for the format chunk and 8
    // for the data header.
    putLe(s, 36 + data, 4);
    s += "WAVEfmt ";
    putLe(s, 16, 4);
    putLe(s, 1, 2);  // PCM
    putLe(s, 1, 2);  // mono
    putLe(s, kRate, 4);
    putLe(s, kRate * 2, 4);
    putLe(s, 2, 2);
    putLe(s, 16, 2);
    s += "data";
    putLe(s, data, 4);
    for (float x : w) {
        long v = std::lround(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
        putLe(s, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF, 2);
    }
    return s;
}

}  // namespace soundgen
