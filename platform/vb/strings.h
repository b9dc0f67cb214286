#pragma once
// The language's string and conversion functions over Windows-1252 byte strings.
// Positions are 1-based as in the language; a start below 1 raises "Invalid procedure call".
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/types.h"

namespace vb {

// --- Text ----------------------------------------------------------------------------------------
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long length);
long Len(std::string_view s);
std::string LTrim(std::string_view s);  // blanks only, as in the language
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);
std::string UCase(std::string_view s);  // Windows-1252 letters included
std::string LCase(std::string_view s);
std::string Space(long n);
std::string String(long n, char c);
std::string Chr(int code);    // 0..255
int Asc(std::string_view s);  // first byte; empty raises "Invalid procedure call"
// InStr([start,] s, find): position of find in s from start, 0 when absent; binary compare.
long InStr(std::string_view s, std::string_view find);
long InStr(long start, std::string_view s, std::string_view find);
long InStrRev(std::string_view s, std::string_view find);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter);
// StrComp with text compare (case-insensitive over Windows-1252): -1, 0 or 1.
int StrCompText(std::string_view a, std::string_view b);
// Like with the ? * # [list] patterns, binary compare.
bool Like(std::string_view s, std::string_view pattern);

// --- Numbers -------------------------------------------------------------------------------------
// CInt/CLng: round half to even; "Overflow" outside the type.
Integer CInt(double v);
Long CLng(double v);
inline Integer CInt(Currency c) { return CInt(c.toDouble()); }
inline Long CLng(Currency c) { return CLng(c.toDouble()); }
Single CSng(double v);  // "Overflow" outside the Single range
Byte CByte(double v);
inline Currency CCur(double v) { return Currency::fromDouble(v); }
// Int floors, Fix truncates; both keep the value's type.
double Int(double v);
double Fix(double v);
Currency Int(Currency v);
Currency Fix(Currency v);
// Round half to even to a number of decimals, as Round does.
double Round(double v, int decimals = 0);
long Sgn(double v);
// Log: the natural logarithm; "Invalid procedure call or argument" for 0, a negative value or NaN.
double Log(double v);
// Exp: "Overflow" beyond the Double range.
double Exp(double v);
// Floating division that raises "Division by zero" (or "Overflow" for 0 / 0) instead of giving
// an infinity or NaN.
double Divide(double a, double b);

// Val: reads a number from the start of the text, skipping blanks, tabs and line feeds anywhere,
// stopping at the first character that cannot continue it; "&H" and "&O" prefixes are understood.
double Val(std::string_view s);

// Str: a number as text, a leading blank for values that are not negative.
std::string Str(double v);
std::string Str(float v);
std::string Str(long long v);
inline std::string Str(int v) { return Str(static_cast<long long>(v)); }
inline std::string Str(long v) { return Str(static_cast<long long>(v)); }
inline std::string Str(short v) { return Str(static_cast<long long>(v)); }
inline std::string Str(unsigned char v) { return Str(static_cast<long long>(v)); }
std::string Str(Currency v);
// CStr: as Str without the leading blank, and with a zero before a leading point ("0.5").
std::string CStr(double v);
std::string CStr(float v);
std::string CStr(long long v);
inline std::string CStr(int v) { return CStr(static_cast<long long>(v)); }
inline std::string CStr(long v) { return CStr(static_cast<long long>(v)); }
inline std::string CStr(short v) { return CStr(static_cast<long long>(v)); }
std::string CStr(Currency v);
inline std::string CStr(const std::string& s) { return s; }

// Hex: upper-case digits without prefix; negatives in two's complement of the argument's type.
std::string Hex(Integer v);
std::string Hex(Long v);
std::string Hex(long long v);  // taken as a Long after rounding; "Overflow" outside
inline std::string Hex(Byte v) { return Hex(static_cast<Integer>(v)); }

// Format with a pattern: numeric patterns of # 0 , . with literals ("###,###,###,###,###",
// "###,###.00", "0.00"), the named formats "General Number", "Fixed", "Standard", "Percent",
// "Short Date", "Long Date", "General Date", "Long Time", "Short Time", "Medium Time", and date/time
// patterns of d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss AM/PM am/pm.
// Numbers round half away from zero. Any other pattern raises an error naming it.
std::string Format(double v, std::string_view pattern);
std::string Format(Currency v, std::string_view pattern);
inline std::string Format(long long v, std::string_view pattern) { return Format(static_cast<double>(v), pattern); }
inline std::string Format(int v, std::string_view pattern) { return Format(static_cast<double>(v), pattern); }
inline std::string Format(long v, std::string_view pattern) { return Format(static_cast<double>(v), pattern); }
inline std::string Format(short v, std::string_view pattern) { return Format(static_cast<double>(v), pattern); }
inline std::string Format(float v, std::string_view pattern) { return Format(static_cast<double>(v), pattern); }
// Format of a text: the text itself for an empty pattern.
std::string Format(const std::string& s, std::string_view pattern);

}  // namespace vb

namespace vb {
// Text to number as the conversion functions read it: "Type mismatch" when the text is not a number.
bool IsNumeric(std::string_view s);
double CDbl(std::string_view s);
inline Integer CInt(std::string_view s) { return CInt(CDbl(s)); }
inline Long CLng(std::string_view s) { return CLng(CDbl(s)); }
inline Single CSng(std::string_view s) { return CSng(CDbl(s)); }
inline Integer CInt(const std::string& s) { return CInt(std::string_view(s)); }
inline Long CLng(const std::string& s) { return CLng(std::string_view(s)); }
inline Integer CInt(const char* s) { return CInt(std::string_view(s)); }
inline Long CLng(const char* s) { return CLng(std::string_view(s)); }
}  // namespace vb
