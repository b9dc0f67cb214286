/*
 * Computes what a character's guilds make of its six abilities and rates the result.
 * kelcharGetGuildAbility tries each guild the character has a level in, returns the best value and
 * leaves the winner's factor and level in globals. kelcharGetRating calls it just for those
 * globals, works out a value of its own and places it between kelcharGetAbilityFloor and
 * kelcharGetAbilityCeiling. Its formulas must therefore stay in step with those two, and the
 * globals hold only until the next call.
 */
#include "characters/guild_abilities.h"

#include <cmath>

#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

vb::Integer giAbilityGuild = 0;
vb::Single gsngAbilityFactor = 0;
vb::Integer giAbilityGuildLevel = 0;

namespace {

// The thieving penalty of dungeon level 1 without a chest.
const double kS1 = std::log(2.0) * 4 * (std::log(2.0) * 1.25) * 1.25;

double ln(double v) { return vb::Log(v); }

vb::Single factor(long guild, vb::Integer kind) { return gudtGuilds(guild).AbilityFactors(kind); }

// A highest search starts from 0, so negative factors never win it; a lowest search starts from
// guild 0's factor. Without guilds both give 0.
vb::Single extremeFactor(vb::Integer kind, bool highest) {
    vb::Single g = 0;
    for (long i = 0; i < giNumGuilds; ++i) {
        vb::Single f = factor(i, kind);
        if (highest ? f > g : (i == 0 || f < g)) g = f;
    }
    return g;
}

}  // namespace

// A tie goes to the earlier guild, and values of 0 or less never win. giAbilityGuild is not reset
// at the start, so read it only when giAbilityGuildLevel is above 0.
vb::Single kelcharGetGuildAbility(vb::Integer character, vb::Integer kind, bool chestFlag) {
    const Character& c = gudtCharacters(character);
    gsngAbilityFactor = 0;
    giAbilityGuildLevel = 0;
    vb::Single best = 0;
    for (long i = 0; i < giNumGuilds; ++i) {
        vb::Integer L = c.Guilds(i).Level;
        if (L <= 0) continue;
        vb::Single F = factor(i, kind);
        vb::Single A = 0;
        switch (kind) {
        case 0: {
            vb::Single T = static_cast<vb::Single>((c.Stats(2) + c.StatMods(2)) / 4.0);
            T = static_cast<vb::Single>((c.Stats(5) + c.StatMods(5)) / 2.0 + T);
            bool chest = !chestFlag && c.Area > -1 && c.DungeonLevel > 0;
            double X = chest ? gudtMonsters(gudtRoomHeader.ChestMonster).Level : 2;
            vb::Single S = c.DungeonLevel > 0
                               ? static_cast<vb::Single>(ln(X) * 4 * (ln(c.DungeonLevel + 1.0) * 1.25) * 1.25)
                               : 0.0f;
            // This is L + 1 to the power 1 / ln 15: level 14 gives e = 2.718, and with factor 5
            // the guild part is 0.5 * 14 * 7.218, about 50.5.
            double e = std::exp(ln(L + 1.0) / ln(15.0));
            A = static_cast<vb::Single>(F / 10.0 * 14 * (e + 4.5) + T - S * 1.5);
            if (chest) {
                if (A < 5) A = 5;
                if (A > 98) A = 98;
            }
            break;
        }
        case 1:
        case 2:
        case 3: A = F * L; break;
        case 4: A = static_cast<vb::Single>(F * F * (ln(L + 100.0) / 1.75 - 2.3) / 2 + 0.6); break;
        case 5: {
            vb::Single A0 = static_cast<vb::Single>(c.Stats(2) + c.StatMods(2) / 4.0);
            // Level 1 adds nothing here since ln(1) is 0. With factor 3, a Stats(2) of 10, no
            // modifier and dungeon level 1 the ability is 3 * 0.9 + 10 - 2 = 10.7.
            vb::Single term = static_cast<vb::Single>(ln(L) / ln(1.25));
            A = static_cast<vb::Single>((term + F) * (F * 0.3) + A0);
            A = A - 2.0f * c.DungeonLevel;
            if (A < 5) A = 5;
            if (A > 90) A = 90;
            break;
        }
        default: vb::raise(vb::errSubscript);
        }
        if (A > best) {
            best = A;
            giAbilityGuild = static_cast<vb::Integer>(i);
            gsngAbilityFactor = F;
            giAbilityGuildLevel = L;
        }
    }
    return best;
}

// Guild level 999 stands for the strongest character. Thieving uses a fixed factor of 9, so unlike
// the other kinds it does not follow the guild table.
vb::Single kelcharGetAbilityCeiling(vb::Integer kind) {
    vb::Single G = extremeFactor(kind, true);
    switch (kind) {
    case 0: return static_cast<vb::Single>(9 / 10.0 * 14 * (std::exp(ln(1000) / ln(15)) + 4.5) + 27.5 - kS1 * 1.5);
    case 4: return static_cast<vb::Single>(G * G * (ln(1099) / 1.75 - 2.3) / 2 + 0.6);
    case 5: return static_cast<vb::Single>((static_cast<vb::Single>(ln(999) / ln(1.25)) + G) * (G * 0.3) + 15);
    case 1:
    case 2:
    case 3: return static_cast<vb::Single>(ln(2) * 100 * ln(G + 1.0) / 3);
    default: vb::raise(vb::errSubscript);
    }
}

// The same scale at guild level 1, with a fixed factor of 5 for thieving.
vb::Single kelcharGetAbilityFloor(vb::Integer kind) {
    vb::Single G = extremeFactor(kind, false);
    switch (kind) {
    case 0: return static_cast<vb::Single>(5 / 10.0 * 14 * (std::exp(ln(2) / ln(15)) + 4.5) + 1.5 - kS1 * 1.5);
    case 4: return static_cast<vb::Single>(G * G * (ln(101) / 1.75 - 2.3) / 2 + 0.6);
    case 5: return static_cast<vb::Single>((static_cast<vb::Single>(ln(2) / ln(1.25)) + G) * (G * 0.3) + 2);
    case 1:
    case 2:
    case 3: return static_cast<vb::Single>(ln(1.0 / 999 + 1) * 100 * ln(G + 1.0) / 3);
    default: vb::raise(vb::errSubscript);
    }
}

vb::Integer kelcharGetRating(vb::Integer character, vb::Integer kind) {
    kelcharGetGuildAbility(character, kind, true);
    const Character& ch = gudtCharacters(character);
    double F = gsngAbilityFactor, L = giAbilityGuildLevel;
    vb::Single c = 0;
    switch (kind) {
    case 0:
        c = static_cast<vb::Single>(F / 10 * 14 * (std::exp(ln(L + 1) / ln(15)) + 4.5) +
                                    ((ch.Stats(5) + ch.StatMods(5)) / 2.0 + (ch.Stats(2) + ch.StatMods(2)) / 4.0) -
                                    kS1 * 1.5);
        break;
    case 4: c = static_cast<vb::Single>(F * F * (ln(L + 100) / 1.75 - 2.3) / 2 + 0.6); break;
    case 5:
        c = static_cast<vb::Single>((ch.StatMods(2) / 4.0 + ch.Stats(2)) + (ln(L + 1) / ln(1.25) + F) * (F * 0.3));
        break;
    case 1:
    case 2:
    case 3: c = static_cast<vb::Single>(ln(L / 999 + 1) * 100 * ln(F + 1) / 3); break;
    default: vb::raise(vb::errSubscript);
    }
    double lo = kelcharGetAbilityFloor(kind), hi = kelcharGetAbilityCeiling(kind);
    if (hi == lo) vb::raise(vb::errDivisionByZero);
    // A value on the floor gives 0 and is lifted to 1, while nothing caps the result at 100. For
    // kinds 1 to 4 the highest factor at level 999 meets the ceiling and rates 100.
    vb::Integer r = vb::CInt((c - lo) / (hi - lo) * 100);
    return r <= 1 ? vb::Integer(1) : r;
}

vb::Integer kelcharGetMaxGuildLevel(vb::Integer character) {
    vb::Integer best = 0;
    kelGuard("MAINMOD2:kelcharGetMaxGuildLevel", "!", [&] {
        const Character& c = gudtCharacters(character);
        for (long g = 0; g < giNumGuilds; ++g)
            if (c.Guilds(g).Level > best) best = c.Guilds(g).Level;
    });
    return best;
}

// Each point of either stat adds five: 12 and 15 give 60 + 75 = 135. StatMods are left out.
vb::Integer kelcharGetMaxSpellPoints(vb::Integer character) {
    const Character& c = gudtCharacters(character);
    return vb::CInt((c.Stats(2) * 10) / 2.0 + (c.Stats(1) * 10) / 2.0);
}

}  // namespace keldar
