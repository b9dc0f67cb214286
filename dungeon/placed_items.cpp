/*
 * Scatters items over the maze and takes some away again, keeping the list in KDATA37.KEL and the
 * squares of the mirror in step. kelmazPlaceItems runs a chain of rounds, each on a random level
 * that it loads through the leader's record: a round either clears the first listed item of that
 * level or draws a free square and an item for it. ItemIndex gives both public functions access to
 * the list. freeSquare needs its level loaded first, because the level header and square flags are
 * those of the loaded level. kelmazRemovePlacedItem edits the list alone.
 */
#include "dungeon/placed_items.h"

#include <algorithm>
#include <string>

#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "dungeon/mirror_file.h"
#include "guilds/once_only_indexes.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

namespace {

// KDATA37.KEL opened for byte access; positions count from 0 here.
class ItemIndex {
public:
    // levels decides where the entries begin, so it must be the level count the file is laid out
    // for. The destructor closes the file even when an error ends a pass halfway.
    explicit ItemIndex(vb::Integer levels) : f_(vb::FreeFile()), levels_(levels) {
        vb::Open(kelDataPath("KDATA37.KEL"), vb::Mode::Binary, f_);
    }
    ~ItemIndex() {
        if (vb::IsOpen(f_)) vb::Close(f_);
    }
    ItemIndex(const ItemIndex&) = delete;
    ItemIndex& operator=(const ItemIndex&) = delete;

    vb::Integer total() const { return word(0); }
    void setTotal(vb::Integer t) { putWord(0, t); }
    vb::Integer count(vb::Integer level) const { return word(2L * level); }
    void setCount(vb::Integer level, vb::Integer n) { putWord(2L * level, n); }
    PlacedItem entry(long i) const {
        PlacedItem p;
        vb::Get(f_, entryOffset(i) + 1, p);
        return p;
    }
    void setEntry(long i, const PlacedItem& p) { vb::Put(f_, entryOffset(i) + 1, p); }

private:
    // With 15 levels the total and the counts fill offsets 0 to 31, so entry 0 starts at 2 * 15 +
    // 2 = 32 and entry 1 at 38. vb::Get and vb::Put count from 1, hence the + 1 in the callers.
    long entryOffset(long i) const { return 2L * levels_ + 2 + 6 * i; }
    vb::Integer word(long offset) const {
        vb::Integer v = 0;
        vb::Get(f_, offset + 1, v);
        return v;
    }
    void putWord(long offset, vb::Integer v) { vb::Put(f_, offset + 1, v); }
    int f_;
    vb::Integer levels_;
};

// Adds in long and raises the overflow error outside -32768 to 32767, so a count is not written
// wrapped round.
vb::Integer add(vb::Integer v, int d) {
    const long r = static_cast<long>(v) + d;
    if (r < -32768 || r > 32767) vb::raise(vb::errOverflow);
    return static_cast<vb::Integer>(r);
}

// A free square of the loaded level L, or false after 1000 tries.
bool freeSquare(vb::Integer L, vb::Integer& x, vb::Integer& y) {
    // Rnd stays below 1, so with 30 columns x runs from 1 to 30.
    for (int tries = 0; tries < 1000; ++tries) {
        x = static_cast<vb::Integer>(vb::Int(vb::Rnd() * gudtLevelHeader.Columns) + 1);
        y = static_cast<vb::Integer>(vb::Int(vb::Rnd() * gudtLevelHeader.Rows) + 1);
        const vb::Long flags = kelmazGetSquareFlags(kelmazGetSquareIndex(x, y));
        if (TestBit(SquareFlags::Rock, flags) || TestBit(SquareFlags::AntiTeleport, flags)) continue;
        MazeSquare sq;
        if (kelmazGetMirrorValue(L, x, y, sq) && sq.Kind == SquareKind::None) return true;
    }
    return false;
}

// The item to place on level L, or -1 when none was chosen in kItemDrawLimit draws.
vb::Integer drawItem(vb::Integer L) {
    for (int draw = 0; draw < kItemDrawLimit; ++draw) {
        // Rnd * (L + 1) stays below L + 1 and a 0 is raised to 1: on level 3 the cap r is 1 in
        // half the draws, 2 or 3 in a quarter each.
        const long r = std::max(1L, static_cast<long>(vb::Int(vb::Rnd() * (L + 1))));
        const long t = static_cast<long>(vb::Int(vb::Rnd() * giNumItemTypes));
        long first = -1, above = -1;
        // Finds the first item of type t at the highest level not above r, and the first of that
        // type above r. The span from first to above - 1 relies on the table keeping a type's
        // items together in rising level; with nothing above, the span is first alone.
        for (long j = 0; j < giNumItems; ++j) {
            const ItemRecord& it = gudtItems(j);
            if (it.ItemType != t) continue;
            if (it.Level <= r) {
                if (first < 0 || it.Level > gudtItems(first).Level) first = j;
            } else if (above < 0) {
                above = j;
            }
        }
        if (first < 0) continue;
        const long last = above >= 0 ? above - 1 : first;
        double W = 0;
        for (long j = first; j <= last; ++j) W += gudtItems(j).Rarity;
        if (!(W > 0)) continue;
        // Rarities 1 and 3 make W = 4 and running sums of 25 and 100, so a roll of 60 takes the
        // second item. If rounding leaves the last sum under the roll, the loop runs out and
        // another draw follows.
        const double roll = vb::Rnd() * 100.0;
        double sum = 0;
        for (long j = first; j <= last; ++j) {
            const vb::Integer rarity = gudtItems(j).Rarity;
            if (rarity <= 0) continue;
            sum += rarity / W * 100;
            if (roll > sum) continue;
            // A unique item in someone's hands is not made again (the arrival would not show it,
            // nobody could take it): draw anew.
            if (gudtItems(j).Unique == -1 && kelCheckItemIndex(gudtItems(j).Code)) break;
            return static_cast<vb::Integer>(j);
        }
    }
    return -1;
}

}  // namespace

void kelmazPlaceItems(vb::Integer days) {
    Character& leader = gudtCharacters(0);
    const vb::Integer home = leader.DungeonLevel;
    kelTry(
        [&] {
            kelmazOpenAutoMap();
            vb::Integer D = 0;
            vb::Get(giAutoMapFile, kAutoMapDeepestEnteredRecord, D);
            const vb::Integer N = kelmazLevelCount();
            D = std::min(D, N);  // an automap deeper than the maze would draw a level that cannot load
            ItemIndex index(N);
            // c is the percent chance of one more round: 20 days give 20, 200 days give 75. The
            // cap lets the chain end by chance.
            vb::Single c = days;
            if (c > 75) c = 75;
            if (c < 5) c = 51;
            while (vb::Rnd() * 100 <= c) {
                const vb::Integer L = static_cast<vb::Integer>(std::max(1.0, vb::Int(vb::Rnd() * D) + 1));
                leader.DungeonLevel = L;
                kelmazLoadLevel(0);
                const vb::Integer k = index.count(L);
                // Removal grows likelier as the level fills: 3 items with a HighestArea of 40 give
                // 3 / 4 * 100 = 75 percent, and from 4 items on the round removes.
                const double f = vb::Divide(k, vb::Divide(gudtLevelHeader.HighestArea, 10)) * 100;
                if (k > 0 && vb::Rnd() * 100 < f) {
                    vb::Integer T = index.total();
                    long found = -1;
                    PlacedItem gone;
                    for (long i = 0; i < T && found < 0; ++i) {
                        PlacedItem p = index.entry(i);
                        if (p.Level == L) {
                            found = i;
                            gone = p;
                        }
                    }
                    if (found < 0) continue;
                    MazeSquare sq;
                    kelmazGetMirrorValue(L, gone.X, gone.Y, sq);
                    if (sq.Value < 1)
                        kelReportError("Error 'Item not here' at " + std::to_string(T) + ":" + std::to_string(gone.X) +
                                       "," + std::to_string(gone.Y) + "," + std::to_string(L) +
                                       " occurred in MAZEMOD:kelmazPlaceItems!");
                    sq.Kind = SquareKind::None;
                    sq.Value = 0;
                    kelmazputMirrorValue(L, gone.X, gone.Y, sq);
                    // The last entry is copied over the freed one before the total drops, so the
                    // list keeps no gap; if the freed entry is itself the last, it is merely
                    // rewritten.
                    index.setEntry(found, index.entry(T - 1));
                    index.setCount(L, add(k, -1));
                    index.setTotal(add(T, -1));
                    continue;
                }
                vb::Integer x = 0, y = 0;
                if (!freeSquare(L, x, y)) break;
                const vb::Integer item = drawItem(L);
                if (item < 0) break;  // nothing on the table can lie here: nothing more today
                MazeSquare sq;
                kelmazGetMirrorValue(L, x, y, sq);
                sq.Kind = SquareKind::Item;
                sq.Value = gudtItems(item).Code;
                kelmazputMirrorValue(L, x, y, sq);
                const vb::Integer T = add(index.total(), 1);
                index.setCount(L, add(k, 1));
                index.setTotal(T);
                index.setEntry(T - 1, PlacedItem{x, y, L});
            }
        },
        [](const vb::Error& e) { kelReportError(kelErrorText(e, "MAZEMOD:kelmazPlaceItem", "!")); });
    // Stands outside kelTry so that the leader's level is restored and loaded again after a
    // reported error too.
    leader.DungeonLevel = home;
    kelmazLoadLevel(0);
}

void kelmazRemovePlacedItem(vb::Integer level, vb::Integer x, vb::Integer y) {
    ItemIndex index(kelmazLevelCount());
    const vb::Integer total = index.total();
    for (long k = 0; k < total; ++k) {
        const PlacedItem p = index.entry(k);
        if (p.Level != level || p.X != x || p.Y != y) continue;
        index.setEntry(k, index.entry(total - 1));
        index.setCount(level, add(index.count(level), -1));
        index.setTotal(add(total, -1));
        return;
    }
}

}  // namespace keldar
