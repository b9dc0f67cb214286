/*
 * Prices the next level in the character's current guild, in experience and in gold. Both prices
 * grow with the current level and with the result of kelcharGetPenalty, and at level 0 both are 0.
 * kelcharGetPinExp reruns the experience price one level higher, and kelcharCanLevelUp sets both
 * prices against what the character has.
 */
#include "characters/guild_costs.h"

#include <array>

#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

// The nine qualities the penalty compares: six ability factors, attack raise, defence raise and
// the penalty weight.
std::array<double, 9> qualities(const GuildRecord& g) {
    std::array<double, 9> q{};
    for (int k = 0; k < 6; ++k) q[k] = g.AbilityFactors(k);
    q[6] = g.PenaltyFactor1;
    q[7] = g.PenaltyFactor2;
    q[8] = static_cast<vb::Single>(g.PenaltyFactor3);
    return q;
}

vb::Currency cur(double v) { return vb::Currency::fromDouble(v); }

}  // namespace

vb::Long kelcharGetExp(vb::Integer character) {
    vb::Long result = 0;
    kelGuard("MAINMOD2:kelcharGetExp", "!", [&] {
        const Character& c = gudtCharacters(character);
        const vb::Integer L = c.Guilds(c.Guild).Level;
        const double gf = gudtGuilds(c.Guild).ExperienceFactor;
        const double f = static_cast<vb::Single>(gudtRaces(c.Race).ExperienceFactor + 1);
        vb::Currency r;
        // With a guild factor of 1, a race factor of 0 and no penalty, level 1 gives sum =
        // 425.3333 and r = 42.5333; the race part is 1 / 25 + 0.3 = 0.34, so E is about 14.46 and
        // the result 14.
        if (L >= 1) {
            const double n = L;
            vb::Currency g = cur(2 * n * gf);
            const long h = 2 * static_cast<long>(L) - 1;
            vb::Currency o = cur(g.toDouble() / 12 * 500 * n);
            vb::Currency sum = o + vb::Currency(344L * h) - vb::Currency(2);
            r = cur(sum.toDouble() / 10);
        }
        const double bracket = vb::Divide(vb::Log(f), vb::Log(f + 1)) + 1 - 0.7;
        vb::Currency E = cur(r.toDouble() * (f / 25 + bracket));
        const double P = kelcharGetPenalty(character, c.Guild);
        result = vb::CLng(E + cur(E.toDouble() * P));
    });
    return result;
}

vb::Long kelcharGetGold(vb::Integer character) {
    vb::Long result = 0;
    kelGuard("MAINMOD2:kelcharGetGold", "!", [&] {
        const Character& c = gudtCharacters(character);
        const vb::Integer L = c.Guilds(c.Guild).Level;
        const GuildRecord& guild = gudtGuilds(c.Guild);
        double T = 0;
        // Levels 1 and 2 add 30 and 90. At level 2 with GoldFactor 5 and no penalty the price is
        // 120 * 1.5 = 180.
        for (long i = 1; i <= L; ++i) T += vb::Int(30.1 * (2 * i - 1) + 0.5);  // an exact half goes up
        const double P = kelcharGetPenalty(character, c.Guild);
        // The 4 cancels the division in kelcharGetPenalty, so gold feels the whole sum and
        // experience a quarter of it.
        T = vb::CLng(P * 4 * T + T);
        result = vb::CLng(guild.GoldFactor / 10.0 * T + T);
    });
    return result;
}

vb::Single kelcharGetPenalty(vb::Integer character, vb::Integer guild) {
    vb::Single result = 0;
    kelGuard("MAINMOD2:kelcharGetPenalty", "!", [&] {
        const Character& c = gudtCharacters(character);
        std::array<double, 9> best{};
        for (long a = 0; a < giNumGuilds; ++a) {
            if (a == guild) continue;
            const vb::Integer La = c.Guilds(a).Level;
            if (La < 1) continue;
            const std::array<double, 9> q = qualities(gudtGuilds(a));
            for (int k = 0; k < 9; ++k) {
                const double w = La / 999.0 * q[k];
                if (w > best[k]) best[k] = w;
            }
        }
        const vb::Integer Lg = c.Guilds(guild).Level;
        const std::array<double, 9> qg = qualities(gudtGuilds(guild));
        vb::Single sum = 0;
        for (int k = 0; k < 9; ++k) {
            // A quality in which the current guild is ahead counts as 0 and earns no discount. A
            // fighting factor of 3 at level 500 elsewhere against 2 at level 100 here gives 1.5015
            // - 0.2002 = 1.3013, times ten 13.013, and alone makes a penalty of about 3.25.
            double d = best[k] - Lg / 999.0 * qg[k];
            if (d < 0) d = 0;
            if (k == 4) d *= 10;  // fighting weighs ten times
            sum = static_cast<vb::Single>(sum + d);
        }
        result = sum / 4;
    });
    return result;
}

vb::Long kelcharGetPinExp(vb::Integer character) {
    Character& c = gudtCharacters(character);
    vb::Integer& level = c.Guilds(c.Guild).Level;
    if (level == 32767) vb::raise(vb::errOverflow);
    // kelcharGetExp reads the level from the record, so the record is raised for the call and put
    // back after. Its guard turns a run-time error into 0, so the restoring line is still reached.
    ++level;
    const vb::Long x = kelcharGetExp(character);
    --level;
    return x - 1;
}

bool kelcharCanLevelUp(vb::Integer character) {
    const Character& c = gudtCharacters(character);
    if (c.Experience < vb::Currency(kelcharGetExp(character))) return false;
    return c.Gold + c.BankGold >= vb::Currency(kelcharGetGold(character));
}

}  // namespace keldar
