/*
 * Hands a guild's mastership to a character whose level beats the recorded one, and supplies the
 * crest that goes with it. The takeover gives the crest first, then changes the master table in
 * memory, then writes that guild's record to disk, so a failed write leaves the new master in
 * memory only. A sitting master who rises above the recorded level takes the same path without the
 * announcement, which also replaces a crest no longer held.
 */
#include "guilds/guild_crests.h"

#include "characters/character_notices.h"
#include "city/bank.h"
#include "guilds/guild_files.h"
#include "guilds/guild_log.h"
#include "guilds/guild_masters.h"
#include "guilds/guild_notices.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

void kelGuildMasterTakeover(vb::Integer character, vb::Integer guild, vb::Integer level) {
    Character& c = gudtCharacters(character);
    NameEntry& master = gudtGuildMasters(guild);
    // An entry without a name is taken at any level. A named master at level 12 keeps the seat
    // against 12 and loses it to 13.
    if (!master.Name.empty() && master.Value >= level) return;
    const std::string name = vb::RTrim(c.Name.str());
    if (master.Name != name) {
        vb::dialogDriver().beep();
        vb::MsgBox("Congratulations!\rYou are now the new Guildmaster!", vb::vbExclamation | vb::vbOKOnly,
                   "GuildMaster");
        kelcharWriteGuildLogEntry(c.Guild, "\"" + name + "\" became the new GuildMaster.");
    }
    modAwardCrest(character, guild);
    master.Name = name;
    master.Value = level;
    kelRefreshGuildWindow(kGuildWindowInfo);
    kelWriteGuildMasterRecord(guild);
}

void modAwardCrest(vb::Integer character, vb::Integer guild) {
    kelGuard("FRMCTYG:modAwardCrest", "", [&] {
        Character& c = gudtCharacters(character);
        const vb::Integer k = static_cast<vb::Integer>(guild + 299);
        for (vb::Integer s = 1; s <= 39; ++s)
            if (gudtItems(c.Items(s).Item).Code == k) return;
        for (vb::Integer b = 0; b <= 39; ++b) {
            CharItem& slot = c.BankItems(b);
            if (slot.Item <= 0) continue;
            // The item index is read again after this call, so the code test uses whatever index
            // the slot holds once it has been relinked.
            bankRelinkItem(slot, static_cast<vb::Integer>(b + 1));
            if (gudtItems(slot.Item).Code == k) return;
        }
        vb::Integer crest = -1;
        for (vb::Integer i = 0; i < giNumItems && crest < 0; ++i)
            if (gudtItems(i).Code == k) crest = i;
        if (crest < 0) return;
        const ItemRecord& it = gudtItems(crest);
        const std::string crestName = vb::RTrim(it.Name);
        // Logged before a free slot is sought, so the entry stands even when the character has no
        // room. Since no crest is then held, a later call tries again.
        kelcharWriteGuildLogEntry(c.Guild, "\"" + vb::RTrim(c.Name.str()) + "\" was awarded the '" + crestName +
                                               "' for achieving the rank of new Guildmaster.");
        vb::Integer free = -1;
        for (vb::Integer s = 1; s <= 39 && free < 0; ++s)
            if (c.Items(s).Item < 1) free = s;
        if (free < 0) {
            vb::MsgBox("You were awarded the '" + crestName + "', but you had no room on your character for it!",
                       vb::vbExclamation | vb::vbOKOnly, "Sorry!");
            return;
        }
        CharItem& slot = c.Items(free);
        slot.Item = crest;
        slot.Code = k;
        slot.Alignment = 0;
        slot.Charges = it.Charges;
        slot.IDLevel = 0;
        slot.Cursed = it.Cursed;
        vb::MsgBox("Congratulations!  For achieving the title of Guildmaster, you have been awarded the '" + crestName +
                       "'!\r\rMay the Crest help you with survival, exploration and bring you luck.",
                   vb::vbExclamation | vb::vbOKOnly, "Congratulations!");
        kelcharShowItem(character, 0, free);
    });
}

}  // namespace keldar
