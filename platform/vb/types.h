#pragma once
// The value types of Visual Basic, with its sizes and rounding.
#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/error.h"

namespace vb {

using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;
using Double = double;
using Byte = std::uint8_t;

// Boolean values as the language stores them in Integers.
constexpr Integer True = -1;
constexpr Integer False = 0;
inline Integer flag(bool b) { return b ? True : False; }

// Fixed point, the value times 10000 in 64 bits; arithmetic raises Overflow outside the range.
class Currency {
public:
    constexpr Currency() = default;
    constexpr Currency(int v) : raw_(static_cast<std::int64_t>(v) * 10000) {}
    constexpr Currency(long v) : raw_(static_cast<std::int64_t>(v) * 10000) {}
    constexpr Currency(long long v) : raw_(static_cast<std::int64_t>(v) * 10000) {}
    constexpr Currency(short v) : raw_(static_cast<std::int64_t>(v) * 10000) {}
    // From a floating value: rounded to four decimals, half to even, as CCur does.
    static Currency fromDouble(double v);
    static constexpr Currency fromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / 10000.0; }
    explicit operator double() const { return toDouble(); }

    Currency operator-() const;
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    Currency& operator*=(Currency o);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Product of two Currency values, rounded to four decimals half to even.
    friend Currency operator*(Currency a, Currency b) { return a *= b; }
    // Currency / Currency gives a Double, as in the language.
    friend double operator/(Currency a, Currency b);
    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

private:
    std::int64_t raw_ = 0;
};

// Text of a fixed length: assigning pads with blanks or cuts; it always holds exactly N bytes.
template <std::size_t N>
class FixedString {
public:
    static constexpr std::size_t size_v = N;
    FixedString() { std::memset(d_.data(), ' ', N); }
    FixedString(std::string_view s) { assign(s); }
    FixedString(const char* s) { assign(s); }
    FixedString(const std::string& s) { assign(s); }
    FixedString& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    FixedString& operator=(const std::string& s) {
        assign(s);
        return *this;
    }
    FixedString& operator=(const char* s) {
        assign(s);
        return *this;
    }
    void assign(std::string_view s) {
        std::size_t n = s.size() < N ? s.size() : N;
        std::memcpy(d_.data(), s.data(), n);
        if (n < N) std::memset(d_.data() + n, ' ', N - n);
    }
    std::string str() const { return std::string(d_.data(), N); }
    operator std::string() const { return str(); }
    // Without the trailing blanks.
    std::string trimmed() const {
        std::size_t n = N;
        while (n > 0 && d_[n - 1] == ' ') --n;
        return std::string(d_.data(), n);
    }
    bool isBlank() const {
        for (char c : d_)
            if (c != ' ') return false;
        return true;
    }
    char* data() { return d_.data(); }
    const char* data() const { return d_.data(); }
    static constexpr std::size_t size() { return N; }
    friend bool operator==(const FixedString& a, const FixedString& b) { return a.d_ == b.d_; }
    friend bool operator==(const FixedString& a, std::string_view b) { return std::string_view(a.d_.data(), N) == b; }
    friend bool operator==(const FixedString& a, const char* b) { return std::string_view(a.d_.data(), N) == b; }
    friend bool operator==(const FixedString& a, const std::string& b) { return std::string_view(a.d_.data(), N) == b; }

private:
    std::array<char, N> d_;
};

// A block of N bytes that a record carries but the game never reads (reserved space in a stored
// record); zeros unless read from a file.
template <std::size_t N>
struct Block {
    std::array<std::uint8_t, N> bytes{};
    static constexpr std::size_t size() { return N; }
    friend bool operator==(const Block&, const Block&) = default;
};

// A fixed-size array with the language's bounds (Lo To Hi); a bad index raises "Subscript out of range".
template <class T, long Lo, long Hi>
class FixedArray {
    static_assert(Hi >= Lo);

public:
    static constexpr long lower = Lo;
    static constexpr long upper = Hi;
    static constexpr std::size_t count = static_cast<std::size_t>(Hi - Lo + 1);
    T& operator()(long i) { return d_[index(i)]; }
    const T& operator()(long i) const { return d_[index(i)]; }
    T& operator[](long i) { return d_[index(i)]; }
    const T& operator[](long i) const { return d_[index(i)]; }
    static constexpr long LBound() { return Lo; }
    static constexpr long UBound() { return Hi; }
    auto begin() { return d_.begin(); }
    auto end() { return d_.end(); }
    auto begin() const { return d_.begin(); }
    auto end() const { return d_.end(); }
    static constexpr std::size_t size() { return count; }
    friend bool operator==(const FixedArray&, const FixedArray&) = default;

private:
    static std::size_t index(long i) {
        if (i < Lo || i > Hi) raise(errSubscript);
        return static_cast<std::size_t>(i - Lo);
    }
    std::array<T, count> d_{};
};

// A dynamic array with a lower and upper bound, as ReDim makes them. Every access is checked.
template <class T>
class Array {
public:
    Array() = default;
    explicit Array(long ub) { ReDim(0, ub); }
    Array(long lb, long ub) { ReDim(lb, ub); }
    // ReDim (0 To ub): every element starts fresh.
    void ReDim(long ub) { ReDim(0, ub); }
    void ReDim(long lb, long ub) {
        if (ub < lb - 1) raise(errSubscript);
        lo_ = lb;
        v_.assign(static_cast<std::size_t>(ub - lb + 1), T{});
        allocated_ = true;
    }
    // ReDim Preserve: keeps the elements that stay inside the new bounds.
    void ReDimPreserve(long ub) {
        if (ub < lo_ - 1) raise(errSubscript);
        v_.resize(static_cast<std::size_t>(ub - lo_ + 1));
        allocated_ = true;
    }
    void Erase() {
        v_.clear();
        allocated_ = false;
        lo_ = 0;
    }
    bool allocated() const { return allocated_; }
    long LBound() const {
        if (!allocated_) raise(errSubscript);
        return lo_;
    }
    long UBound() const {
        if (!allocated_) raise(errSubscript);
        return lo_ + static_cast<long>(v_.size()) - 1;
    }
    T& operator()(long i) { return v_[index(i)]; }
    const T& operator()(long i) const { return v_[index(i)]; }
    T& operator[](long i) { return v_[index(i)]; }
    const T& operator[](long i) const { return v_[index(i)]; }
    bool inBounds(long i) const { return allocated_ && i >= lo_ && i - lo_ < static_cast<long>(v_.size()); }
    std::size_t size() const { return v_.size(); }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }

private:
    std::size_t index(long i) const {
        if (!inBounds(i)) raise(errSubscript);
        return static_cast<std::size_t>(i - lo_);
    }
    std::vector<T> v_;
    long lo_ = 0;
    bool allocated_ = false;
};

// A two-dimensional dynamic array (lb1 To ub1, lb2 To ub2).
template <class T>
class Array2 {
public:
    Array2() = default;
    Array2(long ub1, long ub2) { ReDim(0, ub1, 0, ub2); }
    void ReDim(long ub1, long ub2) { ReDim(0, ub1, 0, ub2); }
    void ReDim(long lb1, long ub1, long lb2, long ub2) {
        if (ub1 < lb1 - 1 || ub2 < lb2 - 1) raise(errSubscript);
        lo1_ = lb1;
        lo2_ = lb2;
        n1_ = ub1 - lb1 + 1;
        n2_ = ub2 - lb2 + 1;
        v_.assign(static_cast<std::size_t>(n1_ * n2_), T{});
    }
    T& operator()(long i, long j) { return v_[index(i, j)]; }
    const T& operator()(long i, long j) const { return v_[index(i, j)]; }
    long LBound(int dim = 1) const { return dim == 1 ? lo1_ : lo2_; }
    long UBound(int dim = 1) const { return dim == 1 ? lo1_ + n1_ - 1 : lo2_ + n2_ - 1; }

private:
    std::size_t index(long i, long j) const {
        if (i < lo1_ || i >= lo1_ + n1_ || j < lo2_ || j >= lo2_ + n2_) raise(errSubscript);
        return static_cast<std::size_t>((i - lo1_) * n2_ + (j - lo2_));
    }
    std::vector<T> v_;
    long lo1_ = 0, lo2_ = 0, n1_ = 0, n2_ = 0;
};

}  // namespace vb
