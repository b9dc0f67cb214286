/*
 * Handles how spells reach a guild and its members. The sign of a spell's GuildLevels entry drives
 * it: positive is the level at which the guild teaches the spell, negative a spell it could still
 * learn, and 0 one it cannot teach. Turning in an item can make a negative entry positive, and
 * from then on the same entry decides which spells a new level brings. The spell tables are shared
 * by all guilds and characters, while gold and items belong to the acting character.
 */
#include "guilds/guild_spells.h"

#include "characters/character_notices.h"
#include "characters/equipping.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "guilds/guild_files.h"
#include "guilds/guild_log.h"
#include "guilds/news.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

// A slot that holds an item of the table. Empty slots are passed over: item 0 is the table's
// placeholder, and its flags would enable the button or offer it for gold.
bool holdsItem(const CharItem& slot) { return slot.Item >= 1 && slot.Item < giNumItems; }

// Teaching level T is reached at guild level 2T - 1: for T = 3, level 5 gives 3.0 and passes,
// level 4 gives 2.5 and does not. Zero and negative entries never count as known.
bool knowsAt(vb::Integer level, vb::Integer teaching) { return teaching >= 1 && level / 2.0 + 0.5 >= teaching; }

}  // namespace

// Looks only at GuildInterest and stops at the first hit, whereas modTurnInItems also wants
// SpecialKind 15 before it makes an offer.
bool modCheckInventory() {
    bool found = false;
    kelGuard("FRMCTYG:modCheckInventory", "!", [&] {
        const Character& c = gudtCharacters(giActiveChar);
        for (vb::Integer s = 0; s <= 39 && !found; ++s)
            if (holdsItem(c.Items(s)) && gudtItems(c.Items(s).Item).GuildInterest != 0) found = true;
    });
    return found;
}

void modTurnInItems(vb::Integer guild) {
    kelGuard("FRMCTYG:modTurnInItems", "!", [&] {
        Character& c = gudtCharacters(giActiveChar);
        const GuildRecord& v = gudtGuilds(guild);
        for (vb::Integer slot = 0; slot <= 39; ++slot) {
            const CharItem& held = c.Items(slot);
            if (!holdsItem(held)) continue;
            const ItemRecord& it = gudtItems(held.Item);
            if (it.GuildInterest == 0) continue;
            const std::string N = kelItemName(held.Item, held.IDLevel, held.Alignment, held.Charges);
            if (it.SpecialKind != 15) continue;
            const vb::Integer s = kelcharGetSpellFromIndex(it.KnowledgeSpell);
            SpellRecord& spell = gudtSpells(s);
            // A copy, so the branch after the answer still sees the sign that set the price. It is
            // read afresh for each slot: a second item with the same spell finds the entry already
            // positive and brings a quarter. A base price of 1000 pays 1000, 250 or 125.
            const vb::Integer t = spell.GuildLevels(guild);
            std::string text;
            vb::Currency price;
            if (t < 0) {
                text = "This item will offer a new spell to the Guild!  We are very interested!";
                price = vb::Currency(it.BasePrice);
            } else if (t > 0) {
                text = "The guild is already familiar with thise spell, but we are still interested in your item.";
                price = vb::Currency::fromDouble(it.BasePrice / 4.0);
            } else {
                text =
                    "The guild cannot do anything with this item, but they are still interested in it for library "
                    "purposes.";
                price = vb::Currency::fromDouble(it.BasePrice / 8.0);
            }
            // The second button, No, is the default, so pressing Enter at once does not give the
            // item away.
            const int answer =
                vb::MsgBox(text + "\r\rDo you wish to turn in the " + N + " for " + FormatMoney(price, 0) + " gold?",
                           vb::vbYesNoCancel | vb::vbInformation | vb::vbDefaultButton2, "Turn in Item?");
            // Cancel ends the whole pass without the closing message; items already turned in stay
            // sold. No only moves on to the next slot.
            if (answer == vb::vbCancel) return;
            if (answer != vb::vbYes) continue;
            if (t < 0) {
                // Dropping the minus sign turns the level the guild could teach at into the level
                // it does teach at: -4 becomes 4. A negative cost is turned the same way, and one
                // that is already positive is left alone.
                spell.GuildLevels(guild) = static_cast<vb::Integer>(-t);
                if (spell.GuildCosts(guild) < 0)
                    spell.GuildCosts(guild) = static_cast<vb::Integer>(-spell.GuildCosts(guild));
                // These calls follow the sign changes, so that the saved file and the refilled
                // spell classes include the new spell.
                modUpdateGSFile();
                kelEmptySpellClasses();
                kelcharFillSpellClasses();
                const std::string q = "\"";
                const std::string className = gsSpellClasses(spell.Class);
                std::string news = q + vb::RTrim(c.Name.str()) + q + " turned in a " + N + " which taught " + q +
                                   vb::RTrim(spell.Name) + q + ", a new spell of the " + q + className + q +
                                   " class to the " + v.Name + "'s guild!";
                kelAddNewsEntry(news);
                const std::string told = "Turning in the " + N + " has taught us " + q + vb::RTrim(spell.Name) + q +
                                         ", a new spell of the " + q + className + q +
                                         " class!\rAll members of this guild will now have access to this spell...";
                vb::MsgBox(told, vb::vbExclamation | vb::vbOKOnly, "Congratulations!");
                kelcharWriteGuildLogEntry(guild, told);
            }
            c.Gold = c.Gold + price;
            kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
            // held refers into this slot, so the name and price were taken from it before the item
            // goes.
            kelcharRemoveItem(giActiveChar, slot);
            kelcharShowItem(giActiveChar, 0, slot);
        }
        vb::MsgBox("We have finished going through your inventory and have found nothing of further interest.",
                   vb::vbInformation | vb::vbOKOnly, v.Name + "'s Guild");
    });
}

// Must run before the new level is stored in c.Guilds(guild). Once it is stored, the known test
// below would pass for each spell the level teaches and nothing would be posted.
void modGetNewSpellsLearned(vb::Integer guild, vb::Integer newLevel) {
    kelGuard("FRMCITYGUILD:modGetNewSpellsLearned", "!", [&] {
        const Character& c = gudtCharacters(giActiveChar);
        bool told = false;
        for (vb::Integer s = 0; s < giNumSpells; ++s) {
            const SpellRecord& spell = gudtSpells(s);
            const vb::Integer T = spell.GuildLevels(guild);
            if (T <= 0 || !knowsAt(newLevel, T)) continue;
            bool known = false;
            // A spell counts as known through any guild the character has a level in, this one
            // included at its old level, so a spell learned elsewhere is not announced twice.
            for (vb::Integer j = 0; j < giNumGuilds && !known; ++j)
                if (c.Guilds(j).Level > 0 && knowsAt(c.Guilds(j).Level, spell.GuildLevels(j))) known = true;
            if (known) continue;
            if (!told) kelAddMessage("Your spell knowledge has increased!");
            told = true;
            kelAddMessage("Of the " + gsSpellClasses(spell.Class) + " class, you learned \"" + vb::RTrim(spell.Name) +
                          "\"");
        }
    });
}

}  // namespace keldar
