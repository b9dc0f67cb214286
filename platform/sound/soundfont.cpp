/*
 * Picks a sound font by building a list of candidate paths in order of preference and returning
 * the first whose header looks right. A setting that names a bad file is passed over rather than
 * ending the search.
 */
#include "platform/sound/soundfont.h"

#include <cstdlib>
#include <fstream>

#include "platform/win32/registry.h"

namespace dws {

namespace {

// A file shorter than four bytes fails the read and is rejected. Only the RIFF tag is checked, so
// another RIFF file would pass too.
bool readable(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    char head[4] = {};
    return f.read(head, 4) && std::string(head, 4) == "RIFF";
}

std::string registrySetting() {
    win32::HKEY key = 0;
    if (win32::RegOpenKeyEx(win32::HKEY_LOCAL_MACHINE, kSoundFontKey, 0, win32::KEY_READ, &key) != win32::ERROR_SUCCESS)
        return "";
    int type = 0;
    std::string data;
    long r = win32::RegQueryValueEx(key, kSoundFontValue, &type, &data);
    // Closed before the result is checked, so the failure return does not leak the key.
    win32::RegCloseKey(key);
    if (r != win32::ERROR_SUCCESS || type != win32::REG_SZ) return "";
    while (!data.empty() && data.back() == '\0') data.pop_back();
    return data;
}

}  // namespace

const std::vector<std::string>& debianSoundFonts() {
    static const std::vector<std::string> paths = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",          "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2",        "/usr/share/soundfonts/default.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",        "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf3/MuseScore_General.sf3",
    };
    return paths;
}

std::string findSoundFont(std::vector<std::string>* tried) {
    std::vector<std::string> candidates;
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("KELDAR_SOUNDFONT"); env && *env) candidates.emplace_back(env);
    if (std::string reg = registrySetting(); !reg.empty()) candidates.push_back(reg);
    for (const auto& p : debianSoundFonts()) candidates.push_back(p);
    for (const auto& c : candidates) {
        // Appended before the test, so tried ends with the chosen path on success.
        if (tried) tried->push_back(c);
        if (readable(c)) return c;
    }
    return "";
}

}  // namespace dws
