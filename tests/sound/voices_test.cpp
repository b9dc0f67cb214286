// The built sound effects as a listener hears them: creature families that sound alike, and a
// steady offset that makes the speaker click when a sound starts and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/game_folder.h"

namespace keldar {
namespace {

// Turns spectrum bins into frequencies. The reader below doesn't look at the rate in the WAV
// header, so the built files have to use this one.
constexpr double kRate = 22050;

// The samples of a built 16-bit mono WAV, -1..1.
std::vector<double> samples(const std::string& name) {
    // A file that can't be opened leaves the string empty, and the result is then an empty list
    // rather than an error.
    std::ifstream in(test::builtGameFolder() + "/MUSIC/" + name, std::ios::binary);
    std::string f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    // Reads n bytes, lowest first, by starting at the highest. It checks no bounds itself; the
    // loop conditions below keep each read inside the file.
    auto le = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(f[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // Walks the chunks from byte 12, after the RIFF header. A format chunk of 16 bytes puts the
    // next chunk at 12 + 8 + 16 = 36; chunks other than "data" are stepped over.
    for (std::size_t pos = 12; pos + 8 <= f.size(); pos += 8 + le(pos + 4, 4)) {
        if (f.compare(pos, 4, "data") != 0) continue;
        // Stops at the end of the chunk or of the file, whichever comes first, so a cut-off file
        // gives the samples it has.
        for (std::size_t i = pos + 8; i + 1 < pos + 8 + le(pos + 4, 4) && i + 1 < f.size(); i += 2)
            out.push_back(static_cast<std::int16_t>(le(i, 2)) / 32768.0);
    }
    return out;
}

// Transforms in place, and needs a length that is a power of two; bands passes 1024.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order, with j counting from the top bit down. For n = 8,
    // index 1 pairs with 4 and 3 with 6; the test i < j swaps each pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of length len, doubling until the
    // whole array is one. The factor wk starts again at 1 in each block.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The averaged spectrum of a sound in third-octave bands from 63 Hz to 10 kHz, in decibels.
std::vector<double> bands(const std::vector<double>& s) {
    // Windows of 1024 samples overlap by half, and a tail too short for a full window is dropped.
    // The sums are not divided by the number of windows: that would only shift the bands by a
    // constant, which correlation takes out.
    const std::size_t n = 1024;
    std::vector<double> power(n / 2, 0.0);
    for (std::size_t at = 0; at + n <= s.size(); at += n / 2) {
        std::vector<std::complex<double>> a(n);
        for (std::size_t i = 0; i < n; ++i)
            a[i] = s[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n)));
        fft(a);
        for (std::size_t k = 0; k < n / 2; ++k) power[k] += std::norm(a[k]);
    }
    std::vector<double> out;
    for (double lo = 56; lo < 10000; lo *= std::pow(2.0, 1.0 / 3)) {
        // The tiny start value keeps the logarithm finite: a band without power comes out at -120
        // dB.
        double sum = 1e-12, hi = lo * std::pow(2.0, 1.0 / 3);
        for (std::size_t k = 0; k < n / 2; ++k) {
            double f = static_cast<double>(k) * kRate / static_cast<double>(n);
            if (f >= lo && f < hi) sum += power[k];
        }
        out.push_back(10 * std::log10(sum));
    }
    return out;
}

// Subtracts each mean first, so overall loudness doesn't count, only the shape of the spectrum.
// Both lists must have the same length and must not be flat, or the division is by zero.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= static_cast<double>(a.size()), mb /= static_cast<double>(b.size());
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

TEST(SoundVoices, TheCreatureFamiliesThatCryWithAThroatSoundApart) {
    // Their attack cries and idle noises, averaged: each family's pair stays clear of every other's.
    const std::vector<std::string> families = {"ORC", "MAN", "WOLF", "GIANT", "DEMON", "DRAG", "CAT"};
    std::vector<std::vector<double>> spectra;
    for (const auto& f : families) {
        std::vector<double> atk = bands(samples(f + "ATK.WAV")), noi = bands(samples(f + "NOI.WAV"));
        ASSERT_FALSE(atk.empty()) << f;
        for (std::size_t i = 0; i < atk.size(); ++i) atk[i] = (atk[i] + noi[i]) / 2;
        spectra.push_back(atk);
    }
    for (std::size_t i = 0; i < families.size(); ++i)
        for (std::size_t j = i + 1; j < families.size(); ++j) {
            double c = correlation(spectra[i], spectra[j]);
            // Prints the figures for tuning the sounds; the outcome of the test doesn't depend on
            // it.
            if (std::getenv("KELDAR_PRINT_VOICES"))
                std::printf("%s-%s %.3f\n", families[i].c_str(), families[j].c_str(), c);
            EXPECT_LT(c, 0.9) << families[i] << " and " << families[j];
        }
}

TEST(SoundVoices, NoSoundCarriesASteadyOffset) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::builtGameFolder() + "/MUSIC")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".WAV") continue;
        std::vector<double> s = samples(name);
        double mean = 0, peak = 0;
        for (double v : s) mean += v, peak = std::max(peak, std::fabs(v));
        mean /= static_cast<double>(std::max<std::size_t>(1, s.size()));
        // The allowed offset follows the loudness: a peak of 0.8 permits less than 0.004. The
        // comparison is strict, so an empty or wholly silent file fails, with 0 against 0.
        EXPECT_LT(std::fabs(mean), 0.005 * peak) << name << ": offset " << mean << " under a peak of " << peak;
        ++checked;
    }
    // Without this, a folder holding few or no waves would pass unnoticed.
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace keldar
