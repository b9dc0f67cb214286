// The error-message text and the path helpers, apart from the reporter: the data layer and the
// tools that link it use them without the game's windows.
#include "startup/error_reporter.h"

namespace keldar {

std::string kelErrorText(const vb::Error& e, std::string_view location, std::string_view ending) {
    std::string t = "Error '";
    t += e.Description;
    t += "' occurred in ";
    t += location;
    t += ending;
    return t;
}

bool FileExists(std::string& path) {
    std::size_t nul = path.find('\0');
    if (nul != std::string::npos) path.erase(nul);
    int f = 0;
    try {
        f = vb::FreeFile();
        vb::Open(path, vb::Mode::Input, f);
        vb::Close(f);
        return true;
    } catch (const vb::Error& e) { return e.Number == vb::errPermissionDenied; }
}

std::string AddBackslash(const std::string& path) {
    if (path.empty() || path.back() != '\\') return path + "\\";
    return path;
}

}  // namespace keldar
