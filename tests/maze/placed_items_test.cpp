// Items scattered in the maze as days pass: the placed-item file stays in step with the mirror.
#include <gtest/gtest.h>

#include <vector>

#include "characters/game_state.h"
#include "characters/party_commands.h"
#include "dungeon/automap_file.h"
#include "dungeon/mirror_file.h"
#include "dungeon/placed_items.h"
#include "guilds/once_only_indexes.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "tests/maze/maze_fixtures.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

using namespace mazetools;
using Draws = std::vector<vb::Single>;

class PlacedItems : public test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        kelmazCloseMazeFiles();
        gudtCharacters.ReDim(0, 0);
        giActiveChar = 0;
        maze = test::validMaze(2);
        // Item 0 and type 0 hold nothing to place; type 1: two items of store level 1, one of 2.
        giNumItemTypes = 2;
        giNumItems = 4;
        gudtItems.ReDim(0, 4);
        const vb::Integer levels[] = {0, 1, 1, 2}, rarities[] = {0, 10, 30, 5};
        for (int i = 0; i < 4; ++i) {
            gudtItems(i).Code = static_cast<vb::Integer>(500 + i);
            gudtItems(i).ItemType = i == 0 ? 0 : 1;
            gudtItems(i).Level = levels[i];
            gudtItems(i).Rarity = rarities[i];
        }
    }
    void TearDown() override {
        kelmazCloseMazeFiles();
        FolderTest::TearDown();
    }
    void install(vb::Integer deepestEntered = 1) {
        test::installMaze(maze);
        writeFile("DATA/KDATA37.KEL", std::string(6, '\0'));
        ASSERT_TRUE(kelmazOpenAutoMap());
        vb::Put(giAutoMapFile, kAutoMapDeepestEnteredRecord, deepestEntered);
        gudtCharacters(0).DungeonLevel = 0;
        ASSERT_TRUE(kelmazLoadLevel(0));
    }
    // The draws that place item 2 on (x, y) of level 1 (a first draw of 0.05 passes a chance of 10).
    static Draws placing(int x, int y, bool levelHasItems) {
        Draws d{0.05f, 0.0f};
        if (levelHasItems) d.push_back(0.99f);  // no removal
        for (vb::Single v : {(x - 0.5f) / 30, (y - 0.5f) / 30, 0.2f, 0.6f, 0.5f}) d.push_back(v);
        return d;
    }
    static Draws then(Draws a, const Draws& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    struct Index {
        vb::Integer total;
        std::vector<vb::Integer> counts;
        std::vector<PlacedItem> entries;
    };
    Index index() {
        const std::string bytes = readFile("DATA/KDATA37.KEL");
        auto word = [&](std::size_t at) {
            return static_cast<vb::Integer>(static_cast<unsigned char>(bytes[at]) |
                                            static_cast<unsigned char>(bytes[at + 1]) << 8);
        };
        Index ix{word(0), {word(2), word(4)}, {}};
        for (int i = 0; i < ix.total; ++i) {
            const std::size_t at = 6 + 6 * static_cast<std::size_t>(i);
            ix.entries.push_back(PlacedItem{word(at), word(at + 2), word(at + 4)});
        }
        return ix;
    }
    // Every entry names an item square of the mirror; the counts add up.
    void expectInStep() {
        const Index ix = index();
        EXPECT_EQ(ix.total, ix.counts[0] + ix.counts[1]);
        for (const PlacedItem& p : ix.entries) {
            MazeSquare sq;
            ASSERT_TRUE(kelmazGetMirrorValue(p.Level, p.X, p.Y, sq));
            EXPECT_EQ(sq.Kind, SquareKind::Item) << p.X << "," << p.Y;
            EXPECT_GE(sq.Value, 501);
        }
    }
    MazeSquare mirror(vb::Integer level, vb::Integer x, vb::Integer y) {
        MazeSquare sq;
        EXPECT_TRUE(kelmazGetMirrorValue(level, x, y, sq));
        return sq;
    }
    std::string errorLog() { return exists("KERROR.TXT") ? readFile("KERROR.TXT") : ""; }
    // Ann leads on (10, 10) of level 1, where item 2 (code 502) lies; her carried slots are empty.
    Character& leaderOnTheItem() {
        Character& leader = gudtCharacters(0);
        leader.DungeonLevel = 1;
        leader.X = 10;
        leader.Y = 10;
        leader.Name = "Ann";
        for (long s = 0; s <= 40; ++s) leader.Items(s).Item = 0;
        MazeSquare sq = mirror(1, 10, 10);
        sq.Kind = SquareKind::Item;
        sq.Value = 502;
        EXPECT_TRUE(kelmazputMirrorValue(1, 10, 10, sq));
        return leader;
    }
    // The placed-item file's bytes: the total, the counts of levels 1 and 2, the entries.
    static std::string placedFile(const std::vector<PlacedItem>& entries, int onLevel1) {
        auto word = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
        std::string s =
            word(static_cast<int>(entries.size())) + word(onLevel1) + word(static_cast<int>(entries.size()) - onLevel1);
        for (const PlacedItem& p : entries) s += word(p.X) + word(p.Y) + word(p.Level);
        return s;
    }
    // Shift+G in a game: the take-item command.
    static void takeItem() {
        gbInGame = true;
        kelKeyTakeItem();
        gbInGame = false;
    }

    Maze maze;
};

TEST_F(PlacedItems, PlacingThenRemovingMovesTheLastEntry) {
    install();
    gudtCharacters(0).DungeonLevel = 0;
    vb::ScriptRnd(then(placing(10, 10, false), {0.9f}));
    kelmazPlaceItems(10);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(gudtCharacters(0).DungeonLevel, 0);  // given back
    ASSERT_EQ(index().entries, (std::vector<PlacedItem>{{10, 10, 1}}));
    EXPECT_EQ(mirror(1, 10, 10).Value, 502);  // weights 25 and 75: a roll of 50 takes item 2
    expectInStep();

    vb::ScriptRnd(then(placing(11, 12, true), {0.9f}));  // 1 item, area value 18: f = 55.6, a roll of 99 places
    kelmazPlaceItems(10);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    EXPECT_EQ(index().entries, (std::vector<PlacedItem>{{10, 10, 1}, {11, 12, 1}}));

    // 2 items (f = 111): a removal whatever the roll; the last entry moves into place 0.
    vb::ScriptRnd({0.05f, 0.0f, 0.99f, 0.9f});
    kelmazPlaceItems(10);
    EXPECT_EQ(index().entries, (std::vector<PlacedItem>{{11, 12, 1}}));
    EXPECT_EQ(index().counts[0], 1);
    EXPECT_EQ(mirror(1, 10, 10).Kind, SquareKind::None);
    expectInStep();

    // A removal that finds its square empty is told, and still leaves the file.
    MazeSquare cleared = mirror(1, 11, 12);
    cleared.Kind = SquareKind::None;
    cleared.Value = 0;
    ASSERT_TRUE(kelmazputMirrorValue(1, 11, 12, cleared));
    vb::ScriptRnd({0.05f, 0.0f, 0.0f, 0.9f});
    kelmazPlaceItems(10);
    EXPECT_EQ(index().total, 0);
    EXPECT_EQ(index().counts[0], 0);
    EXPECT_NE(errorLog().find("Error 'Item not here' at 1:11,12,1 occurred in MAZEMOD:kelmazPlaceItems!"),
              std::string::npos);
    EXPECT_EQ(readFile("DATA/KDATA37.KEL").size(), 6u + 2 * 6);  // never shortened
}

TEST_F(PlacedItems, OnlyFreeOrdinarySquaresReceiveItems) {
    maze.level(1).at(10, 10).Kind = SquareKind::Text;
    maze.level(1).at(10, 10).Value = 7;
    maze.level(1).set(11, 11, SquareFlags::Rock);
    maze.level(1).set(12, 12, SquareFlags::AntiTeleport);
    install();
    Draws d{0.05f, 0.0f};
    for (int s : {10, 11, 12, 13}) {
        d.push_back((s - 0.5f) / 30);
        d.push_back((s - 0.5f) / 30);
    }
    vb::ScriptRnd(then(d, {0.2f, 0.6f, 0.1f, 0.9f}));  // a roll of 10 takes item 1
    kelmazPlaceItems(10);
    EXPECT_EQ(index().entries, (std::vector<PlacedItem>{{13, 13, 1}}));
    EXPECT_EQ(mirror(1, 13, 13).Value, 501);
    EXPECT_EQ(mirror(1, 10, 10).Value, 7);
}

TEST_F(PlacedItems, AUniqueItemInSomeonesHandsIsNotPlacedAgain) {
    gudtItems(2).Unique = -1;
    writeFile("DATA/KDATA27.KEL", "");
    kelWriteItemIndex(gudtItems(2).Code, true);
    install();
    vb::ScriptRnd(then(placing(10, 10, false), {0.2f, 0.6f, 0.1f, 0.9f}));  // drawn again: a roll of 10 takes item 1
    kelmazPlaceItems(10);
    EXPECT_EQ(index().entries, (std::vector<PlacedItem>{{10, 10, 1}}));
}

TEST_F(PlacedItems, ChanceOfTheDays) {
    struct Case {
        vb::Integer days;
        vb::Single roll;
        bool places;
    } cases[] = {{80, 0.75f, true}, {80, 0.76f, false}, {3, 0.51f, true}, {3, 0.52f, false}, {10, 0.11f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.days * 100 + k.roll * 100);
        install();
        Draws d = placing(10, 10, false);
        d[0] = k.roll;
        vb::ScriptRnd(then(d, {0.99f}));
        kelmazPlaceItems(k.days);
        EXPECT_EQ(index().total, k.places ? 1 : 0);
        kelmazCloseMazeFiles();
    }
}

TEST_F(PlacedItems, DeepestLevelIsBoundedByTheMazeAndATableWithNothingToPlaceEndsTheDay) {
    install(9);  // the automap claims a level the maze does not have
    Draws d = placing(10, 10, false);
    d[1] = 0.99f;
    vb::ScriptRnd(then(d, {0.99f}));
    kelmazPlaceItems(10);
    EXPECT_EQ(index().entries, (std::vector<PlacedItem>{{10, 10, 2}}));
    EXPECT_EQ(index().counts[1], 1);
    expectInStep();

    for (int i = 1; i < 4; ++i) gudtItems(i).Level = 5;  // nothing of store level 1 or 2
    vb::ScriptRnd({0.05f, 0.0f, 0.3f, 0.3f});
    kelmazPlaceItems(10);
    EXPECT_EQ(index().total, 1);
    EXPECT_EQ(gudtCharacters(0).DungeonLevel, 0);
}

TEST_F(PlacedItems, TakingTheItemOnTheSquareLeavesTheListInStep) {
    install();
    Character& leader = leaderOnTheItem();
    // The square listed twice, and one other square.
    writeFile("DATA/KDATA37.KEL", placedFile({{10, 10, 1}, {11, 12, 1}, {10, 10, 1}}, 3));

    takeItem();
    bool carried = false;
    for (long s = 1; s <= 39; ++s) carried = carried || leader.Items(s).Item != 0;
    EXPECT_TRUE(carried) << errorLog();
    EXPECT_EQ(mirror(1, 10, 10).Kind, SquareKind::None);
    const Index ix = index();
    EXPECT_EQ(ix.total, 2);
    EXPECT_EQ(ix.counts[0], 2);
    EXPECT_EQ(ix.entries, (std::vector<PlacedItem>{{10, 10, 1}, {11, 12, 1}}))
        << "the last entry took the first match's place";
}

TEST_F(PlacedItems, AnItemNeedsRoomInTheCarriedSlotsAndAUniqueOneStaysOnItsSquare) {
    install();
    Character& leader = leaderOnTheItem();
    // Only slots 1 to 39 carry: with them full, empty slots 0 and 40 make no room.
    for (long s = 1; s <= 39; ++s) leader.Items(s).Item = 1;
    const std::string listed = placedFile({{10, 10, 1}}, 1);
    writeFile("DATA/KDATA37.KEL", listed);
    gudtItems(2).Unique = -1;
    writeFile("DATA/KDATA27.KEL", "");
    kelWriteItemIndex(gudtItems(2).Code, true);  // the unique item is in someone's hands

    std::vector<std::string> posted;
    kelSetMessageRecorder([&](const std::string& m) { posted.push_back(m); });
    takeItem();
    EXPECT_EQ(posted, std::vector<std::string>{"\"Ann\" doesn't have room to carry the item!"});
    EXPECT_EQ(leader.Items(0).Item, 0);
    EXPECT_EQ(leader.Items(40).Item, 0);

    // Room in slot 39, but the unique item already exists in the world: it is not taken.
    leader.Items(39).Item = 0;
    posted.clear();
    takeItem();
    EXPECT_EQ(leader.Items(39).Item, 0);
    EXPECT_TRUE(posted.empty());

    // Once it has left the world it is taken, and its square and listing stay for the next finder.
    kelWriteItemIndex(gudtItems(2).Code, false);
    takeItem();
    kelSetMessageRecorder(nullptr);
    EXPECT_EQ(leader.Items(39).Item, 2) << errorLog();
    EXPECT_TRUE(kelCheckItemIndex(gudtItems(2).Code)) << "listed again by its new owner";
    EXPECT_EQ(mirror(1, 10, 10).Kind, SquareKind::Item);
    EXPECT_EQ(mirror(1, 10, 10).Value, 502);
    EXPECT_EQ(readFile("DATA/KDATA37.KEL"), listed);
}

}  // namespace
}  // namespace keldar
