/*
 * Turns the library's calls into checked requests to one back-end, with all state kept in a single
 * Library object. dws_Init must succeed before sounds or songs can play; detection, conversion and
 * the choice of back-end work while stopped. Failures pass through fail, which stores the number
 * dws_ErrNo returns, and a later success leaves that number in place, so it means something only
 * right after a call returned 0. A sound goes through dws_WAV2DWD first, and dws_DPlay then turns
 * the resulting block into a Voice for the back-end.
 */
#include "platform/sound/dws.h"

#include <algorithm>
#include <vector>

#include "platform/sound/dwd.h"
#include "platform/sound/sdl_backend.h"
#include "platform/vb/files.h"

namespace dws {

namespace {

struct Library {
    std::shared_ptr<Backend> backend;
    bool started = false;
    Integer lastError = errNone;
    Integer nextPlay = 1;
    int masterLeft = 256;
    int masterRight = 256;
    std::function<void(const std::string&)> sink;
};

Library& lib() {
    static Library l;
    return l;
}

Long fail(Integer error) {
    lib().lastError = error;
    return 0;
}

Long ok() { return 1; }

}  // namespace

// The old back-end is closed only if it was started. Levels and play numbering restart too, but
// the warning sink is kept.
void setBackend(std::shared_ptr<Backend> b) {
    Library& l = lib();
    if (l.backend && l.started) l.backend->close();
    l.backend = std::move(b);
    l.started = false;
    l.lastError = errNone;
    l.nextPlay = 1;
    l.masterLeft = l.masterRight = 256;
}

Backend& backend() {
    Library& l = lib();
    if (!l.backend) l.backend = std::make_shared<SdlBackend>();
    return *l.backend;
}

void setWarningSink(std::function<void(const std::string&)> sink) { lib().sink = std::move(sink); }

void warn(const std::string& text) {
    if (lib().sink) lib().sink(text);
}

Long dws_DetectHardWare(DetectResult& result) {
    result = DetectResult{};
    if (!backend().detect(result)) return fail(errNotSupported);
    return ok();
}

// Needs the playback bit in detect, so detection normally runs first. The library counts as
// started only once open succeeds, and a failed open can be retried.
Long dws_Init(DetectResult& detect, DriverSetup& setup) {
    Library& l = lib();
    if (l.started) return fail(errAlreadyInitialized);
    if (!(detect.DigitalCaps & kDigitalPlayback)) return fail(errNotSupported);
    if (int e = backend().open(detect, setup)) return fail(static_cast<Integer>(e));
    l.started = true;
    // Levels set while stopped were only stored, so the back-end learns them here.
    backend().setMasterVolume(l.masterLeft, l.masterRight);
    return ok();
}

Long dws_Kill() {
    Library& l = lib();
    if (!l.started) return fail(errNotInitialized);
    backend().close();
    l.started = false;
    return ok();
}

// The levels are stored even when the call fails because the library is stopped; dws_Init applies
// them later.
Long dws_XDig(Integer left, Integer right) {
    Library& l = lib();
    l.masterLeft = std::clamp<int>(left, 0, 256);
    l.masterRight = std::clamp<int>(right, 0, 256);
    if (!l.started) return fail(errNotInitialized);
    backend().setMasterVolume(l.masterLeft, l.masterRight);
    return ok();
}

Long dws_WAV2DWD(const std::uint8_t* wave, Long& length, std::uint8_t* target) {
    if (!wave || length <= 0) return fail(errInvalidPointer);
    std::vector<std::uint8_t> block;
    if (int e = dwd::convert(wave, static_cast<std::size_t>(length), block)) return fail(static_cast<Integer>(e));
    if (!target) {
        // The whole conversion runs just to learn the size, so the usual two calls convert twice.
        length = static_cast<Long>(block.size());
        return ok();
    }
    std::copy(block.begin(), block.end(), target);
    return ok();
}

Long dws_DPlay(PlayRequest& request) {
    Library& l = lib();
    if (!l.started) return fail(errNotInitialized);
    if (!request.Buffer) return fail(errInvalidPointer);
    if ((request.Flags & (kPlayFixed1 | kPlayFixed2)) != (kPlayFixed1 | kPlayFixed2)) return fail(errBadDPlay);
    Voice v;
    v.buffer = request.Buffer;
    if (int e = dwd::view(reinterpret_cast<const std::uint8_t*>(request.Buffer), v.wave))
        return fail(static_cast<Integer>(e));
    // A count of 0 or less plays once.
    v.repeat = std::max<int>(1, request.Repeat);
    // Without its flag a level or the pitch stays at 256, whatever the request holds.
    if (request.Flags & kPlayLeft) v.left = std::max<int>(0, request.LeftVolume);
    if (request.Flags & kPlayRight) v.right = std::max<int>(0, request.RightVolume);
    if (request.Flags & kPlayPitch) v.pitch = request.Pitch;
    if (v.pitch < 1) return fail(errBadDPlay);
    if ((request.Flags & kPlayAfter) && request.After > 0) v.after = request.After;
    v.playNumber = l.nextPlay;
    if (int e = backend().play(v)) return fail(static_cast<Integer>(e));
    request.PlayNumber = l.nextPlay;
    // Numbers advance only after a successful play and go from 32767 back to 1, skipping 0, which
    // means "wait for nothing" in Voice::after.
    l.nextPlay = static_cast<Integer>(l.nextPlay == 32767 ? 1 : l.nextPlay + 1);
    return ok();
}

Long dws_DClear() {
    if (!lib().started) return fail(errNotInitialized);
    backend().stopWaves();
    return ok();
}

// Here 0 is an answer rather than a failure, so dws_ErrNo is left alone.
Long dws_DInUse(std::uintptr_t buffer) {
    if (!lib().started || !buffer) return 0;
    return backend().inUse(buffer) ? 1 : 0;
}

Long dws_MPlay(SongRequest& request) {
    if (!lib().started) return fail(errNotInitialized);
    if (request.Path.empty()) return fail(errInvalidPointer);
    if (int e = backend().playSong(vb::hostPath(request.Path), std::max<int>(1, request.PlayCount)))
        return fail(static_cast<Integer>(e));
    return ok();
}

Long dws_MSongStatus(Long& status) {
    if (!lib().started) return fail(errNotInitialized);
    // The high 16 bits are the caller's and survive: 0x00125678 becomes 0x00120001 while a song
    // plays.
    status = (status & ~0xFFFF) | (backend().songPlaying() ? 1 : 0);
    return ok();
}

Long dws_MClear() {
    if (!lib().started) return fail(errNotInitialized);
    backend().stopSong();
    return ok();
}

Long dws_DGetInfo(DriverInfo& info, Long&) {
    if (!lib().started) return fail(errNotInitialized);
    int device = backend().midiDevice();
    if (device < 0) return fail(errNotSupported);
    info.MidiDevice = static_cast<Integer>(device);
    return ok();
}

Integer dws_ErrNo() { return lib().lastError; }

}  // namespace dws
