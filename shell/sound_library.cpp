/*
 * Starts and stops the sound driver, keeps converted waves in memory and plays them. Playing
 * passes through two tables: giWaveHandles maps a sound number to a slot, and gudtWaveSlots holds
 * that slot's data and the time of its last use. A handle is 0 until the sound is loaded and -1
 * after a load that raised an error. kelInitializeSound comes before kelInitializeFX, which sets
 * up the slots that loading needs. dwsUnloadUnused frees idle waves and clears their handles, so
 * that the next play loads them again.
 */
#include "shell/sound_library.h"

#include <cmath>

#include "characters/game_state.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/sound_table.h"
#include "startup/windows/loading_label.h"

namespace keldar {

// True from a successful dws_Init until kelKillSound, which calls dws_Kill only in that state.
bool gbSoundStarted = false;
dws::DetectResult gudtSoundDetect;
dws::DriverSetup gudtSoundSetup;
dws::DriverInfo gudtSoundDriverInfo;
// Slot 0 stays empty, because a handle of 0 means not loaded.
vb::Array<WaveSlot> gudtWaveSlots;
vb::Integer giLastSoundNumber = 0;

using vb::Integer;

bool kelInitializeSound() {
    if (gbNoMusic && gbNoFX) return false;
    // What the library cannot do (no device, no sound font) goes to the error log.
    dws::setWarningSink([](const std::string& text) { kelReportError(text); });
    kelSetLoadingCaption("Initializing Sound...");
    bool ok = dws::dws_DetectHardWare(gudtSoundDetect) != 0;
    if (ok) {
        if (!(gudtSoundDetect.DigitalCaps & dws::kDigitalPlayback)) {
            // Off before the box: what runs while it is open (the music timer) must not try again.
            gbNoFX = true;
            gbNoMusic = true;
            vb::MsgBox("Your computer does not support the proper sound playback, so the Sound will be disabled.",
                       vb::vbOKOnly | vb::vbExclamation, "Sound Toolkit Error");
            return false;
        }
        gudtSoundSetup.Voices = 16;
        gudtSoundSetup.DigitalFormat =
            (gudtSoundDetect.DigitalCaps & dws::kDigital44k) ? dws::kFormat44k : dws::kFormat22k;
        if (gudtSoundDetect.MidiKinds != 0) gudtSoundSetup.MidiKind = giMIDICaps;
        ok = dws::dws_Init(gudtSoundDetect, gudtSoundSetup) != 0;
        if (ok) {
            gbSoundStarted = true;
            return true;
        }
    }
    // Off before the boxes, as above.
    gbNoFX = true;
    gbNoMusic = true;
    dwsShowError();
    vb::MsgBox(
        "Since an error was returned initializing the Sound Driver, all Sound and Music will be disabled for this session.",
        vb::vbOKOnly | vb::vbInformation, "Notice");
    return false;
}

bool kelKillSound() {
    if (gbSoundStarted) {
        bool ok = dws::dws_Kill() != 0;
        // Cleared even after a failed kill, so a second call does nothing.
        gbSoundStarted = false;
        if (!ok) dwsShowError();
    }
    return true;
}

bool kelInitializeFX() {
    if (gbNoFX) return false;
    dws::dws_XDig(giFXVolume, giFXVolume);
    gudtWaveSlots.ReDim(0, 1);
    return true;
}

void kelDeInitializeFX() {
    kelTry(
        [&] {
            // This comes first, since dwsUnloadUnused passes over waves still in use; -1 waives
            // the idle time.
            dws::dws_DClear();
            dwsUnloadUnused(-1);
        },
        [](const vb::Error& e) { vb::MsgBox(kelErrorText(e, "MUSIC:kelDeInitializeFX"), vb::vbOKOnly); });
}

Integer dwsLoadWave(const std::string& path) {
    Integer result = 0;
    kelTry(
        [&] {
            if (gbNoFX) return;
            std::string image;
            try {
                image = vb::readWholeFile(path);
            } catch (const vb::Error&) {
                return;  // an unopenable file is not played, without a message
            }
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
            vb::Long length = static_cast<vb::Long>(image.size());
            // The first call, without a target, puts the converted size into length; the block is
            // made that long and the second call fills it.
            if (!dws::dws_WAV2DWD(bytes, length, nullptr)) {
                dwsShowError();
                return;
            }
            auto block = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(length));
            // A fresh copy of the file size, because length now holds the converted size.
            vb::Long fileLength = static_cast<vb::Long>(image.size());
            if (!dws::dws_WAV2DWD(bytes, fileLength, block->data())) {
                dwsShowError();
                return;
            }
            // The first free slot from 1 up is taken. With slots 1 and 2 in use and an upper bound
            // of 2, the array grows to 3.
            long slot = 1;
            while (slot <= gudtWaveSlots.UBound() && gudtWaveSlots(slot).Buffer != 0) ++slot;
            if (slot > gudtWaveSlots.UBound()) gudtWaveSlots.ReDimPreserve(slot);
            WaveSlot& s = gudtWaveSlots(slot);
            // Block owns the memory and Buffer is its address; they are set and cleared together,
            // and a Buffer of 0 marks the slot as free.
            s.Block = block;
            s.Buffer = reinterpret_cast<std::uintptr_t>(block->data());
            s.LastUsed = vb::Timer();
            result = static_cast<Integer>(slot);
        },
        [&](const vb::Error& e) {
            vb::MsgBox(kelErrorText(e, "DWSMOD:dwsLoadWave", "!"), vb::vbOKOnly);
            result = -1;
        });
    return result;
}

bool dwsLoadSoundWave(Integer sound) {
    // A handle of -1 also ends here, so a wave whose load raised an error is not tried again;
    // dwsPlayWave turns it away by its bounds check.
    if (giWaveHandles(sound) != 0) return true;
    std::string path = gsBasePath + "MUSIC\\" + gudtSounds(sound).WaveFile;
    if (!FileExists(path)) {
        if (gbInGame) kelReportError("Error 'file not found' playing " + path + "!");
        return false;
    }
    giWaveHandles(sound) = dwsLoadWave(path);
    // True means that a load was tried, not that it worked; dwsPlayWave checks the slot itself.
    return true;
}

bool dwsPlayWave(Integer sound, std::optional<Integer> repeat, std::optional<Integer> left,
                 std::optional<Integer> right, std::optional<Integer> pitch, std::optional<Integer> after) {
    bool result = false;
    kelGuard("DWSMOD:dwsPlayWave", "!", [&] {
        if (gbNoFX) return;
        if (!dwsLoadSoundWave(sound)) return;
        Integer slot = giWaveHandles(sound);
        if (!gudtWaveSlots.inBounds(slot) || gudtWaveSlots(slot).Buffer == 0) return;
        dws::PlayRequest request;
        request.Flags = dws::kPlayFixed1 | dws::kPlayFixed2;
        request.Buffer = gudtWaveSlots(slot).Buffer;
        request.Repeat = repeat.value_or(1);
        // The flag marks the field as filled in; for a value the caller leaves out, neither is
        // set.
        if (left) {
            request.LeftVolume = *left;
            request.Flags |= dws::kPlayLeft;
        }
        if (right) {
            request.RightVolume = *right;
            request.Flags |= dws::kPlayRight;
        }
        if (pitch) {
            request.Pitch = *pitch;
            request.Flags |= dws::kPlayPitch;
        }
        if (after && *after > 0) {
            request.After = *after;
            request.Flags |= dws::kPlayAfter;
        }
        bool ok = dws::dws_DPlay(request) != 0;
        // Kept for kelQueueWave, which passes it on as the sound to follow.
        giLastSoundNumber = request.PlayNumber;
        if (ok) {
            gudtWaveSlots(slot).LastUsed = vb::Timer();
            result = true;
        } else if (dws::dws_ErrNo() == dws::errNoSpaceForSound) {
            // No room for another sound counts as success, so a busy moment drops the sound
            // without a message.
            result = true;
        } else {
            dwsShowError();
        }
    });
    return result;
}

bool dwsUnloadLoadWave(Integer slot) {
    bool result = false;
    kelTry(
        [&] {
            if (!gudtWaveSlots.inBounds(slot) || gudtWaveSlots(slot).Buffer == 0) return;
            WaveSlot& s = gudtWaveSlots(slot);
            s.Block.reset();
            s.Buffer = 0;
            result = true;
        },
        [&](const vb::Error& e) {
            vb::MsgBox(kelErrorText(e, "DWSMOD:dwsUnloadLoadWave", "!"), vb::vbOKOnly);
            result = false;
        });
    return result;
}

void dwsUnloadUnused(std::optional<double> seconds) {
    kelGuard("DWSMOD:dwsUnloadUnused", "!", [&] {
        // The fraction is cut off, so 2.9 counts as 2; without a value the limit is 15 seconds.
        long limit = seconds ? static_cast<long>(vb::Fix(*seconds)) : 15;
        for (long i = 0; i <= giWaveHandles.UBound(); ++i) {
            Integer h = giWaveHandles(i);
            if (h <= 0 || gudtWaveSlots(h).Buffer == 0) continue;
            // Timer restarts at midnight: last used at 86390 and now 5 gives 86385, so the wave is
            // unloaded early and loaded again when next needed.
            double idle = std::fabs(static_cast<double>(vb::Timer()) - gudtWaveSlots(h).LastUsed);
            if (!(idle > limit || limit == -1)) continue;
            // A wave still sounding (or queued behind another) stays until it has finished.
            if (dws::dws_DInUse(gudtWaveSlots(h).Buffer)) continue;
            dwsUnloadLoadWave(h);
            // Another wave may take over the slot, so a handle left here would play the wrong
            // sound.
            giWaveHandles(i) = 0;
        }
    });
}

std::string dwsErrorText(Integer n) {
    switch (n) {
    case 1: return "Not Initialized";
    case 2: return "Already Initialized";
    case 3: return "Not Supported";
    case 5: return "Invalid Pointer";
    case 201: return "Not a DWD";
    case 202: return "Not Supported Version";
    case 203: return "Bad (D) Play";
    case 251: return "No Space For Sound";
    default: return "<unknown #" + std::to_string(n) + ">";
    }
}

void dwsShowError() {
    std::string text = dwsErrorText(dws::dws_ErrNo());
    // During a game the error goes to the log, because a box would stop play until it is answered.
    if (gbInGame) {
        kelReportError("DWS Error '" + text + "' reported by DWSKeldar:dwsShowError!");
    } else {
        vb::MsgBox("DWS Error '" + text + "' occurred!", vb::vbOKOnly | vb::vbExclamation, "Error!");
    }
}

}  // namespace keldar
