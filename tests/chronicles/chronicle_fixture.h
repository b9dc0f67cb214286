/*
 * Prepares the global tables that the chronicle tests share, inside the test folder supplied by
 * FolderTest. SetUp resets the library state, fixes the clock and fills guilds, monsters, items
 * and one character; tests then change the tables directly or through the helpers.
 */
#pragma once
// A game folder with small tables: a few guilds, monsters and items, and a party of one.
#include "guilds/library_file.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "tests/support/rules/folder_test.h"

namespace keldar::test {

class ChronicleTest : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        kelResetLibraryState();
        // A fixed clock, set to noon by the added half day, keeps day numbers and printed dates
        // the same on each run.
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + 0.5});
        giNumGuilds = 3;
        // The second argument is the upper bound, so the table has one slot more than giNumGuilds;
        // monsters and items are sized the same way.
        gudtGuilds.ReDim(0, giNumGuilds);
        const char* names[] = {"Adventurers", "Warriors", "Mages"};
        for (int g = 0; g < 3; ++g) gudtGuilds(g).Name = names[g];
        setMonsters(4);
        setItems(3);
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0).Name = "Ann";
        gudtCharacters(0).Guilds(0).Level = 1;
    }
    void TearDown() override {
        kelResetLibraryState();
        FolderTest::TearDown();
    }
    // Monsters 0..n-1 with identity codes 100 + index, level 5, one per type.
    void setMonsters(int n) {
        giNumMonsters = static_cast<vb::Integer>(n);
        gudtMonsters.ReDim(0, n);
        for (int m = 0; m < n; ++m) {
            gudtMonsters(m).Name = "Monster" + std::to_string(m);
            gudtMonsters(m).Code = static_cast<vb::Integer>(100 + m);
            gudtMonsters(m).Level = 5;
            gudtMonsters(m).MonsterType = static_cast<vb::Integer>(m);
        }
    }
    void setItems(int n) {
        giNumItems = static_cast<vb::Integer>(n);
        gudtItems.ReDim(0, n);
        for (int i = 0; i < n; ++i) gudtItems(i).Code = static_cast<vb::Integer>(200 + i);
    }
    void addMember(const char* name) {
        long n = gudtCharacters.UBound() + 1;
        // Preserve keeps the members already there while the party grows by one.
        gudtCharacters.ReDimPreserve(n);
        gudtCharacters(n).Name = name;
    }
};

}  // namespace keldar::test
