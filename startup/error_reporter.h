#pragma once
// The common error reporter, the error-message convention every procedure follows, and the small
// helpers all subsystems share.
#include <string>
#include <string_view>

#include "platform/vb/vb.h"

namespace keldar {

// Shows the text when "/DEBUG" was given (a message line while a game runs, else a box titled
// "Error!") and appends it to KERROR.TXT unless "/NODEBUGFILE" was given. Never raises.
void kelReportError(const std::string& text);

// "Error '" + description + "' occurred in " + location + ending.
std::string kelErrorText(const vb::Error& e, std::string_view location, std::string_view ending = "");

// Runs body; a run-time error (vb::Error, or a std exception mapped to the error it stands for)
// is stored in vb::Err() and handed to onError. Returns false when the body failed. vb::End()
// passes through.
template <class Body, class OnError>
bool kelTry(Body&& body, OnError&& onError) {
    try {
        body();
        return true;
    } catch (const vb::ProgramEnd&) {
        throw;  // the program is ending, not failing
    } catch (...) {
        vb::Error e = vb::toError(std::current_exception());
        vb::Err().set(e);
        onError(e);
        return false;
    }
}

// One statement under resume-next error handling: a run-time error is stored in vb::Err() and
// passed over. Returns false when the body failed.
template <class Body>
bool kelResumeNext(Body&& body) {
    return kelTry(std::forward<Body>(body), [](const vb::Error&) {});
}

// The usual handler: reports "Error '<description>' occurred in <location><ending>" through
// kelReportError and leaves the procedure. Returns false when the body failed.
template <class Body>
bool kelGuard(std::string_view location, std::string_view ending, Body&& body) {
    return kelTry(std::forward<Body>(body),
                  [&](const vb::Error& e) { kelReportError(kelErrorText(e, location, ending)); });
}

// True when bit `bit` of the flag word is set. Bits outside 0-35 raise "Subscript out of range";
// from bit 31 the power of two overflows a Long ("Overflow"), so 0-30 are usable.
bool TestBit(vb::Integer bit, vb::Currency flagWord);
// The flag word with the bit turned on (turnOn not 0) or off.
vb::Long SetBit(vb::Integer bit, vb::Currency flagWord, vb::Integer turnOn);

// An amount as grouped whole text ("1,200,000"); "0" for amounts that round to nothing; the empty
// text when blank is not 0 or on any error.
std::string FormatMoney(const vb::Currency& amount, vb::Integer blank);

// True when the file can be opened, or exists but is locked by another program (error 70).
// The path is cut before its first Chr(0), in the caller's variable too.
bool FileExists(std::string& path);
inline bool FileExists(const std::string& path) {
    std::string p = path;
    return FileExists(p);
}

// The path with a trailing backslash.
std::string AddBackslash(const std::string& path);

// Called by the main window's activation and by the dungeon and automap windows; does nothing.
void kelActivateForm();

}  // namespace keldar
