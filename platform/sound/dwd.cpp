/*
 * Converts WAV data to a block of 16-bit stereo samples at one fixed rate, and renders such a
 * block at a chosen speed and volume. decodeWav turns the file into floats, convert resamples them
 * behind a small header, view checks that header and points at the samples, and render makes the
 * output from the view. The first three return 0 or an error code, while render returns its
 * samples, none if there is nothing to play.
 */
#include "platform/sound/dwd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dws::dwd {

namespace {

// Built byte by byte, so p needs no alignment and the host's byte order does not matter.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

constexpr std::uint8_t kMagic[4] = {'D', 'W', 'D', 0x1A};

// Cubic Hermite interpolation between b and c, t in [0, 1).
float hermite(float a, float b, float c, float d, float t) {
    // At t = 0 the result is b, and towards 1 it reaches c. In between it can overshoot: 0, 1, 1,
    // 0 at t = 0.5 gives 1.125, which is why toS16 limits its input.
    float c0 = b;
    float c1 = 0.5f * (c - a);
    float c2 = a - 2.5f * b + 2.0f * c - 0.5f * d;
    float c3 = 0.5f * (d - a) + 1.5f * (b - c);
    return ((c3 * t + c2) * t + c1) * t + c0;
}

std::int16_t toS16(double v) {
    // Limited before the cast, because casting a value out of range is undefined. 1.0 becomes
    // 32767 and -1.0 becomes -32767.
    double s = std::round(v * 32767.0);
    if (s > 32767.0) s = 32767.0;
    if (s < -32768.0) s = -32768.0;
    return static_cast<std::int16_t>(s);
}

}  // namespace

// Walks the chunks until the sample data. out is written only after the format has passed every
// check, so an error leaves it as it was.
int decodeWav(const std::uint8_t* data, std::size_t length, Pcm& out) {
    if (!data) return errInvalidPointer;
    if (length < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return errNotSupported;
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmLen = 0;
    std::size_t pos = 12;
    while (pos + 8 <= length) {
        std::uint32_t size = le32(data + pos + 4);
        const std::uint8_t* body = data + pos + 8;
        std::size_t avail = length - (pos + 8);
        if (std::memcmp(data + pos, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return errNotSupported;
            format = le16(body);
            channels = le16(body + 2);
            rate = le32(body + 4);
            bits = le16(body + 14);
            // The extensible format keeps the real format number in the first two bytes of its
            // sub-format field, at offset 24.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = le16(body + 24);
        } else if (std::memcmp(data + pos, "data", 4) == 0) {
            pcm = body;
            // A data chunk cut short by the end of the file plays what is there.
            pcmLen = std::min<std::size_t>(size, avail);
            // The walk stops here, so a format chunk has to come before the data; without one,
            // format is still 0 and the file is refused below.
            break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    bool intPcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatPcm = format == 3 && bits == 32;
    if (!pcm || !(intPcm || floatPcm) || channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return errNotSupported;
    std::size_t bytes = static_cast<std::size_t>(bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    std::size_t frames = pcmLen / (bytes * static_cast<std::size_t>(channels));
    // Channels past the second are ignored, but the source position below still steps over all of
    // them.
    int keep = std::min(channels, 2);
    out.channels = keep;
    out.rate = rate;
    out.samples.assign(frames * static_cast<std::size_t>(keep), 0.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < keep; ++c) {
            const std::uint8_t* s =
                pcm + (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * bytes;
            float v = 0;
            if (floatPcm) {
                std::uint32_t u = le32(s);
                std::memcpy(&v, &u, 4);
                if (!std::isfinite(v)) v = 0;
            } else if (bits == 8) {
                // 8-bit samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives
                // about 0.992.
                v = (static_cast<int>(s[0]) - 128) / 128.0f;
            } else if (bits == 16) {
                v = static_cast<std::int16_t>(le16(s)) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go to the top of the 32-bit value, so the sample's sign bit
                // becomes the sign of the whole.
                std::int32_t i = static_cast<std::int32_t>(static_cast<std::uint32_t>(s[0]) << 8 |
                                                           static_cast<std::uint32_t>(s[1]) << 16 |
                                                           static_cast<std::uint32_t>(s[2]) << 24);
                v = static_cast<float>(i / 2147483648.0);
            } else {
                v = static_cast<float>(static_cast<std::int32_t>(le32(s)) / 2147483648.0);
            }
            out.samples[f * static_cast<std::size_t>(keep) + static_cast<std::size_t>(c)] = std::clamp(v, -1.0f, 1.0f);
        }
    }
    return 0;
}

int convert(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& block) {
    Pcm pcm;
    if (int e = decodeWav(data, length, pcm)) return e;
    std::size_t inFrames = pcm.frames();
    // Input frames to advance for each output frame; below 1 when the source rate is lower than
    // kRate.
    double step = static_cast<double>(pcm.rate) / kRate;
    // The last output frame never lies past the last input frame: 100 frames at a step of 0.5 give
    // floor(99 / 0.5) + 1 = 199. Empty input gives a header alone.
    std::size_t outFrames = inFrames == 0 ? 0 : static_cast<std::size_t>(std::floor((inFrames - 1) / step)) + 1;
    if (outFrames > 0x7FFFFFFF / 4) return errNotSupported;
    block.assign(kHeaderSize + outFrames * 4, 0);
    // These offsets are the ones view() reads back, so both have to change together.
    std::memcpy(block.data(), kMagic, 4);
    put16(block.data() + 4, kVersion);
    put16(block.data() + 6, 2);
    put32(block.data() + 8, kRate);
    put32(block.data() + 12, static_cast<std::uint32_t>(outFrames));
    auto at = [&](long f, int c) -> float {
        // Interpolation asks for one frame before and two after; past either end the edge frame is
        // repeated.
        f = std::clamp<long>(f, 0, static_cast<long>(inFrames) - 1);
        int ch = pcm.channels == 1 ? 0 : c;
        return pcm.samples[static_cast<std::size_t>(f) * static_cast<std::size_t>(pcm.channels) +
                           static_cast<std::size_t>(ch)];
    };
    std::uint8_t* o = block.data() + kHeaderSize;
    for (std::size_t i = 0; i < outFrames; ++i) {
        double x = static_cast<double>(i) * step;
        long f = static_cast<long>(x);
        float t = static_cast<float>(x - static_cast<double>(f));
        for (int c = 0; c < 2; ++c) {
            // At an equal rate the samples are taken as they are, with no interpolation.
            float v = pcm.rate == kRate ? at(f, c) : hermite(at(f - 1, c), at(f, c), at(f + 1, c), at(f + 2, c), t);
            put16(o, static_cast<std::uint16_t>(toS16(v)));
            o += 2;
        }
    }
    return 0;
}

// No length is passed, so the block must hold the full header and its samples. out.samples points
// into the block, which therefore has to outlive the view.
int view(const std::uint8_t* block, WaveView& out) {
    if (!block) return errInvalidPointer;
    if (std::memcmp(block, kMagic, 4) != 0) return errNotADwd;
    if (le16(block + 4) != kVersion || le16(block + 6) != 2) return errNotSupportedVersion;
    out.rate = le32(block + 8);
    out.frames = le32(block + 12);
    out.samples = reinterpret_cast<const std::int16_t*>(block + kHeaderSize);
    return 0;
}

// speed is the number of input frames per output frame: 5 frames at speed 2 give 3, read from 0, 2
// and 4. wave.rate plays no part here.
std::vector<std::int16_t> render(const WaveView& wave, double speed, double leftGain, double rightGain) {
    std::vector<std::int16_t> out;
    if (wave.frames == 0 || speed <= 0) return out;
    std::size_t frames = static_cast<std::size_t>(std::floor((wave.frames - 1) / speed)) + 1;
    out.resize(frames * 2);
    auto at = [&](long f, int c) -> float {
        f = std::clamp<long>(f, 0, static_cast<long>(wave.frames) - 1);
        return wave.samples[static_cast<std::size_t>(f) * 2 + static_cast<std::size_t>(c)] / 32768.0f;
    };
    const double gains[2] = {leftGain, rightGain};
    for (std::size_t i = 0; i < frames; ++i) {
        double x = static_cast<double>(i) * speed;
        long f = static_cast<long>(x);
        float t = static_cast<float>(x - static_cast<double>(f));
        for (int c = 0; c < 2; ++c) {
            float v = speed == 1.0 ? at(f, c) : hermite(at(f - 1, c), at(f, c), at(f + 1, c), at(f + 2, c), t);
            // The gain is applied after interpolation, and toS16 cuts off whatever a gain above 1
            // pushes out of range.
            out[i * 2 + static_cast<std::size_t>(c)] = toS16(v * gains[c]);
        }
    }
    return out;
}

}  // namespace dws::dwd
