/*
 * Decides whether a character may enter a guild, what it costs, and what changes when it does. The
 * welcome only reads the character and builds the greeting or the refusals; the join itself does
 * not repeat those race, alignment and statistics tests, so they must come first. Joining runs its
 * question, cursed-item test and payment before it alters guild data, then swaps the current guild
 * and recomputes what depends on it.
 */
#include "guilds/guild_joining.h"

#include "characters/attack_defence.h"
#include "characters/character_notices.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/guild_costs.h"
#include "characters/item_slots.h"
#include "characters/payment.h"
#include "guilds/guild_log.h"
#include "guilds/guild_notices.h"
#include "guilds/guild_spells.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::Currency kelGuildJoinFee(vb::Integer guild) {
    const GuildRecord& v = gudtGuilds(guild);
    vb::Currency a;
    for (vb::Integer k = 0; k <= 5; ++k) {
        const vb::Single f = v.AbilityFactors(k);
        if (f > 0) a = a + vb::Currency::fromDouble((f + 1.0) * 1.25);
    }
    for (vb::Integer s = 0; s < giNumSpells; ++s)
        if (gudtSpells(s).GuildLevels(guild) > 0) a = a + vb::Currency::fromDouble(1.5);
    // The sum is squared, so each extra ability or spell raises the price more than the last. With
    // one factor of 3 and two spells, a is 5 + 3 = 8 and the fee is 5356 x 64 = 342784.
    return a * (vb::Currency(5356) * a);
}

bool kelJoinGuild(vb::Integer guild) {
    Character& c = gudtCharacters(giActiveChar);
    const GuildRecord& v = gudtGuilds(guild);
    vb::Integer others = 0;
    vb::Currency fee;
    if (c.Guilds(guild).Level <= 0) {
        // The current guild is not counted, so a member of A alone joins B free. With B then
        // current, A counts as one other and C costs the fee. For a guild already joined this
        // block is skipped, others stays 0 and nothing is charged.
        for (vb::Integer j = 0; j < giNumGuilds; ++j)
            if (j != c.Guild && c.Guilds(j).Level > 0) ++others;
        std::string T;
        if (kelcharGetMaxGuildLevel(giActiveChar) < 10)
            T = "A WARNING!\rYour combined experience is below that which is recommended.\rOur requirements for "
                "advancement may be too difficult for you at this point.\r\r";
        if (kelcharGetPenalty(giActiveChar, guild) > 0)
            T += "Since you are experienced with the ways of one or more other guilds, it is our policy that we inform "
                 "you that you may be penalized based on the combined abilities which you have obtained from the other "
                 "guild(s).  This may raise the experience and gold we require from you in order to make levels.\r\r";
        if (others == 0) {
            T += "Join the " + v.Name + "'s guild?";
        } else {
            fee = kelGuildJoinFee(guild);
            T += "Cost to join the " + v.Name + "'s guildis " + FormatMoney(fee, 0) + ".\r\rDo you wish to join?";
        }
        if (vb::MsgBox(T, vb::vbQuestion | vb::vbYesNo, "JOIN GUILD") != vb::vbYes) return false;
    }
    // Tested before the payment, so a character refused for a cursed item keeps its gold.
    for (vb::Integer s = 0; s <= 39; ++s)
        if (c.Items(s).Item >= 1 && c.Items(s).Equipped != 0 && c.Items(s).Cursed != 0) {
            vb::MsgBox("Your Aura is Tainted with one or more cursed items!", vb::vbExclamation | vb::vbOKOnly,
                       "Join Guild");
            return false;
        }
    if (others > 0) {
        vb::Long amount = vb::CLng(fee);
        if (!kelcharPayGold(amount)) {
            vb::MsgBox("Not enough gold!", vb::vbExclamation | vb::vbOKOnly, "Join Guild");
            return false;
        }
    }
    modGetNewSpellsLearned(guild, 1);
    // The running experience must be stored under the old guild before c.Guild changes, or it
    // would be lost. When the guild is already the current one, the value is stored and read
    // straight back.
    c.Guilds(c.Guild).Experience = c.Experience;
    c.Guild = guild;
    c.Experience = c.Guilds(guild).Experience;
    // Only a first joining is logged and set to level 1; a returning member keeps the level it
    // had.
    if (c.Guilds(guild).Level == 0) {
        kelcharWriteGuildLogEntry(guild, "\"" + vb::RTrim(c.Name.str()) + "\" joined our guild.");
        c.Guilds(guild).Level = 1;
    }
    c.PinExperience = kelcharGetPinExp(giActiveChar);
    if (c.Guilds(guild).Level >= v.LevelLimit) c.ADInterval = kelcharGetADInterval(guild, c.Guilds(guild).Level);
    if (kelcharCheckItems(giActiveChar, 0))
        kelAddMessage("GUILD: One or more items were unequipped when you joined...");
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    kelEmptySpellClasses();
    kelcharFillSpellClasses();
    kelRefreshGuildWindow(kGuildWindowInfo | kGuildWindowEligibility | kGuildWindowList);
    return true;
}

GuildWelcome kelGuildWelcome(vb::Integer character, vb::Integer guild) {
    const Character& c = gudtCharacters(character);
    const GuildRecord& g = gudtGuilds(guild);
    GuildWelcome w;
    if (c.Guilds(guild).Level >= 1) {
        w.text = std::string(c.Sex != 0 ? "Welcome, Sister." : "Welcome, Brother.") + "\r";
        w.joinCaption = "Re-Acquaint";
        return w;
    }
    if (!TestBit(c.Race, vb::Currency(static_cast<long>(g.RaceMask)))) {
        w.text += "We don't accept " + gudtRaces(c.Race).Name + "s!\r";
        w.refused = true;
    }
    if (!TestBit(c.Alignment, vb::Currency(static_cast<long>(g.AlignmentMask)))) {
        w.text += "You're " + gsAlignments(c.Alignment) + "!  Go away!\r";
        w.refused = true;
    }
    // One low statistic is enough to refuse, and the break keeps the sentence from being repeated
    // for the others.
    for (vb::Integer s = 0; s <= 5; ++s)
        if (c.Stats(s) < g.MinStats(s)) {
            w.text += "Your natural stats are too low to join!";
            w.refused = true;
            break;
        }
    if (!w.refused) {
        w.joinCaption = "Join";
        w.text = "Welcome, Visitor.";
    }
    return w;
}

}  // namespace keldar
