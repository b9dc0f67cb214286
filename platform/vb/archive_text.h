#pragma once
// Text forms of records, through the same field lists as the binary archives of archive.h, so the
// dump of a file and the table it is compiled from name every field exactly as the packed layout
// does.
//
// Field paths. A field is named by its path: the member's name, "(i)" after each array index (the
// array's own bounds, so Stats(0) to Stats(6)) and "." between a record and a member of it:
//     Name    Stats(2)    Guilds(0).Level    WindowPos(20).WindowState    Sanctuary.X
// Only leaves have paths: numbers, strings, fixed strings and blocks; never a nested record or an
// array as a whole.
//
// Values as text ("cell text"):
//     Integer, Long, Byte        decimal: -12
//     Single, Double             the shortest decimal that reads back to the same bits: 1.5, 0.1, 1e+20
//     Currency                   exact, up to four decimals, no grouping: 1500, -0.25, 12.3456
//     bool                       -1 or 0 (also read: True, False)
//     std::string                the bytes as they are
//     FixedString<N>             the bytes without the trailing blanks (reading pads them back)
//     Block<N>                   hexadecimal bytes with the trailing zero bytes left out; empty = all zeros
// Numbers may carry blanks around them; an empty cell is not a number.
//
// Dump text: one line per leaf, "Path=value", in field-list order, with cell text for numbers and
// blocks and quote()d strings, so a line break or a quote inside a name cannot make two lines of one:
//     Items(3).Code=12
//     Name="Sir \"Bob\"\x0A"
//
// Binding rows (the table compiler's side): a header row names fields by path; each further row
// sets those fields of a record, every other field keeps the value the record had. A header that
// names no field, a header given twice, or a cell that does not fit its field raises a FieldError
// that names the field and the cell text:
//     vb::RowBinder<RaceRecord> binder(headerCells);       // checks the header once
//     RaceRecord r;                                         // the defaults for omitted columns
//     binder.bind(r, rowCells);                             // FieldError on a bad cell
// and the reverse: headerRow(rec) and valueRow(rec) give every leaf of a record as a header and a
// value row that bind back to the same bytes.
//
// parseDelimited()/formatDelimited() read and write the rows of CSV (',') or TSV ('\t') text.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/types.h"

namespace vb {

// A cell or header that does not fit the record: `field` is the path (or the header text), `text`
// the cell as given. Number is 13 (Type mismatch) for text that is not a value of the field's type,
// 6 (Overflow) for a value outside it, 9 (Subscript out of range) for a header that names no field.
struct FieldError : Error {
    FieldError(int number, std::string field, std::string text, const std::string& why);
    std::string field;
    std::string text;
};

// ------------------------------------------------------------------------------------------------
// Values as text

std::string quote(std::string_view bytes);  // "..." with \" \\ and \xHH for bytes outside 0x20-0x7E
// The bytes of a quote()d text; raises FieldError (13) naming `field` when it is not one.
std::string unquote(std::string_view quoted, std::string_view field = "");

namespace textcodec {
std::string formatInteger(long long v);
std::string formatSingle(float v);
std::string formatDouble(double v);
std::string formatCurrency(Currency v);
std::string formatBytes(const std::uint8_t* p, std::size_t n);  // hex, trailing zero bytes left out
long long parseInteger(std::string_view text, long long lo, long long hi, std::string_view field, const char* type);
float parseSingle(std::string_view text, std::string_view field);
double parseDouble(std::string_view text, std::string_view field);
Currency parseCurrency(std::string_view text, std::string_view field);
bool parseBool(std::string_view text, std::string_view field);
void parseBytes(std::string_view text, std::uint8_t* p, std::size_t n, std::string_view field);
}  // namespace textcodec

// The cell text of one leaf value.
template <class T>
std::string formatCell(const T& v) {
    using namespace textcodec;
    if constexpr (std::is_same_v<T, bool>) return v ? "-1" : "0";
    else if constexpr (std::is_same_v<T, Single>) return formatSingle(v);
    else if constexpr (std::is_same_v<T, Double>) return formatDouble(v);
    else if constexpr (std::is_same_v<T, Currency>) return formatCurrency(v);
    else if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (is_fixed_string<T>::value) return v.trimmed();
    else if constexpr (is_block<T>::value) return formatBytes(v.bytes.data(), T::size());
    else if constexpr (std::is_integral_v<T>) return formatInteger(static_cast<long long>(v));
    else static_assert(sizeof(T) == 0, "not a leaf type");
}

// Reads cell text into one leaf value; `field` names it in the error.
template <class T>
void parseCell(std::string_view text, T& v, std::string_view field) {
    using namespace textcodec;
    if constexpr (std::is_same_v<T, bool>) v = parseBool(text, field);
    else if constexpr (std::is_same_v<T, Single>) v = parseSingle(text, field);
    else if constexpr (std::is_same_v<T, Double>) v = parseDouble(text, field);
    else if constexpr (std::is_same_v<T, Currency>) v = parseCurrency(text, field);
    else if constexpr (std::is_same_v<T, std::string>) {
        if (text.size() > 32767)
            throw FieldError(errOverflow, std::string(field), std::string(text.substr(0, 40)),
                             "longer than 32767 bytes");
        v.assign(text);
    } else if constexpr (is_fixed_string<T>::value) {
        if (text.size() > T::size())
            throw FieldError(errOverflow, std::string(field), std::string(text),
                             "longer than " + std::to_string(T::size()) + " characters");
        v = text;
    } else if constexpr (is_block<T>::value) parseBytes(text, v.bytes.data(), T::size(), field);
    else if constexpr (std::is_integral_v<T>) {
        const char* type = sizeof(T) == 1 ? "Byte" : sizeof(T) == 2 ? "Integer" : "Long";
        v = static_cast<T>(
            parseInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), field, type));
    } else static_assert(sizeof(T) == 0, "not a leaf type");
}

// The dump text of one leaf value: cell text, strings quoted.
template <class T>
std::string formatDump(const T& v) {
    if constexpr (std::is_same_v<T, std::string> || is_fixed_string<T>::value) return quote(formatCell(v));
    else return formatCell(v);
}
// Reads dump text (a quoted string for string fields, cell text otherwise) into one leaf value.
template <class T>
void parseDump(std::string_view text, T& v, std::string_view field) {
    if constexpr (std::is_same_v<T, std::string> || is_fixed_string<T>::value)
        parseCell(unquote(text, field), v, field);
    else parseCell(text, v, field);
}

// ------------------------------------------------------------------------------------------------
// Walking the leaves of a record

// The type a leaf has on disk: the member's own type, or Disk for a member listed with As<Disk>.
template <class Disk>
struct DiskType {
    using type = Disk;
};

// Runs a field list and calls f(path, member, DiskType<D>{}) for every leaf, in field-list order.
// The member is the record's own; D is the type the leaf is packed as.
template <class F>
class FieldWalker {
public:
    explicit FieldWalker(F& f, std::string prefix = "") : f_(f), path_(std::move(prefix)) {}

    template <class T>
    void operator()(const char* name, T& v) {
        std::size_t keep = path_.size();
        appendName(name);
        visit(v, DiskType<T>{});
        path_.resize(keep);
    }
    template <class T>
    void operator()(const char* name, const T& v) {
        (*this)(name, const_cast<T&>(v));
    }
    template <class T, class Disk>
    void operator()(const char* name, T& v, As<Disk>) {
        std::size_t keep = path_.size();
        appendName(name);
        f_(static_cast<const std::string&>(path_), v, DiskType<Disk>{});
        path_.resize(keep);
    }
    template <class T, class Disk>
    void operator()(const char* name, const T& v, As<Disk> d) {
        (*this)(name, const_cast<T&>(v), d);
    }
    void at(std::size_t) const {}
    void origin() const {}

private:
    void appendName(const char* name) {
        if (!name || !*name) return;
        if (!path_.empty() && path_.back() != '.') path_ += '.';
        path_ += name;
    }
    template <class T, class D>
    void visit(T& v, DiskType<D> d) {
        if constexpr (is_fixed_array<T>::value) {
            long i = T::lower;
            for (auto& e : v) {
                std::size_t keep = path_.size();
                path_ += '(';
                path_ += std::to_string(i++);
                path_ += ')';
                visit(e, DiskType<std::remove_reference_t<decltype(e)>>{});
                path_.resize(keep);
            }
        } else if constexpr (is_scalar_v<T>) {
            f_(static_cast<const std::string&>(path_), v, d);
        } else {
            fields(*this, v);
        }
    }
    F& f_;
    std::string path_;
};

// Calls f(path, member, DiskType<D>{}) for every leaf of rec; paths start with prefix.
template <class Rec, class F>
void forEachField(Rec& rec, F&& f, std::string prefix = "") {
    FieldWalker<std::remove_reference_t<F>> w(f, std::move(prefix));
    w("", rec);
}

// Every leaf path of a record, in field-list order.
template <class Rec>
std::vector<std::string> fieldPaths(const Rec& rec) {
    std::vector<std::string> out;
    forEachField(const_cast<Rec&>(rec), [&](const std::string& p, auto&, auto) { out.push_back(p); });
    return out;
}

// ------------------------------------------------------------------------------------------------
// Dump

// Every leaf as "prefix + path=value\n". A prefix such as "Items(3)." names the record's place.
template <class Rec>
std::string dumpText(const Rec& rec, std::string_view prefix = "") {
    std::string out;
    forEachField(
        const_cast<Rec&>(rec),
        [&](const std::string& path, auto& v, auto disk) {
            using D = typename decltype(disk)::type;
            out += path;
            out += '=';
            out += formatDump(static_cast<D>(v));
            out += '\n';
        },
        std::string(prefix));
    return out;
}

namespace detail {
template <class T, class D>
void assignFromCell(T& member, std::string_view text, std::string_view field, bool dump) {
    D d{};
    if (dump) parseDump(text, d, field);
    else parseCell(text, d, field);
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, D> && std::is_integral_v<D>) {
        if (static_cast<long long>(d) < static_cast<long long>(std::numeric_limits<T>::min()) ||
            static_cast<long long>(d) > static_cast<long long>(std::numeric_limits<T>::max()))
            throw FieldError(errOverflow, std::string(field), std::string(text), "out of range");
    }
    member = static_cast<T>(d);
}
template <class Rec>
void setOne(Rec& rec, std::string_view path, std::string_view text, bool dump) {
    bool found = false;
    forEachField(rec, [&](const std::string& p, auto& member, auto disk) {
        if (found || p != path) return;
        found = true;
        using T = std::remove_reference_t<decltype(member)>;
        assignFromCell<T, typename decltype(disk)::type>(member, text, p, dump);
    });
    if (!found) throw FieldError(errSubscript, std::string(path), std::string(text), "no such field");
}
}  // namespace detail

// Sets the one leaf named by path from cell text.
template <class Rec>
void setField(Rec& rec, std::string_view path, std::string_view cellText) {
    detail::setOne(rec, path, cellText, false);
}
// Sets the one leaf named by path from its dump text (strings quoted).
template <class Rec>
void setFieldFromDump(Rec& rec, std::string_view path, std::string_view dumpValue) {
    detail::setOne(rec, path, dumpValue, true);
}

// The cell text of the leaf named by path; FieldError (9) when there is none.
template <class Rec>
std::string getField(const Rec& rec, std::string_view path) {
    std::string out;
    bool found = false;
    forEachField(const_cast<Rec&>(rec), [&](const std::string& p, auto& v, auto disk) {
        if (found || p != path) return;
        found = true;
        out = formatCell(static_cast<typename decltype(disk)::type>(v));
    });
    if (!found) throw FieldError(errSubscript, std::string(path), "", "no such field");
    return out;
}

// ------------------------------------------------------------------------------------------------
// Rows

// Binds rows to records by a header row of field paths.
template <class Rec>
class RowBinder {
public:
    // Checks the header: every cell must name a leaf of Rec, none twice. Blank header cells
    // (a trailing separator) are ignored together with their column.
    explicit RowBinder(const std::vector<std::string>& header) : header_(header) {
        Rec probe{};
        std::unordered_map<std::string, int> known;
        for (const std::string& p : fieldPaths(probe)) known.emplace(p, 0);
        for (std::size_t i = 0; i < header_.size(); ++i) {
            std::string h = trimBlanks(header_[i]);
            header_[i] = h;
            if (h.empty()) continue;
            if (!known.count(h)) throw FieldError(errSubscript, h, h, "no such field");
            if (!column_.emplace(h, static_cast<int>(i)).second)
                throw FieldError(errSubscript, h, h, "named twice in the header");
        }
    }
    // Sets the fields the header names from the row's cells. A row shorter than the header leaves
    // the missing columns' fields as they are; a longer one raises FieldError.
    void bind(Rec& rec, const std::vector<std::string>& row) const {
        if (row.size() > header_.size()) {
            for (std::size_t i = header_.size(); i < row.size(); ++i)
                if (!trimBlanks(row[i]).empty())
                    throw FieldError(errSubscript, "column " + std::to_string(i + 1), row[i], "has no header");
        }
        forEachField(rec, [&](const std::string& p, auto& member, auto disk) {
            auto it = column_.find(p);
            if (it == column_.end() || static_cast<std::size_t>(it->second) >= row.size()) return;
            using T = std::remove_reference_t<decltype(member)>;
            detail::assignFromCell<T, typename decltype(disk)::type>(member, row[static_cast<std::size_t>(it->second)],
                                                                     p, false);
        });
    }
    const std::vector<std::string>& header() const { return header_; }
    bool hasColumn(std::string_view path) const { return column_.count(std::string(path)) != 0; }

private:
    static std::string trimBlanks(const std::string& s) {
        std::size_t a = 0, b = s.size();
        while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
        while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
        return s.substr(a, b - a);
    }
    std::vector<std::string> header_;
    std::unordered_map<std::string, int> column_;
};

// Every leaf path of the record (a header row that names all of it).
template <class Rec>
std::vector<std::string> headerRow(const Rec& rec) {
    return fieldPaths(rec);
}
// Every leaf's cell text, in the order of headerRow.
template <class Rec>
std::vector<std::string> valueRow(const Rec& rec) {
    std::vector<std::string> out;
    forEachField(const_cast<Rec&>(rec), [&](const std::string&, auto& v, auto disk) {
        out.push_back(formatCell(static_cast<typename decltype(disk)::type>(v)));
    });
    return out;
}

// One row of delimited text with the line it starts on (1-based).
struct TextRow {
    long line = 0;
    std::vector<std::string> cells;
};
// Splits CSV (delimiter ',') or TSV ('\t') text into rows. A cell may be enclosed in double
// quotes, which lets it hold the delimiter, line breaks and "" for one quote; line ends may be LF or
// CRLF; empty lines are skipped. A quote left open raises FieldError naming the line.
std::vector<TextRow> parseDelimited(std::string_view text, char delimiter);
// One row as delimited text ending in "\n"; cells holding the delimiter, a quote, a line break or
// leading or trailing blanks are quoted.
std::string formatDelimited(const std::vector<std::string>& cells, char delimiter);

}  // namespace vb
