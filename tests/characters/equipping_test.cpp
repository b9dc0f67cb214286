// Putting items on and taking them off: alignment shares, every refusal, curses, re-checks and
// the powers equipped items grant.
#include <gtest/gtest.h>

#include "characters/item_slots.h"
#include "characters/raising.h"
#include "tests/characters/items_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

// Adds one Sword with odd attack and defence, to show how halves are rounded, one raised and one
// lowered statistic, a special and a resistance. Tests place it with give() and switch it with
// toggle().
class Equipping : public test::ItemsTest {
protected:
    void SetUp() override {
        test::ItemsTest::SetUp();
        ItemRecord& sword = gudtItems(addItem("Sword", 1));
        sword.Attack = 5;
        sword.Defence = 7;
        sword.Hands = 1;
        sword.StatMods(2) = 3;   // Wisdom: no share of attack either way
        sword.StatMods(4) = -3;  // Charisma
        sword.Specials(0) = 1;
        sword.Resistances(0) = 10;
    }
};

// Taking off must subtract the very share that putting on added, so the character ends equal to
// its copy. One step apart, half of 5 is 2.5 and becomes 2, half of 7 is 3.5 and becomes 4, 3
// gives Int(1.5) = 1 and -3 gives Int(-1.5) = -2. Opposed, the sign of each figure is turned.
TEST_F(Equipping, OnAndOffGiveBackEverythingForEveryAlignment) {
    struct Case {
        const char* relation;
        vb::Integer alignment;  // of the item, on a good character
        float attack, defence;
        vb::Integer wisdom, charisma;
        bool powers, attached;
    } cases[] = {
        {"unaligned", 0, 5, 7, 3, -3, true, false},
        {"matching", 1, 5, 7, 3, -3, true, false},
        {"one step apart", 2, 2, 4, 1, -2, false, false},  // halves to even; Int rounds down
        {"opposed", 3, -5, -7, -3, 3, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.relation);
        give(1, "Sword", k.alignment);
        member(0).Attack = 20;
        member(0).Defence = 30;
        const Character before = member(0);
        toggle(1);
        const Character& c = member(0);
        EXPECT_EQ(c.Items(1).Equipped, 1);
        EXPECT_EQ(c.Attack, 20 + k.attack);
        EXPECT_EQ(c.Defence, 30 + k.defence);
        EXPECT_EQ(c.StatMods(2), k.wisdom);
        EXPECT_EQ(c.StatMods(4), k.charisma);
        EXPECT_EQ(c.HandCount, 1);
        EXPECT_EQ(c.ClassCounts(kWeapon), 1);
        EXPECT_EQ(c.Weapons(0), items["Sword"]);
        // The special and the resistance pass to the wearer whole or not at all; there is no half
        // share of them.
        EXPECT_EQ(c.ItemBits, k.powers ? 1 : 0);
        EXPECT_EQ(c.ItemResistances(0), k.powers ? 10 : 0);
        // Wearing an opposed item marks it cursed, and the next toggle is then refused.
        EXPECT_EQ(c.Items(1).Cursed, k.attached ? 1 : 0);
        messages.clear();
        toggle(1);
        if (k.attached) {
            EXPECT_EQ(messages, Lines{"Cannot unequip!  Item is attached due to alignment!"});
            EXPECT_EQ(c.Items(1).Equipped, 1);
            // A negative slot forces the item off, and the comparison below shows that the mark
            // goes with it.
            toggle(-1);
        }
        EXPECT_EQ(member(0), before);
    }
}

// The words hold item indices, not slots, so two equal swords cannot be told apart: taking off
// slot 2 clears word 0, the first match, and word 1 still names the sword in slot 1.
TEST_F(Equipping, WeaponWordsFollowTheWeaponsWorn) {
    give(1, "Sword");
    give(2, "Sword");
    toggle(1);
    toggle(2);
    EXPECT_EQ(member(0).Weapons(0), items["Sword"]);
    EXPECT_EQ(member(0).Weapons(1), items["Sword"]);
    toggle(2);  // both words hold the index: the first is cleared
    EXPECT_EQ(member(0).Weapons(0), -1);
    EXPECT_EQ(member(0).Weapons(1), items["Sword"]);
    EXPECT_EQ(member(0).HandCount, 1);
}

// Each setup spoils one condition on the character or on the shared item record, and toggle() must
// then give that message alone.
TEST_F(Equipping, EachRefusalNamesItsCauseAndChangesNothing) {
    struct Case {
        const char* message;
        void (*setup)(Character&, ItemRecord&);
    } cases[] = {
        {"No Free Hands!", [](Character& c, ItemRecord&) { c.HandCount = 2; }},
        {"Using too Many!", [](Character& c, ItemRecord&) { c.ClassCounts(kWeapon) = 2; }},
        {"Your current guild cannot use this item!",
         [](Character&, ItemRecord& i) {
             // Bit g of the mask admits guild g, so a mask of 2 admits guild 1 and shuts out guild
             // 0, the character's own.
             i.ClassRestricted = 1;
             i.GuildMask = 2;
         }},
        {"Your currently joined guilds cannot use this item!", [](Character&, ItemRecord& i) { i.GuildMask = 2; }},
        {"Your guild level is too low to use item!",
         [](Character&, ItemRecord& i) {
             // With -1 only the current guild's level is compared; with 0, in the next row, the
             // joined guilds' levels are. Base 2 needs CInt(7.94) = 8, above the character's 5.
             i.ClassRestricted = -1;
             i.GuildLevelBase = 2;
         }},  // needs level 8
        {"All guild levels too low to use item!", [](Character&, ItemRecord& i) { i.GuildLevelBase = 2; }},
        {"One or more stats are too low!", [](Character&, ItemRecord& i) { i.MinStats(5) = 12; }},
        {"You are too weak to equip this item!", [](Character& c, ItemRecord&) { c.Stats(4) = 5; }},  // 5 - 3 < 3
        {"Your stats are too low for the item to properly attach!",
         [](Character& c, ItemRecord& i) {
             // The sum is that of the case above, 5 - 3 against a minimum of 3; the curse alone
             // changes the message.
             c.Stats(4) = 5;
             i.Cursed = 2;
         }},
    };
    gudtGuilds(0).ItemLevelFactor = 1;  // level needed: CInt(3.97 x base)
    const Character pristine = member(0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        const ItemRecord kept = item("Sword");
        k.setup(member(0), item("Sword"));
        give(1, "Sword");
        // Copied after the setup and give(), so the comparison sees only what toggle() did.
        const Character before = member(0);
        messages.clear();
        toggle(1);
        EXPECT_EQ(messages, Lines{k.message});
        Character after = member(0);
        // A curse is marked before the race check, and stays marked after its refusal.
        if (item("Sword").Cursed != 0) { EXPECT_EQ(after.Items(1).Cursed, 2); }
        after.Items(1).Cursed = 0;
        EXPECT_EQ(after, before);
        item("Sword") = kept;
        member(0) = pristine;
    }
    // Refusals are quiet when asked, except the hands.
    member(0).HandCount = 2;
    messages.clear();
    // The third argument asks for messages, and the fourth says that the item is already worn.
    // Full hands are reported even when the third is 0.
    EXPECT_FALSE(kelcharCanUseItem(0, items["Sword"], 0, 0));
    EXPECT_TRUE(kelcharCanUseItem(0, items["Sword"], 0, -1));  // a worn item is not counted again
    item("Sword").MinStats(0) = 20;
    EXPECT_FALSE(kelcharCanUseItem(0, items["Sword"], 0, -1));
    EXPECT_EQ(messages, Lines{"No Free Hands!"});
}

// The mask admits guilds 0 and 2. With ClassRestricted at 1 it is enough that one of them has the
// level: guild 0 needs CInt(7.94) = 8 and has 5, but guild 2 needs CInt(3.97) = 4 and has 4.
TEST_F(Equipping, ARestrictedItemTakesAnyAllowedGuildsLevel) {
    giNumGuilds = 3;
    ItemRecord& staff = item("Sword");
    staff.ClassRestricted = 1;
    staff.GuildMask = 1 | 4;
    staff.GuildLevelBase = 1;
    gudtGuilds(0).ItemLevelFactor = 2;  // guild 0 needs 8: too much for level 5
    gudtGuilds(2).ItemLevelFactor = 1;  // guild 2 needs 4
    member(0).Guilds(2).Level = 4;
    EXPECT_TRUE(kelcharCanUseItem(0, items["Sword"], -1, 0));
    staff.ClassRestricted = -1;  // only the current guild's level counts
    EXPECT_FALSE(kelcharCanUseItem(0, items["Sword"], -1, 0));
    EXPECT_EQ(messages, Lines{"Your guild level is too low to use item!"});
}

TEST_F(Equipping, ACursedItemComesOffOnlyByForceAndRemovalRestoresTheWearer) {
    item("Sword").Cursed = 1;
    give(1, "Sword");
    const Character before = member(0);
    toggle(1);
    toggle(1);
    EXPECT_EQ(messages, Lines{"Cannot unequip!  Item is cursed!"});
    EXPECT_EQ(member(0).Items(1).Equipped, 1);
    // kelcharRemoveItem does not stop at the curse: it takes back what the item gave and empties
    // the slot to item 0 and code -1.
    kelcharRemoveItem(0, 1);
    const Character& c = member(0);
    EXPECT_EQ(c.Items(1).Item, 0);
    EXPECT_EQ(c.Items(1).Code, -1);
    EXPECT_EQ(c.Attack, before.Attack);
    EXPECT_EQ(c.StatMods, before.StatMods);
    EXPECT_EQ(c.HandCount, 0);
    EXPECT_EQ(c.Weapons(0), -1);
    // A class no one may wear is never touched.
    addItem("Relic", 3);
    give(2, "Relic");
    toggle(2);
    EXPECT_EQ(member(0).Items(2).Equipped, 0);
}

TEST_F(Equipping, FallenStatisticsTakeOffWhatCanNoLongerBeUsed) {
    ItemRecord& helm = gudtItems(addItem("Helm", 2));
    helm.MinStats(2) = 12;  // Wisdom 11 + the sword's 3
    give(1, "Sword");
    give(2, "Helm");
    // The sword must go on first, as Wisdom 11 alone is below the helm's 12; with the sword the
    // sum is 14.
    toggle(1);
    toggle(2);
    ASSERT_EQ(member(0).Items(2).Equipped, 1);
    messages.clear();
    toggle(1);  // the sword's Wisdom goes, and the helm with it
    EXPECT_EQ(member(0).Items(2).Equipped, 0);
    EXPECT_EQ(
        messages,
        (Lines{"You can no longer use your Helm!",
               "Equipping that item lowered one or more of your stats so that one or more items (possibly the same "
               "one you were equipping) could not be used.  Higher stats are required for you to keep the item(s) "
               "equipped..."}));
    partyOf(2);
    toggle(1);
    toggle(2);
    messages.clear();
    // 5 + 3 = 8 is below 12, so the first check takes the helm off and returns true. The second
    // finds nothing more to remove and returns false.
    member(0).Stats(2) = 5;
    EXPECT_TRUE(kelcharCheckItems(0, -1));
    EXPECT_FALSE(kelcharCheckItems(0, -1));
    EXPECT_EQ(messages.back(), "\"Ann\" can no longer use their Helm!");
}

TEST_F(Equipping, ComplicationsOfARaiseThatTakeAnItemOffSaySo) {
    gudtItems(addItem("Helm", 2)).MinStats(0) = 11;  // Strength 11 exactly
    writeFile("DATA/KDATA4.KEL", "");
    Character& c = member(0);
    c.Status = 1;
    c.Age = 40 * 365;  // p = 80
    c.MaxHits = 30;
    // A draw of 0.2 costs Int(5 x 0.2) = 1, which brings Strength to 10, below the helm's 11, and
    // a second box follows. A draw of 0 costs nothing and the helm stays on.
    for (vb::Single strengthLoss : {0.0f, 0.2f}) {
        SCOPED_TRACE(strengthLoss);
        c.Stats(0) = 11;
        give(2, "Helm");
        toggle(2);
        ASSERT_EQ(c.Items(2).Equipped, 1);
        dialogs->clear();
        vb::ScriptRnd({0.0f, strengthLoss, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});  // complications; Strength loses 0 or 1
        EXPECT_EQ(kelcharRaiseOutcome(0), -1);
        std::vector<std::string> shown;
        for (const vb::ShownBox& b : dialogs->shown) shown.push_back(b.title + ": " + b.prompt);
        Lines expected{"Raise Info: There are complications..."};
        if (strengthLoss > 0) expected.push_back("Notice!: One or more items were unequipped due to lack of stats...");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(c.Items(2).Equipped, strengthLoss > 0 ? 0 : 1);
        if (c.Items(2).Equipped == 1) toggle(2);
    }
}

// Item resistances are not added up: 20 and then 30 give 30, not 50. An item counts only when it
// beats the wearer's own value, so 40 leaves the item share at 0.
TEST_F(Equipping, TheStrongestResistanceAboveTheCurrentOneCounts) {
    for (auto [name, fire] : {std::pair{"Ruby", 30}, std::pair{"Garnet", 20}}) {
        gudtItems(addItem(name)).Resistances(0) = static_cast<vb::Integer>(fire);
    }
    give(1, "Ruby");
    give(2, "Garnet");
    toggle(2);
    toggle(1);
    EXPECT_EQ(member(0).ItemResistances(0), 30);
    member(0).Resistances(0) = 40;
    kelcharSetItemAbilities(0);
    EXPECT_EQ(member(0).ItemResistances(0), 0);
    // With 12 guilds the codes from 500 to 511 are kept from trade, as many as there are guilds;
    // 499 and 512 lie just outside.
    giNumGuilds = 12;
    for (auto [code, tradable] :
         {std::pair{499, true}, std::pair{500, false}, std::pair{511, false}, std::pair{512, true}}) {
        item("Ruby").SpecialKind = static_cast<vb::Integer>(code);
        EXPECT_EQ(kelIsTradableItem(items["Ruby"]), tradable) << code;
    }
}

}  // namespace
