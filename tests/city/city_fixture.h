#pragma once
// The town with the built game's data and no window: the tables loaded, the clock stopped, stored
// characters and a party standing in town (tests/city/city_party.h).
#include <string>
#include <vector>

#include "startup/character_file.h"
#include "startup/character_record.h"
#include "tests/city/city_party.h"
#include "tests/support/rules/built_tables.h"
#include "tests/support/rules/folder_test.h"

namespace keldar::test {

class TownFolderTest : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        copyBuiltGame();
        loadBuiltTables();
    }
};

class CityTest : public CityParty<TownFolderTest> {
protected:
    // The character stored in a record of the character file.
    static Character stored(long record) {
        Character c;
        CharFile file;
        file.read(record, c);
        return c;
    }
    // The message boxes shown so far, as "title|text".
    std::vector<std::string> shownBoxes() const { return messageBoxes("|"); }
};

}  // namespace keldar::test
