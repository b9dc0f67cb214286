#pragma once
// Twelve plain guilds, one race, a small item table and a party of one, in a running game. The
// fixture stands on the rules' folder fixture; a windows' folder that borrows it puts it on the
// windows' fixture instead (RulesTestOn<GameFolderTest>).
#include <string>

#include "characters/attack_defence.h"
#include "characters/game_state.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "tests/support/rules/folder_test.h"
#include "tests/support/rules/in_game.h"

namespace keldar::test {

template <class Base>
class RulesTestOn : public InGameOn<Base> {
protected:
    void SetUp() override {
        InGameOn<Base>::SetUp();
        giNumGuilds = 12;
        gudtGuilds.ReDim(0, giNumGuilds);
        for (int g = 0; g < 12; ++g) gudtGuilds(g).Name = "Guild" + std::to_string(g);
        giNumRaces = 1;
        gudtRaces.ReDim(0, 1);
        giNumItems = 1;
        gudtItems.ReDim(0, 1);
        gudtItems(0).Name = "Nothing";
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0).Name = "Ann";
        giActiveChar = 0;
        giCurrentChar = 0;
        gbSettingAD = false;
    }
    void TearDown() override {
        gbSettingAD = false;
        InGameOn<Base>::TearDown();
    }
    Character& member(long i) { return gudtCharacters(i); }
    // A party of n, the members after the leader named B, C, ...
    void partyOf(int n) {
        gudtCharacters.ReDimPreserve(n - 1);
        for (int i = 1; i < n; ++i) gudtCharacters(i).Name = std::string(1, static_cast<char>('A' + i));
    }
    // What the error reporter appended to KERROR.TXT.
    std::string errorLog() const { return this->exists("KERROR.TXT") ? this->readFile("KERROR.TXT") : std::string(); }
};

using RulesTest = RulesTestOn<FolderTest>;

}  // namespace keldar::test
