// Stand-in for the character rules' payment.
#include "characters/payment_hooks.h"

#include "characters/game_state.h"
#include "startup/character_record.h"

namespace keldar {

bool kelcharPayGold(vb::Long& amount) {
    Character& c = gudtCharacters(giActiveChar);
    const vb::Currency price(amount);
    if (c.Gold >= price) {
        c.Gold -= price;
        return true;
    }
    if (c.Gold + c.BankGold < price) return false;
    // The bank's share goes to amount and out of BankGold while c.Gold still holds the hand's
    // part; zeroing Gold first would charge the bank the full price.
    amount = static_cast<vb::Long>((price - c.Gold).toDouble());
    c.BankGold -= price - c.Gold;
    c.Gold = vb::Currency(0);
    return true;
}

}  // namespace keldar
