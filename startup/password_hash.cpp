/*
 * Turns a typed password into a ten-character text for storing and checks later entries against
 * it. The text is '$', two salt characters and seven characters taken from a repeated SHA-256
 * digest. Checking reads the salt back out of the stored text, repeats the same computation and
 * compares the results, so a change to the alphabet, the round count or the seed layout makes
 * existing stored texts stop matching.
 */
#include "startup/password_hash.h"

#include <cstring>

#include "platform/vb/rnd.h"

namespace keldar {

namespace {

constexpr std::uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The count must be 1 to 31, as a shift by 32 is undefined in C++.
std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Mixes one 64-byte block into the running state h. Blocks must be passed in message order,
// because each starts from the state the one before left.
void block(std::uint32_t h[8], const std::uint8_t* p) {
    std::uint32_t w[64];
    // Bytes are joined high byte first by shifts, so the result does not depend on the machine's
    // byte order.
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t(p[4 * i]) << 24) | (std::uint32_t(p[4 * i + 1]) << 16) |
               (std::uint32_t(p[4 * i + 2]) << 8) | std::uint32_t(p[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        std::uint32_t ch = (e & f) ^ (~e & g);
        std::uint32_t t1 = hh + S1 + ch + K[i] + w[i];
        std::uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        std::uint32_t t2 = S0 + maj;
        hh = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The old state is added to the mixed one instead of being replaced, which chains this block
    // to all earlier ones.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += hh;
}

constexpr char kAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kRounds = 4096;  // stretching: each guess costs this many hashes

// The zero character is ruled out first because strchr would also find the string's terminator.
bool inAlphabet(char c) { return c != '\0' && std::strchr(kAlphabet, c) != nullptr; }

}  // namespace

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::size_t n = bytes.size();
    std::size_t full = n / 64;
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < full; ++i) block(h, p + 64 * i);
    std::uint8_t tail[128] = {};
    std::size_t rest = n - full * 64;
    if (rest) std::memcpy(tail, p + full * 64, rest);
    tail[rest] = 0x80;
    // The padding needs one marker byte and eight length bytes. A rest of 55 bytes makes exactly
    // 64 and fits one block; 56 makes 65 and needs two.
    std::size_t tailLen = rest + 1 + 8 <= 64 ? 64 : 128;
    std::uint64_t bits = static_cast<std::uint64_t>(n) * 8;
    // The message length in bits fills the last eight bytes of the padding, lowest byte at the
    // very end.
    for (int i = 0; i < 8; ++i) tail[tailLen - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    block(h, tail);
    if (tailLen == 128) block(h, tail + 64);
    std::array<std::uint8_t, 32> out{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<std::uint8_t>(h[i] >> (24 - 8 * j));
    return out;
}

std::string kelHashPassword(const std::string& typed, std::string_view salt) {
    if (typed.empty()) return "";
    // The zero byte marks where the salt ends, so salt "a" with "bc" and salt "ab" with "c" give
    // different seeds.
    std::string seed = std::string(salt) + '\0' + typed;
    auto digest = sha256(seed);
    // Starts at 1 because the digest above is the first of the 4096 hashes. Each further one
    // covers the previous digest followed by the seed.
    for (int i = 1; i < kRounds; ++i) {
        std::string next(reinterpret_cast<const char*>(digest.data()), digest.size());
        next += seed;
        digest = sha256(next);
    }
    std::string out = "$";
    out += salt.substr(0, 2);
    // Seven characters of six bits each from the first bytes of the digest.
    std::uint64_t bits = 0;
    // Six bytes give 48 bits. The shifts below run from 42 down to 6, so the seven characters use
    // the top 42 and the lowest six are left out.
    for (int i = 0; i < 6; ++i) bits = (bits << 8) | digest[static_cast<std::size_t>(i)];
    for (int i = 0; i < 7; ++i) out += kAlphabet[(bits >> (42 - 6 * i)) & 63];
    return out;
}

std::string kelHashPassword(const std::string& typed) {
    if (typed.empty()) return "";
    std::string salt;
    // vb::Rnd gives a value from 0 up to but not including 1, so the index is 0 to 63: 0.5 gives
    // 32, the letter U.
    for (int i = 0; i < 2; ++i) salt += kAlphabet[static_cast<int>(vb::Rnd() * 64) & 63];
    return kelHashPassword(typed, salt);
}

bool kelIsHashedPassword(const vb::FixedString<10>& stored) {
    const char* d = stored.data();
    if (d[0] != '$') return false;
    for (int i = 1; i < 10; ++i)
        if (!inAlphabet(d[i])) return false;
    return true;
}

bool kelPasswordMatches(const vb::FixedString<10>& stored, const std::string& typed) {
    // The order of the tests matters: a blank entry means no password and matches only empty
    // input, and text without the hashed form is compared directly after trimming.
    if (stored.isBlank()) return typed.empty();
    if (!kelIsHashedPassword(stored)) return stored.trimmed() == typed;
    if (typed.empty()) return false;
    // Characters 1 and 2 behind the '$' are the salt; with it the same password yields the same
    // ten characters.
    std::string salt(stored.data() + 1, 2);
    return kelHashPassword(typed, salt) == stored.str();
}

}  // namespace keldar
