#pragma once
// The town's party helpers over either fixture (the rules' or the windows'): stored characters
// written to the character file, a party standing in town, the message lines recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/game_state.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "tests/support/rules/in_game.h"

namespace keldar::test {

template <class Base>
class CityParty : public InGameOn<Base> {
protected:
    // A new character standing in town, alive, with full hits and no companions.
    static Character character(const std::string& name) {
        Character c;
        c.Name = name;
        c.Hits = c.MaxHits = 20;
        c.Area = -1;
        c.Carrying = -1;
        for (long k = 0; k <= 4; ++k) c.Companions(k).Monster = -1;
        for (long q = 0; q <= 9; ++q) c.QuickSlots(q) = -1;
        return c;
    }
    // Writes a character to the character file (not in the party); returns its record.
    long store(const Character& c) {
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0) = c;
        EXPECT_TRUE(kelcharSave(0));
        return gudtCharacters(0).RecordNo;
    }
    // The party, saved so each has its record, and the roster rebuilt.
    void party(std::vector<Character> members) {
        gudtCharacters.ReDim(0, static_cast<long>(members.size()) - 1);
        for (std::size_t i = 0; i < members.size(); ++i) gudtCharacters(static_cast<long>(i)) = members[i];
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) EXPECT_TRUE(kelcharSave(static_cast<vb::Integer>(i)));
        giActiveChar = giCurrentChar = 0;
        gsngSessionStart.ReDim(0, gudtCharacters.UBound());
        kelmazGetChars();
    }
    // The roster index of a stored character.
    static vb::Integer rosterIndex(const std::string& name) {
        for (long r = 0; r <= gudtCharRoster.UBound(); ++r)
            if (gudtCharRoster(r).Name == name) return static_cast<vb::Integer>(r);
        ADD_FAILURE() << name << " is not in the roster";
        return -1;
    }
    Character& member(long i) { return gudtCharacters(i); }
    // The message lines posted since the last call (taken from the record the base keeps).
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        out.swap(InGameOn<Base>::messages);
        return out;
    }
};

}  // namespace keldar::test
