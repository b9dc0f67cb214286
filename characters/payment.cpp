/*
 * Settles a price against the acting character's gold, hand before bank, and tests guild entry by
 * present level first, then by race and alignment.
 */
#include "characters/payment.h"

#include "characters/character_notices.h"
#include "characters/game_state.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

bool kelcharPayGold(vb::Long& amount) {
    Character& c = gudtCharacters(giActiveChar);
    const vb::Currency price(amount);
    if (price <= c.Gold) {
        c.Gold -= price;
    } else if (price > c.Gold + c.BankGold) {
        return false;
    } else {
        // The bank's share needs c.Gold before it is zeroed: a price of 120 with 50 in hand and
        // 100 banked gives amount 70 and leaves 30 banked.
        amount = vb::CLng(price - c.Gold);
        c.Gold = vb::Currency(0);
        c.BankGold -= vb::Currency(amount);
    }
    kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
    return true;
}

bool kelcharCanJoinGuild(vb::Integer guild, vb::Integer character) {
    const Character& c = gudtCharacters(character);
    if (c.Guilds(guild).Level > 0) return true;
    const GuildRecord& g = gudtGuilds(guild);
    return TestBit(c.Race, g.RaceMask) && TestBit(c.Alignment, g.AlignmentMask);
}

}  // namespace keldar
