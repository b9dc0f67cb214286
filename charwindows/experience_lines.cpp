/*
 * Tells how far a character is from its next guild level, from the experience needed, the pin
 * limit and the level in its current guild. One path writes captions into the party window, for
 * whichever character the caller names; the other posts messages for the acting character and adds
 * the gold needed and the guild's quest. Both only read the records and use the same three cases:
 * short of the level, short of the pin, pinned.
 */
#include "charwindows/experience_lines.h"

#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "charwindows/frmParty.h"
#include "platform/vb/vb.h"
#include "shell/message_line.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

using vb::Currency;
using vb::Integer;

std::string money(Currency amount) { return FormatMoney(amount, 0); }

// Quests store a code, not a table index, hence the search. An unknown code falls back to the name
// of entry 0.
std::string monsterNamed(Integer code) {
    for (Integer m = 0; m < giNumMonsters; ++m)
        if (gudtMonsters(m).Code == code) return gudtMonsters(m).Name;
    return gudtMonsters(0).Name;
}

std::string itemNamed(Integer code) {
    for (Integer i = 0; i < giNumItems; ++i)
        if (gudtItems(i).Code == code) return gudtItems(i).Name;
    return gudtItems(0).Name;
}

}  // namespace

void views::kelcharShowExpNeeded(Integer character, Integer section) {
    // Section 9 is the experience line and 10 the gold line; other sections have nothing here.
    if (section != 9 && section != 10) return;
    // Outside a game the party window is closed, and a refresh does not open it again.
    frmPartyForm* party = frmParty.instance();
    if (!party) return;
    const Character& c = gudtCharacters(character);
    if (section == 10) {
        party->lblGold.setCaption("You have " + money(c.Gold) + " Gold on you.");
        return;
    }
    const Currency needed = kelcharGetExp(character);
    const Currency pin = c.PinExperience;
    const Integer next = static_cast<Integer>(c.Guilds(c.Guild).Level + 1);
    std::string line;
    // With 1000 needed and a pin of 1500, 900 experience reads 100 more for the level, 1200 reads
    // 300 more to pin, and 1500 reads pinned.
    if (c.Experience < needed)
        line = "You need " + money(needed - c.Experience) + " more experience for level " + std::to_string(next) + ".";
    else if (pin == c.Experience) line = "You are Pinned.";
    else line = "You need " + money(pin - c.Experience) + " more experience to pin.";
    party->lblExperience.setCaption(line);
}

void kelcharShowExpQuest() {
    const Integer who = giActiveChar;
    const Character& c = gudtCharacters(who);
    const Currency needed = kelcharGetExp(who);
    const Currency pin = c.PinExperience;
    const std::string gold = money(kelcharGetGold(who));
    // Str supplies the blank before the number, so the text ends in "level" without one.
    const std::string level = " gold for level" + vb::Str(static_cast<Integer>(c.Guilds(c.Guild).Level + 1)) + ".";
    if (c.Experience < needed)
        kelAddMessage("You need " + money(needed - c.Experience) + " more experience and " + gold + level);
    else if (pin != c.Experience)
        kelAddMessage("You need " + money(pin - c.Experience) + " more experience to pin and " + gold + level);
    else kelAddMessage("You are Pinned and need " + gold + level);

    const CharGuild& g = c.Guilds(c.Guild);
    std::string quest;
    // Kinds 1 and 3 name a monster and kind 2 an item, so the target code is looked up in
    // different tables. A finished quest replaces the task's text, and without a quest nothing is
    // posted.
    if (g.QuestKind > 0) {
        if (g.QuestKind == 1) quest = "You must defeat one " + monsterNamed(g.QuestTarget) + ".";
        else if (g.QuestKind == 3)
            quest = "You must return with one " + monsterNamed(g.QuestTarget) + " as a companion.";
        else if (g.QuestKind == 2) quest = "You must return with one " + itemNamed(g.QuestTarget) + ".";
        if (g.QuestDone != 0) quest = "Your quest has been completed.";
    }
    if (!quest.empty()) kelAddMessage(quest);
}

}  // namespace keldar
