#pragma once
// The bank's rules on the acting character's record: the gold account, the party's pooling, the
// 40 banked item slots and their link to the item table. The window frmCityBank shows them.
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

struct CharItem;

constexpr vb::Integer kBankSlots = 40;

// What an amount typed into the deposit or withdraw box did.
enum class BankAnswer {
    Unchanged,  // no amount (unreadable text, or 0): nothing happens
    Done,
    Refused,  // the window beeps
};

// Moves the amount from gold on hand into the bank (deposit) or back (withdraw).
BankAnswer bankDeposit(vb::Integer character, const std::string& amountText);
BankAnswer bankWithdraw(vb::Integer character, const std::string& amountText);

// The three party options, by their buttons' indexes.
enum class PartyBanking : vb::Integer {
    PoolAndDeposit = 2,            // every member's gold on hand into the acting character's account
    PartyDeposit = 3,              // every member deposits its own gold on hand
    PoolEverythingAndDeposit = 4,  // every member's gold and account into the acting character's account
};
void bankPartyOption(PartyBanking option, vb::Integer acting);

// The status line: the balance and the free slots of 40 (slots 0 to 40 counted as used).
vb::Integer bankFreeSlots(vb::Integer character);
std::string bankStatusLine(vb::Integer character);
// Whether the party options are offered: only to a party of more than one.
bool bankPartyOptionsOffered();
// What the window's status shows: the status line and whether the party buttons are on.
struct BankStatus {
    std::string line;
    bool partyButtons = false;
};
BankStatus bankStatus(vb::Integer character);
// The balance entered in the hall of records; the window does it each time it shows the status.
void bankCheckRecord(vb::Integer character);

// Brings each banked item whose identity code no longer matches its item-table entry back to the
// entry of that code, telling the message line about each.
void bankRelinkItems(vb::Integer character);
// The same for one banked slot (item index above 0), told as "Item #" and shownNumber.
void bankRelinkItem(CharItem& slot, vb::Integer shownNumber);

// Moves carried slot `slot` into the first free bank slot at (x, y) of the item frame, clearing the
// quick slots that named it. The bank slot is -1 after a refusal, which the banker tells on the
// message line. The caller redraws.
struct BankedItem {
    vb::Integer bankSlot = -1;
    std::vector<vb::Integer> clearedQuickSlots;
};
BankedItem bankTakeItem(vb::Integer character, vb::Integer slot, vb::Single x, vb::Single y);

}  // namespace keldar
