/*
 * Applies what a new level earns the acting character in attack, defence and swings. The schedule
 * takes the remainder of the level by an interval and calls modSetNewAD when it is 0. That method
 * moves the guild's own parts by the full factor, but the character's totals only by what lies
 * above the best part. The interval stored in the character carries over to the next level.
 */
#include "guilds/guild_raises.h"

#include "characters/attack_defence.h"
#include "characters/game_state.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

// The raise interval up to the base level: its whole part, which must be 1 or more.
vb::Integer fixedInterval(const GuildRecord& g) {
    // Int drops the fraction, so a divisor of 3.7 gives 3 and levels 3, 6 and 9 raise.
    const vb::Integer n = vb::CInt(vb::Int(g.RaiseDivisor));
    if (n == 0) throw vb::Error(11);
    return n;
}

}  // namespace

void kelGuildRaiseSchedule(vb::Integer guild, vb::Integer level) {
    Character& c = gudtCharacters(giActiveChar);
    const GuildRecord& g = gudtGuilds(guild);
    if (level > g.RaiseThreshold) return;
    vb::Integer r;
    if (level > g.LevelLimit) {
        // A stored interval below the level is worked out again before the remainder is taken;
        // otherwise it is used as it stands.
        if (c.ADInterval < level) c.ADInterval = kelcharGetADInterval(guild, level);
        if (c.ADInterval == 0) throw vb::Error(11);
        r = static_cast<vb::Integer>(level % c.ADInterval);
    } else {
        r = static_cast<vb::Integer>(level % fixedInterval(g));
    }
    if (r == 0) modSetNewAD(c.Guild, 0);
    c.ADInterval = kelcharGetADInterval(guild, level);
}

void modSetNewAD(vb::Integer guild, vb::Integer mode) {
    Character& c = gudtCharacters(giActiveChar);
    const GuildRecord& g = gudtGuilds(guild);
    vb::Single A = 0, D = 0;
    for (vb::Integer j = 0; j < giNumGuilds; ++j) {
        // Taking back compares with the other guilds only: others at 10, own part 12 and factor 3
        // lower attack by 2 and the part to 9, which exactly undoes a raise from 9.
        if (mode == -1 && j == guild) continue;
        if (c.Guilds(j).AttackPart > A) A = c.Guilds(j).AttackPart;
        if (c.Guilds(j).DefencePart > D) D = c.Guilds(j).DefencePart;
    }
    CharGuild& part = c.Guilds(guild);
    if (mode == 0) {
        part.AttackPart += g.PenaltyFactor1;
        part.DefencePart += g.PenaltyFactor2;
        if (part.AttackPart > A) c.Attack += part.AttackPart - A;
        if (part.DefencePart > D) c.Defence += part.DefencePart - D;
        return;
    }
    if (part.AttackPart > A) {
        const vb::Single d = part.AttackPart - A;
        c.Attack -= d > g.PenaltyFactor1 ? g.PenaltyFactor1 : d;
    }
    part.AttackPart -= g.PenaltyFactor1;
    if (part.DefencePart > D) {
        const vb::Single d = part.DefencePart - D;
        c.Defence -= d > g.PenaltyFactor2 ? g.PenaltyFactor2 : d;
    }
    part.DefencePart -= g.PenaltyFactor2;
}

vb::Integer kelGuildAttackCount(vb::Single factor, vb::Integer level) {
    if (factor <= 0) return 0;
    // t is the last level before the next attack is gained. Factor 5 gives q = 1.79 and the marks
    // 90, 323 and 1157, so level 91 has one attack and level 324 has two.
    const double q = vb::Log(11.0 - factor);
    long t = vb::CLng(50 * q);
    vb::Integer count = 0;
    for (long i = 1; i <= level; ++i) {
        if (i > t) {
            ++count;
            t = vb::CLng(q * 2 * t);
        }
    }
    return count;
}

void kelGuildAttackCountStep(vb::Integer guild, vb::Integer level) {
    Character& c = gudtCharacters(giActiveChar);
    const vb::Integer count = kelGuildAttackCount(gudtGuilds(guild).AbilityFactors(3), level);
    if (count > c.Swings) c.Swings = count;
}

}  // namespace keldar
