#pragma once
// The stock of the General Store and of the confinement store, and the writer of their files
// KDATA6.KEL and KDATA15.KEL (16-byte records: the version stamp, the identity stamp of the table,
// the entry count, then one entry per item or monster).
#include <string>

#include "platform/vb/vb.h"

namespace keldar {

// One stock entry: the entry's own table index (0 while the store does not carry it), the item's or
// monster's identity code, and the counts on hand by alignment (items: 0 unaligned, 1 good,
// 2 neutral, 3 evil; creatures: 0 good, 1 neutral, 2 evil; the fifth is never set).
struct StoreEntry {
    vb::Integer TableIndex = 0;
    vb::Integer Code = 0;
    vb::FixedArray<vb::Integer, 0, 4> Counts;
    friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

template <class A>
void fields(A& a, StoreEntry& r) {
    a("TableIndex", r.TableIndex);
    a("Code", r.Code);
    a("Counts", r.Counts);
    a.at(14);
}

constexpr int kStoreRecordLength = 16;

// Entry i belongs to item i (gudtStoreStock, 0 To giNumItems) or monster i (gudtCStoreStock,
// 0 To giNumMonsters); the last element stays empty.
extern vb::Array<StoreEntry> gudtStoreStock;
extern vb::Array<StoreEntry> gudtCStoreStock;

// Writes the whole stock file "KDATA6.KEL" (items) or "KDATA15.KEL" (creatures) from its table.
// False when the file carries another version (after its message) or cannot be written; any other
// name: True, nothing written.
bool kelSaveStoreFile(const std::string& fileName);

}  // namespace keldar
