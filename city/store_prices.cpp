/*
 * Works out what the two stores charge and pay from a list price or a creature's base value, often
 * scaled by the stock tables. Buying divides by a logarithm of the count and yields no price when
 * that alignment is out of stock; selling and identifying divide by a plain count that may be 0.
 * Gold, stock and characters are only read or left alone, so the caller makes the trade.
 */
#include "city/store_prices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "city/store_files.h"
#include "platform/vb/strings.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

bool anyInStock(const StoreEntry& e) {
    for (long a = 0; a <= 3; ++a)
        if (e.Counts(a) > 0) return true;
    return false;
}

// The count a sale or an identification is priced by: at least 1 while the store holds the thing at
// all (sale only), at most 9.
double pricingCount(const StoreEntry& e, vb::Integer alignment, bool raiseEmpty) {
    long n = e.Counts(alignment);
    // A store that has the thing only at other alignments pays as if it held one here;
    // identification passes false and sees 0.
    if (raiseEmpty && n == 0 && anyInStock(e)) n = 1;
    return static_cast<double>(std::min(n, 9L));
}

// Falling price for x = 1..10 of the thing in stock; a count of 0 or less has no price.
double stockDivisor(long count) {
    // Counts above 10 price like 10. One in stock gives 1.15 and ten give about 3.45; at 0 the
    // logarithm fails, and the guard around the buy prices turns that into no price.
    const long x = std::min(count - 1, 9L) + 1;
    return vb::Log(static_cast<double>(x)) + 1.15;
}

}  // namespace

bool kelIsStackableItem(vb::Integer item) {
    const ItemRecord& r = gudtItems(item);
    return r.Charges > 0 && r.ItemType >= 23 && r.ItemType <= 31 && r.ItemType != 29;
}

std::optional<vb::Long> kelStoreItemCost(vb::Integer alignment, vb::Integer item, vb::Integer chargeGap) {
    const ItemRecord& r = gudtItems(item);
    // Level 0 items go at list price without a look at the stock, so an empty shelf does not stop
    // the price.
    if (r.Level == 0) return r.BasePrice;
    std::optional<vb::Long> price;
    kelGuard("FRMCTYS:modItemCost", ".", [&] {
        const double p = r.BasePrice;
        const vb::Single t = static_cast<vb::Single>(std::log(std::abs(static_cast<double>(chargeGap)) + 1));
        // List price 1000 gives 1304 with one in stock and 434 with ten. A charge gap of 9 takes
        // off about 115 more, whatever the stock.
        price = vb::CLng(p * 1.5 / stockDivisor(gudtStoreStock(item).Counts(alignment)) - p * 0.05 * t);
    });
    return price;
}

vb::Long kelStoreSellValue(vb::Integer character, vb::Integer slot) {
    const CharItem& s = gudtCharacters(character).Items(slot);
    const ItemRecord& r = gudtItems(s.Item);
    const double p = (r.Cursed >= 1 && s.Equipped != 0) ? 0.0 : r.BasePrice;
    const double n = pricingCount(gudtStoreStock(s.Item), s.Alignment, true);
    double w = 1;
    long q = s.Charges;
    if (kelIsStackableItem(s.Item)) {
        w = 5;
        if (q > r.Charges) q = r.Charges;  // a slot of several units is valued as one
    }
    // Charges above the reference lower the value like missing ones, except in a stack, where q is
    // cut first. A stack of 15 with a unit of 20 has a loss of 5 * ln 6, which takes off about
    // 45%.
    const vb::Single loss = static_cast<vb::Single>(w * std::log(std::abs(static_cast<double>(q - r.Charges)) + 1));
    if (s.IDLevel <= 0 && r.Cursed != 0) return 0;  // known to be cursed
    // List price 1000 and no stock gives 783 at IDLevel 0 and 391 at IDLevel 1.
    const vb::Long y = vb::CLng(p * 0.9 / (n + 1.15) / (s.IDLevel + 1));
    // Far from its unit a stack's loss outgrows its worth: the store pays nothing, never less.
    return std::max<vb::Long>(0, vb::CLng(y - y * 0.05 * loss));
}

vb::Long kelStoreIDCost(vb::Integer character, vb::Integer slot) {
    const CharItem& s = gudtCharacters(character).Items(slot);
    const vb::Single n = static_cast<vb::Single>(pricingCount(gudtStoreStock(s.Item), s.Alignment, false));
    // IDLevel divides, so it must be above 0. List price 1000 with no stock costs 129 at IDLevel 2
    // and 257 at 1.
    return vb::CLng(gudtItems(s.Item).BasePrice * 0.23 / ((n / 2 + 1) * 0.9) / s.IDLevel + 1);
}

vb::Long kelStoreUncurseCost(vb::Integer item) { return vb::CLng(gudtItems(item).BasePrice * 0.8 / 0.5); }

vb::Long kelStoreRealignCost(vb::Integer item, vb::Integer alignment, vb::Integer target) {
    // One step apart costs 72% of the list price, two or three steps 144%.
    const double f = std::abs(alignment - target) > 1 ? 2 : 1;
    return vb::CLng(gudtItems(item).BasePrice * 0.72 * f);
}

vb::Currency modBaseCompCost(vb::Integer piMonster) {
    const MonsterRecord& m = gudtMonsters(piMonster);
    vb::Currency v = vb::Currency(m.Attack) * 500 + vb::Currency(m.Defence) * 500 + vb::Currency(m.AverageHits) * 250;
    // A creature whose strength and dexterity, or level, give no positive logarithm is worth
    // nothing for its fighting values (the logarithm of 1 would give the same).
    const vb::Integer strDex = static_cast<vb::Integer>(m.Stats(0) + m.Stats(5));
    v = strDex > 0 ? vb::CCur(v.toDouble() * std::log(static_cast<double>(strDex))) : vb::Currency(0);
    // At level 0 the logarithm is 0, so the fighting values vanish. The bonuses below are added
    // afterwards, so neither logarithm scales them.
    v = m.Level + 1 > 0 ? vb::CCur(v.toDouble() * std::log(m.Level + 1.0)) : vb::Currency(0);
    const vb::Currency level(m.Level);
    struct Bonus {
        long index;
        long k;
    };
    for (Bonus b : {Bonus{3, 3250}, {4, 3250}, {5, 2050}, {6, 2050}, {8, 1500}, {10, 1500}, {11, 500}})
        if (m.AttackKinds(b.index) > 0) v += level * vb::Currency(b.k) + 1;
    for (Bonus b : {Bonus{0, 5250},
                    {1, 3250},
                    {2, 4250},
                    {3, 3250},
                    {4, 5250},
                    {5, 5250},
                    {6, 4250},
                    {18, 6250},
                    {19, 6250},
                    {20, 6250}}) {
        const vb::Integer spell = m.SpellLevels(b.index);
        // Index 0 counts only above 0, the others also when negative.
        if (b.index == 0 ? spell > 0 : spell != 0) v += level * vb::Currency(b.k) + 1;
    }
    for (long r = 0; r <= 10; ++r)
        if (m.Resistances(r) > 0) v += vb::Currency(m.Resistances(r)) * 500;
    // A creature with 1 average hit is worth 1, whatever was added above.
    if (m.AverageHits == 1) return 1;
    return v;
}

std::optional<vb::Long> kelCompanionCost(vb::Integer alignment, vb::Integer monster) {
    std::optional<vb::Long> price;
    kelGuard("FRMCITYC:modItemCost", ".", [&] {
        // The floor of 10 applies to buying only: base value 1 with one in stock costs 13.
        const double base = std::max(modBaseCompCost(monster).toDouble(), 10.0);
        price = vb::CLng(base * 1.5 / stockDivisor(gudtCStoreStock(monster).Counts(alignment)));
    });
    return price;
}

vb::Integer kelCompanionBoundLevel(vb::Integer binding) {
    return static_cast<vb::Integer>(std::min(std::abs(binding) + 4, 12));
}

vb::Currency kelCompanionBindCost(vb::Integer character, vb::Integer slot) {
    const CharCompanion& c = gudtCharacters(character).Companions(slot);
    const long b = std::abs(c.Binding);
    const long k = b + 4 <= 12 ? b + 4 : 12 - b;
    // Binding 4 at level 5 costs 4 * 8 * 5 * 1237 / 4 = 49480. The double in front keeps the
    // product out of integer overflow.
    return vb::CCur(static_cast<double>(c.Binding) * k * gudtMonsters(c.Monster).Level * 1237 / 4);
}

vb::Long kelCompanionIDCost(vb::Integer character, vb::Integer slot) {
    const CharCompanion& c = gudtCharacters(character).Companions(slot);
    const double n = pricingCount(gudtCStoreStock(c.Monster), c.Alignment, false);
    const double base = modBaseCompCost(c.Monster).toDouble();
    return std::max<vb::Long>(0, vb::CLng(base * 0.13 / ((n / 2 + 1) * 0.9) / c.IDLevel + 1));
}

vb::Long kelCompanionSellValue(vb::Integer character, vb::Integer slot) {
    const CharCompanion& c = gudtCharacters(character).Companions(slot);
    const double n = pricingCount(gudtCStoreStock(c.Monster), c.Alignment, true);
    const double base = modBaseCompCost(c.Monster).toDouble();
    // Base value 10000 at IDLevel 0 brings 7826 with no stock, and 4186 when the store holds it
    // only at other alignments.
    return std::max<vb::Long>(0, vb::CLng(base * 0.9 / (n + 1.15) / (c.IDLevel + 1)));
}

vb::Long kelCompanionRealignCost(vb::Integer character, vb::Integer slot, vb::Integer target) {
    const CharCompanion& c = gudtCharacters(character).Companions(slot);
    const double f = std::abs(c.Alignment - target) <= 1 ? 1 : 2;
    // The floor of 1 keeps the service from being free for a creature with base value 0.
    return std::max<vb::Long>(1, vb::CLng(modBaseCompCost(c.Monster).toDouble() * 0.72 * f));
}

}  // namespace keldar
