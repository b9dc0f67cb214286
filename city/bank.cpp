/*
 * Changes gold and items directly in the character records and returns small results that tell the
 * caller what to redraw. Typed amounts pass through amountOf and are checked against the paying
 * balance before either balance moves. Items move as whole records, after which the carried slot
 * is reset. A banked item holds both a table index and an identity code, and the re-link functions
 * use the code to correct the index.
 */
#include "city/bank.h"

#include <optional>

#include "guilds/hall_of_records.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {

using vb::Currency;
using vb::Integer;

// The amount the text reads as; none for text that is not a number and for 0.
std::optional<Currency> amountOf(const std::string& text) {
    std::optional<Currency> amount;
    // Text that cannot be converted raises an error, which is absorbed here and leaves the amount
    // empty. Negative numbers do get through and are refused by the callers.
    kelResumeNext([&] { amount = vb::CCur(vb::CDbl(text)); });
    if (amount && *amount == Currency(0)) amount.reset();
    return amount;
}

}  // namespace

BankAnswer bankDeposit(Integer character, const std::string& amountText) {
    const std::optional<Currency> amount = amountOf(amountText);
    if (!amount) return BankAnswer::Unchanged;
    Character& c = gudtCharacters(character);
    // A negative deposit would move gold out of the bank, so it is refused like an amount above
    // the gold on hand. With 100 gold, "150" is refused and "100" leaves 0.
    if (*amount <= Currency(0) || *amount > c.Gold) return BankAnswer::Refused;
    c.BankGold += *amount;
    c.Gold -= *amount;
    return BankAnswer::Done;
}

BankAnswer bankWithdraw(Integer character, const std::string& amountText) {
    const std::optional<Currency> amount = amountOf(amountText);
    if (!amount) return BankAnswer::Unchanged;
    Character& c = gudtCharacters(character);
    if (*amount <= Currency(0) || c.BankGold < Currency(0) || *amount > c.BankGold) return BankAnswer::Refused;
    c.Gold += *amount;
    c.BankGold -= *amount;
    return BankAnswer::Done;
}

void bankPartyOption(PartyBanking option, Integer acting) {
    Character& a = gudtCharacters(acting);
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
        Character& m = gudtCharacters(i);
        switch (option) {
        case PartyBanking::PoolAndDeposit:
            a.BankGold += m.Gold;
            m.Gold = Currency(0);
            break;
        case PartyBanking::PartyDeposit:
            m.BankGold += m.Gold;
            m.Gold = Currency(0);
            break;
        case PartyBanking::PoolEverythingAndDeposit:
            a.BankGold += m.Gold;
            m.Gold = Currency(0);
            // The acting character is also a member of the loop, so a and m can be the same
            // record; without this test its account would be doubled and then set to 0. With 10 on
            // hand and 50 banked, and another member holding 5 and 20, the account ends at 85.
            if (i != acting) {
                a.BankGold += m.BankGold;
                m.BankGold = Currency(0);
            }
            break;
        }
    }
}

Integer bankFreeSlots(Integer character) {
    const Character& c = gudtCharacters(character);
    Integer used = 0;
    for (long b = 0; b <= kBankSlots; ++b)
        if (c.BankItems(b).Item > 0) ++used;
    return static_cast<Integer>(kBankSlots - used);
}

std::string bankStatusLine(Integer character) {
    return "You have " + FormatMoney(gudtCharacters(character).BankGold, 0) + " gold and " +
           vb::Trim(vb::Str(bankFreeSlots(character))) + " free Bank slots available.";
}

bool bankPartyOptionsOffered() { return gudtCharacters.UBound() > 0; }

BankStatus bankStatus(Integer character) { return {bankStatusLine(character), bankPartyOptionsOffered()}; }

void bankCheckRecord(Integer character) { kelhalCheckRecord(8, character, gudtCharacters(character).BankGold); }

// Compares the slot's code with the item at its index and does nothing when they agree. Otherwise
// the table is searched for the code and the first match gives the new index; without a match the
// slot stays as it was, although the message has been sent.
void bankRelinkItem(CharItem& slot, Integer shownNumber) {
    if (slot.Code == gudtItems(slot.Item).Code) return;
    kelAddMessage("BANK ITEM SORTER: Remapping Item #" + vb::Trim(vb::Str(shownNumber)));
    if (slot.Code == -1) {
        // A slot never stamped takes the code of the item it holds. Stamping it with the item index
        // instead would make the next re-link look that index up as a code and quietly turn the
        // banked item into whichever item carries that code.
        slot.Code = gudtItems(slot.Item).Code;
        return;
    }
    for (Integer i = 0; i < giNumItems; ++i)
        if (gudtItems(i).Code == slot.Code) {
            slot.Item = i;
            return;
        }
}

void bankRelinkItems(Integer character) {
    Character& c = gudtCharacters(character);
    for (Integer b = 0; b < kBankSlots; ++b)
        if (c.BankItems(b).Item > 0) bankRelinkItem(c.BankItems(b), b);
}

// Each refusal returns before anything is changed, with bankSlot still -1.
BankedItem bankTakeItem(Integer character, Integer slot, vb::Single x, vb::Single y) {
    Character& c = gudtCharacters(character);
    BankedItem result;
    // Carried slot 0 is refused whatever it holds, even when it is empty.
    if (slot == 0) {
        kelAddMessage("BANKER: Wouldn't you like me to cut those off, first?");
        return result;
    }
    if (c.Items(slot).Equipped == 1) {
        kelAddMessage("Item must be unequipped to place in bank!");
        return result;
    }
    Integer b = -1;
    for (Integer i = 0; i < kBankSlots && b < 0; ++i)
        if (c.BankItems(i).Item < 1) b = i;
    if (b < 0) {
        kelAddMessage("Not enough room in the bank for your characters Item!");
        return result;
    }
    c.BankItems(b) = c.Items(slot);
    c.Items(slot) = CharItem{};
    // The position is set after the copy, which would otherwise overwrite it with the carried
    // item's own.
    c.BankItems(b).X = vb::CInt(x);
    c.BankItems(b).Y = vb::CInt(y);
    result.bankSlot = b;
    // A quick slot names a carried slot by number, so it would point at an empty slot once the
    // item has gone. Spell entries start at 40 and do not match.
    for (Integer q = 0; q <= 9; ++q)
        if (c.QuickSlots(q) == slot) {
            c.QuickSlots(q) = -1;
            result.clearedQuickSlots.push_back(q);
        }
    return result;
}

}  // namespace keldar
