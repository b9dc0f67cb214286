/*
 * Sets the song volume when the device number is the sound backend's own; 0x80004000 means left
 * 0x4000 and right 0x8000.
 */
#include "platform/win32/winmm.h"

#include "platform/sound/dws.h"

namespace win32 {

std::uint32_t midiOutSetVolume(std::uint32_t device, std::uint32_t volume) {
    int ours = dws::backend().midiDevice();
    if (ours < 0 || device != static_cast<std::uint32_t>(ours)) return MMSYSERR_BADDEVICEID;
    dws::backend().setSongVolume(static_cast<std::uint16_t>(volume & 0xFFFFu),
                                 static_cast<std::uint16_t>(volume >> 16));
    return MMSYSERR_NOERROR;
}

}  // namespace win32
