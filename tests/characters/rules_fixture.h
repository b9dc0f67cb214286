#pragma once
// Twelve plain guilds, one race, a small item table and a party of one, in a running game.
#include <string>
#include <vector>

#include "characters/attack_defence.h"
#include "characters/game_state.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "tests/support/in_game.h"

namespace keldar::test {

class RulesTest : public InGameTest {
protected:
    void SetUp() override {
        InGameTest::SetUp();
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
        InGameTest::TearDown();
    }
    Character& member(long i) { return gudtCharacters(i); }
    // A party of n, the members after the leader named B, C, ...
    void partyOf(int n) {
        gudtCharacters.ReDimPreserve(n - 1);
        for (int i = 1; i < n; ++i) gudtCharacters(i).Name = std::string(1, static_cast<char>('A' + i));
    }
    // What the error reporter appended to KERROR.TXT.
    std::string errorLog() const { return exists("KERROR.TXT") ? readFile("KERROR.TXT") : std::string(); }
};

}  // namespace keldar::test
