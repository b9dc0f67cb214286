// Talking with a companion or a store creature: one of its monster's talk texts, whose tags tie
// it to stories and the tavern's news.
#include "charwindows/creature_talk.h"

#include "characters/game_state.h"
#include "charwindows/information_pages.h"
#include "combat/combat_actions.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "guilds/story_tags.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_talk.h"
#include "monsters/room_groups.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vb.h"
#include "shell/message_line.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"

namespace keldar {

namespace {

using vb::Integer;

constexpr Integer kStoryTag = 0, kUntoldTag = 1, kNewsOnceFlag = 3, kListOnceFlag = 4, kTellsTag = 5;
constexpr Integer kNeverSaidFlags[] = {2, 6, 7, 8};
constexpr Integer kTalkStoryBase = 1000;

// The creature's name as the acting character knows it, counted like its targeted group.
std::string creatureName(Integer who, Integer monster) {
    const Integer target = gudtCombatActions(who).TargetGroup;
    // Without a target (in the city, say) the name is given for one creature.
    const Integer count = target >= 0 && target <= 3 ? gudtRoomGroups(target).Count : 0;
    MonsterGroup group;
    group.MonsterIndex = monster;
    group.ShownIndex = monster;
    return monGroupName(who, count, group);
}

void say(const std::string& text, const std::string& title) { vb::MsgBox(text, vb::vbInformation, title); }

void talk() {
    const Integer who = giActiveChar;
    if (monCountMonsters() > 0 && gudtRoomGroups(0).Hostile == 1) {
        kelAddMessage("Cannot talk with a companion while in combat!");
        return;
    }
    const Integer monster = gudtTempCompanion.Monster;
    const Integer entry = gudtMonsters(monster).TalkEntries(0);
    if (entry <= -1) {
        say("You get no response...", "Talking with " + creatureName(who, monster));
        return;
    }
    std::string text = monGetTalkTalk(who, monGetTalkIndex(entry));
    Integer n = kelGetStoryTag(kStoryTag, text);
    if (n >= 0 && !kelCheckStoryIndex(n)) text.clear();
    n = kelGetStoryTag(kUntoldTag, text);
    if (n >= 0 && kelCheckStoryIndex(n)) text.clear();
    n = kelGetStoryTag(kTellsTag, text);
    if (n >= 0 && !kelCheckStoryIndex(n)) {
        std::string news = "\"" + kelReadInfoFile("KDATA16.KEL", n) + "\"";
        kelAddNewsEntry(news);
        kelWriteStoryIndex(n);
    }
    for (Integer flag : kNeverSaidFlags)
        if (kelGetStoryTag(flag, text) != 0) text.clear();
    if (text.empty()) {
        say("Apparently, the creature has nothing to say to you...", "Talking with Companion...");
        return;
    }
    // Both flags come out before the text goes into the news, so that no "*X*" stands in it.
    const bool newsOnce = kelGetStoryTag(kNewsOnceFlag, text) != 0;
    const bool listOnce = kelGetStoryTag(kListOnceFlag, text) != 0;
    const Integer story = static_cast<Integer>(entry + kTalkStoryBase);
    if (newsOnce && !kelCheckStoryIndex(story)) {
        std::string news = "\"" + vb::RTrim(gudtCharacters(who).Name.str()) + "\" talked with " +
                           creatureName(who, monster) + ": \"" + text + "\"";
        kelAddNewsEntry(news);
        kelWriteStoryIndex(story);
    }
    if (listOnce && !kelCheckStoryIndex(story)) kelWriteStoryIndex(story);
    say(text, "Talking with Companion...");
}

}  // namespace

void kelcharTalkWithCreature() { kelGuard("FRMCHARSTAT1:cmdTalk_Click", "!", talk); }

}  // namespace keldar
