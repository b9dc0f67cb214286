// Scripted walks: what an arrival on a square stores, marks, tells and moves.
#include <gtest/gtest.h>

#include "characters/game_state.h"
#include "guilds/guild_log.h"
#include "guilds/once_only_indexes.h"
#include "tests/square_arrival/arrival_fixture.h"

namespace keldar::test {
namespace {

using namespace SquareFlags;

// The stored record of a character, read from the character file.
Character storedRecord(vb::Integer recordNo) {
    // The record comes from the character file through a handle of its own, so a test can set it
    // against the member in memory: a field changed in memory and unchanged here means that nobody
    // was saved.
    Character c;
    CharFile f;
    vb::Get(f.number(), recordNo, c);
    return c;
}

// What the room file holds for a room of a level.
MonsterGroup storedGroup(vb::Integer room, vb::Integer lvl) {
    // The room is read into local buffers, not into gudtRoomGroups, so the groups the party holds
    // are not overwritten by the look. Group 0 is returned because the tests fill just that one.
    RoomGroups g;
    RoomHeader h;
    monLoadRoomGroups(room, g, h, lvl);
    return g(0);
}

// Three stages: arrive in area 1, step inside it, then cross into area 2. What is in memory is
// made to differ from the files before each step, so the files show which step wrote them.
TEST_F(ArrivalTest, ANewRoomStoresTheMembersAndTheRoomLeftAndStartsTheEncounterOnce) {
    install(level());
    partyOf(2);
    // The party is made up before this call because enter() places and saves the members that
    // exist at that moment. Both records now hold Y 1 and 30 hits, which the later checks build
    // on.
    enter(3, 1);  // area 1
    EXPECT_EQ(member(0).Area, 1);
    EXPECT_EQ(giPrevRoom, 1);

    // Monsters are held for room 1; steps inside the room store nothing and start nothing.
    giLoadedRoom = 1;
    // The group is planted in memory only. Room 1 in the file knows nothing of it, so the count of
    // 3 found there at the end can only come from the step that leaves the room.
    gudtRoomGroups(0).MonsterIndex = 0;
    gudtRoomGroups(0).Count = 3;
    gudtRoomGroups(0).Hostile = 1;
    gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 5;
    timer.clear();
    member(0).Hits = 17;
    // Row 2 still belongs to area 1, since (2 + 1) / 2 is 1 in whole numbers. The 17 hits
    // therefore stay in memory, and the record on disk keeps the older row.
    step(4, 2);
    EXPECT_EQ(timer, "");
    EXPECT_EQ(storedRecord(member(0).RecordNo).Y, 1) << "a step inside the room saves nobody";
    EXPECT_EQ(member(1).X, 4) << "the party moves with its leader";

    // Into area 2, where an evil group waits: the members are saved, room 1 is stored, the hostile
    // monsters strike as the party leaves (timer off), the new room's encounter is set up (off,
    // off) and strikes first (off, on), and its monsters are shown.
    gudtMonsters(0).Alignment = 2;
    // The waiting group goes into the file as room 2 of level 1 before the party moves, because
    // the arrival takes the new room's monsters from there and not from memory.
    RoomGroups waiting;
    waiting(0).MonsterIndex = 0;
    waiting(0).Count = 1;
    waiting(0).Hostile = 1;
    waiting(0).Hits = waiting(0).MaxHits = 5;
    waiting(0).CreatedAt = vb::Timer();
    RoomHeader none;
    ASSERT_TRUE(monSaveRoomGroups(2, waiting, none, 1));
    gudtMonsters(0).Level = 1;
    vb::ScriptRnd({0.99f, 0.99f});  // nobody frightens the group into peace
    notices->clear();
    // Row 3 gives (3 + 1) / 2 = 2, a new area, so this single step runs the whole change of rooms.
    step(4, 3);
    EXPECT_EQ(timer, "off off off off on ");
    EXPECT_TRUE(notices->saw(Notice::Monsters, {2}));
    EXPECT_EQ(storedRecord(member(0).RecordNo).Hits, 17);
    // Row 3 in the second member's record shows that the save comes after the followers have been
    // moved to the leader's square. Saving first would have left row 2 there.
    EXPECT_EQ(storedRecord(member(1).RecordNo).Y, 3);
    EXPECT_EQ(storedGroup(1, 1).Count, 3);
    EXPECT_EQ(member(0).Area, 2);
    EXPECT_EQ(giPrevRoom, 2);
    EXPECT_EQ(giLastRoom, -1);
    EXPECT_EQ(errorLog(), "");
}

// Two cases in which nothing may be written: the first arrival, with groups still held from
// before, and a change of rooms while gbNoAutoSave is set.
TEST_F(ArrivalTest, NoAutoSaveKeepsTheRecordsAndTheFirstArrivalStoresNoRoom) {
    install(level());
    gbNoAutoSave = true;
    // Room 2 is empty in the file, so a stored count of 5 would give away a write made from these
    // leftovers.
    giLoadedRoom = 2;  // left over from an earlier visit
    gudtRoomGroups(0).MonsterIndex = 0;
    gudtRoomGroups(0).Count = 5;
    enter(3, 1);
    EXPECT_EQ(storedGroup(2, 1).Count, 0) << "nothing is stored before a level was loaded";
    member(0).Hits = 3;
    // The step goes from area 1 to area 2, which would save the members with automatic saving on.
    // The 30 hits still on disk are those enter() stored by calling kelcharSave itself.
    step(3, 3);
    EXPECT_EQ(storedRecord(member(0).RecordNo).Hits, 30);
    EXPECT_EQ(errorLog(), "");
}

// The info file made in SetUp holds text 0, "A dusty hall.", and text 1, "Runes cover the walls."
// An area's Value picks one of them, and so does the Value of a text square.
TEST_F(ArrivalTest, AreaTextsFollowTheAreaKinds) {
    mazeimage::Level lv = level();
    lv.areas[1].Kind = 1;  // area 1: text 0
    lv.areas[1].Value = 0;
    lv.areas[2].Kind = 5;  // area 2: an ambient sound keeps the text
    lv.areas[3].Kind = 0;  // area 3: none
    lv.set(3, 1, StairsUp);
    lv.at(3, 1).Kind = SquareKind::Text2;
    lv.at(3, 1).Value = 1;
    install(lv);
    enter(3, 1);
    // The order is fixed: the square's feature first, then the square's own text, then the text of
    // the area.
    EXPECT_EQ(squareInfo, "There are Stairs Up here.  Runes cover the walls.  A dusty hall.");
    // Area 2 brings no text of its own, so the hall's text from area 1 is still shown. The stairs
    // and the runes belonged to the square and are gone.
    step(3, 3);
    EXPECT_EQ(squareInfo, "A dusty hall.");
    step(3, 5);
    EXPECT_EQ(squareInfo, "");
}

// The class name is reached in two steps: the item's ItemType 1 selects the entry "Sword", whose
// number 2 selects the class "Weapon". A barely identified item shows only that last name.
TEST_F(ArrivalTest, AnItemIsNamedAsTheActingCharacterKnowsItAndOffersGetItem) {
    gudtItemTypes.ReDim(0, 1);
    gudtItemClasses.ReDim(0, 2);
    gudtItemClasses(2).Name = "Weapon";
    gudtItemTypes(1) = NameEntry{"Sword", 2};
    giNumItems = 3;
    gudtItems.ReDim(0, 3);
    gudtItems(1).Name = "Flame Blade";
    gudtItems(1).Code = 501;
    gudtItems(1).ItemType = 1;
    gudtItems(1).Charges = 5;
    gudtItems(1).Cursed = 1;
    gudtItems(2).Name = "Crown of Ages";
    gudtItems(2).Code = 502;
    gudtItems(2).ItemType = 1;
    gudtItems(2).Unique = -1;
    writeFile("DATA/KDATA27.KEL", "");
    // The index file is created empty just above, so the crown is the one item marked as being in
    // the world and the blade on the other square stays free.
    kelWriteItemIndex(502, true);  // the crown is in someone's hands
    mazeimage::Level lv = level();
    lv.at(3, 1).Kind = SquareKind::Item;
    // A square names its item by Code, not by its place in gudtItems: 501 stands at index 1.
    lv.at(3, 1).Value = 501;
    lv.at(5, 1).Kind = SquareKind::Item;
    lv.at(5, 1).Value = 502;
    install(lv);

    // Barely identified: the item's class.
    enter(3, 1);
    EXPECT_EQ(squareInfo, "You've stumbled across the following item: 'Weapon'.  ");
    EXPECT_TRUE(getItemShown);
    step(4, 1);
    EXPECT_EQ(squareInfo, "");
    EXPECT_FALSE(getItemShown) << "a square without an item hides the button";
    // Completely identified is shown as mostly: the bare name, no charges or curse.
    member(0).Guilds(0).Level = 5;
    member(0).Stats(1) = member(0).Stats(2) = 100;
    step(3, 1);
    EXPECT_EQ(squareInfo, "You've stumbled across the following item: 'Flame Blade'.  ");
    // A unique item already in the world shows nothing and leaves the button as it was.
    step(5, 1);
    EXPECT_EQ(squareInfo, "");
    EXPECT_TRUE(getItemShown);
    EXPECT_EQ(errorLog(), "");
}

// A square stores only its right and upper sides. The left side of (4,4) is therefore the right
// side of (3,4), and its lower side is the upper side of (4,3), as y grows to the north.
TEST_F(ArrivalTest, SecretDoorsAreSensedWithTheDirectionOfTheirSide) {
    struct Case {
        int doorX, doorY;  // the square holding the secret door's bits
        SquareFlags::Bit bit;
        int facing;
        const char* word;
    };
    // Facings run 1 north, 2 east, 3 south, 4 west, and the word depends on the door's side
    // relative to them. For the last case the door is on the south side and the party faces east,
    // so it lies to the right.
    const Case cases[] = {
        {4, 4, RightSDoor, 1, "to your right"}, {4, 4, RightSDoor, 2, "ahead of you"},
        {4, 4, RightSDoor, 3, "to your left"},  {4, 4, RightSDoor, 4, "behind you"},
        {4, 4, UpperSDoor, 1, "ahead of you"},  {4, 4, UpperSDoor, 4, "to your right"},
        {3, 4, RightSDoor, 1, "to your left"},  {3, 4, RightSDoor, 2, "behind you"},
        {4, 3, UpperSDoor, 1, "behind you"},    {4, 3, UpperSDoor, 2, "to your right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " facing " + std::to_string(c.facing));
        mazeimage::Level lv = level();
        lv.set(c.doorX, c.doorY, c.bit);
        install(lv);
        perception(0, 30);
        messages.clear();
        // With P 30 the draw must come under 30 / 5 = 6, so a draw of 0 senses the door.
        vb::ScriptRnd({0.0f});
        enter(4, 4, 1, c.facing);
        ASSERT_EQ(messages,
                  std::vector<std::string>{"PERCEPTION: You have sensed a secret door " + std::string(c.word) + "."});
        // The mark is read from the square that holds the door's bit. For a left or lower side
        // that is the neighbour and not the square the party stands on.
        const vb::Long mask =
            kelmazGetAutoMapValue(static_cast<vb::Integer>(c.doorX), static_cast<vb::Integer>(c.doorY));
        EXPECT_TRUE(has(mask, c.bit));
        // Four below a secret door's bit is the wall bit of the same side, the mark the door would
        // get if it had not been sensed.
        EXPECT_FALSE(has(mask, c.bit - 4)) << "a sensed door is no wall";
        // Once sensed it is not tried again.
        messages.clear();
        // The draw is laid out as bait: a second try would use it up, so one draw left over proves
        // that no roll was made, which the empty messages alone would not.
        vb::ScriptRnd({0.0f});
        step(4, 4);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
        kelmazCloseMazeFiles();
    }
}

TEST_F(ArrivalTest, AnUnsensedSecretDoorShowsAsAWall) {
    mazeimage::Level lv = level();
    lv.set(4, 4, UpperSDoor);
    install(lv);
    perception(0, 30);  // P / 5 = 6: a draw of 6 or more fails
    // 0.06 x 100 is exactly the limit of 6, so this checks that the draw has to be under it and
    // that equality fails.
    vb::ScriptRnd({0.06f});
    enter(4, 4);
    EXPECT_TRUE(messages.empty());
    const vb::Long mask = kelmazGetAutoMapValue(4, 4);
    EXPECT_TRUE(has(mask, UpperWall));
    EXPECT_FALSE(has(mask, UpperSDoor));
}

// The corner square has something on every list: features, a wall, doors, a secret door and two
// edges of the level. The mask is compared whole, so a single bit too many fails the test.
TEST_F(ArrivalTest, FogMarksNothingButFeatures) {
    mazeimage::Level lv = level();
    for (auto b : {Fog, Lava, Chute, RightWall, UpperDoor, RightSDoor}) lv.set(8, 8, b);
    lv.set(7, 8, RightDoor);  // the west side
    install(lv);
    perception(0, 90);
    vb::ScriptRnd({0.0f, 0.0f});
    enter(8, 8, 1, 1);
    const vb::Long mask = kelmazGetAutoMapValue(8, 8);
    EXPECT_EQ(mask, bit(Fog) | bit(Lava) | bit(Chute) | (vb::Long{1} << AutoMapBits::Visited))
        << "no wall, door, secret door or level edge on a fog square";
    EXPECT_EQ(kelmazGetAutoMapValue(7, 8), 0);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 2u) << "no secret door is tried";
}

// The corner's own square has no bits set. Its right and upper walls come from the edge of the
// level, while the west and south sides are held and marked on the neighbours.
TEST_F(ArrivalTest, APlainSquareMarksItsSidesTheLevelEdgeAndItsNeighbours) {
    mazeimage::Level lv = level();
    lv.set(7, 8, RightDoor);
    lv.set(8, 7, UpperWall);
    install(lv);
    enter(8, 8);
    EXPECT_EQ(kelmazGetAutoMapValue(8, 8), bit(RightWall) | bit(UpperWall) | (vb::Long{1} << AutoMapBits::Visited));
    EXPECT_EQ(kelmazGetAutoMapValue(7, 8), bit(RightDoor)) << "the west side; no visited mark";
    EXPECT_EQ(kelmazGetAutoMapValue(8, 7), bit(UpperWall));
}

// LostFlags hold -1 for lost and 0 for known: index 0 is the level, 1 the position and 2 the
// facing.
TEST_F(ArrivalTest, ALostPartyMapsNothingUntilItReachesAVisitedSquare) {
    install(level());
    enter(2, 2);  // visited while known
    partyOf(2);
    for (long i = 0; i <= 1; ++i)
        for (long f = 0; f <= 2; ++f) member(i).LostFlags(f) = -1;
    // The second member joins after enter() has run, so nobody has placed it. It is put on the
    // leader's square by hand so that it stands with the party.
    member(1).X = 2;
    member(1).Y = 2;
    member(1).DungeonLevel = 1;
    // Nobody has a guild level: the found rolls fail, and the arrival goes on.
    step(5, 5);
    // Not even the visited bit is set, so a lost party cannot come back to this square later and
    // find itself by it.
    EXPECT_EQ(kelmazGetAutoMapValue(5, 5), 0);
    EXPECT_EQ(member(0).LostFlags(1), -1);
    EXPECT_EQ(member(1).X, 5);
    // This square was marked by enter() while the party still knew where it was. Reaching it
    // clears all three flags of both members without a roll, as the missing guild levels rule out
    // a successful one.
    step(2, 2);
    EXPECT_EQ(messages, std::vector<std::string>{"You've found yourself!"});
    for (long i = 0; i <= 1; ++i)
        for (long f = 0; f <= 2; ++f) EXPECT_EQ(member(i).LostFlags(f), 0);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(ArrivalTest, TheFoundRollsComeUnderTheirChances) {
    // P 90: Log(90)^2 = 20.25, so 1.35 (level), 1.01 (facing), 0.81 (all).
    struct Case {
        std::vector<vb::Single> draws;
        std::vector<std::string> said;
        vb::Integer level, position, facing;
    };
    // A draw counts times 100. In the first case 1.34 is under 1.35, while 1.02 and 0.81 just miss
    // 1.01 and 0.8099, so only the level is found. In the last, 0.80 passes the third roll and
    // clears all flags although the first two failed.
    const Case cases[] = {
        {{0.0134f, 0.0102f, 0.0081f}, {"You've figured out what level you're on..."}, 0, -1, -1},
        {{0.0136f, 0.0100f, 0.0081f}, {"You've figured out what direction you're facing..."}, -1, -1, 0},
        {{0.5f, 0.5f, 0.0080f}, {"You've figured out where you are!"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said.front());
        // Installing again creates a new automap file, so (3,3) is unvisited in each round. A
        // visited square would find the party without any roll.
        install(level());
        perception(0, 90);
        for (long f = 0; f <= 2; ++f) member(0).LostFlags(f) = -1;
        messages.clear();
        vb::ScriptRnd(c.draws);
        enter(3, 3);
        EXPECT_EQ(messages, c.said);
        EXPECT_EQ(member(0).LostFlags(0), c.level);
        EXPECT_EQ(member(0).LostFlags(1), c.position);
        EXPECT_EQ(member(0).LostFlags(2), c.facing);
        kelmazCloseMazeFiles();
    }
}

TEST_F(ArrivalTest, TheDeepestLevelsReachedAndEnteredAreRecorded) {
    mazeimage::Maze maze;
    maze.levels = {level(), level(), level(), level()};
    install(maze);
    member(0).Guild = 2;
    enter(2, 2, 3);
    // Both numbers are read straight from their records in the open automap file, so the test sees
    // what was stored and not a value held in memory.
    auto records = [] {
        vb::Integer known = 0, entered = 0;
        vb::Get(giAutoMapFile, kAutoMapDeepestKnownRecord, known);
        vb::Get(giAutoMapFile, kAutoMapDeepestEnteredRecord, entered);
        return std::pair<vb::Integer, vb::Integer>(known, entered);
    };
    EXPECT_EQ(records(), (std::pair<vb::Integer, vb::Integer>(3, 3)));
    std::vector<GuildLogEntry> log = kelReadGuildLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Guild, 2);
    EXPECT_EQ(log[0].Text, "\"Ann\" was the first to go to level 3.");
    // Only the first to get there is logged.
    step(3, 2);
    EXPECT_EQ(kelReadGuildLog().size(), 1u);
    // A party that does not know its level raises only the deepest level entered.
    member(0).LostFlags(0) = -1;
    // The change of level is made by hand, because step() would pass the new level to
    // kelmazCheckStep. The call below passes 3, the level just left, while the leader already
    // stands on level 4.
    member(0).DungeonLevel = 4;
    ASSERT_TRUE(kelmazLoadLevel(0));
    kelmazCheckStep(3, 0);
    EXPECT_EQ(records(), (std::pair<vb::Integer, vb::Integer>(3, 4)));
    EXPECT_EQ(kelReadGuildLog().size(), 1u);
    EXPECT_EQ(errorLog(), "");
}

// Where two facing marks share a square, the west one wins over the north one. A rotator beside a
// facing mark has the last word.
TEST_F(ArrivalTest, FacingMarksAndTheRotator) {
    mazeimage::Level lv = level();
    lv.set(2, 2, FaceNorth);
    lv.set(2, 2, FaceWest);
    lv.set(3, 3, FaceNorth);
    lv.set(3, 3, Rotator);
    install(lv);
    member(0).Options(4) = -1;  // no perception messages: no rolls there
    enter(2, 2, 1, 2);
    EXPECT_EQ(member(0).Facing, 4);
    vb::ScriptRnd({0.6f, 0.0f});  // facing Int(2.4) + 1; 0 x 70 + 2 is not above P 30
    perception(0, 30);
    // The first draw turns the party: Int(0.6 x 4) + 1 = 3. The north mark on the same square
    // would have given 1.
    step(3, 3);
    EXPECT_EQ(member(0).Facing, 3);
    EXPECT_EQ(member(0).LostFlags(1), 0);
    // The same square now turns the party to Int(0) + 1 = 1, and 0.99 x 70 + 2 = 71.3 is above P
    // 30, so position and facing are lost.
    vb::ScriptRnd({0.0f, 0.99f});
    step(3, 3);
    EXPECT_EQ(member(0).Facing, 1);
    EXPECT_EQ(member(0).LostFlags(1), -1);
    EXPECT_EQ(member(0).LostFlags(2), -1);
    EXPECT_EQ(messages.back(), "You've lost your sense of direction!");
}

TEST_F(ArrivalTest, PitDamageAndHovering) {
    struct Case {
        vb::Single draw;
        vb::Integer size, hits;
    };
    // Level 1: Int(Rnd x 1 x 15.5) x Log(size + 2) + 1.
    for (const Case& c : {Case{0.0f, 2, 1}, Case{0.999f, 2, 22}, Case{0.999f, 3, 25}, Case{0.5f, 1, 9}}) {
        SCOPED_TRACE(c.draw);
        mazeimage::Level lv = level();
        lv.set(5, 5, Pit);
        install(lv);
        gudtRaces(0).Size = c.size;
        // Set before enter(), which fills in 30 only for a member with no hits. At 100 even the
        // hardest fall here leaves the leader alive.
        member(0).Hits = 100;
        enter(5, 4);
        combat.clear();
        vb::ScriptRnd({c.draw});
        step(5, 5);
        EXPECT_EQ(member(0).Hits, 100 - c.hits);
        EXPECT_EQ(combat,
                  std::vector<std::string>{"You have fallen into a pit for " + std::to_string(c.hits) + " hits."});
        EXPECT_EQ(squareInfo.substr(0, 30), "You have fallen into a pit for");
        kelmazCloseMazeFiles();
    }
    // A levitating member falls only when its draw is not above level / 4 + 5; the take command's
    // refresh never drops anyone.
    mazeimage::Level lv = level();
    lv.set(5, 5, Pit);
    install(lv);
    partyOf(2);
    // Condition 3 is the levitation. On level 1 the limit is 1 / 4 + 5 = 5.25, so the draw chosen
    // below lies just over it.
    member(1).Conditions(3) = 1;
    enter(5, 4);
    const vb::Integer before = member(1).Hits;
    vb::ScriptRnd({0.0f, 0.0526f});  // the leader's damage 0 x .. + 1; the member's draw 5.26 > 5.25
    step(5, 5);
    EXPECT_EQ(member(1).Hits, before);
    EXPECT_EQ(combat.back(), "\"Ann\" has fallen into a pit for 1 hits.");
    const vb::Integer leaderHits = member(0).Hits;
    // The third argument of -1 switches the traps off for this arrival, although the leader stands
    // on the pit again.
    step(5, 5, -1);
    EXPECT_EQ(member(0).Hits, leaderHits);
}

TEST_F(ArrivalTest, ALoneLeaderKilledByAPitIsDeclaredDead) {
    mazeimage::Level lv = level();
    lv.set(5, 5, Pit);
    install(lv);
    member(0).Hits = 1;
    enter(5, 4);
    // With size 2 the fall costs Int(0.5 x 15.5) x Log(4) + 1, about 11 hits, far more than the
    // single one left.
    vb::ScriptRnd({0.5f});
    step(5, 5);
    EXPECT_LT(member(0).Hits, 1);
    EXPECT_EQ(member(0).Status, 1);
}

// A level with one teleporter at (2,2). A target column of 0 makes it a random one, and a target
// level of 0 is what the tests pass to stay on the same level.
mazeimage::Level teleporterLevel(vb::Integer toX, vb::Integer toY, vb::Integer toLevel) {
    mazeimage::Level lv = ArrivalTest::level();
    lv.set(2, 2, toX == 0 ? RandomTeleporter : Teleporter);
    lv.teleporters.push_back({2, 2, toX, toY, toLevel});
    return lv;
}

TEST_F(ArrivalTest, AFixedTeleporterMovesThePartyAndArrivesAgain) {
    mazeimage::Maze maze;
    maze.levels = {teleporterLevel(6, 7, 2), level()};
    // The stairs are there to tell the two arrivals apart: the text can name them only if the
    // second arrival wrote it last.
    maze.levels[1].set(6, 7, StairsDown);
    install(maze);
    partyOf(2);
    enter(2, 1);
    // Planted after enter(), so that the first arrival cannot replace the groups. They belong to
    // room 1 of level 1, the room the teleporter takes the party out of.
    giLoadedRoom = 1;
    gudtRoomGroups(0).MonsterIndex = 0;
    gudtRoomGroups(0).Count = 4;
    messages.clear();
    step(2, 2);
    for (long i = 0; i <= 1; ++i) {
        EXPECT_EQ(member(i).DungeonLevel, 2);
        EXPECT_EQ(member(i).X, 6);
        EXPECT_EQ(member(i).Y, 7);
        EXPECT_EQ(member(i).LostFlags(1), -1) << "it lands on a square never mapped";
    }
    EXPECT_EQ(gudtCharacters.UBound(), 1);
    EXPECT_EQ(member(0).Area, 4);
    EXPECT_EQ(giLoadedLevel, 2);
    EXPECT_EQ(giPrevX, 6);
    EXPECT_EQ(squareInfo, "There are Stairs Down here.  ") << "the second arrival's square";
    // The party's level is already 2 when the test looks, so the room has to be stored under the
    // level that was left. Using the new level would put these monsters into room 1 of level 2.
    EXPECT_EQ(storedGroup(1, 1).Count, 4) << "the room left is stored under the level left";
    EXPECT_EQ(storedGroup(1, 2).Count, 0);
    EXPECT_EQ(messages.front(), "The party just hit a teleporter!");
    EXPECT_EQ(errorLog(), "");
}

TEST_F(ArrivalTest, ATeleporterIntoRockOrOffTheLevelDoesNotMove) {
    // Column 6 leads into the rock at (6,6), and column 9 lies beyond the level's width of 8. Both
    // leave the party on the teleporter's square with no error logged.
    for (vb::Integer toX : {vb::Integer{6}, vb::Integer{9}}) {
        mazeimage::Level lv = teleporterLevel(toX, 6, 0);
        lv.set(6, 6, Rock);
        install(lv);
        enter(2, 1);
        step(2, 2);
        EXPECT_EQ(member(0).X, 2);
        EXPECT_EQ(member(0).Y, 2);
        EXPECT_EQ(errorLog(), "");
        kelmazCloseMazeFiles();
    }
}

TEST_F(ArrivalTest, ARandomTeleporterScattersAndBreaksUpTheParty) {
    mazeimage::Level lv = teleporterLevel(0, 0, 0);
    lv.set(1, 1, Rock);
    install(lv);
    partyOf(3);
    enter(2, 1);
    // The teleporter's two perception draws; the leader: (1,1) rock, then (5,6); B (5,6); C (8,8).
    vb::ScriptRnd({0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.7f, 0.5f, 0.7f, 0.99f, 0.99f});
    step(2, 2);
    EXPECT_EQ(member(0).X, 5);
    EXPECT_EQ(member(0).Y, 6);
    // Only a member landing on the leader's square stays in the party, which here is B with the
    // same pair of draws.
    ASSERT_EQ(gudtCharacters.UBound(), 1) << "C landed elsewhere and left the party";
    EXPECT_EQ(member(1).Name.trimmed(), "B");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "\"C\" has disappeared from view!"), messages.end());
}

// The two teleporters lead to each other, so each arrival starts the next one. The chain has to
// end in a logged error with step() returning, not in a crash of the program.
TEST_F(ArrivalTest, AChainOfTeleportersStopsWithAnError) {
    mazeimage::Level lv = level();
    lv.set(2, 2, Teleporter);
    lv.set(6, 6, Teleporter);
    lv.teleporters.push_back({2, 2, 6, 6, 0});
    lv.teleporters.push_back({6, 6, 2, 2, 0});
    install(lv);
    // Without perception messages there are no rolls for them, so no draws need scripting for a
    // chain of this length.
    member(0).Options(4) = -1;
    enter(2, 1);
    step(2, 2);
    EXPECT_NE(errorLog().find("Error 'Out of stack space' occurred in MAZEMOD:kelmazCheckStep!"), std::string::npos);
}

class ChuteTest : public ArrivalTest {
protected:
    // The base SetUp comes first because install() writes the maze into the game folder prepared
    // there. The chute at (4,4) drops 2 levels, from level 1 to level 3.
    void SetUp() override {
        ArrivalTest::SetUp();
        mazeimage::Maze maze;
        maze.levels = {level(), level(), level()};
        maze.levels[0].set(4, 4, Chute);
        maze.levels[0].chutes.push_back({4, 4, 2});
        install(maze);
        partyOf(2);
        member(1).Conditions(3) = 1;  // B levitates
    }
};

TEST_F(ChuteTest, TheLeaderFallsAndTheQuestionDecidesWhoFollows) {
    for (int answer : {vb::vbYes, vb::vbNo}) {
        SCOPED_TRACE(answer == vb::vbYes ? "Yes" : "No");
        enter(4, 3);
        dialogs->clear();
        dialogs->answer(answer);
        // The leader does not levitate, so his draw goes to the damage. B's draw of 99 is far
        // above the limit of 5.25, which leaves B to the question.
        vb::ScriptRnd({0.0f, 0.99f});  // the leader's damage; B's levitation holds
        step(4, 4);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].title, "Follow Leader?");
        EXPECT_EQ(dialogs->shown[0].prompt,
                  "Your party leader has fallen down a chute.  Do you wish all non-affected members of the party "
                  "to follow them?");
        EXPECT_EQ(member(0).DungeonLevel, 3);
        EXPECT_EQ(member(0).Hits, 25) << "5 hits with a draw of 0";
        // A No leaves B behind and out of the party, so only the leader at index 0 remains.
        EXPECT_EQ(gudtCharacters.UBound(), answer == vb::vbYes ? 1 : 0);
        if (answer == vb::vbYes) {
            EXPECT_EQ(member(1).DungeonLevel, 3);
            EXPECT_EQ(member(1).Hits, 30) << "a levitating member takes no damage";
            EXPECT_EQ(member(1).LostFlags(0), -1);
        }
        EXPECT_EQ(giLoadedLevel, 3);
        if (answer == vb::vbNo) break;
        // enter() restores neither hits above 0 nor the lost flags. Without this reset the leader
        // would start the No round with 25 hits and end it with 20.
        for (long i = 0; i <= 1; ++i) {
            member(i).Hits = 30;
            for (long f = 0; f <= 2; ++f) member(i).LostFlags(f) = 0;
        }
    }
}

TEST_F(ChuteTest, OnlyTheActingCharacterStandingOverTheChuteIsToldOfIt) {
    member(0).Conditions(3) = 1;
    enter(4, 3);
    // Two draws, one for each levitating member. Since the leader stays up, nobody is there to be
    // followed and no question comes.
    vb::ScriptRnd({0.99f, 0.99f});  // both levitations hold
    step(4, 4);
    EXPECT_EQ(squareInfo, "There is a chute here.  Select TAKE to use.  ");
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(member(0).DungeonLevel, 1);
    EXPECT_EQ(gudtCharacters.UBound(), 1);
    // The take command's refresh leaves the chute alone and says nothing of it.
    step(4, 4, -1);
    EXPECT_EQ(squareInfo, "");
    EXPECT_EQ(member(0).DungeonLevel, 1);
}

TEST_F(ChuteTest, NobodyLevitatingFallsWithoutAQuestionAndAChuteToNowhereMovesNobody) {
    member(1).Conditions(3) = 0;
    enter(4, 3);
    // No draws are scripted, so the damage is left to chance and only the levels and the size of
    // the party are checked.
    step(4, 4);
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(member(0).DungeonLevel, 3);
    EXPECT_EQ(member(1).DungeonLevel, 3);
    EXPECT_EQ(gudtCharacters.UBound(), 1);
    mazeimage::Maze maze;
    maze.levels = {level(), level()};
    maze.levels[0].set(4, 4, Chute);
    // A drop of 0 levels is the chute that goes nowhere. It gets a message, and the party stays on
    // level 1.
    maze.levels[0].chutes.push_back({4, 4, 0});
    install(maze);
    enter(4, 3, 1);
    messages.clear();
    step(4, 4);
    EXPECT_EQ(member(0).DungeonLevel, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"You're lucky!  The Chute doesn't go anywhere!"});
}

TEST_F(ArrivalTest, TheRoomLabelCountsWhoIsHere) {
    install(level());
    partyOf(2);
    enter(3, 3);
    // A stranger alive in room 2, two bodies there, and one in room 3.
    auto stranger = [&](const char* name, vb::Integer y, vb::Integer status) {
        Character c;
        c.Name = name;
        c.DungeonLevel = 1;
        c.X = 1;
        c.Y = y;
        // Nobody walks the stranger to this square, so the area an arrival would have set is
        // worked out here with the level's own rule.
        c.Area = static_cast<vb::Integer>((y + 1) / 2);
        c.Status = status;
        c.Hits = status == 0 ? 5 : 0;
        const long slot = gudtCharacters.UBound() + 1;
        gudtCharacters.ReDimPreserve(slot);
        gudtCharacters(slot) = c;
        ASSERT_TRUE(kelcharSave(static_cast<vb::Integer>(slot)));
        gudtCharacters.ReDimPreserve(slot - 1);
    };
    stranger("Stan", 3, 0);
    stranger("Dead1", 4, 1);
    stranger("Dead2", 4, 2);
    stranger("Far", 5, 1);
    kelmazGetChars();
    messages.clear();
    step(3, 4);  // same room: no notices
    EXPECT_TRUE(messages.empty());
    // Two party members, Stan and the two bodies make 5. The label splits them into 3 living and 2
    // dead, and "Far" in row 5 is in area 3 and not counted.
    EXPECT_EQ(kelmazLookAround(0, 0), 5);
    EXPECT_EQ(roomLabel, "3,4,1 North [ 3+2 ]");
    EXPECT_EQ(kelmazLookAround(0, -1), 2);
    kelmazReportOthers();
    EXPECT_EQ(messages, (std::vector<std::string>{"There are dead bodies here!", "Somebody else is in the room!"}));
    // Losing the position hides only the coordinates; the level is still shown because its own
    // flag is clear.
    member(0).LostFlags(1) = -1;
    kelmazLookAround(0, 0);
    EXPECT_EQ(roomLabel, "(Lost on 1) North [ 3+2 ]");
    member(0).Status = 1;
    kelmazLookAround(0, 0);
    EXPECT_EQ(roomLabel, "(You are Dead)");
    EXPECT_EQ(kelmazLookAround(3, 0), 6) << "mode 3 counts everyone";

    // The sheet's list shows the same people the count counts, in roster order.
    auto names = [](vb::Integer mode) {
        std::vector<std::string> shown;
        for (const long r : kelmazRoomRoster(mode)) shown.push_back(gudtCharRoster(r).Name);
        return shown;
    };
    const std::vector<std::string> room = names(1);
    EXPECT_EQ(room.size(), 5u);
    EXPECT_EQ(room, names(0));
    EXPECT_EQ(std::count(room.begin(), room.end(), "Far"), 0);
    EXPECT_EQ(names(3).size(), 6u);
}

}  // namespace
}  // namespace keldar::test
