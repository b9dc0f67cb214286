/*
 * Resolves a blow and rolls the starting hit points of a group. monHitDamage weakens both sides by
 * their wounds, takes the chance from monHitChance and the base from monDamageCurve, then applies
 * random spread, the defence adjustment and the miss roll. Health figures are percentages on the
 * scale monHealthPercent returns.
 */
#include "combat/hit_damage.h"

#include <algorithm>
#include <cmath>

#include "dungeon/dungeon_notices.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

// Full health gives 1 and none gives 0.5, so wounds cost at most half.
double healthFactor(vb::Single percent) { return percent / 200.0 + 0.5; }

// Damage stays an Integer: a blow beyond its range deals the most an Integer holds.
vb::Integer clampToInteger(double v) {
    if (v >= 32767) return 32767;
    if (v <= -32768) return -32768;
    return vb::CInt(v);
}

}  // namespace

vb::Single monHitChance(vb::Integer a, vb::Integer d) {
    double h;
    if (a == 0 && d == 0) h = 0.5;
    else if (a > d) h = 0.5 + (a - d) * 0.5 / a;
    else if (d == 0) h = 0.5 + a * 0.5;
    else h = 0.5 - (d - a) * 0.5 / d;
    return static_cast<vb::Single>(std::clamp(h * 100, 2.0, 98.0));
}

// Needs t of at least 1 for the logarithm. Small values rise and large ones shrink: 5 becomes 8,
// 100 becomes 77.
vb::Integer monDamageCurve(vb::Integer t) {
    double ln = vb::Log(t);
    return vb::CInt(t - 2.25 * ln * (ln - 2.4));
}

vb::Integer monHitDamage(vb::Integer attack, vb::Integer defence, vb::Integer level, vb::Integer damageBase,
                         vb::Single multiplier, vb::Single attackerHealth, vb::Single defenderHealth) {
    const double pa = healthFactor(attackerHealth);
    const vb::Integer a = vb::CInt(pa * attack);
    const vb::Integer d = vb::CInt(healthFactor(defenderHealth) * defence);
    const vb::Single h = monHitChance(a, d);
    vb::Single m = multiplier <= 0 ? 0.1f : multiplier;
    const vb::Integer t = std::max<vb::Integer>(vb::CInt(pa * damageBase), 1);
    const vb::Integer w = monDamageCurve(t);
    // Tames large multipliers: 2 becomes about 1.52.
    if (m > 1) m = static_cast<vb::Single>(m - std::pow(std::log(m), 2));
    const auto f1 = static_cast<vb::Single>((vb::Log(level + 5.0) + 1) / std::log(1.2));
    const auto f2 = static_cast<vb::Single>((w + 1) / 30.0);
    // For w = 29 this runs from 1.0 to 2.9 in tenths.
    const auto f3 = static_cast<vb::Single>(vb::Int(vb::Rnd() * (w + 11) / 2.0 + (w + 11) / 4.0) / 10);
    vb::Integer x = clampToInteger(vb::Int(static_cast<double>(f2) * f1 * f3 * m));
    const auto s = static_cast<vb::Single>(vb::Int((d - a) / 2.0 / 4.0));
    // With d 40 above a, s is 5 and adj is 1 to 6; with d 40 below, adj is -4 to 0 and adds
    // damage.
    const double adj = s - vb::Int((s + 1.0) * vb::Rnd()) + 1;
    const vb::Integer q = vb::CInt(vb::Int(vb::Rnd() * 1000) + 1);
    // One blow in 1000 skips the adjustment.
    if (q > 1) x = clampToInteger(x - adj);
    if (x < 1) x = 0;
    const vb::Integer k = vb::CInt(vb::Int(vb::Rnd() * 100) + 1);
    // A chance of 50 hits on rolls 1 to 49.
    if (k >= h) x = 0;
    return x;
}

void monRollHits(vb::Integer group) {
    MonsterGroup& g = gudtRoomGroups(group);
    if (g.Count <= 0) {
        if (group == 0 && monIsSpecial(1, g.MonsterIndex)) kelmazShowMaze();
        return;
    }
    const MonsterRecord& m = gudtMonsters(g.MonsterIndex);
    g.Attack = m.Attack;
    g.Defence = m.Defence;
    g.Hits = m.AverageHits;
    const bool raise = vb::Int(2 * vb::Rnd()) == 1;
    const vb::Integer v = vb::CInt(vb::Int(vb::Rnd() * m.AverageHits / 4.0) + 1);
    // An average of 40 gives 30 to 39 or 41 to 50; Long keeps the sum from overflowing.
    const vb::Long hits = raise ? vb::Long{m.AverageHits} + v : vb::Long{m.AverageHits} - v;
    g.Hits = vb::CInt(static_cast<double>(std::max<vb::Long>(hits, 1)));
    g.MaxHits = g.Hits;
}

vb::Single monHealthPercent(vb::Integer hits, vb::Integer maxHits) {
    if (maxHits <= 0) return 100;  // no maximum to divide by: taken as unhurt
    return static_cast<vb::Single>(static_cast<double>(hits) / maxHits * 100);
}

}  // namespace keldar
