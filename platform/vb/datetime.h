#pragma once
// Dates as the language keeps them (days since 30 December 1899, the time as the fraction), and
// the one clock every date, Timer and timer tick of the program goes through. Tests switch the
// clock to manual and step it, so no test sleeps.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/vb/types.h"

namespace vb {

struct DateTime {
    double serial = 0;  // 1 January 1900 is 2.0
    friend auto operator<=>(DateTime, DateTime) = default;
};

DateTime Now();
DateTime Today();  // the language's Date: today at midnight
// Seconds since midnight.
Single Timer();
// The whole day number of a date (1 January 1900 is day 2).
Long DayNumber(DateTime d);

DateTime DateSerial(int year, int month, int day);  // months and days outside their range carry over
DateTime TimeSerial(int hour, int minute, int second);
int Year(DateTime d);
int Month(DateTime d);
int Day(DateTime d);
int Hour(DateTime d);
int Minute(DateTime d);
int Second(DateTime d);
int Weekday(DateTime d);  // 1 = Sunday
// DateAdd with the intervals "yyyy", "q", "m", "ww", "d", "y", "w", "h", "n", "s".
DateTime DateAdd(std::string_view interval, double number, DateTime d);
// DateDiff in the same intervals, counting boundaries crossed.
long DateDiff(std::string_view interval, DateTime a, DateTime b);
// Reads "m/d/yyyy", "m/d/yyyy h:mm:ss AM", "yyyy-mm-dd" and times; "Type mismatch" otherwise.
DateTime CDate(std::string_view text);
bool IsDate(std::string_view text);

std::string Format(DateTime d, std::string_view pattern);
// The general date text: short date and long time ("12/21/2026 7:41:38 PM").
std::string CStr(DateTime d);

namespace clock {
// Follow the system clock (the default).
void useSystem();
// Stop at a fixed moment; time then moves only through advanceMs.
void setManual(DateTime start);
bool isManual();
// Move a manual clock forward, firing the manual timers that fall due, in time order.
void advanceMs(std::int64_t ms);
// Milliseconds on a steady count (for elapsed times and timers).
std::int64_t tickMs();

// Timers driven by a manual clock (the forms layer uses these in tests instead of real timers).
int addTimer(int intervalMs, std::function<void()> onTick);
void setTimerInterval(int id, int intervalMs);
void removeTimer(int id);
int manualTimerCount();
}  // namespace clock

}  // namespace vb
