#include "city/restocking.h"

#include "characters/item_slots.h"
#include "city/store_files.h"
#include "dungeon/automap_file.h"
#include "guilds/library_file.h"
#include "guilds/once_only_indexes.h"
#include "platform/vb/dialogs.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

using vb::Integer;
using vb::Single;

// A delivery that keeps failing (nothing deliverable in the band, every count at 9) gives up after
// as many attempts as a customer makes; so does the alignment draw for a mask with no usable bit.
constexpr int kAttempts = 100;
constexpr Integer kMaxStock = 9;

// What differs between the two stores: the table, its fields and the records a delivery writes.
struct Store {
    const char* procedure;
    const char* file;
    vb::Array<StoreEntry>& stock;
    Integer count;
    Integer types;
    Integer (*type)(Integer);
    Integer (*level)(Integer);  // compared with the band
    Integer (*weight)(Integer);
    Integer (*code)(Integer);
    bool (*sellable)(Integer);  // may come or go at all
    bool (*deliverable)(Integer);
    // The alignment a delivery brings, or -1 when none can be had.
    Integer (*deliveryAlignment)(Integer);
    void (*recordDelivery)(Integer);
    void (*recordSale)(Integer);
};

// The deepest level the party has reached, at most 2.
Integer deepestLevel() {
    Integer level = 0;
    kelmazOpenAutoMap();
    vb::Get(giAutoMapFile, kAutoMapDeepestKnownRecord, level);
    return level >= 2 ? Integer{2} : level;
}

Integer levelBand(Integer deepest) {
    const Integer c = static_cast<Integer>(vb::Int(vb::Rnd() * 100) + 1);
    Integer band = 0;
    for (Integer n = 1; n <= deepest; ++n)
        if (100 - static_cast<Single>(n) / static_cast<Single>(deepest + 1) * 100 > c) ++band;
    if (band < 1) band = 1;
    if (band > deepest) band = deepest;
    return band;
}

// One draw of a table entry within the band: a type, then by weight among the first run of that
// type; -1 when the draw finds nothing.
Integer chooseEntry(const Store& s, Integer band) {
    const Integer t = vb::CInt(vb::Rnd() * static_cast<Single>(s.types));
    Integer first = -1;
    for (Integer i = 0; i < s.count; ++i)
        if (s.type(i) == t && s.level(i) <= band) {
            first = i;
            break;
        }
    if (first <= 0) return -1;
    Integer last = first;
    while (last + 1 < s.count && s.type(last + 1) == t && s.level(last + 1) <= band) ++last;
    Single total = 0;
    for (Integer i = first; i <= last; ++i) total += static_cast<Single>(s.weight(i));
    const Single x = vb::Rnd() * 100;
    vb::Long sum = 0;
    for (Integer i = first; i <= last; ++i) {
        if (s.weight(i) > 0) {
            if (total == 0) throw vb::Error(11);
            sum += vb::CInt(static_cast<Single>(s.weight(i)) / total * 100);
        }
        if (x <= static_cast<Single>(sum)) return i;
    }
    return -1;
}

bool anyInStock(const StoreEntry& e) {
    for (Integer a = 0; a <= 3; ++a)
        if (e.Counts(a) > 0) return true;
    return false;
}

void delivery(const Store& s, Integer band) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Integer d = chooseEntry(s, band);
        if (d < 0 || !s.sellable(d) || !s.deliverable(d)) continue;
        const Integer a = s.deliveryAlignment(d);
        if (a < 0) continue;
        StoreEntry& e = s.stock(d);
        if (e.Counts(a) >= kMaxStock) continue;
        e.Counts(a) = static_cast<Integer>(e.Counts(a) + 1);
        e.TableIndex = d;
        e.Code = s.code(d);
        s.recordDelivery(d);
        return;
    }
}

void customer(const Store& s, Integer band) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Integer d = chooseEntry(s, band);
        if (d < 0 || !s.sellable(d)) continue;
        StoreEntry& e = s.stock(d);
        if (!anyInStock(e)) continue;
        Integer a = 0;
        do a = static_cast<Integer>(vb::Int(vb::Rnd() * 4));
        while (e.Counts(a) == 0);
        e.Counts(a) = static_cast<Integer>(e.Counts(a) - 1);
        s.recordSale(d);
        if (!anyInStock(e)) {
            e.TableIndex = 0;
            e.Code = 0;
        }
        return;
    }
}

void replenish(const Store& s, Integer days) {
    const std::string location = std::string("MAINMOD:") + s.procedure;
    const bool done = kelGuard(location, ".", [&] {
        const Integer deepest = deepestLevel();
        Single chance = static_cast<Single>(days) / 100 * 100;
        if (chance > 50) chance = 50;
        if (chance < 1) chance = 1;
        while (vb::Rnd() * 100 <= chance) {
            const bool delivers = vb::Rnd() * 100 < 60;
            const Integer band = levelBand(deepest);
            if (delivers) delivery(s, band);
            else customer(s, band);
        }
    });
    if (!done) return;
    if (!kelSaveStoreFile(s.file))
        vb::MsgBox("Error saving store file in " + location + "!\r\nContinuing...", vb::vbExclamation, "ERROR!");
}

// A unique item exists at most once. Delivered like any other item, a second copy could reach the
// shelves while a character holds the first, so the store takes no delivery of one that is listed
// in the index (a character holds it) or that is on its shelves already.
bool itemDeliverable(Integer i) {
    const ItemRecord& item = gudtItems(i);
    if (item.GuildInterest == -1) return false;
    if (item.Unique != -1) return true;
    return !anyInStock(gudtStoreStock(i)) && !kelCheckItemIndex(item.Code);
}

Integer itemAlignment(Integer i) {
    const Long mask = gudtItems(i).AlignmentMask;
    if (mask <= 1) return 0;
    for (int draw = 0; draw < kAttempts; ++draw) {
        const Integer a = static_cast<Integer>(vb::Int(vb::Rnd() * 4));
        if (TestBit(a, vb::Currency(mask))) return a;
    }
    return -1;
}

void recordItemFind(Integer i) {
    Integer source = -2;
    Integer counted = -1;
    kelcharRecordItemFind(0, static_cast<Integer>(-i), 0, source, counted);
}

void recordSighting(Integer m) {
    MonsterGroup group;
    group.MonsterIndex = static_cast<Integer>(-m);
    group.ShownIndex = m;
    group.IdLevel = 0;
    monRecordSighting(group, 0, -1, -1, 0);
}

}  // namespace

void kelReplenishStore(Integer days) {
    const Store s{
        "kelReplenishStore",
        "KDATA6.KEL",
        gudtStoreStock,
        giNumItems,
        giNumItemTypes,
        [](Integer i) { return gudtItems(i).ItemType; },
        [](Integer i) { return gudtItems(i).Level; },
        [](Integer i) { return gudtItems(i).Rarity; },
        [](Integer i) { return gudtItems(i).Code; },
        [](Integer i) { return gudtItems(i).Cursed == 0 && gudtItems(i).Level > 0; },
        itemDeliverable,
        itemAlignment,
        recordItemFind,
        // A customer does not strike a unique item from the index: the index lists the copies
        // characters hold, never one on the shelves, so striking it would unlist a copy in a
        // character's hands and let a second one be made.
        [](Integer) {},
    };
    replenish(s, days);
}

void kelReplenishCStore(Integer days) {
    const Store s{
        "kelReplenishCStore",
        "KDATA15.KEL",
        gudtCStoreStock,
        giNumMonsters,
        giNumMonsterTypes,
        [](Integer m) { return gudtMonsters(m).MonsterType; },
        [](Integer m) { return static_cast<Integer>(gudtMonsters(m).PowerLevel); },
        [](Integer m) { return gudtMonsters(m).Frequency; },
        [](Integer m) { return gudtMonsters(m).Code; },
        [](Integer m) { return gudtMonsters(m).PowerLevel != 0; },
        [](Integer) { return true; },
        [](Integer m) { return static_cast<Integer>(gudtMonsters(m).Alignment); },
        recordSighting,
        [](Integer) {},
    };
    replenish(s, days);
}

}  // namespace keldar
