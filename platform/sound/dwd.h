#pragma once
// The library's converted sound ("DWD"): a 16-byte header followed by interleaved 16-bit stereo
// frames at 44.1 kHz, made from a WAV file image (PCM 8, 16, 24 or 32 bits, or 32-bit float; mono or
// stereo; any rate).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound/dws.h"

namespace dws::dwd {

constexpr std::uint32_t kRate = 44100;
constexpr std::size_t kHeaderSize = 16;
constexpr std::uint16_t kVersion = 1;

// A decoded WAV: interleaved samples as floats in [-1, 1].
struct Pcm {
    int channels = 0;
    std::uint32_t rate = 0;
    std::vector<float> samples;
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Reads a RIFF WAVE image; an error number (errNotSupported for anything else), 0 on success.
int decodeWav(const std::uint8_t* data, std::size_t length, Pcm& out);

// The DWD block of a WAV image, or an error number.
int convert(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& block);

// Checks a block's header and views its frames; errNotADwd or errNotSupportedVersion otherwise.
int view(const std::uint8_t* block, WaveView& out);

// Resamples interleaved stereo by a speed factor (2.0 plays twice as fast, an octave up), scaling
// each side by its gain, saturating to 16 bits.
std::vector<std::int16_t> render(const WaveView& wave, double speed, double leftGain, double rightGain);

}  // namespace dws::dwd
