/*
 * Looks up one text in an indexed file, and builds the bytes of such a file. Both functions share
 * one layout with byte positions counted from 1, so a change to one must be made in the other.
 */
#include "startup/info_files.h"

#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

namespace {
// A read that ran past the end of the file is an error here, not zeros.
template <class T>
void getWhole(int f, long position, T& v) {
    vb::Get(f, position, v);
    if (vb::Eof(f)) vb::raise(vb::errInputPastEnd);
}
}  // namespace

std::string kelReadInfoFile(const std::string& fileName, vb::Integer number) {
    std::string path = kelDataPath(fileName);
    if (!FileExists(path)) return "";
    std::string text;
    int f = 0;
    kelGuard("MAINSHD:kelReadInfoFile", ".", [&] {
        f = vb::FreeFile();
        vb::Open(path, vb::Mode::Binary, f, 0, vb::Access::Read);
        vb::Integer n = 0;
        getWhole(f, 1, n);
        if (number < 0 || number >= n) return;
        // Text 0 has its position at byte 3, behind the two-byte count, and text 1 at byte 7.
        // Number 8191 gives 32767, the last that fits; 8192 gives 32771 and raises.
        int at = number * 4 + 3;  // 16-bit arithmetic: texts 0 to 8191
        if (at > 32767) vb::raise(vb::errOverflow);
        vb::Long position = 0;
        getWhole(f, at, position);
        vb::Integer length = 0;
        getWhole(f, position, length);
        if (length < 0) vb::raise(vb::errInvalidCall);
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (length > 0) getWhole(f, position + 2, bytes);
        // Set only after the last read has succeeded, so an error at an earlier step leaves the
        // result empty.
        text = std::move(bytes);
    });
    if (f) vb::Close(f);
    return text;
}

std::string packInfoFile(const std::vector<std::string>& texts) {
    if (texts.size() > 8191) vb::raise(vb::errOverflow);
    vb::Packer p;
    p.put(static_cast<vb::Integer>(texts.size()));
    // For the texts "AB" and "C" the first position is 3 + 8 = 11 and the second 11 + 2 + 2 = 15.
    vb::Long position = 3 + 4 * static_cast<vb::Long>(texts.size());
    for (const std::string& t : texts) {
        if (t.size() > 32767) vb::raise(vb::errOverflow);
        p.put(position);
        position += 2 + static_cast<vb::Long>(t.size());
    }
    for (const std::string& t : texts) p.put(t);
    return std::string(p.out.begin(), p.out.end());
}

}  // namespace keldar
