#include <cmath>
#include <limits>

#include "platform/vb/types.h"

namespace vb {

namespace {
// Round a double to the nearest integer, half to even; Overflow outside int64.
std::int64_t roundHalfEven64(double v) {
    if (!std::isfinite(v) || v >= 9.2233720368547758e18 || v < -9.2233720368547758e18) raise(errOverflow);
    return static_cast<std::int64_t>(std::nearbyint(v));  // default rounding mode is to nearest, ties to even
}
}  // namespace

Currency Currency::fromDouble(double v) { return fromRaw(roundHalfEven64(v * 10000.0)); }

Currency Currency::operator-() const {
    if (raw_ == std::numeric_limits<std::int64_t>::min()) raise(errOverflow);
    return fromRaw(-raw_);
}

// An overflowing sum leaves the value as it was, as the language's failed assignment does.
Currency& Currency::operator+=(Currency o) {
    std::int64_t sum;
    if (__builtin_add_overflow(raw_, o.raw_, &sum)) raise(errOverflow);
    raw_ = sum;
    return *this;
}

Currency& Currency::operator-=(Currency o) {
    std::int64_t difference;
    if (__builtin_sub_overflow(raw_, o.raw_, &difference)) raise(errOverflow);
    raw_ = difference;
    return *this;
}

Currency& Currency::operator*=(Currency o) {
    __int128 p = static_cast<__int128>(raw_) * o.raw_;
    // p is the value times 10^8; bring it back to 10^4 with half-to-even rounding.
    __int128 q = p / 10000;
    __int128 r = p % 10000;
    if (r < 0) r = -r;
    bool neg = p < 0;
    if (r > 5000 || (r == 5000 && (q % 2 != 0))) q += neg ? -1 : 1;
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        raise(errOverflow);
    raw_ = static_cast<std::int64_t>(q);
    return *this;
}

double operator/(Currency a, Currency b) {
    if (b.raw() == 0) raise(errDivisionByZero);
    return static_cast<double>(a.raw()) / static_cast<double>(b.raw());
}

}  // namespace vb
