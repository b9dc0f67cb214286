#pragma once
// Making a level in the current guild, as rules on the acting character's records: what it costs,
// the quest the guild holds the character to, the forfeit offered to a pinned character, and all a
// new level brings. The guild window runs them and shows the rest.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

enum class MadeLevel {
    NothingMoreToLearn,  // level 999
    NotEnoughExperience,
    NotEnoughGold,
    ItemKept,         // the quested item is the one in use, and the player keeps it
    DeadCompanion,    // the quested creature is a dead companion
    QuestNotDone,     // not pinned: the quest must be done first
    QuestRequired,    // pinned, but the guild does not let the quest go
    ForfeitDeclined,  // pinned, and the player turned down one of the forfeit questions
    Forfeited,        // pinned: the quest given up and levels lost
    Made,
};

struct LevelOutcome {
    MadeLevel result = MadeLevel::NothingMoreToLearn;
    vb::Long paid = 0;      // the price taken; a quest refusal after payment keeps it
    vb::Integer level = 0;  // the character's level in the guild afterwards
    std::string title;      // the title appointed with the new level; empty when it stays
    vb::Integer hitsGained = 0;
};

// Makes the next level of the acting character in its current guild. The boxes and questions are
// asked on the way, the lines posted and the windows told in the order the player meets them.
LevelOutcome kelMakeLevel();
// The box "Current Experience Information": what the next level asks and what the character has,
// with its quest.
void kelShowLevelRequirements(vb::Integer character);

}  // namespace keldar
