/*
 * Takes the acting character up one level in its current guild, or returns the reason why not.
 * Control runs through a fixed chain: level cap, experience, payment, quest, then the rewards.
 * Quest handling answers in two ways, a refusal text or an early stop, and a refusal text leads on
 * to the forfeit questions for a pinned character. The helpers write straight into the character's
 * record through references, so each later step sees what the earlier ones changed. Title, hit
 * points and identification are compared before and after, so old values must be read before they
 * are overwritten.
 */
#include "guilds/make_level.h"

#include <optional>

#include "characters/character_notices.h"
#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/party.h"
#include "characters/payment.h"
#include "characters/wording.h"
#include "guilds/guild_crests.h"
#include "guilds/guild_log.h"
#include "guilds/guild_notices.h"
#include "guilds/guild_quests.h"
#include "guilds/guild_raises.h"
#include "guilds/guild_spells.h"
#include "guilds/hall_of_records.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

// Str leaves a leading space in front of a number that is not negative; Trim removes it so the
// number fits inside a sentence.
std::string num(long n) { return vb::Trim(vb::Str(n)); }
std::string money(const vb::Currency& c) { return FormatMoney(c, 0); }
vb::Currency asMoney(vb::Long n) { return vb::Currency(static_cast<long>(n)); }

// Having exactly the required amount is enough. The requirement is widened to Currency because
// Experience is held in that type.
bool enoughExperience(Integer character) {
    return gudtCharacters(character).Experience >= asMoney(kelcharGetExp(character));
}

// The quest's part of making a level: the quested item or creature taken when it is there.
// Empty text: done (or nothing asked); else the refusal to show. Stops with `stop` set when the
// player keeps the item in use or the creature is dead.
std::string takeQuestObject(Character& c, CharGuild& quest, std::optional<MadeLevel>& stop) {
    std::string text;
    // A kill quest takes nothing from the character: only the QuestDone mark counts. A kind other
    // than 1, 2 or 3 falls through all the branches and passes as done.
    if (quest.QuestKind == 1) {
        if (quest.QuestDone == 0) {
            text = "Quest has not been completed!\r";
            // The lookup gives a negative number when no monster has the code; the refusal then
            // stays at its first sentence instead of indexing the table with it.
            const Integer m = monFindByNumber(quest.QuestTarget);
            if (m >= 0) text += "You must have defeated one " + vb::RTrim(gudtMonsters(m).Name) + ".";
        }
    } else if (quest.QuestKind == 2) {
        // Picks which copy to hand over, preferring one not in use. The first match is taken
        // whatever its state, and after that only an unequipped one replaces it. With copies in
        // slot 4 (equipped), 7 and 12 (both not), match goes 4, 7, 12 and slot 12 is given up;
        // with equipped copies in 4 and 9 it stays 4. Slot 0 is not searched.
        Integer match = -1;
        for (Integer s = 1; s <= 39; ++s) {
            const CharItem& it = c.Items(s);
            if (it.Item < 1 || gudtItems(it.Item).Code != quest.QuestTarget) continue;
            if (match < 0 || it.Equipped == 0) match = s;
        }
        if (match < 0) {
            text = "Quest has not been completed!\r";
            const Integer i = kelFirstItemWithCode(quest.QuestTarget);
            if (i >= 0) text += "You must return with one " + vb::RTrim(gudtItems(i).Name) + ".";
        } else {
            // Reached with an equipped match only when no loose copy was found, so the player is
            // asked before losing gear in use.
            if (c.Items(match).Equipped == 1 &&
                vb::MsgBox("We see that you are currently using the Item that we require from you to make a level.  Is "
                           "this the item you wish to turn in?",
                           vb::vbQuestion | vb::vbYesNo) == vb::vbNo) {
                stop = MadeLevel::ItemKept;
                return {};
            }
            // Handed-in items are tallied in Counters(4), creatures in Counters(3).
            c.Counters(4) = c.Counters(4) + vb::Currency(1);
            kelcharRemoveItem(giActiveChar, match);
            kelAddMessage("GUILD: We have taken the item for which you were quested for from your person.");
        }
    } else if (quest.QuestKind == 3) {
        // The loop ends at the first companion with the quested code, and that one alone is judged
        // below.
        Integer match = -1;
        for (Integer k = 0; k <= 3 && match < 0; ++k) {
            const CharCompanion& comp = c.Companions(k);
            if (comp.Monster >= 0 && gudtMonsters(comp.Monster).Code == quest.QuestTarget) match = k;
        }
        // Must come before the creature is taken: a companion with 0 hits is refused and stays in
        // its place.
        if (match >= 0 && c.Companions(match).Hits == 0) {
            kelAddMessage("GUILD: We don't take dead quests!");
            stop = MadeLevel::DeadCompanion;
            return {};
        }
        if (match < 0) {
            text = "Quest has not been completed!\r";
            const Integer m = monFindByNumber(quest.QuestTarget);
            if (m >= 0)
                text += "You must have returned with one " + vb::RTrim(gudtMonsters(m).Name) + " as a companion.";
        } else {
            c.Counters(3) = c.Counters(3) + vb::Currency(1);
            // A negative Monster marks the place as empty, which is what the search above tests
            // for. It is set before the companions are shown again.
            c.Companions(match).Monster = -1;
            kelcharShowCompanions(giActiveChar);
            kelAddMessage("GUILD: We have taken the creature for which you were quested from your company.");
        }
    }
    return text;
}

// A quest not done: a character not yet pinned is sent back; a pinned one may forfeit a quest the
// guild does not require, at the cost of levels.
MadeLevel refuseOrForfeit(const Character& c, Integer g, Integer L, const std::string& text) {
    // Pinned means experience at or above PinExperience, so equality already opens the way to a
    // forfeit.
    if (c.Experience < asMoney(c.PinExperience)) {
        vb::MsgBox(text, vb::vbExclamation | vb::vbOKOnly, "MAKE LEVEL");
        return MadeLevel::QuestNotDone;
    }
    if (modCheckQuest(0) == -1) {
        vb::MsgBox(text +
                       "\r\rEven though you are pinned, we cannot allow you to forfeit this quest since it is required "
                       "by the guild to prove your abilities.\r\rReturn when your quest has been completed.",
                   vb::vbInformation | vb::vbOKOnly, "Make Level");
        return MadeLevel::QuestRequired;
    }
    // Both questions default to the second button, No, and any answer but Yes declines, so
    // pressing Enter cannot give levels away.
    if (vb::MsgBox(text + "\r\rSince you are pinned and have not yet completed your quest, you are given the "
                          "opportunity of filing for forfeit.  Do you wish to do so?",
                   vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation, "Make Level") != vb::vbYes)
        return MadeLevel::ForfeitDeclined;
    // The loss grows with the natural logarithm of the level: at level 10, ln 11 is about 2.4, so
    // 2 levels go and the text says 8; at level 100, 4 go and it says 96. Adding 1 keeps the
    // logarithm defined at level 0.
    const Integer r = static_cast<Integer>(vb::Int(vb::Log(L + 1.0)));
    const std::string to = num(L - r);
    if (vb::MsgBox("If you forfeit this quest, you will be reduced to level " + to +
                       ".  This means that you will lose "
                       "any attack, defense, abilities and other guild bonuses given to you within the levels you have "
                       "made since you were level " +
                       to +
                       ".\r\rOnce you forfeit, it is done.\r\rDo you wish to "
                       "forfeit your quest?",
                   vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation, "forfeit Quest") != vb::vbYes)
        return MadeLevel::ForfeitDeclined;
    // Takes the number of levels lost, not the level to fall to.
    modForfeitQuest(g, r);
    return MadeLevel::Forfeited;
}

// The hit points of the new level N: only the guild in which the character stands highest adds
// them, with random extras up to the guild's limit.
void gainHits(Character& c, const GuildRecord& guild, Integer g, Integer N) {
    // A tie elsewhere is enough to lose the gain: with level 7 in another guild, reaching 7 here
    // adds nothing and reaching 8 does.
    bool best = true;
    for (Integer j = 0; j < giNumGuilds; ++j)
        if (j != g && c.Guilds(j).Level >= N) best = false;
    if (best && N <= guild.LevelLimit) {
        // Two times in three there is an extra of 1 up to about a fifth of HitsPerLevel: with 10
        // per level, 1 or 2 on top of the fixed 10.
        const Integer k = static_cast<Integer>(vb::Int(vb::Rnd() * 3) + 1);
        if (k == 1 || k == 2)
            c.MaxHits = static_cast<Integer>(c.MaxHits + vb::Int(guild.HitsPerLevel * vb::Rnd() / 5) + 1);
        c.MaxHits = static_cast<Integer>(c.MaxHits + guild.HitsPerLevel);
        // A Stats(3) of 18 adds 1 or 2 more. This extra stops one level earlier than the others,
        // as N must be below the limit, not at it.
        if (c.Stats(3) > 16 && N < guild.LevelLimit)
            c.MaxHits = static_cast<Integer>(c.MaxHits + vb::Int((c.Stats(3) - 16) * vb::Rnd()) + 1);
    } else if (best) {
        // Beyond the limit the gain is a fixed amount with no random part.
        c.MaxHits = static_cast<Integer>(c.MaxHits + guild.HitsAfterLimit);
    }
    if (c.MaxHits > 999) c.MaxHits = 999;
    // Runs even when no maximum was gained, so making a level always restores full hits.
    c.Hits = c.MaxHits;
}

}  // namespace

void kelShowLevelRequirements(Integer character) {
    const Character& c = gudtCharacters(character);
    std::string t =
        "We require you to have " + money(asMoney(kelcharGetExp(character))) + " experience to make the next level.\r";
    t += "You currently have " + money(c.Experience) + " experience.\r";
    t += "We also require " + money(asMoney(kelcharGetGold(character))) + " gold.\r";
    // Carried and banked gold are shown as one sum.
    t += "You currently have " + money(c.Gold + c.BankGold) + " gold.\r";
    const CharGuild& q = c.Guilds(c.Guild);
    if (q.QuestKind > 0) {
        t += "\rYou have also been assigned a Quest to complete.\r";
        if (q.QuestKind == 1) {
            const Integer m = monFindByNumber(q.QuestTarget);
            // An unknown target falls back to record 0 so that the table index stays valid.
            t += "You must kill one " + vb::RTrim(gudtMonsters(m < 0 ? 0 : m).Name) + ".\r";
        } else if (q.QuestKind == 2) {
            const Integer i = kelFirstItemWithCode(q.QuestTarget);
            t += "You must return with one " + vb::RTrim(gudtItems(i < 0 ? 0 : i).Name) +
                 " and present it when making level.\r";
        }
        if (q.QuestDone != 0) t += "Your quest has been completed.";
    }
    vb::MsgBox(t, vb::vbInformation | vb::vbOKOnly, "Current Experience Information");
}

LevelOutcome kelMakeLevel() {
    const Integer who = giActiveChar;
    Character& c = gudtCharacters(who);
    const Integer g = c.Guild;
    const GuildRecord& guild = gudtGuilds(g);
    const Integer L = c.Guilds(g).Level;
    LevelOutcome out;
    out.level = L;
    // Reads the level again instead of using L, because a forfeit may have lowered it by then.
    const auto refused = [&](MadeLevel why) {
        out.result = why;
        out.level = c.Guilds(g).Level;
        return out;
    };
    if (L >= 999) {
        kelAddMessage("You cannot learn any more from this Guild.");
        return refused(MadeLevel::NothingMoreToLearn);
    }
    // Tested before payment, so a refusal here costs nothing.
    if (!enoughExperience(who)) {
        vb::MsgBox("You do not currently have enough experience to make a level.", vb::vbInformation | vb::vbOKOnly,
                   "Make Level");
        kelShowLevelRequirements(who);
        return refused(MadeLevel::NotEnoughExperience);
    }
    vb::Long cost = kelcharGetGold(who);
    // Paid before the quest is looked at: a refusal below keeps the gold.
    if (!kelcharPayGold(cost)) {
        vb::MsgBox("You currently do not have enough gold to make a level.", vb::vbInformation | vb::vbOKOnly,
                   "Make Level");
        kelShowLevelRequirements(who);
        return refused(MadeLevel::NotEnoughGold);
    }
    // Set only once the payment has gone through; earlier refusals report 0.
    out.paid = cost;
    std::optional<MadeLevel> stop;
    const std::string notDone = takeQuestObject(c, c.Guilds(g), stop);
    // Has to be tested before the text: a stop comes with empty text, which alone would read as a
    // quest fulfilled.
    if (stop) return refused(*stop);
    if (!notDone.empty()) return refused(refuseOrForfeit(c, g, L, notDone));

    const std::string Q = "\"";
    modCheckQuest(2);
    // The old title must be fetched before the new level is stored, or the comparison below would
    // never see a change.
    const std::string oldTitle = kelcharGetTitle(who);
    // The stored level is still L here, so the new one is passed explicitly.
    modGetNewSpellsLearned(g, static_cast<Integer>(L + 1));
    const Integer N = static_cast<Integer>(L + 1);
    c.Guilds(g).Level = N;
    const std::string title = kelcharGetTitle(who);
    if (title != oldTitle) {
        out.title = title;
        kelAddMessage(vb::UCase(guild.Name) + "'S GUILD: " + kelcharYouWere(who) + " appointed the title of " + Q +
                      title + Q + " for reaching Level " + num(N) + ".");
        kelcharWriteGuildLogEntry(g, Q + vb::RTrim(c.Name.str()) + Q + " was appointed the title of " + Q + title + Q +
                                         " for reaching Level " + num(N) + ".");
    }
    const Integer hitsBefore = c.MaxHits;
    gainHits(c, guild, g, N);
    // Measured after the cap: from 995 with a gain of 10, the maximum becomes 999 and 4 is
    // reported.
    out.hitsGained = static_cast<Integer>(c.MaxHits - hitsBefore);
    kelGuildRaiseSchedule(g, N);
    kelGuildAttackCountStep(g, N);
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    for (Integer q = 0; q <= 9; ++q) kelcharShowBuffer(q);
    kelmulUpdatePartyStats();
    kelPlayWave(Sound::LevelMade);
    if (kelIsPartyWindowLoaded()) kelPartyUpdateStats();
    vb::MsgBox("Congratulations!\rYou are now Level " + num(N) + "!", vb::vbInformation | vb::vbOKOnly, "MAKE LEVEL");
    kelRefreshGuildWindow(kGuildWindowMakeButton);
    for (Integer s = 0; s <= 39; ++s) {
        CharItem& it = c.Items(s);
        if (it.Item < 1) continue;
        const Integer v = kelcharItemIDLevel(who, it.Item);
        // A lower IDLevel means better identified, so only a drop counts: an item at 2 with a new
        // value of 1 is updated, with 2 or 3 it is left alone.
        if (v >= it.IDLevel) continue;
        it.IDLevel = v;
        // Slots count from 0 but are shown to the player from 1.
        kelAddMessage("With your increased Perception, you have identified Item #" + num(s + 1) +
                      " as: " + kelItemName(it.Item, v, it.Alignment, it.Charges));
        kelcharShowItem(who, 0, s);
        kelcharRecordItemFind(who, it.Item, v, -1, 0);
    }
    // Worked out again now that the new level is stored; the next attempt is judged pinned or not
    // by this value.
    c.PinExperience = kelcharGetPinExp(who);
    kelGuildMasterTakeover(who, g, N);
    for (Integer category : {9, 10, 11})
        kelhalCheckRecord(category, who, asMoney(kelhalGetIndexValue(category, who, 0)));
    kelRefreshGuildWindow(kGuildWindowList);
    kelcharFillSpellClasses();
    kelRepaintShownSheetPage();
    kelGuildQuestAfterLevel(who, g, N);
    out.result = MadeLevel::Made;
    out.level = N;
    return out;
}

}  // namespace keldar
