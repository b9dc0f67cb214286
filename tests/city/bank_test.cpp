// The bank: amounts in and out, the party's pooling, the status line, banking an item and the
// banked items' link to the item table.
#include "city/bank.h"

#include "guilds/hall_of_records.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "tests/city/bank_fixture.h"
#include "tests/city/city_fixture.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;

// Takes a party of three through the bank's dealings: gold between hand and account, the party's
// pooled deposits, items into bank slots, and the repair of banked items after the item table has
// changed. The tests set members' fields directly, call one bank function and compare the same
// fields afterwards. Refusals and repairs show up as message lines, and reading those with
// messages() also empties the list, so each check sees only what came since the last one.
class Bank : public test::BankOn<test::CityTest> {};

TEST_F(Bank, AmountsMoveBetweenHandAndAccountWithinBounds) {
    struct Case {
        bool deposit;
        const char* text;
        // Refused is for amounts that are negative or more than there is, Unchanged for zero and
        // for text that is no number. Neither moves any gold.
        BankAnswer answer;
        long goldAfter, bankAfter;
    };
    // Each case starts with 100 on hand and 50 in the bank.
    for (Case c : {Case{true, "100", BankAnswer::Done, 0, 150}, Case{true, "101", BankAnswer::Refused, 100, 50},
                   Case{true, "-5", BankAnswer::Refused, 100, 50}, Case{true, "0", BankAnswer::Unchanged, 100, 50},
                   Case{true, "lots", BankAnswer::Unchanged, 100, 50}, Case{true, "", BankAnswer::Unchanged, 100, 50},
                   Case{false, "50", BankAnswer::Done, 150, 0}, Case{false, "51", BankAnswer::Refused, 100, 50},
                   Case{false, "-1", BankAnswer::Refused, 100, 50}, Case{false, "12.5", BankAnswer::Done, 112, 37}}) {
        SCOPED_TRACE(std::string(c.deposit ? "deposit " : "withdraw ") + c.text);
        member(0).Gold = Currency(100);
        member(0).BankGold = Currency(50);
        EXPECT_EQ(c.deposit ? bankDeposit(0, c.text) : bankWithdraw(0, c.text), c.answer);
        // Whole numbers in the table cannot hold the halves: 100 + 12.5 = 112.5 and 50 - 12.5 =
        // 37.5, so this case is compared exactly here and skips the checks below.
        if (std::string(c.text) == "12.5") {
            EXPECT_EQ(member(0).Gold, Currency::fromDouble(112.5));
            EXPECT_EQ(member(0).BankGold, Currency::fromDouble(37.5));
            continue;
        }
        EXPECT_EQ(member(0).Gold, Currency(c.goldAfter));
        EXPECT_EQ(member(0).BankGold, Currency(c.bankAfter));
    }
    // An overdrawn account gives nothing out.
    member(0).BankGold = Currency(-10);
    EXPECT_EQ(bankWithdraw(0, "1"), BankAnswer::Refused);
}

TEST_F(Bank, ThePartyOptionsPoolIntoTheirAccounts) {
    struct Case {
        PartyBanking option;
        long gold[3], bank[3];
    };
    // Hands 10, 20, 30 and accounts 100, 200, 300; Bob (1) acts.
    for (Case c : {Case{PartyBanking::PoolAndDeposit, {0, 0, 0}, {100, 260, 300}},
                   Case{PartyBanking::PartyDeposit, {0, 0, 0}, {110, 220, 330}},
                   Case{PartyBanking::PoolEverythingAndDeposit, {0, 0, 0}, {0, 660, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.option));
        for (long i = 0; i < 3; ++i) {
            member(i).Gold = Currency(10 * (i + 1));
            member(i).BankGold = Currency(100 * (i + 1));
        }
        // Pooling puts the hands' 10 + 20 + 30 = 60 on Bob's 200, giving 260. The party deposit
        // puts each hand into its owner's account, and pooling everything also gathers the 600
        // already banked, giving Bob 660.
        bankPartyOption(c.option, 1);
        for (long i = 0; i < 3; ++i) {
            EXPECT_EQ(member(i).Gold, Currency(c.gold[i])) << "member " << i;
            EXPECT_EQ(member(i).BankGold, Currency(c.bank[i])) << "member " << i;
        }
    }
}

TEST_F(Bank, TheStatusLineCountsSlotForty) {
    member(0).BankGold = Currency(1234567);
    // Free slots are 40 less the used ones, and slots 0 to 40 are looked at for use: one used
    // leaves 39, and filling slot 40 as well leaves 38.
    member(0).BankItems(3).Item = 1;
    EXPECT_EQ(bankStatusLine(0), "You have 1,234,567 gold and 39 free Bank slots available.");
    member(0).BankItems(40).Item = 1;  // never filled by the window, still counted as used
    EXPECT_EQ(bankFreeSlots(0), 38);
}

TEST_F(Bank, TheStatusOffersThePartyOptionsToAPartyAndEntersTheBalanceInTheHall) {
    member(0).BankGold = Currency(5000);
    BankStatus status = bankStatus(0);
    EXPECT_EQ(status.line, "You have 5,000 gold and 40 free Bank slots available.");
    EXPECT_TRUE(status.partyButtons);
    party({character("Ann")});
    // The party was built anew from a fresh character, so the balance set earlier is gone and has
    // to be given again.
    member(0).BankGold = Currency(5000);
    EXPECT_FALSE(bankStatus(0).partyButtons);

    giHallFile = 0;
    HallRecord old;
    old.Holder = "Old Guard";
    old.Value = Currency(4000);
    // The old holder must be on file before the check, as Ann's 5,000 takes the record by beating
    // his 4,000.
    ASSERT_TRUE(kelhalWriteRecord(8, old));
    bankCheckRecord(0);
    HallRecord now;
    ASSERT_TRUE(kelhalReadRecord(8, now));
    EXPECT_EQ(now.Holder.trimmed(), "Ann");
    EXPECT_EQ(now.Value, Currency(5000));
    // Closes the files still open; the hall's file number then refers to nothing and is set back
    // to zero for whatever runs next.
    vb::Reset();
    giHallFile = 0;
}

TEST_F(Bank, BankingAnItemMovesItAndClearsItsQuickSlots) {
    Character& ann = member(0);
    ann.Items(5) = carried(2, gudtItems(2).Code);
    // Quick slots hold the number of a carried slot. Two point at slot 5, which is about to be
    // emptied, and must be cleared; the one pointing at slot 6 must stay.
    ann.QuickSlots(0) = 5;
    ann.QuickSlots(7) = 5;
    ann.QuickSlots(3) = 6;
    // With bank slot 0 taken, the item has to land in the first free one, slot 1.
    ann.BankItems(0).Item = 1;
    const BankedItem banked = bankTakeItem(0, 5, 40.5f, 61.5f);
    EXPECT_EQ(banked.bankSlot, 1);
    EXPECT_EQ(banked.clearedQuickSlots, (std::vector<Integer>{0, 7}));
    EXPECT_EQ(ann.Items(5), CharItem{});
    EXPECT_EQ(ann.BankItems(1).Item, 2);
    EXPECT_EQ(ann.BankItems(1).Charges, 3);
    EXPECT_EQ(ann.BankItems(1).X, 40);  // halves to even
    EXPECT_EQ(ann.BankItems(1).Y, 62);
    EXPECT_EQ(ann.QuickSlots(3), 6);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Bank, TheBankerRefusesHandsEquippedItemsAndAFullVault) {
    Character& ann = member(0);
    ann.Items(0) = carried(1, gudtItems(1).Code);
    ann.Items(4) = carried(2, gudtItems(2).Code);
    ann.Items(4).Equipped = 1;
    ann.Items(6) = carried(2, gudtItems(2).Code);
    EXPECT_EQ(bankTakeItem(0, 0, 1, 1).bankSlot, -1);
    EXPECT_EQ(bankTakeItem(0, 4, 1, 1).bankSlot, -1);
    // The vault is filled only now, so the two refusals above cannot have been for lack of room.
    for (long b = 0; b < kBankSlots; ++b) ann.BankItems(b).Item = 1;
    EXPECT_EQ(bankTakeItem(0, 6, 1, 1).bankSlot, -1);
    // A refused item stays with the character; clearing it before the checks would lose it.
    EXPECT_EQ(ann.Items(6).Item, 2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"BANKER: Wouldn't you like me to cut those off, first?",
                                                    "Item must be unequipped to place in bank!",
                                                    "Not enough room in the bank for your characters Item!"}));
}

TEST_F(Bank, BankedItemsFollowTheirIdentityCodes) {
    Character& ann = member(0);
    ann.BankItems(0) = carried(1, gudtItems(1).Code);  // in step
    ann.BankItems(1) = carried(1, gudtItems(2).Code);  // the table moved: follows its code to item 2
    ann.BankItems(2) = carried(2, -1);                 // never stamped: takes item 2's code
    ann.BankItems(3) = carried(3, -12345);             // a code no item has: left as it is
    // Where slot and code disagree, the code decides: slot 1 says item 1 but carries item 2's
    // code, so its item number changes and not its code. Slot 0 agrees and gives no message.
    bankRelinkItems(0);
    EXPECT_EQ(ann.BankItems(0).Item, 1);
    EXPECT_EQ(ann.BankItems(1).Item, 2);
    EXPECT_EQ(ann.BankItems(2).Item, 2);
    EXPECT_EQ(ann.BankItems(2).Code, gudtItems(2).Code);
    EXPECT_EQ(ann.BankItems(3).Item, 3);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"BANK ITEM SORTER: Remapping Item #1", "BANK ITEM SORTER: Remapping Item #2",
                                        "BANK ITEM SORTER: Remapping Item #3"}));
    // The stamped slot stays with its item from then on.
    bankRelinkItems(0);
    EXPECT_EQ(ann.BankItems(2).Item, 2);
    // Slots 1 and 2 were settled by the first pass and stay silent. The unknown code still matches
    // nothing, so its slot is reported on every pass.
    EXPECT_EQ(messages(), (std::vector<std::string>{"BANK ITEM SORTER: Remapping Item #3"}));
}

}  // namespace
}  // namespace keldar
