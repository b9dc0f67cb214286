// The spells a level brings and turning in spell-bearing items.
#include <gtest/gtest.h>

#include "guilds/guild_spells.h"
#include "guilds/news.h"
#include "startup/data_files.h"
#include "startup/vocabulary.h"
#include "tests/guilds/guild_fixture.h"

namespace keldar::test {
namespace {

// Sets up three spells as guild 2 sees them, the matching spell file on disk and three items the
// guilds want. Tests put items into Ann's slots, script the answers and compare the prices, boxes
// and spell tables that follow.
class SpellTest : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        giNumSpells = 3;
        gudtSpells.ReDim(0, 3);
        const char* names[] = {"Spark", "Ward", "Blink"};
        for (int s = 0; s < 3; ++s) {
            gudtSpells(s).Name = names[s];
            // Spell numbers start at 1 while the table starts at 0, so Blink at index 2 has number
            // 3. Items refer to spells by this number.
            gudtSpells(s).Number = static_cast<vb::Integer>(s + 1);
        }
        gsSpellClasses.ReDim(0, 3);
        gsSpellClasses(0) = "Fire";
        gsSpellClasses(1) = "Mind";
        gudtSpells(1).Class = 1;
        // Guild 2 teaches Spark from 2 and Ward from 3; Blink is a spell it can learn (-4).
        gudtSpells(0).GuildLevels(2) = 2;
        gudtSpells(1).GuildLevels(2) = 3;
        // The sign carries the state: a positive level is taught, a negative one can still be
        // learned from an item, and 0 means the guild has no use for the spell. The cost is kept
        // negative along with the level.
        gudtSpells(2).GuildLevels(2) = -4;
        gudtSpells(2).GuildCosts(2) = -6;
        // Packed after the levels are set, so that file and memory agree before a test changes
        // either.
        writeFile("DATA/KDATA22.KEL", packGuildSpellFile({gudtSpells(0), gudtSpells(1), gudtSpells(2)}, giNumGuilds));
        // Item 1 carries Blink, item 2 Spark; item 3 is wanted but carries no spell.
        for (int i = 1; i <= 3; ++i) {
            gudtItems(i).GuildInterest = -1;
            // Kind 15 marks an item that carries a spell, and KnowledgeSpell says which. Item 3
            // loses the kind below but keeps the guild's interest.
            gudtItems(i).SpecialKind = 15;
            gudtItems(i).BasePrice = 80;
        }
        gudtItems(1).KnowledgeSpell = 3;
        gudtItems(2).KnowledgeSpell = 1;
        gudtItems(3).SpecialKind = 0;
        ann().Guild = 2;
    }
    // Stores the code along with the index, so that the slot and the item table agree.
    void carry(vb::Integer slot, vb::Integer item) {
        ann().Items(slot).Item = item;
        ann().Items(slot).Code = gudtItems(item).Code;
    }
};

TEST_F(SpellTest, NewLevelsAnnounceOnlySpellsNotKnownBefore) {
    struct Case {
        vb::Integer level;
        std::vector<std::string> lines;
    } cases[] = {
        {3, {"Your spell knowledge has increased!", "Of the Fire class, you learned \"Spark\""}},
        {4, {}},
        {5, {"Your spell knowledge has increased!", "Of the Mind class, you learned \"Ward\""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        messages.clear();
        // The stored level is the old one and the argument is the new one. The call compares what
        // is known at each, so it has to run before the new level is stored.
        ann().Guilds(2).Level = static_cast<vb::Integer>(k.level - 1);
        // Spark has guild level 2 and Ward 3, but they are announced at character levels 3 and 5,
        // so the two scales are not the same.
        modGetNewSpellsLearned(2, k.level);
        EXPECT_EQ(messages, k.lines);
    }
    messages.clear();
    ann().Guilds(2).Level = 2;
    // Guild 1 at level 9 already gives both spells. Going from 2 to 5 in guild 2 would otherwise
    // announce them.
    ann().Guilds(1).Level = 9;
    gudtSpells(0).GuildLevels(1) = 1;  // Spark known through guild 1 already
    gudtSpells(1).GuildLevels(1) = 1;
    modGetNewSpellsLearned(2, 5);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SpellTest, TheInventoryCheckSkipsEmptySlots) {
    // An empty slot holds item 0. Making item 0 wanted shows that the check skips the slot and
    // does not look up its entry.
    gudtItems(0).GuildInterest = -1;
    EXPECT_FALSE(modCheckInventory());
    // Item 3 carries no spell, yet the check answers true: it asks for interest alone.
    carry(12, 3);
    EXPECT_TRUE(modCheckInventory());
}

TEST_F(SpellTest, PricesFollowWhatTheGuildCanDoWithTheSpell) {
    struct Case {
        vb::Integer guild;
        const char* price;
        const char* text;
    } cases[] = {{2, "80", "This item will offer a new spell to the Guild!  We are very interested!"},
                 {1, "10",
                  "The guild cannot do anything with this item, but they are still interested in it for library "
                  "purposes."}};
    // Guild 1 cannot learn Blink, which brings the lowest price: 80 / 8 = 10. Guild 2 can learn it
    // and offers the full 80.
    gudtSpells(2).GuildLevels(1) = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.guild);
        dialogs->clear();
        carry(3, 1);
        dialogs->answer(vb::vbNo);
        modTurnInItems(k.guild);
        // The question and the closing box. Answering No goes on through the slots to the end,
        // unlike Cancel.
        ASSERT_EQ(dialogs->shown.size(), 2u);
        EXPECT_EQ(dialogs->shown[0].prompt,
                  std::string(k.text) + "\r\rDo you wish to turn in the Item1 for " + k.price + " gold?");
        EXPECT_EQ(dialogs->shown[0].title, "Turn in Item?");
        EXPECT_EQ(dialogs->shown[0].buttons, vb::vbYesNoCancel | vb::vbInformation | vb::vbDefaultButton2);
        EXPECT_EQ(dialogs->shown[1].title, gudtGuilds(k.guild).Name + "'s Guild");
    }
    dialogs->clear();
    carry(3, 2);  // Spark, which guild 2 teaches: a quarter
    // 80 / 4 = 20 for a spell the guild already teaches.
    dialogs->answer(vb::vbYes);
    modTurnInItems(2);
    EXPECT_EQ(dialogs->shown[0].prompt,
              "The guild is already familiar with thise spell, but we are still interested in your item.\r\r"
              "Do you wish to turn in the Item2 for 20 gold?");
    EXPECT_EQ(ann().Gold, vb::Currency(20));
}

TEST_F(SpellTest, LearningASpellRewritesTheGuildSpellFile) {
    carry(3, 1);
    // The guild wants item 3, but it carries no spell, so it brings no question and stays in slot
    // 9.
    carry(9, 3);
    dialogs->answer(vb::vbYes);
    modTurnInItems(2);
    // Learning turns the signs round: level -4 becomes 4 and cost -6 becomes 6.
    EXPECT_EQ(gudtSpells(2).GuildLevels(2), 4);
    EXPECT_EQ(gudtSpells(2).GuildCosts(2), 6);
    // The expected bytes are packed from the changed table, so a file left as the set-up wrote it
    // would fail here.
    EXPECT_EQ(readFile("DATA/KDATA22.KEL"),
              packGuildSpellFile({gudtSpells(0), gudtSpells(1), gudtSpells(2)}, giNumGuilds));
    EXPECT_EQ(ann().Gold, vb::Currency(80));
    EXPECT_EQ(ann().Items(3).Item, 0);
    EXPECT_EQ(ann().Items(9).Item, 3);
    const std::string told =
        "Turning in the Item1 has taught us \"Blink\", a new spell of the \"Fire\" class!\r"
        "All members of this guild will now have access to this spell...";
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{dialogs->shown[0].prompt, told,
                                                    "We have finished going through your inventory and have found "
                                                    "nothing of further interest."}));
    EXPECT_EQ(logTexts(), std::vector<std::string>{told});
    EXPECT_NE(kelReadNewsEntry(1).find("\"Ann\" turned in a Item1 which taught \"Blink\", a new spell of the \"Fire\" "
                                       "class to the Magician's guild!"),
              std::string::npos);
}

TEST_F(SpellTest, CancelStopsAtOnce) {
    carry(3, 1);
    // A second item worth offering waits in slot 9. After Cancel it brings no question, and the
    // closing box is left out too.
    carry(9, 2);
    dialogs->answer(vb::vbCancel);
    modTurnInItems(2);
    EXPECT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(gudtSpells(2).GuildLevels(2), -4);
}

}  // namespace
}  // namespace keldar::test
