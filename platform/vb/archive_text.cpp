/*
 * Turns single values into text and back, and splits or joins the delimited rows that carry them.
 * The format functions are plain conversions, while the parse functions first strip blanks,
 * convert what is left and raise a FieldError that quotes the cell as given, not the stripped
 * form. Type mismatch is kept for text of the wrong shape and Overflow for well-formed text that
 * does not fit. The row splitter knows nothing of fields: it hands out raw cell strings, which
 * keep their blanks until a value parser strips them. Apart from constant digit tables no state
 * outlives a call.
 */
#include "platform/vb/archive_text.h"

#include <charconv>
#include <cstdio>

#include "platform/vb/strings.h"

namespace vb {

namespace {

std::string describe(const std::string& field, const std::string& text, const std::string& why) {
    std::string d = "Field " + field;
    if (!text.empty()) d += ", " + quote(text);
    d += ": " + why;
    return d;
}

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks gives an empty view, which the number parsers then reject.
std::string_view trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
    return s.substr(a, b - a);
}

// Takes both cases, though quote() and formatBytes() write capitals only. The -1 for any other
// character is the callers' test for bad input, so check it before combining two digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Being noreturn lets a parser end in this call without a return value, as parseBool does.
[[noreturn]] void badCell(std::string_view text, std::string_view field, const std::string& why) {
    throw FieldError(errTypeMismatch, std::string(field), std::string(text), why);
}

}  // namespace

// The base class is initialised before the members, so describe() reads f and t while they are
// still whole; the moves come afterwards.
FieldError::FieldError(int number, std::string f, std::string t, const std::string& why)
    : Error(number, describe(f, t, why)), field(std::move(f)), text(std::move(t)) {}

std::string quote(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    for (char ch : bytes) {
        // Without the cast a byte from 0x80 up could be a negative char, and the shift below would
        // index before the start of the digit table.
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c <= 0x7E) {
            out += ch;
        } else {
            // Always two digits, so a following character that looks like a hex digit is not drawn
            // into the escape: a line feed and then "A" become \x0AA.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out += '"';
    return out;
}

std::string unquote(std::string_view q, std::string_view field) {
    // The size test comes first because a lone quote character is both front and back.
    if (q.size() < 2 || q.front() != '"' || q.back() != '"') badCell(q, field, "not a quoted text");
    std::string out;
    for (std::size_t i = 1; i + 1 < q.size(); ++i) {
        char c = q[i];
        if (c == '"') badCell(q, field, "a quote inside a quoted text must be written \\\"");
        if (c != '\\') {
            out += c;
            continue;
        }
        // Here the backslash stands right before the last quote, as in "ab\", so that quote is
        // escaped and nothing closes the text.
        if (i + 2 >= q.size()) badCell(q, field, "a backslash at the end of a quoted text");
        char e = q[++i];
        if (e == '"' || e == '\\') {
            // After the step to e, i + 3 must still be inside q: two digits and then at least the
            // closing quote. For \x0A the value is 0 * 16 + 10 = 10.
            out += e;
        } else if (e == 'x' && i + 3 < q.size() && hexDigit(q[i + 1]) >= 0 && hexDigit(q[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(q[i + 1]) * 16 + hexDigit(q[i + 2]));
            i += 2;
        } else {
            badCell(q, field, "an unknown escape in a quoted text");
        }
    }
    return out;
}

namespace textcodec {

std::string formatInteger(long long v) { return std::to_string(v); }

// Formats as float, not through formatDouble: widened to double, 0.1f would need
// 0.10000000149011612 to read back exactly. to_chars writes no terminating null, so the length
// comes from r.ptr; the shortest form stays well below 64 characters.
std::string formatSingle(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string formatDouble(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string formatCurrency(Currency v) { return CStr(v); }

std::string formatBytes(const std::uint8_t* p, std::size_t n) {
    static const char* hex = "0123456789ABCDEF";
    while (n > 0 && p[n - 1] == 0) --n;
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += hex[p[i] >> 4];
        out += hex[p[i] & 15];
    }
    return out;
}

long long parseInteger(std::string_view text, long long lo, long long hi, std::string_view field, const char* type) {
    std::string_view t = trimmed(text);
    std::string an = std::string(type[0] == 'I' ? "an " : "a ") + type;
    // from_chars accepts a minus but no plus, so the plus is taken off here.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ptr != t.data() + t.size()) {
        // Too many digits followed by other text, such as 99999999999999999999x, counts as out of
        // range rather than as a mismatch.
        if (r.ec == std::errc::result_out_of_range)
            throw FieldError(errOverflow, std::string(field), std::string(text), "out of range for " + an);
        badCell(text, field, "not " + an);
    }
    // The error code must be tested as well as the bounds: from_chars leaves v at 0 when the
    // number exceeds long long, and 0 would pass for most ranges.
    if (r.ec == std::errc::result_out_of_range || v < lo || v > hi)
        throw FieldError(errOverflow, std::string(field), std::string(text), "out of range for " + an);
    return v;
}

float parseSingle(std::string_view text, std::string_view field) {
    std::string_view t = trimmed(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole of t must be consumed, so 1.5x is refused. The words inf and nan pass, because
    // from_chars reads them.
    if (t.empty() || r.ptr != t.data() + t.size()) badCell(text, field, "not a Single");
    if (r.ec == std::errc::result_out_of_range && std::fabs(v) > 1.0f)
        throw FieldError(errOverflow, std::string(field), std::string(text), "out of range for a Single");
    return v;
}

double parseDouble(std::string_view text, std::string_view field) {
    std::string_view t = trimmed(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ptr != t.data() + t.size()) badCell(text, field, "not a Double");
    if (r.ec == std::errc::result_out_of_range && std::fabs(v) > 1.0)
        throw FieldError(errOverflow, std::string(field), std::string(text), "out of range for a Double");
    return v;
}

// Works in whole ten-thousandths with integers, so no decimal is rounded: -12.5 gives 120000 +
// 5000 and then -125000.
Currency parseCurrency(std::string_view text, std::string_view field) {
    std::string_view t = trimmed(text);
    // The sign is held apart from the digits, since the whole part of -0.25 is 0 and could not
    // carry it.
    bool neg = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    std::size_t dot = t.find('.');
    std::string_view whole = t.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
    auto digits = [](std::string_view s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // One side of the point may be missing, so 5. and .5 are accepted, but a lone point or sign is
    // not.
    if ((whole.empty() && frac.empty()) || !digits(whole) || !digits(frac))
        badCell(text, field, "not a Currency amount");
    if (frac.size() > 4) badCell(text, field, "more than four decimals");
    __int128 raw = 0;
    for (char c : whole) {
        raw = raw * 10 + (c - '0');
        // Stopping inside the loop keeps raw from overflowing however many digits follow. The
        // extra 1 leaves borderline amounts to the exact check below.
        if (raw > static_cast<__int128>(INT64_MAX) / 10000 + 1)
            throw FieldError(errOverflow, std::string(field), std::string(text), "out of range for a Currency amount");
    }
    raw *= 10000;
    __int128 f = 0;
    // Missing decimals count as zeros, so .5 yields 5000 and .0005 yields 5.
    for (std::size_t i = 0; i < 4; ++i) f = f * 10 + (i < frac.size() ? frac[i] - '0' : 0);
    raw += f;
    if (neg) raw = -raw;
    // Checked after the sign is applied because the range is lopsided: -922337203685477.5808 fits,
    // its positive counterpart does not.
    if (raw > INT64_MAX || raw < INT64_MIN)
        throw FieldError(errOverflow, std::string(field), std::string(text), "out of range for a Currency amount");
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

bool parseBool(std::string_view text, std::string_view field) {
    std::string t(trimmed(text));
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (t == "-1" || t == "1" || t == "true") return true;
    if (t == "0" || t == "false") return false;
    badCell(text, field, "not a truth value (-1 or 0)");
}

void parseBytes(std::string_view text, std::uint8_t* p, std::size_t n, std::string_view field) {
    std::string_view t = trimmed(text);
    if (t.size() % 2) badCell(text, field, "not an even number of hexadecimal digits");
    if (t.size() / 2 > n)
        throw FieldError(errOverflow, std::string(field), std::string(text),
                         "more than " + std::to_string(n) + " bytes");
    // Clearing all n bytes restores the trailing zeros that formatBytes leaves out, and makes
    // empty text mean all zeros. The length check above must precede any write. A bad digit found
    // later throws with p already changed; assignFromCell parses into a temporary, so a record
    // keeps its old value.
    std::memset(p, 0, n);
    for (std::size_t i = 0; i < t.size(); i += 2) {
        int hi = hexDigit(t[i]), lo = hexDigit(t[i + 1]);
        if (hi < 0 || lo < 0) badCell(text, field, "not hexadecimal bytes");
        p[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
}

}  // namespace textcodec

std::vector<TextRow> parseDelimited(std::string_view text, char delimiter) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<TextRow> rows;
    TextRow row;
    std::string cell;
    bool cellQuoted = false;  // the current cell was written in quotes
    bool anyContent = false;  // the current row has a delimiter or text
    long line = 1;
    row.line = 1;
    // The moved-from string has no promised content, hence the explicit clear.
    auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        cellQuoted = false;
    };
    auto endRow = [&] {
        // A row is kept if anything was seen on it, so a line holding just "" gives one empty
        // cell. The last cell is closed here, which turns "a," into two cells, the second empty.
        if (anyContent || !cell.empty() || cellQuoted) {
            endCell();
            rows.push_back(std::move(row));
        }
        row = TextRow{};
        cell.clear();
        cellQuoted = false;
        anyContent = false;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // A quote opens a quoted cell only as its first character; in ab"c it is ordinary text.
        if (cell.empty() && !cellQuoted && c == '"') {
            // A quoted cell: up to the closing quote, "" standing for one quote.
            long startLine = line;
            cellQuoted = true;
            anyContent = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char q = text[i];
                if (q == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (q == '\n') ++line;
                cell += q;
                ++i;
            }
            if (!closed)
                throw FieldError(errTypeMismatch, "line " + std::to_string(startLine), "",
                                 "a quoted cell is not closed");
            if (i < text.size() && text[i] != delimiter && text[i] != '\n' && text[i] != '\r')
                throw FieldError(errTypeMismatch, "line " + std::to_string(line), "",
                                 "text after the closing quote of a cell");
            continue;
        }
        if (c == delimiter) {
            anyContent = true;
            endCell();
            ++i;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Drops the carriage return and leaves the line feed for the next turn. Inside a
            // quoted cell both are kept.
            ++i;
        } else if (c == '\n') {
            endRow();
            ++line;
            // Must follow endRow(), which replaces row and would wipe the number. Line feeds
            // inside quoted cells were counted too, so this stays the true line of the text.
            row.line = line;
            ++i;
        } else {
            anyContent = true;
            cell += c;
            ++i;
        }
    }
    // Closes a last line that has no line feed; after a final line feed it adds nothing.
    endRow();
    return rows;
}

std::string formatDelimited(const std::vector<std::string>& cells, char delimiter) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += delimiter;
        const std::string& c = cells[i];
        bool needs = c.find(delimiter) != std::string::npos || c.find('"') != std::string::npos ||
                     c.find('\n') != std::string::npos || c.find('\r') != std::string::npos ||
                     (!c.empty() && (c.front() == ' ' || c.back() == ' ' || c.front() == '\t' || c.back() == '\t'));
        if (!needs) {
            out += c;
            continue;
        }
        out += '"';
        for (char ch : c) {
            // Doubling the quote matches the "" that parseDelimited folds back into one: a"b is
            // written "a""b".
            if (ch == '"') out += '"';
            out += ch;
        }
        out += '"';
    }
    out += '\n';
    return out;
}

}  // namespace vb
