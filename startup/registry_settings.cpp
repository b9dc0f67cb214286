/*
 * Reads and writes the settings kept under one registry key, passing each value as text whatever
 * its stored type. regGetValue and regSetValue are the two general routines, and both close the
 * key they open before they return. kelReadRegistry is the start-up pass: it sets gsRegKey first,
 * because flagOn and volume look their values up there, then fills the option flags, the volumes,
 * the MIDI kind and the base path. The flags must come before the volumes, since a volume of zero
 * is judged by its flag.
 */
#include "startup/registry_settings.h"

#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/messages.h"

namespace keldar {

// A key that cannot be opened and a value that cannot be read both give "", so callers cannot tell
// a missing value from an empty one.
std::string regGetValue(win32::HKEY root, const std::string& keyPath, const std::string& valueName, vb::Integer) {
    win32::HKEY key = 0;
    if (win32::RegOpenKeyEx(root, keyPath, 0, win32::KEY_QUERY_VALUE, &key) != win32::ERROR_SUCCESS) return "";
    long maxLen = 0;
    win32::RegQueryInfoKey(key, &maxLen);
    int type = 0;
    std::string data;
    if (win32::RegQueryValueEx(key, valueName, &type, &data) != win32::ERROR_SUCCESS) {
        win32::RegCloseKey(key);
        return "";
    }
    std::string text;
    if (type == win32::REG_DWORD) {
        vb::Long n = 0;
        // The number is stored low byte first, so the loop starts at byte 3 and shifts downwards;
        // bytes absent from short data count as zero. Data 2C 01 00 00 becomes 12C.
        for (int b = 3; b >= 0; --b)
            n = static_cast<vb::Long>(
                (static_cast<std::uint32_t>(n) << 8) |
                static_cast<unsigned char>(b < static_cast<int>(data.size()) ? data[static_cast<std::size_t>(b)] : 0));
        text = vb::Hex(n);
    } else {
        // The data lands in a buffer of blanks as long as the key's longest value.
        text = data;
        if (static_cast<long>(text.size()) < maxLen) text.append(static_cast<std::size_t>(maxLen) - text.size(), ' ');
    }
    // The order matters: trimming first removes the padding and so exposes a closing NUL, which is
    // then dropped. Blanks in front of that NUL survive.
    text = vb::RTrim(text);
    if (!text.empty() && text.back() == '\0') text.pop_back();
    // Text after an embedded NUL is discarded as well.
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.erase(nul);
    win32::RegCloseKey(key);
    return text;
}

bool regSetValue(win32::HKEY root, const std::string& keyPath, const std::string& valueName, vb::Integer type,
                 const std::string& value) {
    // The key is created on the first write, so settings persist on a fresh installation.
    win32::HKEY key = 0;
    if (win32::RegCreateKeyEx(root, keyPath, &key) != win32::ERROR_SUCCESS) return false;
    std::string data;
    if (type == REG_DWORD) {
        // The cut to eight characters comes before the prefix is added, so eight bare digits are
        // kept whole.
        std::string s = vb::Trim(vb::Left(value, 8));
        if (vb::Left(s, 2) != "&H") s = "&H" + s;
        std::uint32_t n = 0;
        // Digits are taken up to the first character that is not hexadecimal: "12G4" stores 12
        // hexadecimal, and text without digits stores 0.
        for (std::size_t i = 2; i < s.size(); ++i) {
            char c = s[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else break;
            n = (n << 4) | static_cast<std::uint32_t>(d);
        }
        // Up to four digits are an unsigned 16-bit amount, so "FFFF" is 65535 and not -1.
        if (s.size() <= 6) n &= 0xFFFF;
        data.assign(4, '\0');
        // Writes the low byte first, the order regGetValue reassembles.
        for (int b = 0; b < 4; ++b) data[static_cast<std::size_t>(b)] = static_cast<char>((n >> (8 * b)) & 0xFF);
    } else {
        data = value;
    }
    bool ok = win32::RegSetValueEx(key, valueName, type, data) == win32::ERROR_SUCCESS;
    win32::RegCloseKey(key);
    return ok;
}

namespace {
// A flag is on when its text holds a capital T anywhere: "True" counts, "true" does not, and a
// missing value is off.
bool flagOn(const std::string& name) {
    return regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, name, REG_SZ).find('T') != std::string::npos;
}

// Accepts 0 to 256 and otherwise falls back to 128. Zero is kept only when off is set: a missing
// value reads as 0, which gives 128 while the sound is on and 0 when it is switched off.
vb::Integer volume(const std::string& name, bool off) {
    double v = vb::Val(regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, name, REG_DWORD));
    if (v >= 0 && v <= 256 && (v != 0 || off)) return vb::CInt(v);
    return 128;
}
}  // namespace

void kelReadRegistry() {
    kelTry(
        [] {
            gsRegKey = "SOFTWARE\\Harrowgate\\Keldar II";
            struct Flag {
                const char* name;
                bool* global;
            };
            static const Flag flags[] = {
                {"NoResize", &gbNoResize},
                {"NoMusic", &gbNoMusic},
                {"NoFX", &gbNoFX},
                {"NoPartyFX", &gbNoPartyFX},
                {"NoTiling", &gbNoTiling},
                {"NoDing", &gbNoDing},
                {"NoLoadAutomap", &gbNoLoadAutomap},
                {"NoHelpSound", &gbNoHelpSound},
                {"NoAutoSave", &gbNoAutoSave},
                {"NoGraphics", &gbNoGraphics},
                {"NoBlinkCursor", &gbNoBlinkCursor},
                {"SoundCanvas", &gbSoundCanvas},
                {"MIDIVolume", &gbMIDIVolume},
            };
            // Reading a flag can only turn it on ("/NOFX" stays on).
            for (const Flag& f : flags)
                if (flagOn(f.name)) *f.global = true;
            giMusicVolume = volume("MusicVolume", gbNoMusic);
            giFXVolume = volume("FXVolume", gbNoFX);
            std::string caps = regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "MIDICaps", REG_SZ);
            giMIDICaps = caps.empty() ? vb::Integer(16) : vb::CInt(vb::Val(caps));
            gsBasePath = AddBackslash(vb::App::Path());
            // Asking does not load the welcome window: outside the start-up nothing is repainted.
            kelRepaintWelcomeWindow();
        },
        [](const vb::Error& e) { vb::MsgBox(kelErrorText(e, "MAINSHD:kelReadRegistry", "!"), vb::vbOKOnly); });
}

}  // namespace keldar
