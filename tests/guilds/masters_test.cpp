// Guild masters: the takeover, the masters file and the crests.
#include <gtest/gtest.h>

#include "guilds/guild_crests.h"
#include "tests/guilds/guild_fixture.h"

namespace keldar::test {
namespace {

// Puts Ann, character 0, at level 30 in guild 3, level with the master Bob, so that a single level
// decides the takeover. Each test starts with a fresh masters file on disk and guild 3's crest in
// the item table.
class MasterTest : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        setItems(305);
        // Codes 1000 to 1304 differ from their indexes, so a stored 1005 shows that the item's
        // code was taken and not its position.
        for (vb::Integer i = 0; i < 305; ++i) gudtItems(i).Code = static_cast<vb::Integer>(1000 + i);
        gudtItems(302).Code = 302;
        gudtItems(302).Name = "Crest of Thieves";  // guild 3's crest: code 302
        gudtItems(302).Charges = 3;
        gudtItems(302).Cursed = 0;
        ann().Guild = 3;
        ann().Guilds(3).Level = 30;
        gudtGuildMasters(3) = NameEntry{"Bob", 30};
        // Six records of 128 bytes. The first is a header, a two-byte little-endian length of 5
        // followed by the five characters, and the guilds' records come after it.
        std::string file(128 * 6, '\0');
        file[0] = 5;
        file.replace(2, 5, "0.97b");
        writeFile("DATA/KDATA7.KEL", file);
    }
    // A beep is listed by its own word, so a test can also check where it falls among the boxes.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const vb::ShownBox& b : dialogs->shown) out.push_back(b.kind == "Beep" ? "beep" : b.title);
        return out;
    }
};

TEST_F(MasterTest, ALevelAboveTheMasterTakesOverAndIsWrittenToItsRecord) {
    kelGuildMasterTakeover(0, 3, 30);  // a tie keeps the master
    EXPECT_EQ(gudtGuildMasters(3).Name, "Bob");
    EXPECT_TRUE(dialogs->shown.empty());

    kelGuildMasterTakeover(0, 3, 31);
    EXPECT_EQ(gudtGuildMasters(3), (NameEntry{"Ann", 31}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"beep", "GuildMaster", "Congratulations!"}));
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{"Congratulations!\rYou are now the new Guildmaster!",
                                        "Congratulations!  For achieving the title of Guildmaster, you have "
                                        "been awarded the 'Crest of Thieves'!\r\rMay the Crest help you with "
                                        "survival, exploration and bring you luck."}));
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{"\"Ann\" became the new GuildMaster.",
                                        "\"Ann\" was awarded the 'Crest of Thieves' for achieving the rank of "
                                        "new Guildmaster."}));
    EXPECT_EQ(ann().Items(1).Item, 302);
    EXPECT_EQ(ann().Items(1).Code, 302);
    EXPECT_EQ(ann().Items(1).Charges, 3);
    const std::string file = readFile("DATA/KDATA7.KEL");
    // The length 7 is passed because the zero byte would end a C string early. The literal is
    // split because a digit right after \x00 would be read as part of the escape.
    EXPECT_EQ(file.substr(0, 7), std::string("\x05\x00"
                                             "0.97b",
                                             7));
    // Guild 3 starts at 128 * (3 + 1) = 512: the header and guilds 0 to 2 come before it. The
    // bytes are the length 3, the name and level 31 as 1F 00.
    EXPECT_EQ(file.substr(512, 7), std::string("\x03\x00"
                                               "Ann\x1F\x00",
                                               7));  // bytes 513-640
    // Guild 2's record, just before, must still be blank.
    EXPECT_EQ(file.substr(384, 2), std::string("\0\0", 2));
}

TEST_F(MasterTest, TheMasterRisingKeepsQuietAndGetsACrestOnlyWhenItHasNone) {
    gudtGuildMasters(3) = NameEntry{"Ann", 30};
    // A crest in the bank counts as held, so the first rise brings no second one.
    ann().BankItems(7).Item = 302;
    ann().BankItems(7).Code = 302;
    kelGuildMasterTakeover(0, 3, 31);
    EXPECT_EQ(gudtGuildMasters(3).Value, 31);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(logTexts().empty());
    EXPECT_EQ(ann().Items(1).Item, 0);

    // Item 0 alone makes the slot empty; the Code of 302 left in it no longer counts as a crest.
    ann().BankItems(7).Item = 0;
    kelGuildMasterTakeover(0, 3, 32);
    EXPECT_EQ(titles(), std::vector<std::string>{"Congratulations!"});
    EXPECT_EQ(ann().Items(1).Item, 302);
}

TEST_F(MasterTest, NoRoomForTheCrestStillLogsTheAward) {
    for (long s = 1; s <= 39; ++s) ann().Items(s).Item = 1;
    // Slot 0 is free, but the crest is not put there: the search for room starts at slot 1.
    ann().Items(0).Item = 0;
    ann().Items(40).Item = 302;  // slot 40 is not searched
    modAwardCrest(0, 3);
    EXPECT_EQ(logTexts().size(), 1u);
    EXPECT_EQ(titles(), std::vector<std::string>{"Sorry!"});
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"You were awarded the 'Crest of Thieves', but you had no room on your "
                                       "character for it!"});
    EXPECT_EQ(ann().Items(0).Item, 0);
}

TEST_F(MasterTest, ABankSlotNeverStampedTakesTheItemsCode) {
    ann().BankItems(2).Item = 5;
    ann().BankItems(2).Code = -1;
    ann().BankItems(4).Item = 5;
    ann().BankItems(4).Code = 302;  // a banked crest whose link went stale
    // Slot 2 gets 1000 + 5 = 1005. In slot 4 the code disagrees with item 5, and the code wins:
    // the slot is linked to item 302 again. This must happen before the search for a held crest,
    // or Ann would get a second one.
    modAwardCrest(0, 3);
    EXPECT_EQ(ann().BankItems(2).Code, 1005);
    EXPECT_EQ(ann().BankItems(4).Item, 302);
    // The messages count bank slots from one, so slots 2 and 4 appear as #3 and #5.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"BANK ITEM SORTER: Remapping Item #3", "BANK ITEM SORTER: Remapping Item #5"}));
    EXPECT_EQ(ann().Items(1).Item, 0);  // it holds the crest in the bank
}

TEST_F(MasterTest, AGuildWithoutACrestGivesNothing) {
    // Now no item bears code 302, and the award ends before the log and the box.
    gudtItems(302).Code = 1;
    modAwardCrest(0, 3);
    EXPECT_TRUE(logTexts().empty());
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
}  // namespace keldar::test
