#pragma once
// Four small guilds, a few monsters (one type each) and items, the quest texts, and a party of one
// in a running game whose boxes are recorded.
#include <string>
#include <vector>

#include "characters/attack_defence.h"
#include "guilds/guild_log.h"
#include "guilds/guild_masters.h"
#include "guilds/guild_quest_file.h"
#include "guilds/library_file.h"
#include "monsters/monster_lookups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"
#include "tests/support/rules/folder_test.h"
#include "tests/support/rules/in_game.h"

namespace keldar::test {

class GuildTest : public InGameOn<FolderTest> {
protected:
    void SetUp() override {
        InGameOn<FolderTest>::SetUp();
        kelResetLibraryState();
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + 0.5});
        giNumGuilds = 4;
        gudtGuilds.ReDim(0, giNumGuilds);
        const char* names[] = {"Wanderer", "Fighter", "Magician", "Thief"};
        for (int g = 0; g < 4; ++g) {
            GuildRecord& r = gudtGuilds(g);
            r.Name = names[g];
            r.HitsPerLevel = 10;
            r.LevelLimit = 20;
            r.HitsAfterLimit = 2;
            r.RaiseDivisor = 5;
            r.RaiseThreshold = 100;
            r.PenaltyFactor1 = 2;
            r.PenaltyFactor2 = 1;
        }
        gudtGuildMasters.ReDim(0, giNumGuilds - 1L);
        giNumRaces = 1;
        gudtRaces.ReDim(0, 1);
        giNumSpells = 0;
        gudtSpells.Erase();
        // Monster 0 is the table's placeholder; monsters 1-4 have one type each, power 1 to 4.
        giNumMonsters = 5;
        giNumMonsterTypes = 5;
        gudtMonsters.ReDim(0, giNumMonsters);
        for (int m = 0; m < 5; ++m) {
            MonsterRecord& r = gudtMonsters(m);
            r.Name = "Monster" + std::to_string(m);
            r.Code = static_cast<vb::Integer>(100 + m);
            r.PowerLevel = static_cast<vb::Byte>(m);
            r.MonsterType = static_cast<vb::Integer>(m);
            r.Frequency = 50;
            r.AverageHits = 12;
        }
        monIndexMonsterTypes();
        setItems(6);
        gudtCharacters.ReDim(0, 0);
        Character& c = gudtCharacters(0);
        c.Name = "Ann";
        c.Guilds(0).Level = 1;
        c.MaxHits = c.Hits = 40;
        for (long k = 0; k <= 4; ++k) c.Companions(k).Monster = -1;
        for (long q = 0; q <= 9; ++q) c.QuickSlots(q) = -1;
        gbSettingAD = false;
        giActiveChar = giCurrentChar = 0;
    }
    void TearDown() override {
        kelResetLibraryState();
        InGameOn<FolderTest>::TearDown();
    }
    // Items 1..n-1 named ItemN with identity codes 200 + N; item 0 is the placeholder.
    void setItems(int n) {
        giNumItems = static_cast<vb::Integer>(n);
        gudtItems.ReDim(0, n);
        for (int i = 0; i < n; ++i) {
            gudtItems(i).Name = "Item" + std::to_string(i);
            gudtItems(i).Code = static_cast<vb::Integer>(200 + i);
        }
    }
    // The guild quest file with these quests for the guild (the others hold none) and the quest
    // texts KDATA33.
    void questFile(vb::Integer guild, const std::vector<GuildQuest>& quests,
                   const std::vector<std::string>& texts = {}) {
        std::vector<std::vector<GuildQuest>> all(static_cast<std::size_t>(giNumGuilds));
        all[static_cast<std::size_t>(guild)] = quests;
        writeFile("DATA/KDATA17.KEL", packGuildQuestFile(all));
        writeFile("DATA/KDATA33.KEL", packInfoFile(texts));
    }
    static GuildQuest quest(vb::Integer level, vb::Byte kind, vb::Integer target) {
        GuildQuest q;
        q.Level = level;
        q.Kind = kind;
        q.Target = target;
        q.AssignText = -1;
        q.RewardKind = 3;
        q.DoneText = -1;
        q.Story = -1;
        return q;
    }
    Character& ann() { return gudtCharacters(0); }
    std::vector<std::string> logTexts() {
        std::vector<std::string> out;
        for (const GuildLogEntry& e : kelReadGuildLog()) out.push_back(e.Text);
        return out;
    }
    std::vector<std::string> boxTexts() const { return messageBoxes(); }
};

}  // namespace keldar::test
