/*
 * Turns a sound number into play settings and hands them to dwsPlayWave. kelPlayWave works in a
 * fixed order: load the wave, take a base level from LevelMode, alter it by VaryMode, work out the
 * pitch, then let the caller's left and right levels win. kelQueueWave goes the same way, with the
 * last play number as the sound to wait for.
 */
#include "shell/sound_effects.h"

#include "platform/vb/vb.h"
#include "shell/sound_library.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/sound_table.h"

namespace keldar {

namespace {

using vb::Integer;

// Integer addition with the language's overflow check.
Integer add16(Integer a, Integer b) {
    int s = a + b;
    if (s < -32768 || s > 32767) vb::raise(vb::errOverflow);
    return static_cast<Integer>(s);
}

Integer coin() { return static_cast<Integer>(vb::Int(2 * vb::Rnd())); }

// Int((n + 1) * r), with n + 1 taken as an Integer.
double spread(Integer n) { return vb::Int(add16(n, 1) * static_cast<double>(vb::Rnd())); }

}  // namespace

namespace views {

void kelPlayWave(Integer sound, std::optional<Integer> repeat, std::optional<Integer> after,
                 std::optional<Integer> left, std::optional<Integer> right) {
    kelGuard("DWSKeldar:kelPlayWave", "!", [&] {
        if (gbNoFX) return;
        if (sound <= 0 || sound > gudtSounds.UBound()) return;
        const SoundInfo& info = gudtSounds(sound);
        if (info.WaveFile.empty()) return;
        if (!dwsLoadSoundWave(sound)) return;
        Integer count = repeat.value_or(1);
        Integer pitch = 256;
        Integer l, r;
        switch (info.LevelMode) {
        case 0: l = r = 256; break;
        case 1:
            // Levels scaled against the effects volume; a volume of 0 (allowed while effects were
            // off) plays nothing rather than dividing by it.
            if (giFXVolume == 0) return;
            // With an effects volume of 128 and a Level of 50 this gives 100; a lower volume gives
            // a higher value.
            l = vb::CInt(256.0 / giFXVolume * info.Level);
            r = vb::CInt(256.0 / giFXVolume * info.RightLevel);
            break;
        default: l = r = 0; break;
        }
        auto varyBoth = [&] {
            // A Level of 20 moves the value by 0 to 20, up or down. The right side is then copied
            // from the left, replacing a level taken from RightLevel.
            if (coin() == 1) l = vb::CInt(l + spread(info.Level));
            else l = vb::CInt(l - spread(info.Level));
            r = l;
        };
        switch (info.VaryMode) {
        case 0: l = r = add16(l, info.Level); break;
        case 1: varyBoth(); break;
        case 2:
            if (coin() == 1) l = 0;
            else r = 0;
            break;
        case 3:
            varyBoth();
            // Half the time both sides keep their level; otherwise one side is set to 0, left or
            // right with equal chance.
            if (coin() == 1) {
                if (coin() == 1) l = 0;
                else r = 0;
            }
            break;
        default: break;
        }
        // Mode 0 shifts the pitch by a fixed amount, 1 by a random one either way, 2 up and 3
        // down; a PitchVary of 10 in mode 2 gives 256 to 266.
        switch (info.PitchMode) {
        case 0: pitch = add16(pitch, info.PitchVary); break;
        case 1:
            if (coin() == 1) pitch = vb::CInt(pitch + spread(info.PitchVary));
            else pitch = vb::CInt(pitch - spread(info.PitchVary));
            break;
        case 2: pitch = vb::CInt(pitch + spread(info.PitchVary)); break;
        case 3: pitch = vb::CInt(pitch - spread(info.PitchVary)); break;
        default: break;
        }
        Integer a = after.value_or(0);
        if (left) l = *left;
        if (right) r = *right;
        dwsPlayWave(sound, count, l, r, pitch, a);
    });
}

void kelQueueWave(Integer sound, std::optional<Integer> repeat) {
    kelGuard("DWSKeldar:kelQueueWave", "!", [&] {
        if (gbNoFX) return;
        // A last number of 0 means there is nothing to wait for, and dwsPlayWave then leaves the
        // wait out.
        kelPlayWave(sound, repeat, giLastSoundNumber);
    });
}

}  // namespace views

}  // namespace keldar
