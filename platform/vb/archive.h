#pragma once
// Packing of values and records into files, as Get and Put do: members in declaration order, each
// in its encoding (little-endian), nothing between them. A record describes its members once:
//
//     template <class A> void fields(A& a, Character& c) {
//         a("Name", c.Name);        // FixedString<30>: 30 bytes
//         a("Race", c.Race);        // Integer: 2 bytes
//         a.at(32);                 // checkpoint: the next member starts at byte offset 32
//         ...
//     }
//
// and every archive (reader, writer, byte counter, dumper, CSV binder) runs through that list.
// A variable-length std::string member carries an Integer length before its bytes; bool members are
// stored as Integer flags (-1 / 0); a Block<N> is N raw bytes.
// a.origin() makes the checkpoints that follow count from the current byte (records whose stated
// offsets start after a leading variable-length name).
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/vb/files.h"
#include "platform/vb/types.h"

namespace vb {

template <class T>
struct is_fixed_string : std::false_type {};
template <std::size_t N>
struct is_fixed_string<FixedString<N>> : std::true_type {};

template <class T>
struct is_fixed_array : std::false_type {};
template <class T, long Lo, long Hi>
struct is_fixed_array<FixedArray<T, Lo, Hi>> : std::true_type {};

template <class T>
struct is_block : std::false_type {};
template <std::size_t N>
struct is_block<Block<N>> : std::true_type {};

template <class T>
constexpr bool is_scalar_v = std::is_arithmetic_v<T> || std::is_same_v<T, Currency> || is_fixed_string<T>::value ||
                             std::is_same_v<T, std::string> || is_block<T>::value;

// On-disk type of a member that differs from its C++ type: a("Level", r.Level, As<Integer>{}).
template <class Disk>
struct As {};

// A checkpoint that does not hold: the field list and the stated layout disagree.
struct LayoutError : Error {
    explicit LayoutError(const std::string& what) : Error(errNotHandled, "Record layout: " + what) {}
};

// Writes packed bytes.
class Packer {
public:
    std::vector<std::uint8_t> out;

    template <class T>
    void operator()(const char*, const T& v) {
        if constexpr (is_fixed_array<T>::value) {
            for (const auto& e : v) (*this)("", e);
        } else if constexpr (is_scalar_v<T>) {
            put(v);
        } else {
            std::size_t saved = base_;
            base_ = out.size();
            fields(*this, const_cast<T&>(v));
            base_ = saved;
        }
    }
    template <class T, class Disk>
    void operator()(const char* name, const T& v, As<Disk>) {
        (*this)(name, static_cast<Disk>(v));
    }
    void at(std::size_t offset) const {
        if (out.size() - base_ != offset)
            throw LayoutError("expected offset " + std::to_string(offset) + ", at " +
                              std::to_string(out.size() - base_));
    }
    void origin() { base_ = out.size(); }

    void put(bool v) { putRaw(static_cast<Integer>(v ? -1 : 0)); }
    void put(Integer v) { putRaw(v); }
    void put(Long v) { putRaw(v); }
    void put(Single v) { putRaw(v); }
    void put(Double v) { putRaw(v); }
    void put(Byte v) { putRaw(v); }
    void put(Currency v) { putRaw(v.raw()); }
    void put(const std::string& s) {
        if (s.size() > 32767) raise(errOverflow);
        putRaw(static_cast<Integer>(s.size()));
        putBytes(s.data(), s.size());
    }
    template <std::size_t N>
    void put(const FixedString<N>& s) {
        putBytes(s.data(), N);
    }
    template <std::size_t N>
    void put(const Block<N>& b) {
        putBytes(b.bytes.data(), N);
    }
    void putBytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }

private:
    template <class T>
    void putRaw(T v) {
        putBytes(&v, sizeof v);
    }
    std::size_t base_ = 0;
};

// Reads packed bytes from a source; bytes beyond the source are zero.
class Unpacker {
public:
    // Pulls n bytes at a 0-based offset into dst, zero-filling beyond the end; returns real bytes.
    using Pull = std::size_t (*)(void* ctx, std::size_t offset, std::uint8_t* dst, std::size_t n);
    Unpacker(Pull pull, void* ctx, std::size_t limit) : pull_(pull), ctx_(ctx), limit_(limit) {}
    // Over a buffer in memory.
    explicit Unpacker(const std::vector<std::uint8_t>& buf)
        : Unpacker(&pullVector, const_cast<std::vector<std::uint8_t>*>(&buf), SIZE_MAX) {}

    template <class T>
    void operator()(const char*, T& v) {
        if constexpr (is_fixed_array<T>::value) {
            for (auto& e : v) (*this)("", e);
        } else if constexpr (is_scalar_v<T>) {
            get(v);
        } else {
            std::size_t saved = base_;
            base_ = pos_;
            fields(*this, v);
            base_ = saved;
        }
    }
    template <class T, class Disk>
    void operator()(const char* name, T& v, As<Disk>) {
        Disk d{};
        (*this)(name, d);
        v = static_cast<T>(d);
    }
    void at(std::size_t offset) const {
        if (pos_ - base_ != offset)
            throw LayoutError("expected offset " + std::to_string(offset) + ", at " + std::to_string(pos_ - base_));
    }
    void origin() { base_ = pos_; }

    void get(bool& v) {
        Integer i = 0;
        getRaw(i);
        v = i != 0;
    }
    void get(Integer& v) { getRaw(v); }
    void get(Long& v) { getRaw(v); }
    void get(Single& v) { getRaw(v); }
    void get(Double& v) { getRaw(v); }
    void get(Byte& v) { getRaw(v); }
    void get(Currency& v) {
        std::int64_t r = 0;
        getRaw(r);
        v = Currency::fromRaw(r);
    }
    void get(std::string& s) {
        Integer n = 0;
        getRaw(n);
        if (n < 0) raise(errBadRecordLength);
        s.assign(static_cast<std::size_t>(n), '\0');
        getBytes(s.data(), s.size());
    }
    template <std::size_t N>
    void get(FixedString<N>& s) {
        getBytes(s.data(), N);
    }
    template <std::size_t N>
    void get(Block<N>& b) {
        getBytes(b.bytes.data(), N);
    }
    void getBytes(void* p, std::size_t n) {
        if (pos_ + n > limit_) raise(errBadRecordLength);
        real_ += pull_(ctx_, pos_, static_cast<std::uint8_t*>(p), n);
        pos_ += n;
    }
    std::size_t consumed() const { return pos_; }
    // Bytes that came from the source rather than from beyond its end.
    std::size_t realBytes() const { return real_; }

private:
    static std::size_t pullVector(void* ctx, std::size_t offset, std::uint8_t* dst, std::size_t n) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
        std::size_t have = offset < v->size() ? v->size() - offset : 0;
        std::size_t take = have < n ? have : n;
        if (take) std::memcpy(dst, v->data() + offset, take);
        if (take < n) std::memset(dst + take, 0, n - take);
        return take;
    }
    template <class T>
    void getRaw(T& v) {
        getBytes(&v, sizeof v);
    }
    Pull pull_;
    void* ctx_;
    std::size_t limit_;
    std::size_t pos_ = 0;
    std::size_t base_ = 0;
    std::size_t real_ = 0;
};

// Counts packed bytes (a variable-length string counts 2 + its current length).
class ByteCounter {
public:
    std::size_t count = 0;
    template <class T>
    void operator()(const char*, const T& v) {
        if constexpr (is_fixed_array<T>::value) {
            for (const auto& e : v) (*this)("", e);
        } else if constexpr (std::is_same_v<T, std::string>) {
            count += 2 + v.size();
        } else if constexpr (is_fixed_string<T>::value || is_block<T>::value) {
            count += T::size();
        } else if constexpr (std::is_same_v<T, bool>) {
            count += 2;
        } else if constexpr (std::is_same_v<T, Currency>) {
            count += 8;
        } else if constexpr (std::is_arithmetic_v<T>) {
            count += sizeof(T);
        } else {
            std::size_t saved = base_;
            base_ = count;
            fields(*this, const_cast<T&>(v));
            base_ = saved;
        }
    }
    template <class T, class Disk>
    void operator()(const char* name, const T&, As<Disk>) {
        (*this)(name, Disk{});
    }
    void at(std::size_t offset) const {
        if (count - base_ != offset)
            throw LayoutError("expected offset " + std::to_string(offset) + ", at " + std::to_string(count - base_));
    }
    void origin() { base_ = count; }

private:
    std::size_t base_ = 0;
};

template <class T>
std::size_t packedSize(const T& v) {
    ByteCounter c;
    c("", v);
    return c.count;
}

template <class T>
std::vector<std::uint8_t> pack(const T& v) {
    Packer p;
    p("", v);
    return std::move(p.out);
}

template <class T>
void unpack(const std::vector<std::uint8_t>& bytes, T& v) {
    Unpacker u(bytes);
    u("", v);
}

namespace detail {
// Reads a byte file through a small window, so unpacking a record is not one system call a field.
struct FilePullCtx {
    int fileNo;
    std::int64_t start;
    std::size_t limit;  // the record length of a random file: nothing beyond it is read
    std::vector<std::uint8_t> window;
    std::int64_t windowAt = -1;  // file offset of window[0]
    std::size_t windowReal = 0;  // bytes of the window that came from the file
};
inline std::size_t pullFile(void* ctx, std::size_t offset, std::uint8_t* dst, std::size_t n) {
    auto* c = static_cast<FilePullCtx*>(ctx);
    std::int64_t at = c->start + static_cast<std::int64_t>(offset);
    if (c->windowAt < 0 || at < c->windowAt ||
        at + static_cast<std::int64_t>(n) > c->windowAt + static_cast<std::int64_t>(c->window.size())) {
        const std::size_t left = c->limit - offset;
        std::size_t want = left < 4096 ? left : 4096;
        if (want < n) want = n;
        c->window.resize(want);  // readAt fills what lies beyond the end with zeros
        c->windowReal = readAt(c->fileNo, at, c->window.data(), want);
        c->windowAt = at;
    }
    std::size_t from = static_cast<std::size_t>(at - c->windowAt);
    std::memcpy(dst, c->window.data() + from, n);
    std::size_t real = c->windowReal > from ? c->windowReal - from : 0;
    return real < n ? real : n;
}

template <class T>
void getAt(int fileNo, long position, bool positioned, T& var) {
    FileInfo fi = info(fileNo);
    if (fi.mode != Mode::Random && fi.mode != Mode::Binary) raise(errBadFileMode);
    if (positioned && position < 1) raise(errBadRecordNumber);
    std::int64_t start;
    if (fi.mode == Mode::Random) {
        start = positioned ? static_cast<std::int64_t>(position - 1) * fi.recLen : detail::position(fileNo);
    } else {
        start = positioned ? position - 1 : detail::position(fileNo);
    }
    std::size_t limit = fi.mode == Mode::Random ? static_cast<std::size_t>(fi.recLen) : SIZE_MAX;
    FilePullCtx ctx{fileNo, start, limit, {}, -1, 0};
    Unpacker u(&pullFile, &ctx, limit);
    if constexpr (std::is_same_v<T, std::string>) {
        if (fi.mode == Mode::Binary) {
            // A String read alone from a byte file takes as many bytes as it already holds.
            u.getBytes(var.data(), var.size());
        } else {
            u("", var);
        }
    } else {
        u("", var);
    }
    std::int64_t fileSize = size(fileNo);
    std::int64_t end = start + static_cast<std::int64_t>(u.consumed());
    std::int64_t next = fi.mode == Mode::Random ? start + fi.recLen : end;
    setPastEnd(fileNo, end > fileSize || (fi.mode == Mode::Random && start >= fileSize));
    setPosition(fileNo, next);
}

template <class T>
void putAt(int fileNo, long position, bool positioned, const T& var) {
    FileInfo fi = info(fileNo);
    if (fi.mode != Mode::Random && fi.mode != Mode::Binary) raise(errBadFileMode);
    if (positioned && position < 1) raise(errBadRecordNumber);
    Packer p;
    if constexpr (std::is_same_v<T, std::string>) {
        if (fi.mode == Mode::Binary) p.putBytes(var.data(), var.size());
        else p("", var);
    } else {
        p("", var);
    }
    std::int64_t start;
    if (fi.mode == Mode::Random) {
        if (p.out.size() > static_cast<std::size_t>(fi.recLen)) raise(errBadRecordLength);
        start = positioned ? static_cast<std::int64_t>(position - 1) * fi.recLen : detail::position(fileNo);
    } else {
        start = positioned ? position - 1 : detail::position(fileNo);
    }
    writeAt(fileNo, start, p.out.data(), p.out.size());
    if (fi.mode == Mode::Random) {
        // A record written at or past the end makes the file hold the whole record.
        extendTo(fileNo, start + fi.recLen);
        setPosition(fileNo, start + fi.recLen);
    } else {
        setPosition(fileNo, start + static_cast<std::int64_t>(p.out.size()));
    }
}
}  // namespace detail

// Get #fileNo, position, var: position is a record (Random) or a byte (Binary), counted from 1.
template <class T>
void Get(int fileNo, long position, T& var) {
    detail::getAt(fileNo, position, true, var);
}
// Get #fileNo, , var: at the current position.
template <class T>
void Get(int fileNo, T& var) {
    detail::getAt(fileNo, 0, false, var);
}
template <class T>
void Put(int fileNo, long position, const T& var) {
    detail::putAt(fileNo, position, true, var);
}
template <class T>
void Put(int fileNo, const T& var) {
    detail::putAt(fileNo, 0, false, var);
}
inline void Put(int fileNo, long position, const char* text) { Put(fileNo, position, std::string(text)); }

}  // namespace vb
