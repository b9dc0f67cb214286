/*
 * Implements the language's text functions, numeric conversions and number formatting on
 * single-byte strings with positions counted from 1. Arguments are checked before they are cast to
 * unsigned sizes, and bad ones go to raise with the language's error number. Text becomes a number
 * through Val, which reads a leading number, or through CDbl, which first asks IsNumeric about the
 * whole text. Numbers become text through generalNumber and currencyText, or through Format, which
 * parses a pattern and then lays the rounded digits into it. The functions keep no state between
 * calls.
 */
#include "platform/vb/strings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vb {

namespace {

// Maps one Windows-1252 byte without consulting the C locale. Accented letters, like a to z, lie
// 32 above their capitals; 0xF7 is the division sign and must stay. The four bytes in the switch
// have capitals at other distances. A byte without a capital in this code page, such as 0xDF,
// comes back unchanged.
unsigned char upper1252(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

// The reverse of upper1252, with the same four irregular pairs; here 0xD7, the multiplication
// sign, is the one to leave alone.
unsigned char lower1252(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

// Must run before a length is cast to size_t, where a negative number would turn into a huge count
// and pass as "the whole string".
void checkLength(long n) {
    if (n < 0) raise(errInvalidCall);
}

}  // namespace

std::string Left(std::string_view s, long n) {
    checkLength(n);
    // substr cuts the count at the end of the text, so an n beyond the length returns all of it.
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string Right(std::string_view s, long n) {
    checkLength(n);
    // Without this test the subtraction below would wrap around for an n larger than the text.
    if (static_cast<std::size_t>(n) >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<std::size_t>(n)));
}

std::string Mid(std::string_view s, long start) {
    if (start < 1) raise(errInvalidCall);
    // A start beyond the end is an empty result, not an error; substr would throw for a position
    // past the end. Mid("abc", 3) is "c" and Mid("abc", 4) is "".
    if (static_cast<std::size_t>(start) > s.size()) return {};
    return std::string(s.substr(static_cast<std::size_t>(start - 1)));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) raise(errInvalidCall);
    checkLength(length);
    if (static_cast<std::size_t>(start) > s.size()) return {};
    return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

long Len(std::string_view s) { return static_cast<long>(s.size()); }

std::string LTrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

// Strips blanks only; tabs and line ends stay.
std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(upper1252(static_cast<unsigned char>(c)));
    return r;
}

std::string LCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(lower1252(static_cast<unsigned char>(c)));
    return r;
}

std::string Space(long n) {
    checkLength(n);
    return std::string(static_cast<std::size_t>(n), ' ');
}

std::string String(long n, char c) {
    checkLength(n);
    return std::string(static_cast<std::size_t>(n), c);
}

std::string Chr(int code) {
    if (code < 0 || code > 255) raise(errInvalidCall);
    return std::string(1, static_cast<char>(code));
}

int Asc(std::string_view s) {
    if (s.empty()) raise(errInvalidCall);
    // Goes through unsigned char so that bytes above 127 give 128 to 255 and not negative numbers,
    // which makes Asc the inverse of Chr.
    return static_cast<unsigned char>(s[0]);
}

long InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

// Returns a position from 1, or 0 for not found; the search itself is 0-based, hence the -1 going
// in and the +1 coming out. An empty find matches at start as long as start lies inside s, so
// searching an empty s gives 0 even then.
long InStr(long start, std::string_view s, std::string_view find) {
    if (start < 1) raise(errInvalidCall);
    if (find.empty()) return static_cast<std::size_t>(start) <= s.size() ? start : 0;
    if (static_cast<std::size_t>(start) > s.size()) return 0;
    std::size_t p = s.find(find, static_cast<std::size_t>(start - 1));
    return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

long InStrRev(std::string_view s, std::string_view find) {
    if (find.empty()) return static_cast<long>(s.size());
    std::size_t p = s.rfind(find);
    return p == std::string_view::npos ? 0 : static_cast<long>(p + 1);
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
    // An empty find would match at every position without moving i, and the loop below would never
    // end.
    if (find.empty()) return std::string(s);
    std::string r;
    std::size_t i = 0;
    while (true) {
        std::size_t p = s.find(find, i);
        if (p == std::string_view::npos) break;
        r.append(s.substr(i, p - i));
        r.append(with);
        // Resumes behind the match, so inserted text is never searched again and matches do not
        // overlap: replacing "aa" by "b" in "aaa" gives "ba".
        i = p + find.size();
    }
    r.append(s.substr(i));
    return r;
}

// An empty text gives no parts at all, while empty fields inside a text are kept: "a;;b" split at
// ";" gives "a", "" and "b", and a trailing delimiter adds an empty last part. Callers that index
// the first part must rule out the empty text first.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> parts;
    if (s.empty()) return parts;
    if (delimiter.empty()) {
        parts.emplace_back(s);
        return parts;
    }
    std::size_t i = 0;
    while (true) {
        std::size_t p = s.find(delimiter, i);
        if (p == std::string_view::npos) {
            parts.emplace_back(s.substr(i));
            break;
        }
        parts.emplace_back(s.substr(i, p - i));
        i = p + delimiter.size();
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string r;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) r.append(delimiter);
        r.append(parts[i]);
    }
    return r;
}

// Compares the capital forms byte by byte, so accented letters sort by their code and not beside
// their base letter. The result is reduced to -1, 0 or 1.
int StrCompText(std::string_view a, std::string_view b) {
    std::string ua = UCase(a), ub = UCase(b);
    int c = ua.compare(ub);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {
// Matches s from si against p from pi, letter case included. Each turn consumes one character of s
// and one pattern element; only "*" needs recursion, because it has to try every possible length.
bool likeAt(std::string_view s, std::size_t si, std::string_view p, std::size_t pi) {
    while (pi < p.size()) {
        char pc = p[pi];
        if (pc == '*') {
            // k runs up to and including s.size(), so "*" can also stand for nothing and a
            // trailing "*" matches at the end of the text.
            for (std::size_t k = si; k <= s.size(); ++k)
                if (likeAt(s, k, p, pi + 1)) return true;
            return false;
        }
        if (si >= s.size()) return false;
        char sc = s[si];
        if (pc == '?') {
        } else if (pc == '#') {
            if (sc < '0' || sc > '9') return false;
        } else if (pc == '[') {
            std::size_t close = p.find(']', pi + 1);
            if (close == std::string_view::npos) raise(errInvalidCall);
            std::string_view set = p.substr(pi + 1, close - pi - 1);
            bool negate = !set.empty() && set[0] == '!';
            if (negate) set.remove_prefix(1);
            bool match = false;
            for (std::size_t k = 0; k < set.size(); ++k) {
                // A "-" forms a range only with a character on both sides of it. In "[a-c]" the
                // three characters are taken together; in "[a-]" the "-" is an ordinary member of
                // the set.
                if (k + 2 < set.size() && set[k + 1] == '-') {
                    if (sc >= set[k] && sc <= set[k + 2]) match = true;
                    k += 2;
                } else if (set[k] == sc) {
                    match = true;
                }
            }
            if (match == negate) return false;
            // Moves to the "]", and the common ++pi below then steps over it.
            pi = close;
        } else if (pc != sc) {
            return false;
        }
        ++si;
        ++pi;
    }
    // The pattern is used up, so the match holds only if the text is too: "ab" is not Like "a".
    return si == s.size();
}
}  // namespace

bool Like(std::string_view s, std::string_view pattern) { return likeAt(s, 0, pattern, 0); }

// --- Numbers ---------------------------------------------------------------------------------------

Integer CInt(double v) {
    // The test comes first because a NaN would slip through both range comparisons and reach the
    // cast, which is undefined for it.
    if (!std::isfinite(v)) raise(errOverflow);
    // nearbyint rounds halves to the even neighbour in the default rounding mode: 2.5 becomes 2
    // and 3.5 becomes 4. The range is checked after rounding, so 32767.4 is accepted and 32767.5
    // overflows.
    double r = std::nearbyint(v);
    if (r < -32768.0 || r > 32767.0) raise(errOverflow);
    return static_cast<Integer>(r);
}

Long CLng(double v) {
    if (!std::isfinite(v)) raise(errOverflow);
    double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0) raise(errOverflow);
    return static_cast<Long>(r);
}

Single CSng(double v) {
    // Only a finite value too large for a Single is an error; an infinity or NaN that is already
    // there passes through.
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) raise(errOverflow);
    return static_cast<Single>(v);
}

Byte CByte(double v) {
    if (!std::isfinite(v)) raise(errOverflow);
    double r = std::nearbyint(v);
    // Checked on the rounded value, so -0.5 is accepted as 0 while 255.5 rounds to 256 and
    // overflows.
    if (r < 0.0 || r > 255.0) raise(errOverflow);
    return static_cast<Byte>(r);
}

// Int goes down and Fix goes towards zero, which differs for negative numbers: Int(-2.5) is -3,
// Fix(-2.5) is -2.
double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

Currency Int(Currency v) {
    std::int64_t r = v.raw();
    std::int64_t q = r / 10000;
    // The raw value counts ten-thousandths, and integer division cuts towards zero, so a negative
    // amount with a fraction needs one step down. For -1.5 the raw -15000 gives q = -1, then -2.
    if (r % 10000 != 0 && r < 0) --q;
    return Currency::fromRaw(q * 10000);
}

Currency Fix(Currency v) { return Currency::fromRaw(v.raw() / 10000 * 10000); }

double Round(double v, int decimals) {
    if (decimals < 0) raise(errInvalidCall);
    double scale = std::pow(10.0, decimals);
    // Halves go to the even digit as in CInt: Round(0.125, 2) scales to 12.5, rounds to 12 and
    // returns 0.12. Format rounds differently, see decimalDigits.
    return std::nearbyint(v * scale) / scale;
}

long Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

double Log(double v) {
    // Written as a negation so that NaN is refused together with zero and negative numbers.
    if (!(v > 0)) raise(errInvalidCall);
    return std::log(v);
}

double Exp(double v) {
    double r = std::exp(v);
    if (!std::isfinite(r)) raise(errOverflow);
    return r;
}

double Divide(double a, double b) {
    // Zero divided by zero raises overflow; any other number divided by zero raises division by
    // zero.
    if (b == 0) raise(a == 0 ? errOverflow : errDivisionByZero);
    return a / b;
}

// Reads the longest number at the start of the text and ignores the rest, giving 0 when there is
// none. "12abc" is 12, "1 2 3" is 123 because blanks are dropped first, and "1,234" is 1 because a
// comma ends the number.
double Val(std::string_view s) {
    // Blanks, tabs and line feeds are ignored wherever they are.
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t.push_back(c);
    std::size_t i = 0;
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        bool hex = t[1] == 'H' || t[1] == 'h';
        std::uint64_t acc = 0;
        int digits = 0;
        for (i = 2; i < t.size(); ++i) {
            char c = t[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else break;
            if (!hex && d > 7) break;
            acc = acc * (hex ? 16 : 8) + static_cast<std::uint64_t>(d);
            ++digits;
            // Checking after every digit keeps acc within 32 bits before the next multiplication,
            // so the 64-bit sum cannot wrap however long the text is.
            if (acc > 0xFFFFFFFFull) raise(errOverflow);
        }
        if (digits == 0) return 0;
        // Literals of up to 16 bits are Integers, up to 32 bits Longs: the top bit is the sign.
        if (acc <= 0xFFFF && ((hex && digits <= 4) || (!hex && acc <= 0xFFFF)))
            return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(acc)));
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(acc)));
    }
    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) num.push_back(t[i++]);
    bool any = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        num.push_back(t[i++]);
        any = true;
    }
    if (i < t.size() && t[i] == '.') {
        num.push_back(t[i++]);
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            num.push_back(t[i++]);
            any = true;
        }
    }
    if (!any) return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        // The exponent letter is always rewritten as "e", since strtod does not know the "D" form.
        // It is collected apart and added only if digits follow, so "12E+" still reads as 12.
        std::string ex = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex.push_back(t[j++]);
        bool exDigits = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            ex.push_back(t[j++]);
            exDigits = true;
        }
        if (exDigits) num += ex;
    }
    double r = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(r)) raise(errOverflow);
    return r;
}

// Asks whether the whole text is a number, and so is stricter than Val: an inner blank, trailing
// letters, an octal literal or a "D" exponent make it false. Commas may stand anywhere in the
// integer part, but at least one digit is required.
bool IsNumeric(std::string_view s) {
    std::string t = Trim(s);
    while (!t.empty() && (t.back() == '\t' || t.back() == ' ')) t.pop_back();
    if (t.empty()) return false;
    std::size_t i = 0;
    if (t[0] == '&' && t.size() > 2 && (t[1] == 'H' || t[1] == 'h')) {
        for (i = 2; i < t.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
        return true;
    }
    if (t[i] == '+' || t[i] == '-') ++i;
    bool digits = false;
    while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == ',')) {
        digits = digits || t[i] != ',';
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            digits = true;
            ++i;
        }
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        bool ed = false;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            ed = true;
            ++i;
        }
        if (!ed) return false;
    }
    return i == t.size();
}

double CDbl(std::string_view s) {
    if (!IsNumeric(s)) raise(errTypeMismatch);
    std::string t;
    // Val would stop at the first comma, so grouping is removed beforehand: "1,234.5" gives
    // 1234.5.
    for (char c : s)
        if (c != ',' && c != ' ' && c != '\t') t.push_back(c);
    return Val(t);
}

namespace {

// The general text of a floating value with a number of significant digits: no trailing zeros,
// exponent form outside [1E-5, 10^digits). Str writes no zero before the point (" .5"), CStr does
// ("0.5").
std::string generalNumber(double v, int digits, bool leadingZero) {
    // Also catches negative zero, which would otherwise get a minus sign.
    if (v == 0) return "0";
    if (std::isnan(v)) return "NaN";
    char buf[64];
    // One digit stands before the point, so digits - 1 decimals give the wanted count. Rounding
    // happens here, before the exponent is read, so a carry such as 9.99999999 to 10 at 7 digits
    // is already in the exponent.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(v));
    std::string s(buf);
    std::size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp = std::atoi(s.c_str() + e + 1);
    std::string ds;  // the significant digits without the point
    for (char c : mant)
        if (c != '.') ds.push_back(c);
    while (ds.size() > 1 && ds.back() == '0') ds.pop_back();
    std::string out = v < 0 ? "-" : "";
    // With 15 digits, 1E15 has exponent 15 and prints as "1E+15". At the small end 0.0001 is still
    // written out, while 0.00001 becomes "1E-05".
    if (exp >= digits || exp < -4) {
        out += ds.substr(0, 1);
        if (ds.size() > 1) out += "." + ds.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += eb;
        return out;
    }
    if (exp < 0) {
        // The exponent tells how many zeros follow the point: 0.00123 has digits "123" and
        // exponent -3, so two zeros are put in front.
        out += (leadingZero ? "0." : ".") + std::string(static_cast<std::size_t>(-exp - 1), '0') + ds;
        return out;
    }
    // 1234.5 has digits "12345" and exponent 3, so the point goes after the fourth digit; 1200 has
    // only "12" left and gets its two zeros back.
    std::size_t intLen = static_cast<std::size_t>(exp + 1);
    if (ds.size() <= intLen) {
        out += ds + std::string(intLen - ds.size(), '0');
    } else {
        out += ds.substr(0, intLen) + "." + ds.substr(intLen);
    }
    return out;
}

std::string currencyText(Currency v, bool leadingZero) {
    std::int64_t r = v.raw();
    bool neg = r < 0;
    // The magnitude is taken in unsigned arithmetic because negating the lowest 64-bit value as a
    // signed number would overflow.
    unsigned long long a = neg ? 0ull - static_cast<unsigned long long>(r) : static_cast<unsigned long long>(r);
    unsigned long long whole = a / 10000, frac = a % 10000;
    std::string out = neg ? "-" : "";
    if (whole != 0 || frac == 0 || leadingZero) out += std::to_string(whole);
    if (frac != 0) {
        char fb[8];
        // The padding to four places keeps the zeros after the point: raw 10050 is 1 and 0050,
        // which prints as "1.005".
        std::snprintf(fb, sizeof fb, "%04llu", frac);
        std::string f(fb);
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out;
}

}  // namespace

std::string CStr(double v) { return generalNumber(v, 15, true); }
// Seven digits hide the noise of widening to double: 0.1f prints as "0.1", where 15 digits would
// show 0.100000001490116.
std::string CStr(float v) { return generalNumber(static_cast<double>(v), 7, true); }
std::string CStr(long long v) { return std::to_string(v); }
std::string CStr(Currency v) { return currencyText(v, true); }

namespace {
// Str keeps a column for the sign, so a number that is not negative starts with a blank: " 5" but
// "-5".
std::string signBlank(bool negative, std::string text) { return negative ? text : " " + text; }
}  // namespace

std::string Str(double v) { return signBlank(v < 0, generalNumber(v, 15, false)); }
std::string Str(float v) { return signBlank(v < 0, generalNumber(static_cast<double>(v), 7, false)); }
std::string Str(long long v) { return signBlank(v < 0, std::to_string(v)); }
std::string Str(Currency v) { return signBlank(v.raw() < 0, currencyText(v, false)); }

std::string Hex(Integer v) {
    char buf[8];
    // Narrowing to 16 bits first stops sign extension, so -1 gives "FFFF" here and "FFFFFFFF" as a
    // Long.
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<std::uint16_t>(v)));
    return buf;
}

std::string Hex(Long v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
    return buf;
}

std::string Hex(long long v) {
    if (v < -2147483648LL || v > 2147483647LL) raise(errOverflow);
    return Hex(static_cast<Long>(v));
}

// --- Format ----------------------------------------------------------------------------------------

namespace {

// A non-negative value as decimal digits rounded half away from zero at `decimals` places,
// through its 15-digit decimal form (as the language converts before formatting).
void decimalDigits(double a, int decimals, std::string& intPart, std::string& fracPart) {
    char buf[64];
    // Rounding works on these 15 digits and not on the binary value. 1.005 is stored slightly
    // below itself, but its digits read 1.00500000000000, so two decimals give 1.01.
    std::snprintf(buf, sizeof buf, "%.14e", a);
    std::string s(buf);
    std::size_t e = s.find('e');
    int exp = std::atoi(s.c_str() + e + 1);
    std::string ds;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') ds.push_back(s[i]);
    // digits ds represent d.ddd x 10^exp; the point sits after position exp+1.
    int point = exp + 1;
    if (point < 0) {
        // Values below 0.1 get their leading zeros written out, so the point can sit at index 0:
        // 0.00123 turns into "00123..." with point 0.
        ds.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<int>(ds.size()) < point) ds.append(static_cast<std::size_t>(point) - ds.size(), '0');
    int keep = point + decimals;
    if (static_cast<int>(ds.size()) < keep) ds.append(static_cast<std::size_t>(keep) - ds.size(), '0');
    bool roundUp = keep < static_cast<int>(ds.size()) && ds[static_cast<std::size_t>(keep)] >= '5';
    ds.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0) {
            if (ds[static_cast<std::size_t>(i)] == '9') {
                ds[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ds[static_cast<std::size_t>(i)]++;
                break;
            }
        }
        // The carry ran past the first digit. 9.99 at one decimal keeps "99", which turns to "00"
        // and then "100" with the point one place further right, giving 10.0. With keep at 0, as
        // for 0.6 without decimals, the lone "1" comes from here.
        if (i < 0) {
            ds.insert(ds.begin(), '1');
            ++point;
        }
    }
    intPart = ds.substr(0, static_cast<std::size_t>(point));
    fracPart = ds.substr(static_cast<std::size_t>(point));
    std::size_t nz = intPart.find_first_not_of('0');
    // A zero integer part is returned empty; the pattern's "0" placeholders decide whether a zero
    // is shown.
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

// One section of a format pattern after parsing: literal text around a single run of digit
// placeholders.
struct NumberPattern {
    std::string prefix, suffix;
    int intZeros = 0;       // '0' placeholders before the point
    bool grouping = false;  // a ',' between digit placeholders
    bool hasPoint = false;
    // Decimals that are always shown, and further ones that are dropped from the right when they
    // are zero.
    int fracZeros = 0, fracHashes = 0;
    bool percent = false;
};

// Reads a section from left to right: literal prefix, integer placeholders, optional fraction,
// literal suffix. Returns false for any form it does not support, and np may then be half filled,
// so it must not be used.
bool parseNumberPattern(std::string_view p, NumberPattern& np) {
    std::size_t i = 0;
    // Takes one quoted run, one character after a backslash, or one plain character, and moves the
    // shared index i past it. Only a plain "%" turns on percent scaling; a quoted or escaped one
    // is mere text.
    auto literal = [&](std::string& out) -> bool {
        if (p[i] == '"') {
            std::size_t close = p.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            out.append(p.substr(i + 1, close - i - 1));
            i = close + 1;
            return true;
        }
        if (p[i] == '\\' && i + 1 < p.size()) {
            out.push_back(p[i + 1]);
            i += 2;
            return true;
        }
        if (p[i] == '%') np.percent = true;
        out.push_back(p[i++]);
        return true;
    };
    auto isDigitPh = [](char c) { return c == '#' || c == '0'; };
    while (i < p.size() && !isDigitPh(p[i]) && p[i] != '.' && p[i] != ',') {
        if (!literal(np.prefix)) return false;
    }
    bool any = false;
    while (i < p.size() && (isDigitPh(p[i]) || p[i] == ',')) {
        if (p[i] == '0') ++np.intZeros;
        if (p[i] == ',') {
            if (!any) return false;
            np.grouping = true;
        }
        if (isDigitPh(p[i])) any = true;
        ++i;
    }
    if (i < p.size() && p[i] == '.') {
        np.hasPoint = true;
        ++i;
        while (i < p.size() && isDigitPh(p[i])) {
            if (p[i] == '0') {
                if (np.fracHashes) return false;
                ++np.fracZeros;
            } else {
                ++np.fracHashes;
            }
            ++i;
        }
        any = true;
    }
    if (!any) return false;
    while (i < p.size()) {
        // A second run of placeholders after the suffix has begun is refused.
        if (isDigitPh(p[i]) || p[i] == '.' || p[i] == ',') return false;
        if (!literal(np.suffix)) return false;
    }
    // A ',' right before the point or at the end would scale by thousands: not used, so refused.
    std::size_t lastDigit = p.find_last_of("#0");
    std::size_t point = p.find('.');
    std::size_t lastComma = p.rfind(',', point == std::string_view::npos ? std::string_view::npos : point);
    if (np.grouping && lastComma != std::string_view::npos && lastComma > lastDigit) return false;
    if (np.grouping && point != std::string_view::npos && lastComma == point - 1) return false;
    return true;
}

std::string applyNumberPattern(double v, const NumberPattern& np, bool withSign) {
    double a = std::fabs(v);
    // Scaling comes before rounding, so the decimals of the pattern apply to the percentage:
    // 0.1256 under "0.0%" gives 12.6%.
    if (np.percent) a *= 100.0;
    std::string ip, fp;
    decimalDigits(a, np.fracZeros + np.fracHashes, ip, fp);
    while (static_cast<int>(fp.size()) > np.fracZeros && !fp.empty() && fp.back() == '0') fp.pop_back();
    if (static_cast<int>(ip.size()) < np.intZeros) ip.insert(0, static_cast<std::size_t>(np.intZeros) - ip.size(), '0');
    if (np.grouping && ip.size() > 3) {
        std::string g;
        int c = 0;
        // Builds the text from the right with a comma after every third digit; k > 0 prevents one
        // in front, so 123456 becomes "123,456".
        for (std::size_t k = ip.size(); k-- > 0;) {
            g.insert(g.begin(), ip[k]);
            if (++c % 3 == 0 && k > 0) g.insert(g.begin(), ',');
        }
        ip = g;
    }
    std::string body = ip;
    if (np.hasPoint) body += "." + fp;
    bool allZero = body.find_first_of("123456789") == std::string::npos;
    // A negative value that rounds to zero loses its sign: -0.001 under "0.00" is "0.00".
    std::string sign = (withSign && v < 0 && !allZero) ? "-" : "";
    return sign + np.prefix + body + np.suffix;
}

std::string formatNumber(double v, std::string_view pattern) {
    // Handling the empty pattern here also guarantees that Split below returns at least one
    // section to index.
    if (pattern.empty() || pattern == "General Number") return CStr(v);
    if (pattern == "Fixed") return formatNumber(v, "0.00");
    if (pattern == "Standard") return formatNumber(v, "#,##0.00");
    if (pattern == "Percent") return formatNumber(v, "0.00%");
    if (pattern == "Currency") return formatNumber(v, "$#,##0.00;($#,##0.00)");
    std::vector<std::string> sections = Split(pattern, ";");
    if (sections.size() > 3) notHandled("Format pattern \"" + std::string(pattern) + "\"");
    // Sections stand for positive, negative and zero values; an absent or empty one falls back to
    // the first. The sign is added only with the first section, because the negative one shows it
    // in its own way: -5 as "Currency" is "($5.00)".
    std::size_t pick = 0;
    if (v < 0 && sections.size() >= 2 && !sections[1].empty()) pick = 1;
    if (v == 0 && sections.size() >= 3 && !sections[2].empty()) pick = 2;
    NumberPattern np;
    if (!parseNumberPattern(sections[pick], np)) notHandled("Format pattern \"" + std::string(pattern) + "\"");
    return applyNumberPattern(v, np, pick == 0);
}

}  // namespace

std::string Format(double v, std::string_view pattern) { return formatNumber(v, pattern); }

std::string Format(Currency v, std::string_view pattern) {
    // Goes straight from the scaled integer to text, keeping all four decimals exact; the other
    // patterns work through a double.
    if (pattern.empty() || pattern == "General Number") return CStr(v);
    return formatNumber(v.toDouble(), pattern);
}

std::string Format(const std::string& s, std::string_view pattern) {
    if (pattern.empty()) return s;
    // Text that reads as a number is formatted as one, so "1,234.5" under "0.00" gives "1234.50".
    // Other text is accepted only with an empty pattern.
    if (IsNumeric(s)) return Format(CDbl(s), pattern);
    notHandled("Format of a text with pattern \"" + std::string(pattern) + "\"");
}

}  // namespace vb
