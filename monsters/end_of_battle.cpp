/*
 * Settles a won fight. monEndBattle closes and saves the room's first group, then uses the beaten
 * monster's record for the victory text, the quest news and a follow-up bounty. Gold comes last:
 * with a chest present only stolen gold is returned and the chest is shown if needed, while
 * without one monGetGold shares the room's gold at once. What pickpockets took is kept per member
 * in the combat actions and has to be cleared after each payout. The story and bounty indexes keep
 * one-time news and bounties from repeating.
 */
#include "monsters/end_of_battle.h"

#include <string>

#include "characters/character_notices.h"
#include "characters/game_state.h"
#include "characters/party.h"
#include "combat/combat_actions.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/who_is_here.h"
#include "guilds/bounty_list.h"
#include "guilds/guild_log.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "guilds/story_tags.h"
#include "monsters/chest.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "monsters/room_notices.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"
#include "startup/messages.h"

namespace keldar {

namespace {

// Keeps victory texts apart from quest texts numbered below 1000 in the shared story index:
// victory text 12 is story 1012, quest text 12 is story 12.
constexpr vb::Integer kVictoryStories = 1000;
enum StoryTag : vb::Integer { kNeedsStory = 0, kNeedsNoStory = 1, kNewsOnce = 3, kListOnce = 4 };

// The text with its story conditions applied: empty when a needed story has not happened or an
// excluding one has.
std::string storyText(const std::string& file, vb::Integer entry) {
    std::string text = kelReadInfoFile(file, entry);
    const vb::Integer needed = kelGetStoryTag(kNeedsStory, text);
    if (needed != -1 && !kelCheckStoryIndex(needed)) text.clear();
    const vb::Integer excluded = kelGetStoryTag(kNeedsNoStory, text);
    if (excluded != -1 && kelCheckStoryIndex(excluded)) text.clear();
    return text;
}

void victoryText(const MonsterRecord& m) {
    const vb::Integer v = m.VictoryText;
    if (v < 0) return;
    std::string text = storyText("KDATA18.KEL", v);
    if (text.empty()) return;
    const vb::Integer story = static_cast<vb::Integer>(v + kVictoryStories);
    // Writing the index here also makes the next check fail, so the story isn't recorded twice.
    // Only this news entry is limited to one time: the text is still shown below when the story is
    // already recorded.
    if (kelGetStoryTag(kNewsOnce, text) != 0 && !kelCheckStoryIndex(story)) {
        std::string news = "\"" + text + "\"";
        kelAddNewsEntry(news);
        kelWriteStoryIndex(story);
    }
    if (kelGetStoryTag(kListOnce, text) != 0 && !kelCheckStoryIndex(story)) kelWriteStoryIndex(story);
    if (monVictoryToMessage(m) != 0) kelAddMessage(text);
    else vb::MsgBox("\"" + text + "\"", vb::vbInformation, "As the battle ends...");
    if (monCombatNews(m) != 0) {
        std::string news = "COMBAT NEWS:  " + text;
        kelAddNewsEntry(news);
    }
}

void questText(const MonsterRecord& m) {
    const vb::Integer q = monQuestText(m);
    // The quest text's own number is its story index. It is recorded only after the news is added,
    // so a text held back by its conditions can still appear after a later victory.
    if (q < 0 || kelCheckStoryIndex(q)) return;
    std::string text = storyText("KDATA16.KEL", q);
    if (text.empty()) return;
    kelAddNewsEntry(text);
    kelWriteStoryIndex(q);
}

void followUpBounty(const MonsterRecord& m) {
    const vb::Integer b = monFollowUpBounty(m);
    if (b < 0 || kelCheckBountyIndex(b)) return;
    PredefinedBounty entry;
    // An entry that can't be read leaves the bounty index unmarked, so a later victory tries
    // again.
    if (!kelReadBountyEntry(b, entry)) return;
    Bounty bounty = kelMakeBountyFromEntry(entry);
    kelAddBountyEntry(bounty);
    kelWriteBountyFile();
    kelWriteBountyIndex(b);
}

// What pickpockets took goes back to each member; the total.
double returnStolenGold() {
    double total = 0;
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
        CombatAction& a = gudtCombatActions(i);
        if (a.GoldStolen > vb::Currency(0)) {
            // GoldStolen is left standing because monGetGold still needs the acting member's
            // amount for its message. A second call before the caller clears it would pay the same
            // gold again.
            gudtCharacters(i).Gold += a.GoldStolen;
            total += a.GoldStolen.toDouble();
        }
    }
    return total;
}

}  // namespace

void monEndBattle() {
    kelGuard("MONSMOD:monEndBattle", ".", [] {
        monClearGroupLabels();
        MonsterGroup& first = gudtRoomGroups(0);
        const vb::Integer m = first.MonsterIndex;
        // -1 marks a battle already closed, so a repeated call stops here. The local m keeps the
        // index because the slot is set to -1 below while the record is still needed.
        if (m == -1) return;
        AddCombatMessage("Victory!", 0);
        if (monIsSpecial(1, m)) {
            vb::Integer monster = m;
            monAsmodeusDefeated(monster);
            first.MonsterIndex = -1;
            kelmazShowMaze();
        }
        first.MonsterIndex = -1;
        first.CreatedAt = vb::Timer();
        first.Joiners = 0;
        monSaveRoomGroups(giLoadedRoom, gudtRoomGroups, gudtRoomHeader);
        monPutLevelCounter(static_cast<vb::Integer>(monGetLevelCounter() - 1));
        monShowMonsters(-1);
        monShowMood();
        monShowCursor();

        const MonsterRecord& record = gudtMonsters(m);
        victoryText(record);
        questText(record);
        followUpBounty(record);

        if (gudtRoomHeader.ChestKind != 0) {
            // Stolen gold comes back now: waiting for the chest would lose it if the party left first.
            if (returnStolenGold() > 0) {
                // Cleared here so that a later monGetGold doesn't pay these amounts again.
                for (long i = 0; i <= gudtCharacters.UBound(); ++i) gudtCombatActions(i).GoldStolen = vb::Currency(0);
                kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
            }
            if (!monTrapLabelShown()) monShowChest(gudtCharacters(0).Area);
        } else {
            monGetGold();
        }
        kelmulUpdatePartyStats();
        kelmazLookAround(0, 0);
    });
}

vb::Long monGetGold() {
    vb::Long shared = 0;
    kelGuard("MONSMOD:monGetGold", ".", [&] {
        vb::Long g = vb::CLng(gudtRoomHeader.Gold);
        const long n = gudtCharacters.UBound() + 1;
        const double stolen = returnStolenGold();
        // The pot lives on in g. The emptied header is saved further down, so the same gold isn't
        // shared again when the room is next loaded.
        gudtRoomHeader.Gold = vb::Currency(0);
        if (g > 0 || stolen > 0) {
            // Kind 2 raises the pot by half, rounded to a whole number: 101 gives 151.5, which
            // becomes 152. Stolen gold is outside the pot and isn't raised.
            if (gudtRoomHeader.ChestKind == 2) g = vb::CLng(g * 1.5);
            // Each share is rounded to whole gold: 100 among three members adds 33 to each.
            if (g > 0)
                for (long i = 0; i <= gudtCharacters.UBound(); ++i)
                    gudtCharacters(i).Gold += vb::Currency(static_cast<long>(vb::CLng(static_cast<double>(g) / n)));
        }
        // The caller gets the whole pot after any raise, not one share, and without the stolen
        // gold.
        shared = g;
        kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
        // The acting member's own recovered gold, in both of its lines.
        const vb::Currency mine = gudtCombatActions(giActiveChar).GoldStolen;
        const vb::Currency share = vb::CCur(static_cast<double>(g) / n);
        std::string line;
        if (mine != vb::Currency(0) && g <= 0)
            line = "You didn't find any gold, but " + FormatMoney(mine, 0) + " gold was recovered from the remains!";
        else if (mine != vb::Currency(0))
            line = "Your share is " + FormatMoney(share, 0) + " and you recovered " + FormatMoney(mine, 0) + " Gold!";
        else if (g <= 0) line = "You didn't find any Gold!";
        else line = "Your share is " + FormatMoney(share, 0) + " Gold!";
        AddCombatMessage(line, 0);
        kelPause(0.5f);
        monSaveRoomGroups(giLoadedRoom, gudtRoomGroups, gudtRoomHeader);
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) gudtCombatActions(i).GoldStolen = vb::Currency(0);
        if (g > 0) {
            // Non-zero asks for the monsters' remains only; it is a variable because the parameter
            // is a reference. Recovered stolen gold alone, with an empty pot, starts no search.
            vb::Integer remains = -1;
            monOpenChest(giActiveChar, remains);
        }
    });
    return shared;
}

void monAsmodeusDefeated(vb::Integer monster) {
    kelResumeNext([&] {
        // monEndBattle calls this for any monster that passes its monIsSpecial test; one with
        // another code ends here without text or log entry.
        if (gudtMonsters(monster).Code != kFinalAdversaryCode) return;
        const bool solo = gudtCharacters.UBound() == 0;
        const std::string gap = "\r\r";
        std::string text = "As the dust settles from the ferocious battle, ";
        text += solo ? "you suddenly realize " : "the party suddenly realizes ";
        text += "that the Prince of the Underworld was just defeated!" + gap;
        text += solo ? "As you regain your composure and give thanks for your life, you notice that the body of "
                       "Asmodeus has disappeared!"
                     : "As everybody regains their composure and gives thanks for their life, a member of the party "
                       "notices that the body of Asmodeus has disappeared!";
        text += gap;
        text += solo ? "It is then that you look around with wide eyes and the "
                     : "It is then that the party looks around at each other with wide eyes and the ";
        text += "realization of only one thing..." + gap;
        text += "Something - or Someone - has magically taken the body!" + gap;
        text += "Even though today has been victorious and will be recorded in the history books, ";
        text += solo ? "you continue on with uneasiness, wondering if there's some darker force at work..."
                     : "the party continues on with uneasiness, wondering if there's some darker force at work...";
        text += gap + "...is this really the last of Asmodeus?";
        // Each entry has its own guard, so a failed write for one member doesn't hold back the
        // other entries or the closing box. The log is written before the box, which waits for the
        // player.
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            const Character& c = gudtCharacters(i);
            kelResumeNext([&] {
                kelcharWriteGuildLogEntry(c.Guild, "\"" + vb::RTrim(c.Name.str()) + "\"" +
                                                       (solo ? " single handedly defeated Asmodeus."
                                                             : " was part of the party that defeated Asmodeus."));
            });
        }
        vb::MsgBox(text, vb::vbInformation, "A dark realization...");
    });
}

}  // namespace keldar
