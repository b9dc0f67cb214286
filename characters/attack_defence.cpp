/*
 * Keeps the part of attack and defence that comes from four statistics in step with those
 * statistics. shareOf works out one statistic's part, applyShare adds or removes all four, and
 * kelcharSetAD exposes that as a remove and add pair around a change. monSetTempModifiers uses the
 * same pair to measure the whole share, then withholds it or gives it back. kelcharGetADInterval
 * stands apart and only computes a guild level.
 */
#include "characters/attack_defence.h"

#include "characters/character_notices.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

bool gbSettingAD = false;

namespace {

constexpr vb::Integer kParalyzed = 2;

// Integer arithmetic of the language: "Overflow" outside the 16-bit range.
vb::Integer checked(long v) {
    if (v < -32768 || v > 32767) vb::raise(vb::errOverflow);
    return static_cast<vb::Integer>(v);
}

// The share of one statistic's effective value: a bonus above the threshold, a penalty below 8.
struct Share {
    vb::Integer bonus = 0;
    vb::Integer penalty = 0;
};

// Strength 16 gives a bonus of 2 x (16 - 12) = 8 and Strength 5 a penalty of 2 x (8 - 5) = 6,
// while Wisdom 16 gives only 2. From 8 up to the threshold both stay 0.
Share shareOf(const Character& c, vb::Integer stat) {
    const long e = checked(static_cast<long>(c.Stats(stat)) + c.StatMods(stat));
    const bool doubled = stat == 0 || stat == 5;  // Strength and Dexterity count twice
    const long high = doubled ? 12 : 14;
    const long step = doubled ? 2 : 1;
    Share s;
    if (e > high) s.bonus = checked(step * (e - high));
    if (e < 8) s.penalty = checked(step * (8 - e));
    return s;
}

constexpr vb::Integer kShareStats[4] = {0, 1, 2, 5};  // Strength, Intelligence, Wisdom, Dexterity

// Adds sign x the share: bonuses first, then penalties the other way.
void applyShare(Character& c, int sign) {
    for (vb::Integer s : kShareStats) {
        const vb::Integer b = shareOf(c, s).bonus;
        c.Attack += static_cast<vb::Single>(sign * b);
        c.Defence += static_cast<vb::Single>(sign * b);
    }
    for (vb::Integer s : kShareStats) {
        const vb::Integer p = shareOf(c, s).penalty;
        c.Attack -= static_cast<vb::Single>(sign * p);
        c.Defence -= static_cast<vb::Single>(sign * p);
    }
}

}  // namespace

void kelcharSetAD(vb::Integer character, vb::Integer mode) {
    Character& c = gudtCharacters(character);
    if (mode == 0) {
        // One flag serves all characters, so two brackets can't overlap even for different
        // characters. Mode 1 has no such check: without a mode 0 before it, the share would be
        // counted twice.
        if (gbSettingAD) {
            kelReportError("Error 'Attempted re-setting of AD while processing' occurred in MAINMOD2:kelcharSetAD");
            return;
        }
        gbSettingAD = true;
        applyShare(c, -1);
    } else if (mode == 1) {
        applyShare(c, 1);
        gbSettingAD = false;
    }
}

void monSetTempModifiers(vb::Integer character, vb::Integer mode, vb::Integer value) {
    Character& c = gudtCharacters(character);
    vb::Integer& paralysis = c.Conditions(kParalyzed);
    // A second paralysis keeps the first value, and a release without paralysis does nothing;
    // otherwise the share would be taken or given twice. The value must not be 0, or nothing would
    // mark the share as withheld.
    if (mode == 0 && paralysis != 0) return;
    if (mode == 1 && paralysis == 0) return;
    const vb::Integer d0 = vb::CInt(c.Defence), a0 = vb::CInt(c.Attack);
    kelcharSetAD(character, 0);
    // Defence 20 with a share of 4 drops to 16, so dD is 4; mode 1 restores 20 before paralysis
    // takes the 4 off. This needs a closed bracket, since a refused mode 0 would measure no
    // difference.
    const vb::Integer dD = vb::CInt(d0 - c.Defence), dA = vb::CInt(a0 - c.Attack);
    kelcharSetAD(character, 1);
    if (mode == 0) {
        c.Defence -= dD;
        c.Attack -= dA;
        paralysis = value;
    } else if (mode == 1) {
        c.Defence += dD;
        c.Attack += dA;
        paralysis = 0;
    }
    kelcharStats(SheetForce::WhenActing, SheetSection::AttackDefence);
}

vb::Integer kelcharGetADInterval(vb::Integer guild, vb::Integer level) {
    const GuildRecord& g = gudtGuilds(guild);
    const vb::Integer B = g.LevelLimit;
    if (level <= B) return 0;
    vb::Single a = B;
    const double extra = guild == 0 ? 3 : 0;
    // Steps up from the limit until the level is passed. With limit 30, divisor 3 and a guild
    // other than 0, level 40 goes 30, 36, 42 and gives 42. The pass count is enough even for steps
    // of 1.
    for (long j = B; j <= level; ++j) {
        const vb::Integer step = vb::CInt(vb::Divide(B / 2.0 + a / 18.0, g.RaiseDivisor + extra));
        a = a + step;
        if (a > level) break;
    }
    // Steps that round to 0 never leave the limit, so the next level is taken instead.
    if (a == B) a = static_cast<vb::Single>(level + 1);
    if (level > g.RaiseThreshold) a = static_cast<vb::Single>(a * 1.1);
    return vb::CInt(a);
}

}  // namespace keldar
