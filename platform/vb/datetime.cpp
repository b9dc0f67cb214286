/*
 * Does calendar arithmetic, parsing and formatting on day serials, and holds the clock that
 * supplies the current moment. Serials are turned into year, month and day through a day count
 * from 1970, and split feeds both the field functions and Format. Now follows either the system
 * clock or a manual one, whose state sits in a single ClockState. In manual mode advanceMs moves
 * the date and the millisecond count together and runs timer callbacks on the caller's thread.
 */
#include "platform/vb/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "platform/vb/strings.h"

namespace vb {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last.
    y -= m <= 2;
    // The 399 makes the division round down for negative years too.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, with March as month 0. For 1 May that is (153 * 2 + 2) / 5 = 61, the
    // 31 days of March plus the 30 of April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days; 719468 is the distance from 1 March of year 0 to 1 January
    // 1970.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil: it finds the era, the year within it, then the day of a year that
// starts in March.
void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days first, so that dividing by 365 cannot run into the next year on a
    // leap day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 0-9 are March to December; 10 and 11 are January and February, which belong to the
    // next calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Comes to -25569. It is added to a serial to get days from 1970 and subtracted to go back.
const long long kEpochOffset = daysFromCivil(1899, 12, 30);  // serial 0 in days from 1970

struct Parts {
    int y, mo, d, h, mi, s;
};

Parts split(DateTime t) {
    double day = std::floor(t.serial);
    double frac = t.serial - day;
    // Rounds to the nearest second, since a time kept as a fraction of a day is seldom exact.
    // Cutting it off could show 7:41:37 for 7:41:38.
    long long secs = std::llround(frac * 86400.0);
    // Rounding can reach a full day: 23:59:59.7 becomes 0:00:00 of the next day, not hour 24.
    if (secs >= 86400) {
        secs -= 86400;
        day += 1;
    }
    Parts p{};
    civilFromDays(static_cast<long long>(day) + kEpochOffset, p.y, p.mo, p.d);
    p.h = static_cast<int>(secs / 3600);
    p.mi = static_cast<int>(secs / 60 % 60);
    p.s = static_cast<int>(secs % 60);
    return p;
}

// --- The clock -----------------------------------------------------------------------------------

struct ManualTimer {
    int interval;
    // On the manualTick scale, in milliseconds, so setting another date does not move it.
    std::int64_t due;
    std::function<void()> onTick;
};

struct ClockState {
    bool manual = false;
    DateTime manualNow{};
    std::int64_t manualTick = 0;
    // Starts at 1 because advanceMs uses 0 for "no timer due". Ids are not reused, even after
    // useSystem clears the timers.
    int nextId = 1;
    std::map<int, ManualTimer> timers;
};

// Built on first use, so code that runs during static initialisation can already call the clock.
ClockState& state() {
    static ClockState s;
    return s;
}

DateTime systemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    // std::tm has no fraction of a second, so the milliseconds come from the same reading of the
    // clock.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    long long days = daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                   static_cast<unsigned>(local.tm_mday)) -
                     kEpochOffset;
    double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(ms) / 1000.0;
    return DateTime{static_cast<double>(days) + secs / 86400.0};
}

}  // namespace

DateTime Now() { return state().manual ? state().manualNow : systemNow(); }

DateTime Today() { return DateTime{std::floor(Now().serial)}; }

Single Timer() {
    DateTime n = Now();
    double frac = n.serial - std::floor(n.serial);
    // Not rounded to whole seconds, and back to 0 at midnight: serial 2.5 gives 43200.
    return static_cast<Single>(frac * 86400.0);
}

Long DayNumber(DateTime d) { return static_cast<Long>(std::floor(d.serial)); }

DateTime DateSerial(int year, int month, int day) {
    int m0 = month - 1;
    // Carries whole years both ways: month 14 is February of the next year, month 0 is December of
    // the year before.
    int yAdj = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
    int mAdj = ((m0 % 12) + 12) % 12 + 1;
    // Counts on from the first of the month, so day 0 is the last day of the month before.
    long long days = daysFromCivil(yAdj, static_cast<unsigned>(mAdj), 1) - kEpochOffset + (day - 1);
    return DateTime{static_cast<double>(days)};
}

// Nothing wraps at midnight: 24 hours give 1.0, which moves a date on by one day when added.
DateTime TimeSerial(int hour, int minute, int second) {
    return DateTime{(hour * 3600.0 + minute * 60.0 + second) / 86400.0};
}

int Year(DateTime d) { return split(d).y; }
int Month(DateTime d) { return split(d).mo; }
int Day(DateTime d) { return split(d).d; }
int Hour(DateTime d) { return split(d).h; }
int Minute(DateTime d) { return split(d).mi; }
int Second(DateTime d) { return split(d).s; }

int Weekday(DateTime d) {
    long long days = static_cast<long long>(std::floor(d.serial));  // serial 0 was a Saturday
    // Serial 0 gives 6 + 1 = 7, Saturday. The second % 7 keeps the result in 1-7 for days before
    // serial 0.
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

DateTime DateAdd(std::string_view interval, double number, DateTime d) {
    std::string iv = LCase(interval);
    double frac = d.serial - std::floor(d.serial);
    // Fix drops the fraction of number, so 1.9 adds one day and -1.9 takes one away. "w" adds
    // single days here; weeks are "ww".
    if (iv == "d" || iv == "y" || iv == "w") return DateTime{d.serial + Fix(number)};
    if (iv == "ww") return DateTime{d.serial + 7 * Fix(number)};
    if (iv == "h") return DateTime{d.serial + Fix(number) / 24.0};
    if (iv == "n") return DateTime{d.serial + Fix(number) / 1440.0};
    if (iv == "s") return DateTime{d.serial + Fix(number) / 86400.0};
    if (iv == "m" || iv == "q" || iv == "yyyy") {
        int months = static_cast<int>(Fix(number)) * (iv == "q" ? 3 : iv == "yyyy" ? 12 : 1);
        Parts p = split(d);
        // Months are counted from year 0, so the year and month fall out of one division.
        int total = p.y * 12 + (p.mo - 1) + months;
        int y = total / 12, m = total % 12 + 1;
        // The day before the first of the next month. For December m + 1 is 13, which DateSerial
        // carries into January.
        int last = Day(DateTime{DateSerial(y, m + 1, 1).serial - 1});
        // A day the target month lacks becomes its last day: 31 January 2026 plus one month is 28
        // February.
        int day = p.d < last ? p.d : last;
        return DateTime{DateSerial(y, m, day).serial + frac};
    }
    raise(errInvalidCall);
}

long DateDiff(std::string_view interval, DateTime a, DateTime b) {
    std::string iv = LCase(interval);
    // Each side is floored before subtracting, so from late one evening to early next morning
    // counts as one day.
    if (iv == "d" || iv == "y") return static_cast<long>(std::floor(b.serial) - std::floor(a.serial));
    if (iv == "h") return static_cast<long>(std::floor(b.serial * 24) - std::floor(a.serial * 24));
    if (iv == "n") return static_cast<long>(std::floor(b.serial * 1440) - std::floor(a.serial * 1440));
    // Rounded, because a whole second stored as a fraction of a day can lie just below its true
    // value.
    if (iv == "s") return static_cast<long>(std::llround(b.serial * 86400) - std::llround(a.serial * 86400));
    // The day is ignored: 31 January to 1 February counts as one month.
    if (iv == "m") return (Year(b) - Year(a)) * 12 + (Month(b) - Month(a));
    if (iv == "yyyy") return Year(b) - Year(a);
    if (iv == "ww" || iv == "w") return static_cast<long>((std::floor(b.serial) - std::floor(a.serial)) / 7);
    raise(errInvalidCall);
}

namespace {
// Tries the year-first form, then month/day/year, and takes what follows as a time. out is written
// only on success.
bool parseDate(std::string_view text, DateTime& out) {
    std::string t = Trim(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char ampm[3] = {0};
    int n = 0;
    double date = 0;
    bool haveDate = false;
    const char* c = t.c_str();
    int used = 0;
    // The year must be above 99, so "12-21-26" is not taken as a date in year 12.
    if (std::sscanf(c, "%d-%d-%d%n", &y, &mo, &d, &used) == 3 && y > 99) {
        haveDate = true;
    } else if (std::sscanf(c, "%d/%d/%d%n", &mo, &d, &y, &used) == 3) {
        // Two-digit years below 30 go to 2000 and the others to 1900: 29 is 2029, 30 is 1930.
        if (y < 30) y += 2000;
        else if (y < 100) y += 1900;
        haveDate = true;
    } else {
        // The first scan may have set this before its year was refused; without the reset, a time
        // after such a date would be accepted alone.
        used = 0;
    }
    if (haveDate) {
        if (mo < 1 || mo > 12 || d < 1 || d > 31) return false;
        date = DateSerial(y, mo, d).serial;
    }
    std::string rest = Trim(std::string_view(t).substr(static_cast<std::size_t>(used)));
    double time = 0;
    if (!rest.empty()) {
        n = std::sscanf(rest.c_str(), "%d:%d:%d %2s", &h, &mi, &s, ampm);
        if (n < 2) {
            s = 0;
            n = std::sscanf(rest.c_str(), "%d:%d %2s", &h, &mi, ampm);
            if (n < 2) return false;
        }
        std::string ap = UCase(ampm);
        // 12 is the exception in both halves of the day: 12 PM stays 12 and 12 AM becomes 0.
        if (ap == "PM" && h < 12) h += 12;
        if (ap == "AM" && h == 12) h = 0;
        if (h > 23 || mi > 59 || s > 59) return false;
        time = TimeSerial(h, mi, s).serial;
    } else if (!haveDate) {
        return false;
    }
    out = DateTime{date + time};
    return true;
}
}  // namespace

DateTime CDate(std::string_view text) {
    DateTime d;
    if (!parseDate(text, d)) raise(errTypeMismatch);
    return d;
}

// Shares parseDate with CDate, so it is true exactly for the texts CDate can convert.
bool IsDate(std::string_view text) {
    DateTime d;
    return parseDate(text, d);
}

// Named formats call Format again with a written-out pattern. Other patterns are read left to
// right, where the length of a run of one letter picks the form.
std::string Format(DateTime d, std::string_view pattern) {
    static const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    std::string p(pattern);
    if (p.empty() || p == "General Date") {
        bool hasDate = std::floor(d.serial) != 0;
        bool hasTime = d.serial != std::floor(d.serial);
        if (hasDate && hasTime) return Format(d, "m/d/yyyy h:mm:ss AM/PM");
        if (hasTime) return Format(d, "h:mm:ss AM/PM");
        return Format(d, "m/d/yyyy");
    }
    if (p == "Short Date") return Format(d, "m/d/yyyy");
    if (p == "Long Date") return Format(d, "dddd, mmmm d, yyyy");
    if (p == "Medium Date") return Format(d, "dd-mmm-yy");
    if (p == "Long Time") return Format(d, "h:mm:ss AM/PM");
    if (p == "Medium Time") return Format(d, "hh:mm AM/PM");
    if (p == "Short Time") return Format(d, "hh:mm");

    Parts t = split(d);
    // Searched for in the whole pattern beforehand, because the hour is normally written before
    // the marker that makes it a 12-hour one.
    bool twelve = LCase(p).find("am/pm") != std::string::npos || LCase(p).find("a/p") != std::string::npos;
    std::string out;
    bool lastWasHour = false;
    auto two = [](int v) {
        char b[8];
        std::snprintf(b, sizeof b, "%02d", v);
        return std::string(b);
    };
    for (std::size_t i = 0; i < p.size();) {
        // Length of the run of one letter from i, in either case.
        auto run = [&](char c) {
            std::size_t k = i;
            while (k < p.size() && (p[k] == c || p[k] == c - 32 || p[k] == c + 32)) ++k;
            return k - i;
        };
        char c = p[i];
        char lc = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (LCase(p.substr(i, 5)) == "am/pm") {
            std::string ap = t.h < 12 ? "AM" : "PM";
            // The marker's first letter decides the case: "am/pm" gives "pm", "AM/PM" gives "PM".
            out += (c == 'a') ? LCase(ap) : ap;
            i += 5;
            continue;
        }
        if (LCase(p.substr(i, 3)) == "a/p") {
            std::string ap = t.h < 12 ? "A" : "P";
            out += (c == 'a') ? LCase(ap) : ap;
            i += 3;
            continue;
        }
        if (lc == 'd') {
            std::size_t n = run('d');
            if (n == 1) out += std::to_string(t.d);
            else if (n == 2) out += two(t.d);
            else if (n == 3) out += std::string(kDays[Weekday(d) - 1]).substr(0, 3);
            else if (n == 4) out += kDays[Weekday(d) - 1];
            else notHandled("Format pattern \"" + p + "\"");
            i += n;
            lastWasHour = false;
        } else if (lc == 'y') {
            std::size_t n = run('y');
            if (n == 2) out += two(t.y % 100);
            else if (n == 4) out += std::to_string(t.y);
            else notHandled("Format pattern \"" + p + "\"");
            i += n;
            lastWasHour = false;
        } else if (lc == 'm') {
            std::size_t n = run('m');
            // "m" means minutes right after an hour and the month elsewhere. Separators leave
            // lastWasHour set, so "h:mm" works, while three or more letters still give the month.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? std::to_string(t.mi) : two(t.mi);
            } else if (n == 1) out += std::to_string(t.mo);
            else if (n == 2) out += two(t.mo);
            else if (n == 3) out += std::string(kMonths[t.mo - 1]).substr(0, 3);
            else if (n == 4) out += kMonths[t.mo - 1];
            else notHandled("Format pattern \"" + p + "\"");
            i += n;
            lastWasHour = false;
        } else if (lc == 'h') {
            std::size_t n = run('h');
            int h = t.h;
            if (twelve) {
                h %= 12;
                // Hours 0 and 12 both show as 12, and 19 shows as 7.
                if (h == 0) h = 12;
            }
            out += n == 1 ? std::to_string(h) : two(h);
            i += n;
            lastWasHour = true;
        } else if (lc == 'n') {
            std::size_t n = run('n');
            out += n == 1 ? std::to_string(t.mi) : two(t.mi);
            i += n;
            lastWasHour = false;
        } else if (lc == 's') {
            std::size_t n = run('s');
            out += n == 1 ? std::to_string(t.s) : two(t.s);
            i += n;
            lastWasHour = false;
        } else if (c == ':' || c == '/' || c == ' ' || c == ',' || c == '-' || c == '.') {
            out.push_back(c);
            ++i;
        } else if (c == '"') {
            std::size_t close = p.find('"', i + 1);
            if (close == std::string::npos) notHandled("Format pattern \"" + p + "\"");
            out += p.substr(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == '\\' && i + 1 < p.size()) {
            out.push_back(p[i + 1]);
            i += 2;
        } else {
            // i does not move here, so the loop relies on notHandled not returning.
            notHandled("Format pattern \"" + p + "\"");
        }
    }
    return out;
}

std::string CStr(DateTime d) { return Format(d, "General Date"); }

namespace clock {

void useSystem() {
    state().manual = false;
    state().timers.clear();
}

// Sets only the date. The millisecond count and the timers stay, so elapsed times do not jump.
void setManual(DateTime start) {
    state().manual = true;
    state().manualNow = start;
}

bool isManual() { return state().manual; }

// The manual count starts at 0 and the steady clock at a point of its own, so readings from the
// two modes cannot be compared.
std::int64_t tickMs() {
    if (state().manual) return state().manualTick;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void advanceMs(std::int64_t ms) {
    ClockState& s = state();
    if (!s.manual) raise(errInvalidCall, "advanceMs needs a manual clock");
    // Fixed before any callback runs. With an interval of 400, advancing 1000 from the start fires
    // at 400 and 800, leaves the next at 1200 and stops at 1000.
    std::int64_t target = s.manualTick + ms;
    while (true) {
        int dueId = 0;
        std::int64_t due = 0;
        // Searched afresh on each pass, since a callback may add, change or remove timers. Equal
        // due times go to the lowest id, as the map is in id order.
        for (auto& [id, t] : s.timers) {
            // A timer with interval 0 must be passed over: it would stay due and the loop would
            // not end.
            if (t.interval > 0 && t.due <= target && (dueId == 0 || t.due < due)) {
                dueId = id;
                due = t.due;
            }
        }
        if (dueId == 0) break;
        // The clock moves to the due moment before the callback, which therefore sees its own time
        // in Now and tickMs.
        s.manualNow.serial += static_cast<double>(due - s.manualTick) / 86400000.0;
        s.manualTick = due;
        ManualTimer& t = s.timers.at(dueId);
        // Set before the callback, so that a setTimerInterval call made inside it has the last
        // word.
        t.due += t.interval;
        auto cb = t.onTick;  // the callback may remove its own timer
        cb();
    }
    s.manualNow.serial += static_cast<double>(target - s.manualTick) / 86400000.0;
    s.manualTick = target;
}

int addTimer(int intervalMs, std::function<void()> onTick) {
    ClockState& s = state();
    int id = s.nextId++;
    s.timers[id] = ManualTimer{intervalMs, s.manualTick + intervalMs, std::move(onTick)};
    return id;
}

// Starts a full new interval from the current count; 0 or less turns the timer off but keeps it.
// An unknown id is ignored.
void setTimerInterval(int id, int intervalMs) {
    ClockState& s = state();
    auto it = s.timers.find(id);
    if (it == s.timers.end()) return;
    it->second.interval = intervalMs;
    it->second.due = s.manualTick + intervalMs;
}

void removeTimer(int id) { state().timers.erase(id); }

// Includes timers that are turned off, as only removeTimer and useSystem drop them.
int manualTimerCount() { return static_cast<int>(state().timers.size()); }

}  // namespace clock

}  // namespace vb
