// Paying from hand then bank, and guild admission.
#include <gtest/gtest.h>

#include "characters/payment.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

// Checks the two gates a guild puts before a character: gold and admission. Payment reads and
// changes the gold of the acting member and also writes to the amount passed in, while admission
// weighs a character's race and alignment against the guild's masks.
class Payment : public test::RulesTest {};

TEST_F(Payment, HandFirstThenBank) {
    struct Case {
        int hand, bank;
        vb::Long price;
        bool paid;
        int handAfter, bankAfter;
        // What the call leaves in its argument. If the hand falls short it is the bank's share:
        // 120 with 50 in hand leaves 70. If the hand covers the price, or payment fails, it stays
        // the full price.
        vb::Long amountAfter;
    } cases[] = {
        {50, 100, 50, true, 0, 100, 50},     {50, 100, 120, true, 0, 30, 70}, {50, 100, 150, true, 0, 0, 100},
        {50, 100, 151, false, 50, 100, 151}, {0, 100, 40, true, 0, 60, 40},   {80, 0, 30, true, 50, 0, 30},
    };
    partyOf(2);
    giActiveChar = 1;  // the acting member pays
    for (const Case& k : cases) {
        SCOPED_TRACE(k.price);
        Character& c = member(1);
        c.Gold = vb::Currency(k.hand);
        c.BankGold = vb::Currency(k.bank);
        vb::Long amount = k.price;
        EXPECT_EQ(kelcharPayGold(amount), k.paid);
        EXPECT_EQ(c.Gold, vb::Currency(k.handAfter));
        EXPECT_EQ(c.BankGold, vb::Currency(k.bankAfter));
        EXPECT_EQ(amount, k.amountAfter);
    }
    // The leader's gold is untouched: the payer is the acting slot.
    EXPECT_EQ(member(0).Gold, vb::Currency(0));
}

TEST_F(Payment, GuildAdmission) {
    GuildRecord& g = gudtGuilds(3);
    g.RaceMask = 0b101;       // races 0 and 2
    g.AlignmentMask = 0b001;  // good only
    // Race 1 fails because bit 1 of 0b101 is clear, alignment 2 because bit 2 of 0b001 is. The
    // last case fails both masks but already has level 4 in the guild, which lets it in.
    struct Case {
        vb::Integer race, alignment, level;
        bool may;
    } cases[] = {{0, 0, 0, true}, {2, 0, 0, true}, {1, 0, 0, false}, {0, 2, 0, false}, {1, 2, 4, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.race * 100 + k.alignment * 10 + k.level);
        Character& c = member(0);
        c.Race = k.race;
        c.Alignment = k.alignment;
        c.Guilds(3).Level = k.level;
        EXPECT_EQ(kelcharCanJoinGuild(3, 0), k.may);
    }
}

}  // namespace
