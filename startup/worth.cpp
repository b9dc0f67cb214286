#include "startup/worth.h"

#include <cmath>

#include "platform/vb/vb.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

vb::Currency gcMaxItemWorth;
vb::Currency gcMaxMonsterWorth;

namespace {

// w <- Currency(w * (x / d + 1)): the quotient and the sum in Single, the product in Double, rounded
// back to four decimals after every factor (the rounding is part of the formula).
void factor(vb::Currency& w, double x, float d) {
    float f = static_cast<float>(x) / d + 1.0f;
    w = vb::Currency::fromDouble(w.toDouble() * static_cast<double>(f));
}

}  // namespace

vb::Currency kelcharGetItemWorth(vb::Integer piItem) {
    vb::Currency w(1);
    bool ok = kelGuard("MAINSHD:kelcharGetItemWorth", "!", [&] {
        const ItemRecord& it = gudtItems(piItem);
        factor(w, it.Attack, 10);
        factor(w, it.Defence, 10);
        factor(w, it.Level, 100);
        factor(w, vb::CInt(100.0 - it.Rarity), 100);  // 16-bit, as the field
        if (it.Swings >= 1) factor(w, it.Swings, 5);
        if (it.SpellLevel >= 1) factor(w, it.SpellLevel, 100);
        // An item's Spell names its spell as index + 1 (0 none), as casting and the item pages
        // read it: taken as the index, every item that casts nothing would be rated by spell 0's
        // spread and every other by the spread of the spell after its own.
        vb::Integer spread = it.Spell > 0 ? gudtSpells(it.Spell - 1).DamageSpread : vb::Integer(-1);
        if (spread != -1) factor(w, spread, 100);
        else factor(w, vb::CInt(it.Level * 10.0), 100);
        factor(w, it.Charges, 100);
        for (long k = 0; k <= 12; ++k)
            if (it.Specials(k) > 0) factor(w, it.Specials(k), 50);
        for (long k = 0; k <= 10; ++k)
            if (it.Resistances(k) > 0) factor(w, it.Resistances(k), 100);
        for (long k = 0; k <= 5; ++k)
            if (it.StatMods(k) > 0) factor(w, it.StatMods(k), 10);
        for (long k = 0; k <= 19; ++k)
            if (it.TypeFactors(k) != 1.0f) factor(w, it.TypeFactors(k), 80);
        if (it.Cursed != 0) w = vb::Currency::fromDouble(w.toDouble() / 2);
        if (it.Unique == -1) w = w * vb::Currency(2);
        factor(w, it.DamageFactor, 10);
        vb::Currency p(static_cast<long long>(it.BasePrice));
        if (p < vb::Currency(1)) p = vb::Currency(1);
        w = vb::Currency::fromDouble(w.toDouble() * (std::log(p.toDouble()) / 10 + 1));
    });
    return ok ? w : vb::Currency(0);
}

vb::Currency kelcharGetMonsterWorth(vb::Integer piMonster) {
    vb::Currency w(1);
    bool ok = kelGuard("kelcharGetMonsterWorth", "!", [&] {
        const MonsterRecord& m = gudtMonsters(piMonster);
        factor(w, m.Attack, 300);
        factor(w, m.Defence, 300);
        factor(w, m.AverageHits, 1000);
        for (long k = 0; k <= 10; ++k)
            if (m.Resistances(k) > 0) factor(w, m.Resistances(k), 500);
        for (long k = 0; k <= 5; ++k)
            if (m.Protections(k) > 0) factor(w, m.Protections(k), 350);
        for (long k = 0; k <= 14; ++k)
            if (m.AttackKinds(k) > 0) factor(w, m.AttackKinds(k), 350);
        for (long k = 0; k <= 25; ++k)
            if (m.SpellLevels(k) > 0) factor(w, m.SpellLevels(k), 250);
        factor(w, m.Level, 1000);
        for (long k = 0; k <= 5; ++k)
            if (m.Stats(k) > 0) factor(w, m.Stats(k), 200);
        factor(w, m.AttacksPerRound, 15);
        factor(w, m.Size, 100);
    });
    return ok ? w : vb::Currency(0);
}

void kelComputeMaxWorth() {
    vb::Currency best(0);
    for (long i = 0; i < giNumItems; ++i) best = std::max(best, kelcharGetItemWorth(static_cast<vb::Integer>(i)));
    gcMaxItemWorth = best;
    best = vb::Currency(0);
    for (long i = 0; i < giNumMonsters; ++i) best = std::max(best, kelcharGetMonsterWorth(static_cast<vb::Integer>(i)));
    gcMaxMonsterWorth = best;
}

vb::Integer kelGetGuildItemPrice(vb::Integer piItem, vb::Integer piGuild) {
    double f = gudtGuilds(piGuild).ItemLevelFactor;
    vb::Integer r = vb::CInt((f + f * 2.97) * gudtItems(piItem).GuildLevelBase);
    return r < 1 ? vb::Integer(1) : r;
}

}  // namespace keldar
