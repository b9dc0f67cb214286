// The seer: a stored character found for a fee, monsters found by name or plural within reach,
// their haunt on a small maze told blurred, and the carriers of an item.
#include "dungeon/maze_file.h"
#include "guilds/locating.h"
#include "guilds/windows/frmCitySeer.h"
#include "startup/game_tables.h"
#include "tests/city_windows/city_fixture.h"
#include "tests/maze/maze_fixtures.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;
using vb::Single;

// Each test sets up records, queues typed answers and button presses, scripts the random draws in
// the order the code takes them, then runs one locate call and reads the boxes it showed. Draw
// order is therefore part of what is tested: an extra draw in the guild code shifts each later
// scripted value.
class Seer : public test::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        Character dee = character("Dee");
        // Dee is only in the character file while Ann alone forms the party, so a search for Dee
        // has to go through the stored record.
        deeRecord = store(dee);
        Character ann = character("Ann");
        // Ten million covers each fee these tests charge, the largest being 2,295,196; a short
        // purse is set explicitly where it is wanted.
        ann.Gold = Currency(10000000);
        party({ann});
        // One name is the beginning of the other, so "Wol" fits both while "Wolf" fits one
        // exactly.
        gudtMonsters(1).Name = "Wolf";
        gudtMonsters(2).Name = "Wolf Lord";
        gudtMonsters(1).PowerLevel = 1;
        // Drops boxes raised during the setup, so a test sees just its own.
        dialogs->shown.clear();
    }
    void TearDown() override {
        vb::ScriptRnd({});
        // Maze files a test left open are closed before the base class tears down its part.
        kelmazCloseMazeFiles();
        CityTest::TearDown();
    }
    // Dee's place in the character file.
    void placeDee(Integer level, Integer x, Integer y, Integer status) {
        // Reads the stored record, changes the place and status, and writes it back under the same
        // number, so the rest of Dee stays as it was.
        Character dee = stored(deeRecord);
        dee.DungeonLevel = level;
        dee.X = x;
        dee.Y = y;
        dee.Status = status;
        CharFile file;
        file.write(deeRecord, dee);
    }
    // The last box's text.
    std::string told() const { return dialogs->shown.empty() ? "" : dialogs->shown.back().prompt; }
    // Record number that store() gave Dee; placeDee reads and rewrites that record.
    long deeRecord = 0;
};

// The outcome hangs on level and roll together: 0.085 on level 3 gives the full position, while
// the higher 0.10 on level 5 gives the level alone. A status of 1 adds the line about the dead.
// The fee is taken in all five cases, the failed ones included.
TEST_F(Seer, ACharacterIsFoundForTheFeeOfItsLevel) {
    struct Case {
        Integer level;
        Single roll;
        Integer status;
        const char* text;
    };
    for (const Case& c :
         {Case{3, 0.0f, 0, "I can detect them somewhere on level 3, but I've lost connection."},
          Case{3, 0.085f, 1, "I have detected \"Dee\" at: 4,5,3.\rI also feel that they are among the dead."},
          Case{2, 0.065f, 0, "I have detected \"Dee\" at: 4,5,2."},
          Case{5, 0.03f, 0, "I cannot locate \"Dee\".  Another try may work, though."},
          Case{5, 0.10f, 0, "I can detect them somewhere on level 5, but I've lost connection."}}) {
        SCOPED_TRACE(c.text);
        placeDee(c.level, 4, 5, c.status);
        // The purse is refilled for each case, so the expected rest is ten million less one fee.
        member(0).Gold = Currency(10000000);
        answers({"=Dee"});
        // One draw is enough here: this fee follows from the level alone, unlike the monster and
        // item fees, which take a draw of their own first.
        vb::ScriptRnd({c.roll});
        kelSeerLocateCharacter();
        EXPECT_EQ(told(), c.text);
        EXPECT_EQ(member(0).Gold, Currency(10000000 - kelSeerFee(c.level)));
    }
    // The loop computes its expected purse with kelSeerFee itself and would follow a changed
    // formula; these fixed amounts would not.
    EXPECT_EQ(kelSeerFee(1), 91889);
    EXPECT_EQ(kelSeerFee(2), 291281);
}

TEST_F(Seer, NothingIsPaidInTownOrWhenDeclined) {
    // Level 0 is the town. The seer answers at once, without a fee question.
    placeDee(0, 4, 5, 0);
    answers({"=Dee"});
    kelSeerLocateCharacter();
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{"Form|frmInteract",
                                                      "Seer|Do you mock my abilities?!\rThey are here in the city!"}));

    placeDee(2, 4, 5, 0);
    answers({"=Dee"});
    // The name is accepted and the fee question is answered with No; the call after it is
    // cancelled at the name. Nothing refills the purse in between, so the single gold check at the
    // end covers all three calls.
    dialogs->answer(vb::vbNo);
    kelSeerLocateCharacter();
    answers({"<cancel>"});
    kelSeerLocateCharacter();
    EXPECT_EQ(member(0).Gold, Currency(10000000));
}

// The result tells whether a creature was settled on, not whether it was found: a known creature
// out of reach gives true, an unknown or ambiguous name false. An exact match wins over a longer
// name with the same start, and case is ignored, so "wolf" means Wolf and not Wolf Lord.
TEST_F(Seer, AMonsterIsChosenByItsNameOrPluralAndRefusedBeyondReach) {
    // The seer's reach ends between these two levels: 13 is refused, 12 is accepted at the end of
    // the test.
    gudtMonsters(1).PowerLevel = 13;
    gudtMonsters(2).PowerLevel = 12;
    struct Case {
        const char* typed;
        bool result;
        const char* text;
    };
    for (const Case& c :
         {Case{"Wol", false, "The name provided is shared by more than one creature."},
          Case{"wolf", true, "Unfortunately, this creatur \"Wolf\" dwells beyond the reach of my powers."},
          Case{"Wolves", true, "Unfortunately, this creatur \"Wolf\" dwells beyond the reach of my powers."},
          Case{"Zzz", false, "I am unable to locate a creature called 'Zzz'."},
          Case{"-1", false, "I am unable to locate a creature called '-1'."}}) {
        SCOPED_TRACE(c.typed);
        answers({c.typed});
        EXPECT_EQ(modLocateMonster(), c.result);
        EXPECT_EQ(told(), c.text);
    }
    // Only an empty answer (the cancel) asks nothing more; a typed "-1" is a name like any other.
    for (bool monster : {true, false}) {
        // Cleared for each call, so the comparison proves that the input form was the only thing
        // shown.
        dialogs->shown.clear();
        answers({"<cancel>"});
        EXPECT_FALSE(monster ? modLocateMonster() : modLocateItem());
        EXPECT_EQ(shownBoxes(), std::vector<std::string>{"Form|frmInteract"});
    }
    answers({"-1"});
    EXPECT_FALSE(modLocateItem());
    EXPECT_EQ(told(), "I am unable to locate an item by the name of '-1'.");
    // Level 12 is in reach: the fee is asked.
    answers({"Wolf Lord"});
    // Declining the fee still returns true, since the creature was named and in reach; only the
    // gold stays untouched.
    dialogs->answer(vb::vbNo);
    EXPECT_TRUE(modLocateMonster());
    EXPECT_EQ(dialogs->shown.back().title, "Locate Monster");
    EXPECT_EQ(member(0).Gold, Currency(10000000));
}

// Creature and item are both put on level 12, so one fee and one question text serve both. A
// failed first roll is followed by a second one, which decides whether at least the level is told.
TEST_F(Seer, TheFeeIsAskedAndKeptWhenTheAttemptFails) {
    gudtMonsters(2).PowerLevel = 12;
    ItemRecord& rune = gudtItems(1);
    rune.Name = "Odd Rune";
    rune.Level = 12;
    // Begins with the quote that closes the name, because the monster and item questions differ
    // only up to that point.
    const std::string question =
        "' somewhere in the depths below.  A small fee of 2,295,196 will be required to do the "
        "search.\rDo you accept?";
    struct Case {
        bool monster;
        Single second;  // the second roll: at 60 or more the level is told
        const char* text;
    };
    for (
        const Case& c :
        {Case{true, 0.6f,
              "I am able to detect the presense of the creature \"Wolf Lord\" starting somewhere on level 12, but that "
              "is all.\rAnother try may reveal more information."},
         Case{true, 0.59f,
              "I am unable to locate a general place for the creature \"Wolf Lord\".  Another try may work, though."},
         Case{
             false, 0.6f,
             "I am able to detect the item known as \"Odd Rune\" starting to be found somewhere on level 12, but that is "
             "all.\rAnother try may reveal more information."},
         Case{false, 0.59f,
              "I am unable to locate a creature who may have the item known as \"Odd Rune\".  Another try may work, "
              "though."}}) {
        SCOPED_TRACE(c.text);
        member(0).Gold = Currency(10000000);
        dialogs->shown.clear();
        answers({c.monster ? "Wolf Lord" : "Odd Rune"});
        // The fee's draw (half way: base x 9/16), a first roll of 59 (below 5 x 12), the second.
        vb::ScriptRnd({0.5f, 0.585f, c.second});
        EXPECT_TRUE(c.monster ? modLocateMonster() : modLocateItem());
        const std::string title = c.monster ? "Locate Monster" : "Locate Item";
        const std::string asked = c.monster ? "I can sense the general presense of a creature known as 'Wolf Lord"
                                            : "I can sense the general presense of a creature who may carry the item "
                                              "known as 'Odd Rune";
        // The whole sequence is compared: name form, fee question, result. The question has no
        // queued answer here, and the gold check shows that it counts as accepted.
        EXPECT_EQ(shownBoxes(),
                  (std::vector<std::string>{"Form|frmInteract", title + "|" + asked + question, title + "|" + c.text}));
        EXPECT_EQ(member(0).Gold, Currency(10000000 - 2295196));
    }

    // A first roll of 60 searches.
    rune.Rarity = 0;
    // Removes the rune from the treasure lists. An entry of -(Code + 2) names one particular item:
    // code 0 is stored as -2, which leaves -1 free to mark an empty entry. With Rarity at 0 as
    // well, the search ends without a carrier.
    for (Integer m = 1; m < giNumMonsters; ++m)
        for (long s = 0; s <= 9; ++s)
            if (gudtMonsters(m).Treasure(s) == -(rune.Code + 2)) gudtMonsters(m).Treasure(s) = -1;
    answers({"Odd Rune"});
    // 0.595 gives the first roll of 60, just past the failing 59 from 0.585, so the answer comes
    // from the search and not from the level-only branch.
    vb::ScriptRnd({0.5f, 0.595f, 0.0f});
    EXPECT_TRUE(modLocateItem());
    EXPECT_EQ(
        told(),
        "I am unable to sense the presense of a creature who specifically carries the item known as \"Odd Rune\".");

    // A purse short of the fee pays nothing and is no attempt.
    member(0).Gold = Currency(2295195);
    // The purse is one gold below the fee of 2,295,196. The fee's draw is the only one scripted,
    // because the call ends before any roll; it returns false, unlike a declined fee.
    for (bool monster : {true, false}) {
        dialogs->shown.clear();
        answers({monster ? "Wolf Lord" : "Odd Rune"});
        vb::ScriptRnd({0.5f});
        EXPECT_FALSE(monster ? modLocateMonster() : modLocateItem());
        const std::string title = monster ? "Locate Monster" : "Locate Item";
        EXPECT_EQ(dialogs->shown.back().title, title);
        EXPECT_EQ(told(), "Not enough gold!");
        EXPECT_EQ(member(0).Gold, Currency(2295195));
    }
}

TEST_F(Seer, ASpellsReachGrowsWithItsLevel) {
    // The function's own values are 0, 1 and 5 for spells of level 25, 26 and 255; the table holds
    // them with one added.
    for (auto [spell, reach] : {std::pair{25, 1}, {26, 2}, {255, 6}})
        EXPECT_EQ(kelLocateReach(static_cast<Integer>(spell)) + 1, reach);
    // A spell measures from the caster's level, not from the town: with a reach of one, level 3 is
    // too far from level 1. The third argument is the spell's level, and with it the text speaks
    // of "your powers".
    member(0).DungeonLevel = 1;
    gudtMonsters(1).PowerLevel = 3;
    answers({"Wolf"});
    EXPECT_TRUE(modLocateMonster(0, 0, 25));
    EXPECT_EQ(told(),
              "Unfortunately, the creature \"Wolf\" dwells beyond the reach of your powers.  Maybe if you were "
              "closer to the creature's level?");
}

TEST_F(Seer, TheLairIsToldBlurredAndTheSeerStaysInTown) {
    mazetools::Maze maze = test::validMaze(2);
    // A lair holds the monster's Code, not its index in gudtMonsters.
    maze.level(1).areas[7].Lair = gudtMonsters(1).Code;
    test::installMaze(maze);
    answers({"Wolf"});
    // The fee's draw, a roll that succeeds, the lair at its first sight (1, 7), then the blur: x
    // down by 4 (held at 1), y up by 4.
    vb::ScriptRnd({0.5f, 0.5f, 0.1f, 0.6f, 0.9f, 0.2f, 0.99f});
    EXPECT_TRUE(modLocateMonster());
    // Only the first line is compared; what follows the line break is not pinned by this test. The
    // blurred place is 1,11 for a lair at 1,7.
    EXPECT_EQ(told().substr(0, told().find('\r')),
              "I am fairly sure you may be able to find the creature known as 'Wolf' in the area of 1,11,1.");
    // The search reads level 1 of the maze, yet afterwards the member must still be in town and no
    // maze file may be left open.
    EXPECT_EQ(member(0).DungeonLevel, 0);
    EXPECT_EQ(giMazeFile, 0);
    EXPECT_LT(member(0).Gold, Currency(10000000));

    // A scan that fails half-way leaves the seer's customer in town all the same.
    gudtMonsters(1).MonsterType = 99;  // no such type bit
    answers({"Wolf"});
    // Only the fee and the roll are scripted, because the scan breaks off before it gets to a
    // sighting. The error is logged under the method's name and the call still returns true.
    vb::ScriptRnd({0.5f, 0.5f});
    EXPECT_TRUE(modLocateMonster());
    ASSERT_TRUE(exists("KERROR.TXT"));
    EXPECT_NE(readFile("KERROR.TXT").find("occurred in FRMCITYSEER:modLocateMonster!"), std::string::npos);
    EXPECT_EQ(member(0).DungeonLevel, 0);
    EXPECT_EQ(giMazeFile, 0);
}

TEST_F(Seer, ALevelWithoutAHauntOfTheCreatureIsTold) {
    // This maze gets no lair for the creature, so with type and group also ruled out a successful
    // roll still finds no place.
    test::installMaze(test::validMaze(2));
    gudtMonsters(1).MonsterType = 30;  // no room lists the type
    gudtMonsters(1).GroupCode = -77;   // nor the group
    answers({"Wolf"});
    vb::ScriptRnd({0.5f, 0.5f});
    EXPECT_TRUE(modLocateMonster());
    EXPECT_EQ(dialogs->shown.back().title, "Locate Monster");
    EXPECT_EQ(told(), "I am unable to detect the creature \"Wolf\" in the depths... ");
    EXPECT_EQ(member(0).DungeonLevel, 0);
}

// The blur takes two draws per axis, x first: one for the direction, one for the distance. With a
// limit of 5, a draw of 0.9 gives 4.5, cut to 4, so x goes from 15 to 11. Results are held between
// 1 and the level's size: 2 - 4 becomes 1, and 29 + 4 becomes 30.
TEST_F(Seer, TheBlurStaysWithinFourSquaresAndInsideTheLevel) {
    gudtLevelHeader.Rows = gudtLevelHeader.Columns = 30;
    struct Case {
        Integer x, y;
        std::vector<Single> draws;
        Integer toX, toY;
    };
    for (const Case& c :
         {Case{15, 15, {0.6f, 0.9f, 0.2f, 0.99f}, 11, 19}, Case{2, 29, {0.6f, 0.9f, 0.0f, 0.99f}, 1, 30},
          Case{10, 10, {0.0f, 0.0f, 0.7f, 0.1f}, 10, 10}}) {
        SCOPED_TRACE(c.x);
        // Copies, because modBlurLocation changes its arguments in place.
        Integer x = c.x, y = c.y;
        vb::ScriptRnd(c.draws);
        modBlurLocation(x, y, 5);
        EXPECT_EQ(x, c.toX);
        EXPECT_EQ(y, c.toY);
    }
}

// The values sit on the edges of the bands: 3 to 8, 9 to 15, 16 to 35 and 36 to 50, with one value
// just below and one just above them.
TEST_F(Seer, FrequencyWords) {
    struct Case {
        Integer f;
        const char* word;
    };
    for (const Case& c : {Case{2, "almost never"}, Case{3, "very rarely"}, Case{8, "very rarely"}, Case{9, "rarely"},
                          Case{15, "rarely"}, Case{16, "uncommonly"}, Case{35, "uncommonly"}, Case{36, "commonly"},
                          Case{50, "commonly"}, Case{51, "very commonly"}})
        EXPECT_EQ(kelFrequencyWord(c.f), c.word) << c.f;
}

// A monster can carry an item in two ways: a treasure entry naming it by code, or one giving its
// item type. The first earns the words "very strong".
TEST_F(Seer, CarriersOfAnItemTheOnesThatNameItAreVeryStrong) {
    ItemRecord& rune = gudtItems(1);
    rune.Name = "Odd Rune";
    rune.ItemType = 999;
    rune.Rarity = 3;
    rune.Level = 0;  // free, and the attempt always works
    // Clears both kinds of entry, by type 999 and by code, so the first search finds nobody and
    // the second finds just the two monsters set up for it.
    for (Integer m = 1; m < giNumMonsters; ++m)
        for (long s = 0; s <= 9; ++s)
            if (gudtMonsters(m).Treasure(s) == 999 || gudtMonsters(m).Treasure(s) == -(rune.Code + 2))
                gudtMonsters(m).Treasure(s) = -1;
    answers({"Odd Rune"});
    vb::ScriptRnd({0.5f, 0.5f, 0.0f});
    EXPECT_TRUE(modLocateItem());
    EXPECT_EQ(
        told(),
        "I am unable to sense the presense of a creature who specifically carries the item known as \"Odd Rune\".");

    // Wolf names the rune itself, while Wolf Lord below lists only its type, in a different slot.
    // Both are found, and only Wolf is marked.
    gudtMonsters(1).Treasure(0) = static_cast<Integer>(-(rune.Code + 2));
    gudtMonsters(2).Treasure(3) = 999;
    gudtMonsters(2).TreasureLevel = 0;
    answers({"odd rune"});
    // Fee, roll, band 0, two to name, the first then the second entry.
    vb::ScriptRnd({0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.9f});
    EXPECT_TRUE(modLocateItem());
    EXPECT_EQ(told(),
              "The creature(s) known as Wolf (very strong) and Wolf Lord come to me as possible carriers for the "
              "item known as \"Odd Rune\".");

    // A spell of level 25 reaches one level from the caster's: level 3 is too far from level 1.
    rune.Level = 3;
    member(0).DungeonLevel = 1;
    answers({"Odd Rune"});
    EXPECT_TRUE(modLocateItem(0, 0, 25));
    EXPECT_EQ(told(),
              "Unfortunately, the item known as \"Odd Rune\" is found on a level beyond the reach of your "
              "powers.  Maybe if you were closer to the starting level for finding this item...");
    // Back to town, so the seer's call below does not run from level 1.
    member(0).DungeonLevel = 0;

    // At level -1 the item is known but has no place to be found. Seer and spell give the same
    // answer, differing only in who speaks.
    rune.Level = -1;
    for (bool spell : {false, true}) {
        answers({"Odd Rune"});
        EXPECT_TRUE(spell ? modLocateItem(0, 0, 100) : modLocateItem());
        EXPECT_EQ(told(),
                  std::string(spell ? "You are" : "I am") +
                      " sure that the item known as \"Odd Rune\" does exist, but where it is found is a mystery...");
    }
}

}  // namespace
}  // namespace keldar
