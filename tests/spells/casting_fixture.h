#pragma once
// Casting outside a fight: a party of two on the rooms' fixture, one spell to cast and the answers
// to its target prompts (in a windows' test program given to the question window).
#include <initializer_list>
#include <string>

#include "characters/game_state.h"
#include "combat/combat_actions.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "monsters/room_groups.h"
#include "spells/casting.h"
#include "spells/spell_lookups.h"
#include "startup/character_file.h"
#include "startup/vocabulary.h"
#include "tests/monsters/room_fixture.h"
#ifndef KELDAR_RULES_TEST_PROGRAM
#include "charwindows/frmInteract.h"
#include "platform/forms/testing.h"
#include "tests/support/game_folder.h"
#endif

namespace keldar::test {

constexpr vb::Integer kSpell = 1;

#ifdef KELDAR_RULES_TEST_PROGRAM
using CastingBase = RoomTest;
#else
using CastingBase = RoomTestOn<GameFolderTest>;  // the question window answers
#endif

class Casting : public CastingBase {
public:
    void SetUp() override {
        CastingBase::SetUp();
        // Stored characters stand on levels down to 9: a stored level outside the maze is damage.
        vb::Put(giMazeFile, 1, MazeInfo{9, 2, 2});
        if (gsStatNames.UBound() < 5) kelInitialize();
        gudtCombatActions = {};
        gudtRoomGroups = RoomGroups{};
        setSquare(1, 0);
        giNumSpells = 2;
        gudtSpells.ReDim(0, 2);
        spell(0, 22, 0);
        gudtCharacters.ReDimPreserve(1);
        for (vb::Integer i = 0; i <= 1; ++i) {
            Character& c = gudtCharacters(i);
            c.Name = i == 0 ? "Aldric" : "Cora";
            c.Sex = i;
            c.DungeonLevel = 1;
            c.Guilds(0).Level = 3;  // spell level 2
            c.SpellPoints = 50;
            c.Hits = 1;
            c.MaxHits = 100;
            for (vb::Integer k = 0; k <= 5; ++k) c.Stats(k) = 10;
        }
        CharCompanion& fang = gudtCharacters(0).Companions(0);
        fang.Monster = 1;
        fang.Name = "Fang";
        fang.Hits = 1;
        fang.MaxHits = 30;
        fang.Binding = 3;
        giCurrentChar = giActiveChar = 0;
    }
    // The cast spell: its effect mode, class and damage (healing) base; casting time 5.
    void spell(vb::Integer mode, vb::Integer cls, vb::Integer damage) {
        SpellRecord& s = gudtSpells(kSpell);
        s = SpellRecord{};
        s.Name = "Mend";
        s.EffectMode = mode;
        s.Class = cls;
        s.DamageBase = damage;
        s.Level = 5;
        s.GuildLevels(0) = 1;
        s.GuildCosts(0) = 2;
    }
    // Answers of the target prompts, in order: a character's name, "#n" companion button n, "!n"
    // companion n even when its button is not offered, "=text" a typed text, "" cancel.
#ifdef KELDAR_RULES_TEST_PROGRAM
    using CastingBase::notices;  // read by the cases' checks
    // A name is a member's slot, or else a stored character's place in the roster.
    void answer(std::initializer_list<std::string> answers) {
        for (const std::string& a : answers) {
            if (a.empty()) notices->cancel();
            else if (a[0] == '#' || a[0] == '!') notices->answer(std::to_string(-10 - (a[1] - '0')));
            else if (a[0] == '=') notices->answer(a.substr(1));
            else notices->answer(std::to_string(slotOf(a)));
        }
    }
    static long slotOf(const std::string& name) {
        for (long i = gudtCharacters.LBound(); i <= gudtCharacters.UBound(); ++i)
            if (vb::Trim(std::string(gudtCharacters(i).Name)) == name) return i;
        for (long r = gudtCharRoster.LBound(); r <= gudtCharRoster.UBound(); ++r)
            if (vb::Trim(std::string(gudtCharRoster(r).Name)) == name) return r;
        ADD_FAILURE() << name << " is neither in the party nor stored";
        return -1;
    }
#else
    void answer(std::initializer_list<std::string> answers) {
        for (const std::string& a : answers)
            dialogs->onModal("frmInteract", [a](vb::Form& f) {
                auto& q = static_cast<frmInteractForm&>(f);
                // The casting sheet's tests answer with a companion button, "#n".
                ASSERT_TRUE(a.size() == 2 && a[0] == '#') << a;
                vb::testing::click(q.cmdCompanion(a[1] - '0'));
            });
    }
#endif
    vb::Integer cast(vb::Integer level = 0) {
        messages.clear();
        return kelcharCastSpell(0, kSpell, level, -1);
    }
    Character& c(vb::Integer i) { return gudtCharacters(i); }
    vb::Integer cost() { return kelcharGetSpellPoints(0, kSpell); }
    // Dee, stored and out of the party, at (5, 9) of that level; her record number.
    long storeDee(vb::Integer level) {
        writeFile("DATA/KDATA4.KEL", "");
        gudtCharacters.ReDimPreserve(2);
        Character& dee = c(2);
        dee = Character{};
        dee.Name = "Dee";
        dee.DungeonLevel = level;
        dee.X = 5;
        dee.Y = 9;
        EXPECT_TRUE(kelcharSave(2));
        const long record = dee.RecordNo;
        gudtCharacters.ReDimPreserve(1);
        kelmazGetChars();
        return record;
    }
    Character storedDee(long record) {
        Character dee;
        CharFile file;
        file.read(record, dee);
        return dee;
    }
};

}  // namespace keldar::test
