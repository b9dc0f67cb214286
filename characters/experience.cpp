/*
 * Credits experience and completes monster quests, posting the messages for both.
 * kelcharAddExperience compares the state before and after the credit, so that pinning or reaching
 * a level is announced when it happens and not at every later award.
 */
#include "characters/experience.h"

#include "characters/character_notices.h"
#include "characters/guild_costs.h"
#include "characters/wording.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {
constexpr long kMonsterQuestsCounter = 3;
}

void kelcharAddExperience(vb::Integer character, vb::Long& amount) {
    Character& c = gudtCharacters(character);
    const vb::Currency pin(c.PinExperience);
    const bool wasPinned = c.Experience >= pin;
    bool hadEnough = c.Experience >= vb::Currency(kelcharGetExp(character));
    // UBound is the party size less one: for three members the factor is 1 - 4 * 0.02 = 0.92, so
    // 1000 becomes 920. The caller sees the reduced amount.
    amount = vb::CLng(amount * (1 - (gudtCharacters.UBound() * 2) * 0.02));
    c.Experience += vb::Currency(amount);
    if (c.Experience >= pin) {
        // A pinned character gets no level message, so the flag is set whatever it was before.
        hadEnough = true;
        c.Experience = pin;
        if (!wasPinned)
            kelAddMessage(kelPartyOfOne() ? "You are now pinned." : kelQuotedName(character) + " is now pinned.");
    }
    if (c.Experience >= vb::Currency(kelcharGetExp(character)) && !hadEnough)
        kelAddMessage(kelPartyOfOne() ? "You now have enough experience to make a level."
                                      : kelQuotedName(character) + " now has enough experience to make a level.");
    kelcharStats(SheetForce::WhenActing, SheetSection::Experience);
}

void kelcharCheckQuest(vb::Integer monster) {
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
        Character& c = gudtCharacters(i);
        CharGuild& g = c.Guilds(c.Guild);
        // QuestDone keeps a finished quest from being counted again at the next kill of that
        // monster.
        if (g.QuestKind != 1 || g.QuestDone != 0) continue;
        if (gudtMonsters(monster).Code != g.QuestTarget) continue;
        c.Counters(kMonsterQuestsCounter) += vb::Currency(1);
        const vb::Integer who = static_cast<vb::Integer>(i);
        kelAddMessage(kelPartyOfOne() ? "You have completed your quest!"
                                      : kelQuotedName(who) + " completed " + kelcharHisHer(who) + " quest!");
        g.QuestDone = vb::True;
    }
}

}  // namespace keldar
