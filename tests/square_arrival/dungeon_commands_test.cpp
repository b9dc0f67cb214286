// The dungeon's commands for the acting character, on small mazes of the test's own.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "startup/info_files.h"
#include "tests/square_arrival/dungeon_commands_fixture.h"

namespace keldar::test {
namespace {

// Each forward() runs kelDungeonReadyToMove, then kelDungeonStep, and turns the party with its
// leader only if the step was taken. At the edge the step is refused, so Y stays 8, yet the
// automap still gains a mark for the side that was bumped.
TEST_F(DungeonCommandsTest, WallsInFogAndDoorsPassedAreDrawnOnTheAutomap) {
    mazeimage::Level lv = level();
    lv.set(1, 8, SquareFlags::Fog);
    lv.set(2, 2, SquareFlags::RightDoor);
    install(lv);
    enter(1, 8);  // facing north, at the edge
    forward();
    EXPECT_EQ(member(0).Y, 8);
    EXPECT_TRUE(has(kelmazGetAutoMapValue(1, 8), 1));
    step(2, 2);
    // Facing 1 is north and 2 is east, and y grows northward: the step from (2, 2) ends on (3, 2),
    // and after the left turn the next one ends on (3, 3).
    member(0).Facing = 2;
    forward();
    EXPECT_EQ(member(0).X, 3);
    // The door belongs to (2, 2), the square just left, so the map is read there and not at the
    // party's new square.
    const vb::Long v = kelmazGetAutoMapValue(2, 2);
    EXPECT_TRUE(has(v, 2));
    EXPECT_FALSE(has(v, 0));
    // A turn left and a step north.
    kelDungeonTurn(DungeonTurn::Left, false);
    forward();
    EXPECT_EQ(member(0).Facing, 1);
    EXPECT_EQ(member(0).Y, 3);
}

// The return value says that the command was taken, not that the party moved: the second call
// returns true although the level stays 2. Only the paused game gives false here.
TEST_F(DungeonCommandsTest, StairsDownLeadToTheLevelBelowAndNotPastTheDeepest) {
    mazeimage::Level lv = level();
    lv.set(2, 2, SquareFlags::StairsDown);
    install(lv);
    enter(2, 2);
    EXPECT_TRUE(kelDungeonStairs());
    EXPECT_EQ(member(0).DungeonLevel, 2);
    EXPECT_TRUE(kelDungeonStairs());
    EXPECT_EQ(member(0).DungeonLevel, 2);
    // SetUp puts gbPaused back to false, so the pause does not reach the next test.
    gbPaused = true;
    EXPECT_FALSE(kelDungeonStairs());
}

// The number that joins is the smaller of the offer and the free slots: 3 offered and 2 free give
// 2 joined, leaving 3 - 2 = 1 in the group. What remains of the offer is dropped, so Joiners ends
// at 0 and not at 1.
TEST_F(DungeonCommandsTest, JoinTakesAsManyOfTheOfferAsThereAreFreeSlots) {
    install(level());
    enter(2, 2);
    // A Monster of -1 marks a free companion slot, so slots 0 and 1 are taken and 2 and 3 are
    // free.
    for (int s = 0; s <= 3; ++s) member(0).Companions(s).Monster = s < 2 ? 0 : -1;
    // The reference points into the global group table, so the checks below read what the command
    // itself wrote.
    MonsterGroup& g = gudtRoomGroups(0);
    g.MonsterIndex = 0;
    g.Count = 3;
    g.Joiners = 3;
    g.Hits = g.MaxHits = 5;
    gudtRoomGroups(0).Hostile = 0;
    combat.clear();
    kelDungeonJoin();
    EXPECT_EQ(g.Count, 1);
    EXPECT_EQ(g.Joiners, 0);
    EXPECT_EQ(kelcharFreeCompanionSlots(0), 0);
    ASSERT_FALSE(combat.empty());
    EXPECT_EQ(combat.front().substr(0, 2), "2 ");
    EXPECT_NE(combat.front().find(" have joined your company."), std::string::npos);
}

TEST_F(DungeonCommandsTest, FightAtPeacefulMonstersWithdrawsTheOfferAndStartsARoundAtOnce) {
    install(level());
    enter(2, 2);
    MonsterGroup& g = gudtRoomGroups(0);
    g.MonsterIndex = 0;
    g.Count = 1;
    g.Joiners = 1;
    g.Hits = g.MaxHits = 5;
    g.Hostile = 0;
    timer.clear();
    kelDungeonFight();
    EXPECT_EQ(g.Hostile, 1);
    EXPECT_EQ(g.Joiners, 0);
    // The timer trace records each switch; "off on " means that it was stopped and started again,
    // which is the sign of a new round.
    EXPECT_NE(timer.find("off on "), std::string::npos) << timer;
    EXPECT_EQ(errorLog(), "");
}

// Talk goes through files: the monster's talk entry picks a record in one, and the spoken text
// with its tags comes from another. Tags never reach the player; each case checks the stripped
// text and then the state that the tag changed. The cases run in order and build on each other's
// story marks and news count.
TEST_F(DungeonCommandsTest, TalkTagsGateTheTextAndSetWhatFollows) {
    install(level());
    enter(2, 2);
    writeFile("DATA/KDATA38.KEL", packInfoFile({"", "", "", "Orc--1", "Orc--1"}));
    // Story 30 needs 31 entries, since the list is counted from 0.
    std::vector<std::string> stories(31, "");
    stories[30] = "The orcs are stirring.";
    writeFile("DATA/KDATA16.KEL", packInfoFile(stories));
    gudtMonsters(0).TalkEntries(0) = 3;
    gudtMonsters(0).VictoryText = -1;
    // Bytes of 0xFF read back as -1 in a signed integer, the same "none" value that VictoryText
    // gets above.
    for (std::size_t b = 4; b < 8; ++b)
        gudtMonsters(0).Reserved282.bytes[b] = 0xFF;  // no quest text, no follow-up bounty
    MonsterGroup& g = orcs(0);
    gudtCombatActions(0).TargetGroup = 0;
    // The box's text, or the message posted instead.
    auto talk = [&](const std::string& text) {
        // The text file is rewritten for each call, and the boxes and messages are cleared, so a
        // result can only come from this talk. A "?" means neither exactly one box nor exactly one
        // message, as when the answer goes to the combat list.
        writeFile("DATA/KDATA39.KEL", packInfoFile({"", text}));
        dialogs->clear();
        messages.clear();
        EXPECT_TRUE(kelDungeonTalk());
        if (dialogs->shown.size() == 1) {
            EXPECT_EQ(dialogs->shown[0].title.rfind("Talking with ", 0), 0u) << dialogs->shown[0].title;
            return dialogs->shown[0].prompt;
        }
        return messages.size() == 1 ? "msg: " + messages[0] : std::string("?");
    };
    // News is counted from this starting number, so entries already present do not matter.
    const vb::Integer news = kelGetNumNewsEntries();
    EXPECT_EQ(talk("Hello[12]"), "msg: You get no response...");
    // [12] lets the text through only once story index 12 is written; the same text is refused
    // before this call and spoken after it.
    kelWriteStoryIndex(12);
    EXPECT_EQ(talk("Hello[12]"), "Hello");
    EXPECT_EQ(talk("Hi{30}"), "Hi");
    EXPECT_EQ(talk("Hi{30}"), "Hi");
    ASSERT_EQ(kelGetNumNewsEntries(), news + 1) << "a story goes into the news once";
    EXPECT_NE(kelReadNewsEntry(news + 1).find("\"The orcs are stirring.\""), std::string::npos);

    // *V* leaves the talk peaceful but sets TalkMark, the mark that makes a group attack when the
    // party next moves in its room. *N* instead closes the group to further talk.
    EXPECT_EQ(talk("Hm*V*"), "Hm");
    EXPECT_EQ(g.TalkMark, -1);
    EXPECT_EQ(talk("Hm*N*"), "Hm");
    EXPECT_EQ(talk("Hm"), "msg: This creature is not interested in talking further...");
    // Without this reset the refusal caused by *N* would answer all the talks that follow.
    g.NoTalk = 0;

    // *X* marks the talk as had without news; *W* puts it in the news once.
    EXPECT_EQ(talk("Hi*X*"), "Hi");
    // The mark is a story index of 1000 plus the talk entry, here 1000 + 3. As it is already set,
    // *W* on the same entry adds no news.
    EXPECT_TRUE(kelCheckStoryIndex(1003));
    EXPECT_EQ(talk("Hi*W*"), "Hi");
    EXPECT_EQ(kelGetNumNewsEntries(), news + 1);
    // Entry 4 has its own mark, 1004, still unset, so the first *W* adds one entry and the second
    // none: news + 2 in total.
    gudtMonsters(0).TalkEntries(0) = 4;
    EXPECT_EQ(talk("Well met*W*"), "Well met");
    EXPECT_EQ(talk("Well met*W*"), "Well met");
    ASSERT_EQ(kelGetNumNewsEntries(), news + 2);
    EXPECT_NE(kelReadNewsEntry(news + 2).find("\"Ann\" talked with "), std::string::npos);
    EXPECT_NE(kelReadNewsEntry(news + 2).find(": \"Well met\""), std::string::npos);

    // *L*: the group leaves; the last one to go ends the battle.
    orcs(1);
    // Two groups of one are present now. The first goodbye empties group 0 and moves the target to
    // group 1; the second, spoken to group 1, leaves nobody, so the room is cleared and victory is
    // posted.
    gudtCombatActions(0).TargetGroup = 0;
    EXPECT_EQ(talk("Bye*L*"), "Bye");
    EXPECT_EQ(g.Count, 0);
    EXPECT_EQ(gudtCombatActions(0).TargetGroup, 1);
    combat.clear();
    EXPECT_EQ(talk("Bye*L*"), "Bye");
    EXPECT_EQ(gudtRoomGroups(0).MonsterIndex, -1);
    ASSERT_FALSE(combat.empty());
    EXPECT_EQ(combat.front(), "Victory!");

    // *A*: they attack once the talk is read.
    orcs(0);
    // The room was emptied above, so a new group is placed and the target, which had moved to 1,
    // is set back to it.
    gudtCombatActions(0).TargetGroup = 0;
    timer.clear();
    EXPECT_EQ(talk("Die*A*"), "Die");
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
    EXPECT_NE(timer.find("off on "), std::string::npos) << timer;
    EXPECT_EQ(talk("Hm"), "?") << "hostile: only the combat list hears it";
    EXPECT_EQ(combat.back(), "Talk? You are being attacked!");
    EXPECT_EQ(errorLog(), "");
}

TEST_F(DungeonCommandsTest, AMarkedGroupAttacksWhenThePartyMovesInItsRoom) {
    install(level());
    // The mark of 0 is the control: the same step succeeds, but the peaceful group stays peaceful
    // and no round starts.
    for (vb::Integer mark : {-1, 0}) {
        SCOPED_TRACE(mark);
        enter(2, 2, 1, 2);  // facing east, within area 1
        orcs(0).TalkMark = mark;
        timer.clear();
        forward();
        EXPECT_EQ(member(0).X, 3);
        EXPECT_EQ(gudtRoomGroups(0).Hostile, mark != 0 ? 1 : 0);
        EXPECT_EQ(timer.find("off on ") != std::string::npos, mark != 0) << timer;
    }
}

TEST_F(DungeonCommandsTest, HostileMonstersBlockTheWayForTheFirstMemberWhoseRollsFavourThem) {
    install(level());
    partyOf(2);
    // A draw r becomes the roll 100 * r + 1, fraction dropped. A member blocks the way when the
    // first roll is low and the second is not 1, so `block` stops the party and `pass` fails on
    // its first roll.
    const vb::Single block[] = {0.0f, 0.99f}, pass[] = {0.6f, 0.99f};  // 1 below 50, 100 above 1; 61
    struct Case {
        const char* what;
        vb::Integer target1, status1;
        const vb::Single *first, *second;
        bool blocked;
    } cases[] = {
        {"the leader's rolls", 0, 0, block, pass, true},
        {"the second member's rolls", 0, 0, pass, block, true},
        {"a second member with no target", -1, 0, pass, block, false},
        {"a dead second member", 0, 1, pass, block, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second member must be alive for the arrival; the case's own status is set only after
        // it.
        member(1).Status = 0;
        enter(2, 2);  // facing north; east is the same room
        orcs(0, 1, 1);
        for (long i = 0; i <= 1; ++i) gudtCombatActions(i).TargetGroup = 0;
        gudtCombatActions(1).TargetGroup = c.target1;
        member(1).Status = c.status1;
        combat.clear();
        timer.clear();
        // The turn's redraw looks around first (nine perception draws, none finding anything).
        std::vector<vb::Single> draws(9, 0.99f);
        // The leader uses both draws even if the first already fails. Otherwise the second member
        // would start at 0.99, a roll of 100, and could not block in the second case.
        draws.insert(draws.end(), {c.first[0], c.first[1], c.second[0], c.second[1]});
        vb::ScriptRnd(draws);
        ASSERT_TRUE(kelDungeonReadyToMove());
        kelDungeonTurn(DungeonTurn::Right, false);  // turn east and step
        forward();
        EXPECT_EQ(member(0).Facing, 2) << "the turn stays";
        EXPECT_EQ(member(0).X, c.blocked ? 2 : 3);
        EXPECT_EQ(!combat.empty() && combat.front() == "You way has been blocked!", c.blocked);
        // Searching backwards from position 0 can match only at the very start, so the restart
        // must be the first thing the timer does.
        if (c.blocked) { EXPECT_EQ(timer.rfind("off on ", 0), 0u) << timer; }
    }
    member(1).Status = 0;
}

// A paralyzed leader cannot climb, but the command goes on to look for stairs down, so a square
// with both takes the party from level 1 to 2. The command returns true even where nothing
// happens.
TEST_F(DungeonCommandsTest, StairsUpLeadToTheLevelAboveOrTheCity) {
    struct Case {
        std::vector<SquareFlags::Bit> flags;
        int level;
        bool paralyzed;
        int after;  // 0: the city
    } cases[] = {
        {{SquareFlags::StairsUp}, 1, false, 0},
        {{SquareFlags::StairsUp}, 2, false, 1},
        {{SquareFlags::StairsUp}, 1, true, 1},                           // refused silently
        {{SquareFlags::StairsUp, SquareFlags::StairsDown}, 1, true, 2},  // refused: down instead
    };
    const bool music = gbNoMusic;
    gbNoMusic = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " paralyzed " << c.paralyzed);
        mazeimage::Level lv = level();
        for (SquareFlags::Bit b : c.flags) lv.set(2, 2, b);
        install(lv);
        // The paralysis of the case before is lifted for the arrival and set again afterwards, so
        // that it affects only the stairs command.
        member(0).Conditions(2) = 0;
        enter(2, 2, c.level);
        member(0).Conditions(2) = c.paralyzed ? 1 : 0;
        notices->clear();
        EXPECT_TRUE(kelDungeonStairs());
        EXPECT_EQ(member(0).DungeonLevel, c.after);
        if (c.after > 0) { EXPECT_EQ(giLoadedLevel, c.after); }
        EXPECT_EQ(notices->count(Notice::CityWindow), c.after == 0 ? 1 : 0);
    }
    member(0).Conditions(2) = 0;
    gbNoMusic = music;
    EXPECT_EQ(errorLog(), "");
}

TEST_F(DungeonCommandsTest, TOnAChuteDropsThePartyEvenWhenItFloats) {
    mazeimage::Maze maze;
    maze.levels = {level(), level(), level()};
    maze.levels[0].set(4, 4, SquareFlags::Chute);
    // The chute's last number is 2 and the fall ends on level 3, so the maze needs three levels.
    maze.levels[0].chutes.push_back({4, 4, 2});
    install(maze);
    member(0).Conditions(3) = 1;  // levitating: the arrival passes over the chute
    enter(4, 4);
    // Had the arrival itself dropped the party, the command would have nothing left to prove.
    ASSERT_EQ(member(0).DungeonLevel, 1);
    EXPECT_TRUE(kelDungeonStairs());
    EXPECT_EQ(member(0).DungeonLevel, 3);
    EXPECT_EQ(giLoadedLevel, 3);
    EXPECT_EQ(member(0).Hits, 30) << "no fall damage while levitating";
}

// Opening the chest turns the peaceful group hostile, and being under attack is what makes the
// opening take rounds. The first call stores the rounds to go, and a second one while they run
// sets them to 0.
TEST_F(DungeonCommandsTest, OUnderAttackCountsDownAndASecondOCancels) {
    install(level());
    enter(2, 2);
    // The dungeon window's trap label, shown, tells O that the chest is being looked at.
    notices->facts[Query::TrapLabelShown] = 1;
    orcs(0);
    gudtRoomHeader.ChestKind = 2;
    gudtRoomHeader.Gold = vb::Currency(100);
    giLoopChar = 0;
    notices->clear();
    kelDungeonOpenChest();
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
    // The expected count comes from the member's own ability, so the test holds for whatever
    // chance the fixture's character has.
    const vb::Integer rounds = kelcharChestRounds(kelcharGetGuildAbility(0, 0, false));
    EXPECT_EQ(giChestCountdown(0), rounds);
    EXPECT_GE(rounds, 2);
    EXPECT_EQ(std::count(combat.begin(), combat.end(), "Opening Chest (" + std::to_string(rounds) + " round(s) to go)"),
              1)
        << "the countdown is shown";
    kelDungeonOpenChest();
    EXPECT_EQ(giChestCountdown(0), 0);
    // With the label hidden there is no countdown.
    notices->facts[Query::TrapLabelShown] = 0;
    kelDungeonOpenChest();
    EXPECT_EQ(giChestCountdown(0), 0);
}

// The rounds fall as the chance grows, from 10 at both 5 and 11 down to 2 at 98, so even a near
// certain thief does not open a chest in a single round.
TEST(ChestRounds, FollowTheThievingChance) {
    const std::pair<vb::Single, vb::Integer> cases[] = {{5, 10}, {11, 10}, {20, 5}, {50, 3}, {98, 2}};
    for (const auto& [chance, rounds] : cases) EXPECT_EQ(kelcharChestRounds(chance), rounds) << chance;
}

}  // namespace
}  // namespace keldar::test
