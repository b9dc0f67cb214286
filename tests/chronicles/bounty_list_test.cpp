// The bounty list file and the predefined bounties.
#include <gtest/gtest.h>

#include "guilds/bounty_list.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Checks the bounty list in memory, its file, and the separate file of predefined bounties. The
// list lives in the global gudtBounties with the counter glBountySerial, and reading, adding,
// removing and writing all work on that pair, so a test reads the file first to get a valid list.
// Changes reach the disk only when kelWriteBountyFile is called. Predefined entries are read one
// at a time into a record of the caller and do not pass through the list.
class Bounties : public test::ChronicleTest {
protected:
    Bounty make(const char* text, vb::Integer kind = 1) {
        Bounty b;
        b.Level = 3;
        b.Kind = kind;
        b.Target = 105;
        b.RewardKind = 2;
        b.Gold = vb::Currency(500);
        b.Text = text;
        return b;
    }
};

TEST_F(Bounties, AddRemoveAndTheEmptyList) {
    kelReadBountyFile();  // a missing file is the empty list
    ASSERT_EQ(gudtBounties.UBound(), 0);
    // An empty list still has one element, marked by Kind -1. The upper bound is 0 for none and
    // for one bounty alike, so only Kind tells them apart.
    EXPECT_EQ(gudtBounties(0).Kind, -1);
    Bounty a = make("first");
    kelAddBountyEntry(a);
    // The entry is passed by reference and gets its serial number written back.
    EXPECT_EQ(a.Serial, 1);
    EXPECT_EQ(gudtBounties.UBound(), 0);
    EXPECT_EQ(gudtBounties(0).Text, "first");
    Bounty b = make("second"), c = make("third");
    kelAddBountyEntry(b);
    kelAddBountyEntry(c);
    ASSERT_EQ(gudtBounties.UBound(), 2);
    // New bounties go in at the front, so the list runs from newest to oldest.
    EXPECT_EQ(gudtBounties(0).Text, "third");
    EXPECT_EQ(gudtBounties(2).Text, "first");
    kelRemoveBountyEntry(1);
    kelRemoveBountyEntry(7);  // out of range: nothing
    ASSERT_EQ(gudtBounties.UBound(), 1);
    EXPECT_EQ(gudtBounties(1).Text, "first");
    kelRemoveBountyEntry(0);
    kelRemoveBountyEntry(0);
    EXPECT_EQ(gudtBounties(0).Kind, -1);
    kelWriteBountyFile();
    // The header is a four-byte serial followed by a two-byte count, low byte first: serial 3 is
    // kept although the count is back to 0.
    EXPECT_EQ(readFile("DATA/KDATA28.KEL").substr(0, 6), std::string("\x03\x00\x00\x00\x00\x00", 6));
}

TEST_F(Bounties, TheListAndItsSerialSurviveARestart) {
    kelReadBountyFile();
    Bounty a = make("Kill the rat king"), b = make(std::string(3000, 'x').c_str(), 0);
    b.CompletedBy = "Ann' companion";
    kelAddBountyEntry(a);
    kelAddBountyEntry(b);
    kelWriteBountyFile();
    // Both globals are wiped, so what is checked below can only have come from the file.
    gudtBounties.Erase();
    glBountySerial = 0;
    kelReadBountyFile();
    ASSERT_EQ(gudtBounties.UBound(), 1);
    EXPECT_EQ(glBountySerial, 2);
    EXPECT_EQ(gudtBounties(0).Text, std::string(3000, 'x'));
    EXPECT_EQ(gudtBounties(0).CompletedBy, "Ann' companion");
    EXPECT_EQ(gudtBounties(1).Serial, 1);
    EXPECT_EQ(gudtBounties(1).Gold, vb::Currency(500));
    // A shorter list rewrites from byte 1 and readers go by the count alone.
    kelRemoveBountyEntry(0);
    kelWriteBountyFile();
    kelReadBountyFile();
    EXPECT_EQ(gudtBounties.UBound(), 0);
    EXPECT_EQ(gudtBounties(0).Text, "Kill the rat king");
    Bounty n = make("next");
    kelAddBountyEntry(n);
    // Serial 2 was removed with its bounty but is not given out again; the counter goes on to 3.
    EXPECT_EQ(n.Serial, 3);
}

TEST_F(Bounties, AShortOrDamagedFileKeepsWhatItHolds) {
    kelReadBountyFile();
    Bounty a = make("one"), b = make("two");
    kelAddBountyEntry(a);
    kelAddBountyEntry(b);
    kelWriteBountyFile();
    std::string file = readFile("DATA/KDATA28.KEL");
    // The count claims a thousand bounties; only the two are there.
    file[4] = '\xE8';
    // Bytes 4 and 5 now read 0x03E8, which is 1000.
    file[5] = '\x03';
    writeFile("DATA/KDATA28.KEL", file);
    kelReadBountyFile();
    EXPECT_EQ(gudtBounties.UBound(), 1);
    EXPECT_NE(readFile("KERROR.TXT").find("occurred in HALL:kelReadBountyFile!"), std::string::npos);
    // Serial 1 and a count of 5, then three bytes that are too few for a record: the result is the
    // empty list, placeholder included.
    writeFile("DATA/KDATA28.KEL", std::string("\x01\x00\x00\x00\x05\x00\x1E\x00\x01", 9));
    kelReadBountyFile();
    EXPECT_EQ(gudtBounties(0).Kind, -1);
}

TEST_F(Bounties, PredefinedEntriesAreFoundThroughTheirSlots) {
    // Two entries: the count, 4 unread bytes, two slots, then the records.
    PredefinedBounty p0, p1;
    p0.Level = 2;
    p0.Kind = 1;
    p0.Target = 103;
    p0.Gold = vb::Currency(250);
    p1.Kind = 0;
    p1.Target = 201;
    p1.RewardKind = 1;
    p1.Reward = 102;
    std::string file("\x02\x00\x00\x00\x00\x00", 6);
    // Slots hold file positions counted from 1. The header takes 2 + 4 + 2 x 4 = 14 bytes, so the
    // first record starts at 15; the second starts at 37, 22 bytes further on.
    file += std::string("\x0F\x00\x00\x00", 4) + std::string("\x25\x00\x00\x00", 4);
    auto b0 = vb::pack(p0), b1 = vb::pack(p1);
    file.append(b0.begin(), b0.end());
    file.append(b1.begin(), b1.end());
    writeFile("DATA/KDATA21.KEL", file);
    PredefinedBounty got;
    ASSERT_TRUE(kelReadBountyEntry(1, got));
    EXPECT_EQ(got.Reward, 102);
    ASSERT_TRUE(kelReadBountyEntry(0, got));
    EXPECT_EQ(got.Gold, vb::Currency(250));
    PredefinedBounty untouched;
    untouched.Level = 42;
    // With two entries the valid indexes are 0 and 1. Index 2 fails and leaves the caller's record
    // as it was.
    EXPECT_FALSE(kelReadBountyEntry(2, untouched));
    EXPECT_EQ(untouched.Level, 42);
    // A slot pointing outside the file is a failure, not a read of nothing.
    file[10] = '\x7F';
    writeFile("DATA/KDATA21.KEL", file);
    EXPECT_FALSE(kelReadBountyEntry(1, got));
    writeFile("DATA/KDATA21.KEL", std::string("\x00\x00", 2));
    EXPECT_FALSE(kelReadBountyEntry(0, got));
}

}  // namespace
