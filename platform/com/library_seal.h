#pragma once
// The seal an in-process server library carries at its end: written when the library is built,
// checked before the library is loaded, so a file cut short or damaged is refused with a reason
// instead of crashing inside the system's loader. The loader maps a library by its own headers
// and never reads the bytes appended after them.
//
// The seal is 32 bytes: "KCOMSEAL", the size of the bytes before the seal and their checksum
// (both 64-bit, least significant byte first), "KCOMSEAL" again.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace com::seal {

inline constexpr char kMark[9] = "KCOMSEAL";
inline constexpr std::size_t kSealSize = 32;

// Four running values take the 8-byte words in turn; every step is a bijection of its running
// value, and so is folding the four together, so two files that differ in one 8-byte word always
// give different sums. Four chains let the processor work on them side by side: the check reads
// the whole library at every start.
inline std::uint64_t checksum(const char* data, std::size_t n) {
    constexpr std::uint64_t kPrime = 0x100000001B3ull;
    const auto step = [](std::uint64_t h, const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, 8);
        h = (h ^ w) * kPrime;
        return h ^ (h >> 29);
    };
    std::uint64_t a = 0x9E3779B97F4A7C15ull ^ n, b = 0xC2B2AE3D27D4EB4Full ^ n, c = 0x165667B19E3779F9ull ^ n,
                  d = 0x27D4EB2F165667C5ull ^ n;
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        a = step(a, data + i);
        b = step(b, data + i + 8);
        c = step(c, data + i + 16);
        d = step(d, data + i + 24);
    }
    std::uint64_t* lane[4] = {&a, &b, &c, &d};
    for (int k = 0; i + 8 <= n; i += 8, ++k) *lane[k] = step(*lane[k], data + i);
    for (; i < n; ++i) a = (a ^ static_cast<unsigned char>(data[i])) * kPrime;
    const auto fold = [](std::uint64_t h, std::uint64_t v) {
        h = (h ^ v) * kPrime;
        return h ^ (h >> 29);
    };
    const std::uint64_t h = fold(fold(fold(a, b), c), d);
    return h ^ (h >> 32);
}

namespace detail {
inline void putWord(std::string& out, std::uint64_t v) {
    for (int b = 0; b < 8; ++b) out.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
}
inline std::uint64_t getWord(const std::string& in, std::size_t at) {
    std::uint64_t v = 0;
    for (int b = 7; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(b)]);
    return v;
}
inline bool sealedAt(const std::string& bytes, std::size_t at) {
    return bytes.compare(at, 8, kMark) == 0 && bytes.compare(at + 24, 8, kMark) == 0;
}
}  // namespace detail

// What is wrong with the seal of n bytes, or "" when they are whole.
inline std::string problem(const char* data, std::size_t n) {
    const std::string seal = n >= kSealSize ? std::string(data + n - kSealSize, kSealSize) : std::string();
    if (seal.empty() || !detail::sealedAt(seal, 0)) return "it carries no seal (cut short or not built here)";
    const std::size_t body = n - kSealSize;
    if (detail::getWord(seal, 8) != body) return "its size differs from the size it was sealed with";
    if (detail::getWord(seal, 16) != checksum(data, body)) return "its checksum does not match its contents";
    return "";
}
inline std::string problem(const std::string& bytes) { return problem(bytes.data(), bytes.size()); }

// The same for a file, read through a private mapping (the check runs at every start); a file
// that cannot be read says why.
inline std::string fileProblem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "it is not a file";
    }
    const std::size_t n = static_cast<std::size_t>(st.st_size);
    if (n == 0) {
        ::close(fd);
        return problem(nullptr, 0);
    }
    // Mapped whole at once: faulted in page by page the mapping cost as much as the sum.
    void* map = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return std::string("it cannot be read (") + std::strerror(errno) + ")";
    std::string why = problem(static_cast<const char*>(map), n);
    ::munmap(map, n);
    return why;
}

// Seals the library's bytes, replacing a seal they carry already.
inline std::string sealed(std::string bytes) {
    if (bytes.size() >= kSealSize && detail::sealedAt(bytes, bytes.size() - kSealSize))
        bytes.resize(bytes.size() - kSealSize);
    const std::size_t body = bytes.size();
    const std::uint64_t sum = checksum(bytes.data(), body);
    bytes.append(kMark, 8);
    detail::putWord(bytes, body);
    detail::putWord(bytes, sum);
    bytes.append(kMark, 8);
    return bytes;
}

}  // namespace com::seal
