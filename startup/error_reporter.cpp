/*
 * Sends an error text to the screen and to a log file, each under its own flag, and adds small
 * helpers for flag words and money text. The two outputs are independent: a display that fails, or
 * is skipped inside another report, still leaves the log entry. Exceptions from showing or writing
 * are swallowed, so error handlers can call the reporter.
 */
#include "startup/error_reporter.h"

#include "characters/game_state.h"
#include "platform/vb/dialogs.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {
// A report posted from inside a report (the message line failing, say) is only logged, never
// shown again, so reporting cannot recurse without end.
bool gReporting = false;
}  // namespace

void kelReportError(const std::string& text) {
    if (gbDebug && !gReporting) {
        gReporting = true;
        try {
            if (gbInGame) kelAddMessage(text);
            else vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, "Error!");
        } catch (...) {}
        gReporting = false;
    }
    if (gbDebugFile) {
        int f = 0;
        try {
            f = vb::FreeFile();
            vb::Open(gsBasePath + "KERROR.TXT", vb::Mode::Append, f);
            vb::Print(f, vb::CStr(vb::Now()) + " - \"" + text + "\"");
        } catch (...) {}
        // f is still 0 if FreeFile failed; otherwise the number is closed even after a failed
        // write.
        if (f) vb::Close(f);
    }
}

bool TestBit(vb::Integer bit, vb::Currency flagWord) {
    vb::Long power = vb::CLng(gcPowersOf2(bit));
    vb::Long word = vb::CLng(flagWord);
    return (power & word) != 0;
}

vb::Long SetBit(vb::Integer bit, vb::Currency flagWord, vb::Integer turnOn) {
    if (turnOn != 0) return vb::CLng(gcPowersOf2(bit)) | vb::CLng(flagWord);
    // XOR clears the bit only because TestBit found it set: 4 ^ 4 is 0, but 4 ^ 0 would turn it
    // on.
    if (TestBit(bit, flagWord)) return vb::CLng(gcPowersOf2(bit)) ^ vb::CLng(flagWord);
    return vb::CLng(flagWord);
}

std::string FormatMoney(const vb::Currency& amount, vb::Integer blank) {
    try {
        if (blank != 0) return "";
        if (amount == vb::Currency(0)) return "0";
        std::string s = vb::Format(amount, "###,###,###,###,###");
        // The # marks print no digit for zero, so 0.25 formats to an empty text and becomes "0".
        return s.empty() ? "0" : s;
    } catch (...) { return ""; }
}

void kelActivateForm() {}

}  // namespace keldar
