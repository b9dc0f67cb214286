// The conversion and text functions behave as the language's: rounding, blanks, hex, patterns.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vb/vb.h"

using namespace vb;

namespace {

// Ties go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. The last two cases
// fix the order of the steps: 32767.4 and -32768.4 lie outside the 16-bit range as they stand, yet
// must pass because the range is checked after rounding.
TEST(Conversions, CIntAndCLngRoundHalfToEven) {
    struct Case {
        double in;
        int out;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},        {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.4, -32768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CInt(c.in), c.out);
        EXPECT_EQ(CLng(c.in), c.out);
    }
    // The same order for CLng: the value is above the largest 32-bit number until it is rounded
    // down to it.
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
}

TEST(Conversions, OutOfRangeRaisesOverflow) {
    // 32767.5 ties to the even 32768, one too many, but -32768.5 would tie to -32768 and fit,
    // hence -32768.6. Every comparison with a NaN is false, so a check written only as "below the
    // minimum or above the maximum" would let it through.
    for (double v : {32767.5, -32768.6, 1e10, std::nan("")}) {
        SCOPED_TRACE(v);
        try {
            CInt(v);
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number, 6);
            EXPECT_EQ(e.Description, "Overflow");
        }
    }
    EXPECT_THROW(CLng(2147483648.0), Error);
    EXPECT_THROW(CByte(-1), Error);
}

TEST(Conversions, IntFloorsFixTruncates) {
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.9), 2);
    // Currency counts in ten-thousandths, so this amount is the raw value -1. Plain integer
    // division by 10000 would give 0; Int has to go down to -1.
    EXPECT_EQ(Int(Currency::fromDouble(-0.0001)), Currency(-1));
    EXPECT_EQ(Fix(Currency::fromDouble(-1.9)), Currency(-1));
}

TEST(Conversions, LogRefusesWhatHasNoLogarithm) {
    EXPECT_DOUBLE_EQ(Log(1), 0);
    // The C library's log returns minus infinity or a NaN for these instead of throwing, so the
    // check must come before it. A test for "zero or less" alone would miss the NaN.
    for (double v : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(v);
        try {
            Log(v);
            // ADD_FAILURE lets the loop go on to the remaining values, where FAIL would return
            // from the test.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) { EXPECT_EQ(e.Number, errInvalidCall); }
    }
}

TEST(Conversions, ValReadsTheLeadingNumber) {
    // Val raises nothing for text it cannot read: it stops at the first character that does not
    // fit and gives what it has, or 0. Blanks inside the number are skipped, a comma ends it, and
    // an exponent without digits is dropped ("1e" is 1). Hex that fits 16 bits is read as a signed
    // 16-bit number, so &HFFFF is -1, while &H10000 needs more bits and is read as 32-bit, giving
    // 65536.
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {"", 0},        {"abc", 0},     {"12abc", 12},  {"  1 2 3", 123}, {"-5.25xyz", -5.25}, {".5", 0.5},
        {"1e3", 1000},  {"1e", 1},      {"&H10", 16},   {"&HFFFF", -1},   {"&H10000", 65536},  {"&HFFFFFFFF", -1},
        {"&O17", 15},   {"9.75", 9.75}, {"12.5", 12.5}, {"+7", 7},        {"3-4", 3},          {"1,000", 1},
        {"\t42\n", 42}, {"&Hzz", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(Val(c.in), c.out);
    }
}

TEST(Conversions, StrPutsABlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(Integer(-32768)), "-32768");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-0.25), "-.25");
    EXPECT_EQ(Str(1.5), " 1.5");
    // Fifteen digits are still written out in full; 1E+15 on the next line would need sixteen and
    // changes to the exponent form. At the small end the change comes between 0.0001 and 0.00001.
    EXPECT_EQ(Str(123456789012345.0), " 123456789012345");
    EXPECT_EQ(Str(1e15), " 1E+15");
    EXPECT_EQ(Str(0.0001), " .0001");
    EXPECT_EQ(Str(0.00001), " 1E-05");
    // The argument is a float, and its type sets the digits shown: seven here, where a double
    // would show more.
    EXPECT_EQ(Str(1.0f / 3.0f), " .3333333");
    EXPECT_EQ(Str(Currency::fromDouble(12.5)), " 12.5");
    // The smallest Currency step keeps all four decimals and does not turn to an exponent.
    EXPECT_EQ(Str(Currency::fromDouble(-0.0001)), "-.0001");
    EXPECT_EQ(CStr(Currency(1500)), "1500");
    EXPECT_EQ(CStr(7), "7");
    // CStr writes the zero before the point that Str leaves out.
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(-0.25), "-0.25");
    EXPECT_EQ(CStr(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(CStr(0.00001), "1E-05");
    EXPECT_EQ(Str(Currency::fromDouble(0.5)), " .5");
    EXPECT_EQ(CStr(Currency::fromDouble(0.5)), "0.5");
    EXPECT_EQ(CStr(Currency::fromDouble(-0.0001)), "-0.0001");
    EXPECT_EQ(Format(0.5, "General Number"), "0.5");
}

// The casts choose the width: -1 gives four digits as a 16-bit Integer and eight as a 32-bit Long.
// Positive values have no leading zeros, and 296 is 1*256 + 2*16 + 8, so "128".
TEST(Conversions, HexUsesTheArgumentsWidth) {
    EXPECT_EQ(Hex(Long(128)), "80");
    EXPECT_EQ(Hex(Long(-1)), "FFFFFFFF");
    EXPECT_EQ(Hex(Integer(-1)), "FFFF");
    EXPECT_EQ(Hex(Long(0)), "0");
    EXPECT_EQ(Hex(Long(296)), "128");
}

// Unlike Val, these need the whole text to be a number: blanks around it are accepted, but "abc"
// and the empty text raise where Val gives 0.
TEST(Conversions, CDblRefusesText) {
    EXPECT_DOUBLE_EQ(CDbl(" 12.5 "), 12.5);
    EXPECT_EQ(CInt("7"), 7);
    EXPECT_THROW(CDbl("abc"), Error);
    EXPECT_THROW(CInt(""), Error);
    EXPECT_TRUE(IsNumeric("-3"));
    EXPECT_FALSE(IsNumeric("3x"));
}

TEST(Format, NumberPatterns) {
    // A "#" place shows a digit only when the number has one, so 0 and 0.4 come out empty, while a
    // "0" place is always filled. Halves round away from zero here, not to even as in CInt: 0.5
    // gives "1" and 2.5 gives "3". The double nearest 2.675 is slightly below it, so "2.68" shows
    // that the decimal digits are rounded and not the binary value. After a ";" comes the pattern
    // for negatives, which supplies its own sign.
    struct Case {
        double v;
        const char* pattern;
        const char* out;
    } cases[] = {
        {1200000, "###,###,###,###,###", "1,200,000"},
        {0, "###,###,###,###,###", ""},
        {0.4, "###,###,###,###,###", ""},
        {0.5, "###,###,###,###,###", "1"},
        {-1234.5, "###,###,###,###,###", "-1,235"},
        {999, "###,###,###,###,###", "999"},
        {1000, "###,###", "1,000"},
        {1234.5, "###,###.00", "1,234.50"},
        {0.5, "###,###.00", ".50"},
        {2.675, "0.00", "2.68"},
        {2.5, "0", "3"},
        {5, "00", "05"},
        {5, "#.##", "5."},
        {0.125, "0.0#", "0.13"},
        {0.1, "0.0#", "0.1"},
        {0.256, "0%", "26%"},
        {-3, "0;(0)", "(3)"},
        {1234.567, "Standard", "1,234.57"},
        {3, "Fixed", "3.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.v));
        EXPECT_EQ(Format(c.v, c.pattern), c.out);
    }
    EXPECT_EQ(Format(Currency(1200000), "###,###,###,###,###"), "1,200,000");
}

TEST(Format, UnhandledPatternRaisesNamingIt) {
    try {
        // A pattern that is not supported has to raise, with the pattern in the description, so
        // that it cannot pass as wrongly formatted text.
        Format(1.0, "#,");
        FAIL() << "no error";
    } catch (const Error& e) { EXPECT_NE(e.Description.find("#,"), std::string::npos); }
}

TEST(Format, DatePatterns) {
    // A serial holds the day in its whole part and the time in its fraction, so adding the two
    // gives one moment.
    DateTime d{DateSerial(2026, 12, 21).serial + TimeSerial(19, 41, 8).serial};
    EXPECT_EQ(Format(d, "hh:mm:ss"), "19:41:08");
    EXPECT_EQ(Format(d, "Short Date"), "12/21/2026");
    EXPECT_EQ(Format(d, "General Date"), "12/21/2026 7:41:08 PM");
    EXPECT_EQ(Format(d, "Long Date"), "Monday, December 21, 2026");
    // Here "mm" is the month and "nn" the minutes, yet in "hh:mm:ss" above "mm" follows the hours
    // and means minutes. AM/PM turns hour 19 into 7.
    EXPECT_EQ(Format(d, "mm/dd/yy h:nn AM/PM"), "12/21/26 7:41 PM");
    // A serial without a fraction shows no time; the next line is the reverse, where day 0 shows
    // no date.
    EXPECT_EQ(Format(DateSerial(2026, 1, 5), "General Date"), "1/5/2026");
    EXPECT_EQ(CStr(DateTime{TimeSerial(0, 5, 0).serial}), "12:05:00 AM");
}

TEST(Text, PositionsCountFromOne) {
    EXPECT_EQ(Mid("Keldar", 2, 3), "eld");
    EXPECT_EQ(Mid("Keldar", 4), "dar");
    EXPECT_EQ(Mid("Keldar", 10), "");
    // Position 0 is an error, while a start beyond the end just gives empty text.
    EXPECT_THROW(Mid("Keldar", 0), Error);
    EXPECT_EQ(Left("Keldar", 20), "Keldar");
    EXPECT_EQ(Right("Keldar", 3), "dar");
    EXPECT_EQ(InStr("a--b--", "--"), 2);
    // The search starts at the third character, past the match at 2, but the result still counts
    // from the start of the whole text.
    EXPECT_EQ(InStr(3, "a--b--", "--"), 5);
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(InStr("abc", ""), 1);
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(RTrim(std::string("a\t ")), "a\t");                                  // only blanks are trimmed
    EXPECT_EQ(UCase("\xE9lan vital \xF7\xDF\xFF"), "\xC9LAN VITAL \xF7\xDF\x9F");  // ÷ and ß stay, ÿ becomes Ÿ
    EXPECT_EQ(UCase("\xE9l\x9a"), "\xC9L\x8A");                                    // é š in Windows-1252
    EXPECT_EQ(LCase("\xC9"), "\xE9");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(String(2, '*'), "**");
    EXPECT_EQ(Replace("++ met **", "++", "Ann"), "Ann met **");
    EXPECT_EQ(StrCompText("bob", "BOB"), 0);
    EXPECT_TRUE(Like("KDATA12.KEL", "KDATA##.KEL"));
    // Each "#" stands for exactly one digit, so a single digit does not match two of them.
    EXPECT_FALSE(Like("KDATA1.KEL", "KDATA##.KEL"));
}

TEST(Text, FixedStringsPadAndCut) {
    FixedString<5> s = "ab";
    EXPECT_EQ(s.str(), "ab   ");
    s = "abcdefg";
    EXPECT_EQ(s.str(), "abcde");
    EXPECT_EQ(s.trimmed(), "abcde");
    // A fixed string that was given no value holds blanks, not zero bytes, and so equals three
    // spaces.
    FixedString<3> blank;
    EXPECT_TRUE(blank.isBlank());
    EXPECT_EQ(blank, "   ");
}

TEST(Text, Windows1252RoundTripsThroughUnicode) {
    std::string all;
    // The range includes bytes such as 0x81 to which Windows-1252 assigns no character; they must
    // survive the round trip too.
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUnicode(0x80), U'\u20AC');  // the euro sign, not a C1 control
    EXPECT_EQ(cp1252ToUnicode(0x93), U'\u201C');
    EXPECT_EQ(cp1252ToUtf8("\x85"), "\xE2\x80\xA6");  // ellipsis
    EXPECT_EQ(utf8ToCp1252("\xE2\x84\xA2"), "\x99");  // trade mark sign
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");     // no byte for it
}

TEST(Currency, RoundsAndOverflows) {
    EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 0);  // half to even
    EXPECT_EQ(Currency::fromDouble(-2.5).raw(), -25000);
    // raw() counts ten-thousandths: 1.23456 is 12345.6 of them and rounds to 12346.
    EXPECT_EQ(Currency::fromDouble(1.23456).raw(), 12346);
    Currency a = Currency::fromDouble(1.5);
    // The raw product 15000 * 15000 carries the scale twice and is divided by 10000 once, giving
    // 22500, which is 2.25.
    EXPECT_EQ((a * a).raw(), 22500);
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromDouble(0.5)).raw(), 0);  // 0.00005 rounds to even
    EXPECT_EQ((Currency::fromRaw(3) * Currency::fromDouble(0.5)).raw(), 2);  // 0.00015 rounds to even
    EXPECT_DOUBLE_EQ(Currency(3) / Currency(2), 1.5);
    EXPECT_THROW(Currency(1) / Currency(0), Error);
    Currency big = Currency::fromRaw(INT64_MAX);
    EXPECT_THROW(big + Currency(1), Error);
    // A sum or difference that overflows leaves the amount as it was.
    EXPECT_THROW(big += Currency(1), Error);
    EXPECT_EQ(big.raw(), INT64_MAX);
    Currency low = Currency::fromRaw(INT64_MIN + 1);
    // Currency(1) is 10000 raw units, and only one is left above the 64-bit minimum.
    EXPECT_THROW(low -= Currency(1), Error);
    EXPECT_EQ(low.raw(), INT64_MIN + 1);
    EXPECT_THROW(Currency::fromDouble(1e20), Error);
    EXPECT_LT(Currency(-1), Currency(0));
}

TEST(Arrays, BoundsAreChecked) {
    Array<int> a(0, 3);
    a(3) = 7;
    EXPECT_THROW(a(4), Error);
    EXPECT_THROW(a(-1), Error);
    // The new upper bound must not cost the elements already stored.
    a.ReDimPreserve(5);
    EXPECT_EQ(a(3), 7);
    EXPECT_EQ(a.UBound(), 5);
    a.ReDim(1, 2);
    EXPECT_EQ(a(1), 0);
    // ReDim moved the lower bound to 1, so index 0, valid before, is now outside.
    EXPECT_THROW(a(0), Error);
    Array<int> none;
    // An array that was given no bounds has none to report and raises, rather than giving -1 or 0.
    EXPECT_THROW(none.UBound(), Error);
    FixedArray<int, 0, 35> f;
    EXPECT_THROW(f(36), Error);
    try {
        f(-1);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) { EXPECT_EQ(e.Description, "Subscript out of range"); }
}

TEST(Random, SequenceIsTheLanguagesAndSeedable) {
    SeedRnd(0x50000);
    // The language's generator from its initial state.
    EXPECT_FLOAT_EQ(Rnd(), 0.7055475f);
    EXPECT_FLOAT_EQ(Rnd(), 0.533424f);
    float last = Rnd();
    // An argument of 0 repeats the last number without advancing the generator.
    EXPECT_EQ(Rnd(0), last);
    SeedRnd(1234);
    float a = Rnd();
    SeedRnd(1234);
    EXPECT_EQ(Rnd(), a);
    for (int i = 0; i < 1000; ++i) {
        float r = Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(Random, ScriptedDrawsComeFirstThenTheGenerator) {
    SeedRnd(0x50000);
    ScriptRnd({0.53f, 0.54f, 0.8f});
    EXPECT_EQ(Rnd(), 0.53f);
    EXPECT_EQ(Rnd(0), 0.53f);  // repeating the last number uses no draw
    EXPECT_EQ(Rnd(), 0.54f);
    // Three draws were scripted and two are used up, since Rnd(0) took none.
    EXPECT_EQ(ScriptedDrawsLeft(), 1u);
    EXPECT_EQ(Rnd(), 0.8f);
    EXPECT_EQ(ScriptedDrawsLeft(), 0u);
    EXPECT_FLOAT_EQ(Rnd(), 0.7055475f);  // the generator was not advanced by the script
    EXPECT_FLOAT_EQ(Rnd(0), 0.7055475f);
}

// A reseed from the clock follows the time of day, unless tests fix it.
TEST(Random, RandomizeFollowsTheClockUnlessFixed) {
    // The generator is put to the same state before each Randomize, so the time of day is the only
    // thing that can make the results differ.
    const auto reseedAt = [](double dayFraction) {
        clock::setManual(DateTime{DateSerial(2026, 12, 21).serial + dayFraction});
        SeedRnd(0x50000);
        Randomize();
        return RndState();
    };
    EXPECT_NE(reseedAt(0.25), reseedAt(0.75));
    FixRandomizeSeed(true);
    EXPECT_EQ(reseedAt(0.25), reseedAt(0.75));
    // The fixed seed and the manual clock belong to the whole process, so both are put back for
    // the tests that follow.
    FixRandomizeSeed(false);
    clock::useSystem();
}

TEST(Clock, ManualClockStepsTimersInOrder) {
    clock::setManual(DateTime{DateSerial(2026, 12, 21).serial + 0.5});
    std::vector<std::string> log;
    int a = clock::addTimer(1000, [&] { log.push_back("a" + std::to_string(clock::tickMs())); });
    int b = clock::addTimer(1500, [&] { log.push_back("b" + std::to_string(clock::tickMs())); });
    clock::advanceMs(3000);
    // Each callback sees the tick at which it was due, not the end of the 3000 ms step. At 3000
    // both timers are due, and the one added first runs first.
    EXPECT_EQ(log, (std::vector<std::string>{"a1000", "b1500", "a2000", "a3000", "b3000"}));
    // Noon is 43200 seconds after midnight, and the clock has moved on by 3.
    EXPECT_NEAR(Timer(), 43203.0f, 0.01f);
    EXPECT_EQ(DayNumber(Now()), DayNumber(DateSerial(2026, 12, 21)));
    // The callbacks hold a reference to the local log, so the timers must be gone before the test
    // returns.
    clock::removeTimer(a);
    clock::removeTimer(b);
    clock::useSystem();
}

TEST(Dates, DayNumbersCountFrom1899) {
    EXPECT_EQ(DayNumber(DateSerial(1900, 1, 1)), 2);
    EXPECT_EQ(DayNumber(DateSerial(1899, 12, 30)), 0);
    EXPECT_EQ(DayNumber(DateSerial(2000, 2, 29)), 36585);
    EXPECT_EQ(Weekday(DateSerial(2026, 12, 21)), 2);  // Monday
    // Month 13 runs over into January of the next year.
    EXPECT_EQ(DateSerial(2026, 13, 1).serial, DateSerial(2027, 1, 1).serial);
    // February 2026 has no 31st, so adding a month stops at its last day.
    EXPECT_EQ(Day(DateAdd("m", 1, DateSerial(2026, 1, 31))), 28);
    EXPECT_EQ(DateDiff("d", DateSerial(2026, 1, 1), DateSerial(2026, 12, 21)), 354);
    EXPECT_EQ(DayNumber(CDate("12/21/2026")), DayNumber(DateSerial(2026, 12, 21)));
    EXPECT_EQ(Hour(CDate("12/21/2026 7:41:08 PM")), 19);
    EXPECT_THROW(CDate("soon"), Error);
}

}  // namespace
