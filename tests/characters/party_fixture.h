#pragma once
// The rules fixture with a character file: stored characters to join, leave and break up. On the
// rules' folder fixture, or the windows' one for the windows' tests of the party (PartyTestOn).
#include <string>
#include <vector>

#include "characters/party_file.h"
#include "combat/combat_state.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "tests/characters/rules_fixture.h"

namespace keldar::test {

template <class Base>
class PartyTestOn : public RulesTestOn<Base> {
protected:
    void SetUp() override {
        RulesTestOn<Base>::SetUp();
        gsngSessionStart.ReDim(0, 0);
        giChestCountdown.ReDim(0, 0);
        giChestCountdown(0) = -1;
        this->writeFile("DATA/KDATA4.KEL", "");
        leader() = character("Ann");
        ASSERT_TRUE(kelcharSave(0));
    }
    // A living Good character at (5, 5) of level 1, room 3.
    static Character character(const std::string& name) {
        Character c;
        c.Name = name;
        c.DungeonLevel = 1;
        c.X = c.Y = 5;
        c.Area = 3;
        c.Facing = 1;
        c.Hits = c.MaxHits = 10;
        return c;
    }
    Character& leader() { return gudtCharacters(0); }
    // Stores the character in the character file (not in the party).
    void store(const Character& c) {
        const long slot = gudtCharacters.UBound() + 1;
        gudtCharacters.ReDimPreserve(slot);
        gudtCharacters(slot) = c;
        gudtCharacters(slot).RecordNo = 0;
        ASSERT_TRUE(kelcharSave(static_cast<vb::Integer>(slot)));
        gudtCharacters.ReDimPreserve(slot - 1);
    }
    // Loads stored characters into the party after the leader.
    void join(std::initializer_list<Character> members) {
        for (const Character& c : members) {
            store(c);
            const vb::Integer slot = static_cast<vb::Integer>(gudtCharacters.UBound() + 1);
            ASSERT_EQ(kelcharLoad(c.Name.trimmed(), "", slot, true), -1);
        }
    }
    // The stored character of that name, read from the file.
    Character stored(const std::string& name) {
        kelmazGetChars();
        for (long i = 0; i <= gudtCharRoster.UBound(); ++i) {
            if (gudtCharRoster(i).Name != name) continue;
            Character c;
            int f = vb::FreeFile();
            vb::Open(this->path("DATA/KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength);
            vb::Get(f, gudtCharRoster(i).RecordNo, c);
            vb::Close(f);
            return c;
        }
        ADD_FAILURE() << name << " is not stored";
        return Character{};
    }
    // The party file as its count and name records.
    std::vector<std::string> partyFile() {
        std::vector<std::string> out;
        if (!this->exists("DATA/KDATA12.KEL")) return out;
        int f = vb::FreeFile();
        vb::Open(this->path("DATA/KDATA12.KEL"), vb::Mode::Random, f, kPartyRecordLength);
        vb::Integer n = 0;
        vb::Get(f, 1, n);
        out.push_back(std::to_string(n));
        for (long r = 2; r < 2 + 4 * n; ++r) {
            std::string s;
            vb::Get(f, r, s);
            out.push_back(s);
        }
        vb::Close(f);
        return out;
    }
    void writePartyFile(const std::vector<std::string>& names) {
        int f = vb::FreeFile();
        vb::Open(this->path("DATA/KDATA12.KEL"), vb::Mode::Random, f, kPartyRecordLength);
        vb::Put(f, 1, static_cast<vb::Integer>(names.size() / 4));
        for (std::size_t i = 0; i < names.size(); ++i) vb::Put(f, static_cast<long>(i) + 2, names[i]);
        vb::Close(f);
    }
    std::vector<std::string> partyNames() {
        std::vector<std::string> out;
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) out.push_back(gudtCharacters(i).Name.trimmed());
        return out;
    }
};

using PartyTest = PartyTestOn<FolderTest>;

}  // namespace keldar::test
