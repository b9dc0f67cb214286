#pragma once
// The guild quest file KDATA17.KEL (read only by the game, made by the content compiler): the guild
// count, then per guild its number of quests and a 4-byte slot per quest whose low two bytes are
// the 1-based byte position of its 22-byte record. The positions of a guild run in ascending
// order of the records' guild levels.
#include <string>
#include <vector>

#include "platform/vb/types.h"
#include "startup/data_dump.h"

namespace keldar {

struct GuildQuest {
    vb::Integer Unused = 0;
    vb::Integer Level = 0;       // the guild level whose required quest this is
    vb::Byte Kind = 0;           // 0 kill a monster, 1 return with an item, 2 return with a monster as a companion
    vb::Byte StoryOnce = 0;      // 1: the quest exists only until story Story has been told
    vb::Integer Target = 0;      // identity code of the monster (kinds 0, 2) or the item (kind 1)
    vb::Integer AssignText = 0;  // KDATA33.KEL entry shown on assignment; below 0 none
    vb::Integer RewardKind = 0;  // 1 a companion, 2 an item, 3 gold only
    vb::Integer Reward = 0;      // identity code of the companion's monster or of the item
    vb::Integer DoneText = 0;    // KDATA33.KEL entry shown on completion; -1 or below none
    vb::Long Gold = 0;           // paid on completion; 0 or less none
    vb::Integer Story = 0;       // story tested by StoryOnce; also the KDATA33.KEL news entry; -1 or below none
    friend bool operator==(const GuildQuest&, const GuildQuest&) = default;
};

template <class A>
void fields(A& a, GuildQuest& q) {
    a("Unused", q.Unused);
    a("Level", q.Level);
    a("Kind", q.Kind);
    a("StoryOnce", q.StoryOnce);
    a("Target", q.Target);
    a("AssignText", q.AssignText);
    a("RewardKind", q.RewardKind);
    a("Reward", q.Reward);
    a("DoneText", q.DoneText);
    a("Gold", q.Gold);
    a("Story", q.Story);
    a.at(22);
}

// The bytes of a guild quest file holding these quests, guild g's in quests[g] in the order given.
// A record that would lie beyond byte 32767 raises "Overflow".
std::string packGuildQuestFile(const std::vector<std::vector<GuildQuest>>& quests);

void dumpGuildQuestFile(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA17

}  // namespace keldar
