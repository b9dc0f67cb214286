/*
 * Converts text between Windows-1252 bytes and UTF-8, one character at a time, with a Unicode code
 * point as the step between. Both directions share one table for 0x80-0x9F, and outside that range
 * a byte and its code point are equal. Bad UTF-8 and characters without a byte become '?' instead
 * of raising an error.
 */
#include "platform/vb/cp1252.h"

namespace vb {

namespace {
// 0x80-0x9F; 0 marks the five bytes the code page leaves undefined (kept as the same code point).
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}  // namespace

char32_t cp1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) {
        char32_t u = kHigh[c - 0x80];
        // An undefined byte such as 0x81 becomes U+0081, which unicodeToCp1252 turns back into
        // 0x81, so each byte survives the round trip.
        return u ? u : c;
    }
    return c;
}

char unicodeToCp1252(char32_t u) {
    // 0x80-0x9F is left out because those codes must go through the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u || (kHigh[i] == 0 && u == static_cast<char32_t>(0x80 + i)))
            return static_cast<char>(0x80 + i);
    return '?';
}

std::string cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        char32_t u = cp1252ToUnicode(static_cast<unsigned char>(ch));
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            // Three bytes are enough, as the table's highest code point is 0x2122. Byte 0x80 gives
            // 0x20AC, written as E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

std::string utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t u;
        std::size_t n;
        if (c < 0x80) {
            u = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0) {
            u = c & 0x1F;
            n = 2;
        } else if ((c & 0xF0) == 0xE0) {
            u = c & 0x0F;
            n = 3;
        } else if ((c & 0xF8) == 0xF0) {
            u = c & 0x07;
            n = 4;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives one '?' and ends the conversion.
        if (i + n > s.size()) {
            out.push_back('?');
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            u = (u << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? unicodeToCp1252(u) : '?');
        // After a bad sequence only its first byte is skipped, so C3 41 gives "?A" and the 'A' is
        // kept.
        i += ok ? n : 1;
    }
    return out;
}

}  // namespace vb
