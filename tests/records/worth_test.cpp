// Worth of items and monsters, and the guild level a guild-bound item needs.
#include <gtest/gtest.h>

#include "platform/vb/archive_text.h"
#include "platform/vb/vb.h"
#include "startup/game_tables.h"
#include "startup/worth.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

class Worth : public test::FolderTest {
protected:
    // The tables are global, so each test starts by sizing them anew. Both have elements 0 and 1
    // but a count of 1, which leaves element 1 as a spare past the counted ones.
    void SetUp() override {
        FolderTest::SetUp();
        gudtSpells.ReDim(0, 1);
        gudtSpells(0).DamageSpread = -1;
        gudtSpells(1).DamageSpread = 50;
        giNumItems = 1;
        gudtItems.ReDim(0, 1);
        giNumMonsters = 1;
        gudtMonsters.ReDim(0, 1);
    }
    // An item whose every counted field leaves the worth at 1.
    static ItemRecord plainItem() {
        ItemRecord it;
        it.Rarity = 100;
        return it;
    }
    // The worth routine takes an index and reads the global table, so the item is first copied
    // into slot 0. Each call replaces the item of the call before.
    static vb::Currency itemWorth(const ItemRecord& it) {
        gudtItems(0) = it;
        return kelcharGetItemWorth(0);
    }
    static vb::Currency monsterWorth(const MonsterRecord& m) {
        gudtMonsters(0) = m;
        return kelcharGetMonsterWorth(0);
    }
};

TEST_F(Worth, ItemExamples) {
    struct Case {
        const char* what;
        void (*change)(ItemRecord&);
        const char* worth;
    };
    // Each single change starts from a worth of 1, so the expected text is that field's own
    // factor. An attack of -5 gives 1 - 5/10 = 0.5, and a special of 50 gives 1 + 50/50 = 2.
    const Case cases[] = {
        {"nothing counted", [](ItemRecord&) {}, "1"},
        {"base price 1", [](ItemRecord& i) { i.BasePrice = 1; }, "1"},
        {"a negative base price", [](ItemRecord& i) { i.BasePrice = -50; }, "1"},
        {"type factor 1", [](ItemRecord& i) { i.TypeFactors(4) = 1; }, "1"},
        {"type factor 2", [](ItemRecord& i) { i.TypeFactors(4) = 2; }, "1.025"},
        {"the last type factor is not counted", [](ItemRecord& i) { i.TypeFactors(20) = 5; }, "1"},
        {"the last special is not counted", [](ItemRecord& i) { i.Specials(13) = 50; }, "1"},
        {"a special", [](ItemRecord& i) { i.Specials(12) = 50; }, "2"},
        {"the last resistance is not counted", [](ItemRecord& i) { i.Resistances(11) = 100; }, "1"},
        {"the seventh statistic is not counted", [](ItemRecord& i) { i.StatMods(6) = 10; }, "1"},
        {"a negative attack", [](ItemRecord& i) { i.Attack = -5; }, "0.5"},
        {"swings", [](ItemRecord& i) { i.Swings = 5; }, "2"},
        {"the spell's spread", [](ItemRecord& i) { i.Spell = 2; }, "1.5"},  // spell index 1
        {"no spread: the item's level", [](ItemRecord& i) { i.Level = 5; }, "1.575"},
        {"a price of e to the 10", [](ItemRecord& i) { i.BasePrice = 22026; }, "2"},
        // Rounded after each factor: thirteen factors of 1.00002 leave it at 1.
        {"rounding after every factor",
         [](ItemRecord& i) {
             // Each factor is 1 + 0.001/50 = 1.00002, which four decimals round back to 1.
             // Multiplied without rounding in between, thirteen of them would reach 1.00026 and
             // show as 1.0003.
             for (long k = 0; k <= 12; ++k) i.Specials(k) = 0.001f;
         },
         "1"},
        // Halved and doubled before the damage factor and the price: 2, 1, 2, 4, then x 1.4605...
        {"cursed and unique",
         [](ItemRecord& i) {
             i.Attack = 10;
             i.Cursed = 1;
             i.Unique = -1;
             i.DamageFactor = 10;
             // The price factor is 1 + ln(100)/10 = 1.460517, and it is not rounded before use: 4
             // times it is 5.842068, shown as 5.8421. A factor cut to 1.4605 would give 5.842.
             i.BasePrice = 100;
         },
         "5.8421"},
        {"unique must be -1",
         [](ItemRecord& i) {
             // Only the Visual Basic True, -1, doubles the worth. With 1 the attack's factor of 2
             // is all that counts; doubling would give 4.
             i.Unique = 1;
             i.Attack = 10;
         },
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemRecord it = plainItem();
        c.change(it);
        EXPECT_EQ(vb::formatCell(itemWorth(it)), c.worth);
    }
    EXPECT_EQ(itemWorth(plainItem()), itemWorth([] {
                  ItemRecord i = plainItem();
                  i.BasePrice = 1;
                  return i;
              }()));
}

TEST_F(Worth, MonsterExamples) {
    MonsterRecord m;
    EXPECT_EQ(monsterWorth(m), vb::Currency(1));
    // An attack of 300 doubles the worth, and the other two fields together give the remaining
    // factor of 4.
    m.Attack = 300;
    m.AttacksPerRound = 15;
    m.Size = 100;
    EXPECT_EQ(monsterWorth(m), vb::Currency(8));
    m = MonsterRecord{};
    m.Resistances(11) = 500;
    m.Protections(6) = 350;
    m.AttackKinds(15) = 350;
    m.Stats(6) = 200;
    EXPECT_EQ(monsterWorth(m), vb::Currency(1));  // the uncounted last elements
    // The uncounted elements keep their large values here, so the 4 comes from these two counted
    // ones alone.
    m.SpellLevels(25) = 250;
    m.Stats(5) = 200;
    EXPECT_EQ(monsterWorth(m), vb::Currency(4));
    m = MonsterRecord{};
    m.Defence = -150;
    EXPECT_EQ(vb::formatCell(monsterWorth(m)), "0.5");
}

TEST_F(Worth, ErrorsAreReportedAndGiveZero) {
    // The tables end at index 1, so both calls fail inside the worth routines, which write the
    // error to the log and return 0 instead of passing it on.
    EXPECT_EQ(kelcharGetItemWorth(5), vb::Currency(0));
    EXPECT_EQ(kelcharGetMonsterWorth(-1), vb::Currency(0));
    gudtItems(0) = plainItem();
    gudtItems(0).Spell = 9;  // no such spell
    EXPECT_EQ(kelcharGetItemWorth(0), vb::Currency(0));
    std::string log = readFile("KERROR.TXT");
    EXPECT_NE(log.find("Error 'Subscript out of range' occurred in MAINSHD:kelcharGetItemWorth!"), std::string::npos);
    EXPECT_NE(log.find("Error 'Subscript out of range' occurred in kelcharGetMonsterWorth!"), std::string::npos);
}

TEST_F(Worth, MaximaOverTheTables) {
    // With counts of zero both maxima must be 0, although the tables still hold elements.
    giNumItems = 0;
    giNumMonsters = 0;
    kelComputeMaxWorth();
    EXPECT_EQ(gcMaxItemWorth, vb::Currency(0));
    EXPECT_EQ(gcMaxMonsterWorth, vb::Currency(0));
    giNumItems = 2;
    // ReDim does not keep the old contents, so the counted items are filled again afterwards. The
    // expected maximum comes from item 1: 1 + 20/10 = 3.
    gudtItems.ReDim(0, 2);
    gudtItems(0) = plainItem();
    gudtItems(1) = plainItem();
    gudtItems(1).Attack = 20;
    gudtItems(2).Attack = 90;  // the spare element is not counted
    giNumMonsters = 1;
    // 1 + 600/300 = 3, and this is the single counted monster.
    gudtMonsters(0).Attack = 600;
    kelComputeMaxWorth();
    EXPECT_EQ(gcMaxItemWorth, vb::Currency(3));
    EXPECT_EQ(gcMaxMonsterWorth, vb::Currency(3));
}

TEST_F(Worth, GuildItemLevel) {
    gudtGuilds.ReDim(0, 1);
    gudtGuilds(0).ItemLevelFactor = 0.5f;
    gudtGuilds(1).ItemLevelFactor = 2;
    struct Case {
        vb::Integer guild, base, level;
    };
    // With factor 0.5 a base of 3 needs level 6. A zero or negative base still gives level 1, the
    // lowest result expected here.
    for (Case c : {Case{0, 3, 6}, Case{0, 0, 1}, Case{0, -4, 1}, Case{1, 1, 8}, Case{1, 10, 79}}) {
        SCOPED_TRACE(c.base);
        gudtItems(0).GuildLevelBase = c.base;
        EXPECT_EQ(kelGetGuildItemPrice(0, c.guild), c.level);
    }
    EXPECT_THROW(kelGetGuildItemPrice(0, 2), vb::Error);  // no handler of its own
}

}  // namespace
}  // namespace keldar
